// Whether a container's data area can give back exactly the recorded size.
#include "bfh/TBFH.h"

#include "bfh/records.h"
#include "cipher/blowfish.h"

namespace quorvel {

bool TBFH::DataAreaFits(TStream& source) {
    constexpr int32_t kBlock = 8;
    const int32_t start = source.Position();
    const int64_t area = int64_t{source.Size()} - start;
    const int64_t padding = area - FOriginalSize;
    if (area < kBlock || area % kBlock != 0 || padding < 1 || padding > kBlock)
        return false;
    // Only the last block is decrypted; its chaining value is the block before
    // it, or the IV when it is the only one.
    uint8_t bytes[2 * kBlock];
    const int32_t count = area > kBlock ? 2 * kBlock : kBlock;
    source.SetPosition(static_cast<int32_t>(start + area - count));
    source.ReadBuffer(bytes, count);
    uint32_t left = FIvLeft;
    uint32_t right = FIvRight;
    if (count == 2 * kBlock) {
        left = LoadLittleEndian32(bytes);
        right = LoadLittleEndian32(bytes + 4);
    }
    uint8_t* last = bytes + count - kBlock;
    BlowfishDecryptCBC(last, kBlock, left, right);
    source.SetPosition(start);
    return last[kBlock - 1] == padding;
}

} // namespace quorvel
