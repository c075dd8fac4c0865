// Writing a container: header (and name record), then the data area in chunks.
#include "bfh/TBFH.h"

#include "bfh/records.h"
#include "cipher/blowfish.h"
#include "cipher/crc.h"
#include "platform/random.h"
#include "platform/stream_messages.h"

#include <algorithm>
#include <memory>

namespace quorvel {

namespace {
constexpr int32_t kBufferSize = 65536;
// 8191 whole blocks: a full read plus the largest padding fills a buffer exactly.
constexpr int32_t kChunk = kBufferSize - 8;
// Plain bytes a version-2 check value covers.
constexpr int32_t kCheckedPrefix = 256;
} // namespace

void TBFH::EncryptStream(TStream& source, TStream& dest) {
    source.SetPosition(0);
    dest.SetPosition(0);

    BfhHeader header;
    header.IvLeft = RandomWord();
    header.IvRight = RandomWord();
    uint32_t left = header.IvLeft;
    uint32_t right = header.IvRight;

    const auto memory = std::make_unique_for_overwrite<uint8_t[]>(2 * kBufferSize);
    uint8_t* const buffers[2] = {memory.get(), memory.get() + kBufferSize};
    int32_t fill[2] = {0, 0};
    int current = 0;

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
        const int32_t checked = std::min(kCheckedPrefix, source.Size());
        source.ReadBuffer(buffers[1], checked);
        header.Crc = Crc32Buffer(buffers[1], checked);
        header.Version = 2;
        source.SetPosition(0);
        fill[0] = kDataOffsetNoRecord;
    }
    header.Store(buffers[0]);

    // Writes lag one chunk behind reads, so with source and dest on one file
    // (fast mode) no write reaches a byte that is still to be read.
    for (bool end = false; !end;) {
        current ^= 1;
        const int32_t remaining = source.Size() - source.Position();
        const int32_t want = std::min(remaining, kChunk);
        // A short read here means a device error or a file cut behind our back;
        // going on would loop for ever or break the chain's block alignment.
        if (want < 0 || (want > 0 && source.Read(buffers[current], want) != want))
            throw EReadError(SReadError);
        fill[current] = want;
        if (source.Position() >= source.Size()) {
            fill[current] += AppendPadding(buffers[current], want);
            end = true;
        }
        BlowfishEncryptCBC(buffers[current], fill[current], left, right);
        dest.WriteBuffer(buffers[current ^ 1], fill[current ^ 1]);
        ReportProgress(source);
    }
    dest.WriteBuffer(buffers[current], fill[current]);
}

} // namespace quorvel
