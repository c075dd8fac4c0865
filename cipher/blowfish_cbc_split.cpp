// A CBC block decrypts from its own ciphertext and the one before it, so a buffer
// splits into ranges that decrypt independently once the ciphertext block before
// each range is saved: the range before overwrites it in place.

#include "cipher/blowfish_cbc_split.h"

#include <algorithm>
#include <atomic>

#include "cipher/byte_order.h"
#include "cipher/helper_pool.h"

namespace quorvel::blowfish_detail {

namespace {

// Ranges are handed out one at a time to whichever thread is free, so a core
// slowed by other work takes fewer of them; more ranges balance better but each
// costs a hand-out.
constexpr int32_t kMinRangeBlocks = (128 << 10) / 8;
constexpr int kMaxRanges = 64;

class RangeDecryption final : public cipher_detail::HelperJob {
public:
    RangeDecryption(DecryptKernel kernel, unsigned char* p, int32_t blocks, int ranges, uint32_t left,
                    uint32_t right)
        : FKernel(kernel), FBuffer(p), FBlocks(blocks), FRanges(ranges) {
        FChain[0][0] = left;
        FChain[0][1] = right;
        for (int i = 1; i < ranges; ++i) {
            const unsigned char* before = p + 8 * (int64_t{First(i)} - 1);
            FChain[i][0] = LoadLittleEndian32(before);
            FChain[i][1] = LoadLittleEndian32(before + 4);
        }
    }

    void Run() noexcept override {
        for (int i; (i = FNext.fetch_add(1, std::memory_order_relaxed)) < FRanges;) {
            const int32_t first = First(i);
            uint32_t left = FChain[i][0], right = FChain[i][1];
            FKernel(FBuffer + 8 * int64_t{first}, First(i + 1) - first, left, right);
        }
    }

private:
    int32_t First(int range) const { return static_cast<int32_t>(int64_t{FBlocks} * range / FRanges); }

    const DecryptKernel FKernel;
    unsigned char* const FBuffer;
    const int32_t FBlocks;
    const int FRanges;
    uint32_t FChain[kMaxRanges][2]; // the chaining value each range starts from
    std::atomic<int> FNext{0};
};

} // namespace

bool DecryptOnHelpers(DecryptKernel kernel, unsigned char* p, int32_t blocks, uint32_t& left,
                      uint32_t& right) {
    cipher_detail::HelperPool* pool = cipher_detail::HelperPool::ForThisProcess();
    if (pool == nullptr)
        return false;
    const int ranges =
        std::min(std::clamp(blocks / kMinRangeBlocks, pool->HelperCount() + 1, kMaxRanges), blocks);
    const unsigned char* last = p + 8 * (int64_t{blocks} - 1);
    const uint32_t lastLeft = LoadLittleEndian32(last);
    const uint32_t lastRight = LoadLittleEndian32(last + 4);

    RangeDecryption job(kernel, p, blocks, ranges, left, right);
    if (!pool->TryRun(job))
        return false;
    left = lastLeft;
    right = lastRight;
    return true;
}

} // namespace quorvel::blowfish_detail
