// Writing a container: header (and name record), then the data area in chunks.
#include "bfh/TBFH.h"

#include "bfh/io_pipeline.h"
#include "bfh/records.h"
#include "bfh/writeback.h"
#include "cipher/blowfish.h"
#include "cipher/crc.h"
#include "platform/random.h"
#include "platform/stream_messages.h"

#include <algorithm>
#include <memory>

namespace quorvel {

namespace {
constexpr int32_t kBufferSize = kStreamBufferSize;
// 8191 whole blocks: a full read plus the largest padding fills a buffer exactly.
constexpr int32_t kChunk = kBufferSize - 8;
constexpr int kSlots = 3;
// Below this the I/O runs on the caller's thread.
constexpr int32_t kThreadedFrom = 4 * kChunk;
} // namespace

void TBFH::EncryptStream(TStream& source, TStream& dest) {
    source.SetPosition(0);
    dest.SetPosition(0);

    BfhHeader header;
    header.IvLeft = RandomWord();
    header.IvRight = RandomWord();
    uint32_t left = header.IvLeft;
    uint32_t right = header.IvRight;

    const int32_t total = source.Size();
    // Three buffers: one being read, one encrypted, one written.
    const auto memory = std::make_unique_for_overwrite<uint8_t[]>(kSlots * kBufferSize);
    uint8_t* buffers[kSlots];
    for (int slot = 0; slot < kSlots; ++slot)
        buffers[slot] = memory.get() + slot * kBufferSize;
    int32_t fill[kSlots] = {};

    if (!FOriginalName.empty()) {
        BfhNameRecord record;
        for (auto& byte : record.PlainName)
            byte = static_cast<uint8_t>(Random(256));
        record.SetName(FOriginalName);
        record.PlainSize = FOriginalSize;
        record.PlainDate = FOriginalDate;
        header.Crc = Crc32Buffer(record.PlainName.data(), BfhNameRecord::NameField);
        header.Version = 1;
        record.Store(buffers[0] + BfhHeader::Size);
        BlowfishEncryptCBC(buffers[0] + BfhHeader::Size, BfhNameRecord::Size, left, right);
        // The data area's chain starts from the IV again, not from the record's end.
        left = header.IvLeft;
        right = header.IvRight;
        fill[0] = kDataOffsetWithRecord;
    } else {
        // The check value covers the first 256 plain bytes, or all of them when
        // there are fewer; the reader drops the padding before it checks.
        const int32_t checked = std::min(kCheckedPrefix, total);
        source.ReadBuffer(buffers[1], checked);
        header.Crc = Crc32Buffer(buffers[1], checked);
        header.Version = 2;
        source.SetPosition(0);
        fill[0] = kDataOffsetNoRecord;
    }
    header.Store(buffers[0]);

    // Chunk k lives in buffer k mod 3 (the header is chunk 0). Reads run one
    // chunk ahead of the cipher and writes one behind it, in the order
    // read k+1, write k-1: with source and dest on one file (fast mode) no
    // write reaches a byte that is still to be read.
    // Everything the queued operations use lives longer than the pipeline.
    int32_t readSoFar = 0; // by the I/O side only
    TWriteback writeback(dest);
    TIoPipeline io(total >= kThreadedFrom);
    const auto queueRead = [&](int slot) {
        return io.Queue([&, slot] {
            const int32_t want = std::min(total - readSoFar, kChunk);
            // A short read here means a device error or a file cut behind our
            // back; going on would break the chain's block alignment.
            if (want < 0 || (want > 0 && source.Read(buffers[slot], want) != want))
                throw EReadError(SReadError);
            fill[slot] = want;
            readSoFar += want;
        });
    };
    const auto queueWrite = [&](int slot) {
        io.Queue([&, slot] {
            dest.WriteBuffer(buffers[slot], fill[slot]);
            writeback.Written(fill[slot]);
        });
    };

    int32_t consumed = 0; // by the cipher side
    uint64_t nextRead = queueRead(1);
    int current = 1;
    for (bool end = false; !end; current = (current + 1) % kSlots) {
        io.WaitFor(nextRead);
        consumed += fill[current];
        end = consumed >= total;
        if (!end)
            nextRead = queueRead((current + 1) % kSlots);
        else
            fill[current] += AppendPadding(buffers[current], fill[current]);
        BlowfishEncryptCBC(buffers[current], fill[current], left, right);
        queueWrite((current + kSlots - 1) % kSlots);
        ReportProgress(consumed, total);
        if (end)
            queueWrite(current);
    }
    io.Drain();
}

} // namespace quorvel
