// Reading a container: the header check of all three versions and the data area.
#include "bfh/TBFH.h"

#include "bfh/io_pipeline.h"
#include "bfh/records.h"
#include "bfh/writeback.h"
#include "cipher/blowfish.h"
#include "cipher/crc.h"
#include "platform/stream_messages.h"

#include <algorithm>
#include <memory>

namespace quorvel {

namespace {
constexpr int32_t kBufferSize = 65536;
constexpr int32_t kCheckedPrefix = 256;
constexpr int kSlots = 3;
// Below this the I/O runs on the caller's thread.
constexpr int32_t kThreadedFrom = 4 * kBufferSize;
} // namespace

bool TBFH::ReadHeader(TStream& source) {
    ClearHeaderState();
    // A stream that cannot even be read as far as a header is no container.
    try {
        source.SetPosition(0);
        uint8_t raw[BfhHeader::Size];
        source.ReadBuffer(raw, BfhHeader::Size);
        const BfhHeader header = BfhHeader::Load(raw);
        if (!header.HasMagic())
            return false;
        uint32_t left = header.IvLeft;
        uint32_t right = header.IvRight;
        switch (header.Version) {
        case 0:
            return ReadLegacyHeader(source);
        case 1: {
            uint8_t bytes[BfhNameRecord::Size];
            source.ReadBuffer(bytes, BfhNameRecord::Size);
            BlowfishDecryptCBC(bytes, BfhNameRecord::Size, left, right);
            if (Crc32Buffer(bytes, BfhNameRecord::NameField) != header.Crc)
                return false;
            return AcceptNameRecord(header.IvLeft, header.IvRight, bytes);
        }
        case 2: {
            uint8_t bytes[kCheckedPrefix];
            int32_t checked = source.Read(bytes, kCheckedPrefix);
            const bool wholeDataArea = source.Position() >= source.Size();
            BlowfishDecryptCBC(bytes, checked, left, right);
            // Fewer than 256 plain bytes: the writer's check value covers just
            // those, so the padding goes before the comparison.
            if (wholeDataArea && checked > 0 && bytes[checked - 1] >= 1 && bytes[checked - 1] <= 8 &&
                bytes[checked - 1] <= checked)
                checked -= bytes[checked - 1];
            const bool match = Crc32Buffer(bytes, checked) == header.Crc;
            source.SetPosition(kDataOffsetNoRecord);
            if (match) {
                FIvLeft = header.IvLeft;
                FIvRight = header.IvRight;
            }
            return match;
        }
        default:
            return false;
        }
    } catch (const Exception&) {
        ClearHeaderState();
        return false;
    }
}

bool TBFH::ReadLegacyHeader(TStream& source) {
    source.SetPosition(0);
    uint8_t raw[BfhLegacyHeader::Size];
    source.ReadBuffer(raw, BfhLegacyHeader::Size);
    BfhLegacyHeader header = BfhLegacyHeader::Load(raw);
    uint32_t left = header.IvLeft;
    uint32_t right = header.IvRight;
    BlowfishDecryptCBC(header.NameRecord.data(), BfhNameRecord::Size, left, right);
    // Version 0 folds from a zero register and never inverts it.
    uint32_t crc = 0;
    for (const uint8_t byte : header.NameRecord)
        crc = Crc32Update(byte, crc);
    if (crc != header.Crc)
        return false;
    return AcceptNameRecord(header.IvLeft, header.IvRight, header.NameRecord.data());
}

bool TBFH::AcceptNameRecord(uint32_t ivLeft, uint32_t ivRight, const uint8_t* bytes) {
    const BfhNameRecord record = BfhNameRecord::Load(bytes);
    FIvLeft = ivLeft;
    FIvRight = ivRight;
    FOriginalName = record.Name();
    FOriginalSize = record.PlainSize;
    FOriginalDate = record.PlainDate;
    return true;
}

bool TBFH::DecryptStream(TStream& source, TStream& dest) {
    if (!ReadHeader(source))
        return false;
    const int32_t total = source.Size();
    const int32_t start = source.Position();
    // Three buffers: one being read, one decrypted, one written.
    const auto memory = std::make_unique_for_overwrite<uint8_t[]>(kSlots * kBufferSize);
    uint8_t* buffers[kSlots];
    for (int slot = 0; slot < kSlots; ++slot)
        buffers[slot] = memory.get() + slot * kBufferSize;
    int32_t fill[kSlots] = {};
    uint32_t left = FIvLeft;
    uint32_t right = FIvRight;

    // Reads run one chunk ahead of the cipher, writes one behind it, in the
    // order read k+1, write k. The output is shorter than the container, so
    // with source and dest on one file (fast mode) writes stay behind reads.
    // Everything the queued operations use lives longer than the pipeline.
    int32_t readTo = start; // by the I/O side only
    TWriteback writeback(dest);
    TIoPipeline io(total - start >= kThreadedFrom);
    const auto queueRead = [&](int slot) {
        return io.Queue([&, slot] {
            const int32_t want = std::min(total - readTo, kBufferSize);
            // A short read is a device error or a file cut behind our back;
            // going on would decrypt out of block alignment.
            if (source.Read(buffers[slot], want) != want)
                throw EReadError(SReadError);
            fill[slot] = want;
            readTo += want;
        });
    };

    int32_t consumed = start; // by the cipher side
    int current = 0;
    uint64_t nextRead = consumed < total ? queueRead(current) : 0;
    for (bool end = consumed >= total; !end; current = (current + 1) % kSlots) {
        io.WaitFor(nextRead);
        int32_t count = fill[current];
        consumed += count;
        end = consumed >= total;
        if (!end)
            nextRead = queueRead((current + 1) % kSlots);
        BlowfishDecryptCBC(buffers[current], count, left, right);
        if (end) {
            // A padding count beyond the chunk can only come from a damaged or
            // foreign container: write none of it and let the size check refuse it.
            const uint8_t padding = buffers[current][count - 1];
            count = padding <= count ? count - padding : 0;
        }
        io.Queue([&, slot = current, count] {
            dest.WriteBuffer(buffers[slot], count);
            writeback.Written(count);
        });
        ReportProgress(consumed, total);
    }
    io.Drain();
    dest.SetSize(dest.Position());
    return true;
}

} // namespace quorvel
