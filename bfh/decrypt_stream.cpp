// Reading a container: the header check of all three versions and the data area.
#include "bfh/TBFH.h"

#include "bfh/batch_memory.h"
#include "bfh/io_pipeline.h"
#include "bfh/records.h"
#include "bfh/writeback.h"
#include "cipher/blowfish.h"
#include "cipher/crc.h"
#include "platform/stream_messages.h"

#include <algorithm>

namespace quorvel {

namespace {
// The unit of every read and write.
constexpr int32_t kBufferSize = kStreamBufferSize;
constexpr int kSlots = 3;
// Below this the I/O runs on the caller's thread.
constexpr int32_t kThreadedFrom = 4 * kBufferSize;
// From this much data on, chunks are decrypted a batch at a time, so that the
// cipher gets buffers large enough to share out among the cores.
constexpr int32_t kBatchFrom = 1 << 20;
constexpr int32_t kLargeBatchFrom = 8 << 20;

// Chunks per batch for a data area of `size` bytes.
int32_t ChunksPerBatch(int32_t size) {
    if (size < kBatchFrom)
        return 1;
    return size < kLargeBatchFrom ? 16 : 32;
}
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
    // Three batches: one being read, one decrypted, one written. A batch is
    // read and written a chunk at a time, and decrypted in one piece.
    const int32_t batchSize = ChunksPerBatch(total - start) * kBufferSize;
    const TBatchMemory memory(kSlots * static_cast<size_t>(batchSize));
    uint8_t* buffers[kSlots];
    for (int slot = 0; slot < kSlots; ++slot)
        buffers[slot] = memory.get() + slot * static_cast<size_t>(batchSize);
    int32_t fill[kSlots] = {};
    uint32_t left = FIvLeft;
    uint32_t right = FIvRight;

    // Reads run one batch ahead of the cipher, writes one behind it, in the
    // order read k+1, write k. The output is shorter than the container, so
    // with source and dest on one file (fast mode) writes stay behind reads.
    // Everything the queued operations use lives longer than the pipeline.
    int32_t readTo = start; // by the I/O side only
    TWriteback writeback(dest);
    TIoPipeline io(total - start >= kThreadedFrom);
    const auto queueRead = [&](int slot) {
        return io.Queue([&, slot] {
            int32_t got = 0;
            while (got < batchSize && readTo < total) {
                const int32_t want = std::min(total - readTo, kBufferSize);
                // A short read is a device error or a file cut behind our back;
                // going on would decrypt out of block alignment.
                if (source.Read(buffers[slot] + got, want) != want)
                    throw EReadError(SReadError);
                got += want;
                readTo += want;
            }
            fill[slot] = got;
        });
    };

    int32_t consumed = start; // by the cipher side
    int current = 0;
    uint64_t nextRead = consumed < total ? queueRead(current) : 0;
    for (bool end = consumed >= total; !end; current = (current + 1) % kSlots) {
        io.WaitFor(nextRead);
        int32_t count = fill[current];
        const int32_t batchStart = consumed;
        consumed += count;
        end = consumed >= total;
        if (!end)
            nextRead = queueRead((current + 1) % kSlots);
        // Whole chunks before the last one, so only the data area's end can
        // leave a part block undecrypted, as chunk by chunk.
        BlowfishDecryptCBC(buffers[current], count, left, right);
        if (end) {
            // A padding count beyond the last chunk can only come from a damaged
            // or foreign container: write none of that chunk and let the size
            // check refuse it.
            const int32_t lastChunk = (count - 1) / kBufferSize * kBufferSize;
            const uint8_t padding = buffers[current][count - 1];
            count = padding <= count - lastChunk ? count - padding : lastChunk;
        }
        // One write per chunk read, even where the padding leaves none of it.
        io.Queue([&, slot = current, read = consumed - batchStart, count] {
            for (int32_t done = 0; done < read; done += kBufferSize) {
                const int32_t piece = std::clamp(count - done, 0, kBufferSize);
                dest.WriteBuffer(buffers[slot] + done, piece);
                writeback.Written(piece);
            }
        });
        for (int32_t reached = batchStart; reached < consumed;) {
            reached = std::min(reached + kBufferSize, consumed);
            ReportProgress(reached, total);
        }
    }
    io.Drain();
    dest.SetSize(dest.Position());
    return true;
}

} // namespace quorvel
