// CBC chaining over buffers, in place: length checks, the choice of kernel, and
// whether a decryption is shared out among the helper threads.

#include <cstdint>

#include "cipher/blowfish.h"
#include "cipher/blowfish_cbc_kernels.h"
#include "cipher/blowfish_cbc_split.h"

namespace quorvel {

namespace {

#if defined(QUORVEL_CIPHER_BMI_KERNELS)
bool ProcessorHasBmi() {
    // The static runs the probe once, on the first call; later calls only read the result.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("bmi") != 0;
    }();
    return has;
}
#else
constexpr bool ProcessorHasBmi() { return false; }
#endif

// Returned as a pointer so that the helper threads and the single pass run the same kernel.
blowfish_detail::DecryptKernel ChosenDecryptKernel() {
#if defined(QUORVEL_CIPHER_BMI_KERNELS)
    if (ProcessorHasBmi())
        return &blowfish_detail::DecryptBlocksBmi;
#endif
    return &blowfish_detail::DecryptBlocks;
}

} // namespace

void BlowfishEncryptCBC(void* buffer, int32_t length, uint32_t& left, uint32_t& right) {
    // Division truncates toward zero: 20 bytes give 2 blocks and leave 4 bytes alone, while -7 to
    // 7 give 0.
    const int32_t blocks = length / 8;
    if (blocks <= 0)
        return;
    auto* p = static_cast<unsigned char*>(buffer);
    if (ProcessorHasBmi())
        blowfish_detail::EncryptBlocksBmi(p, blocks, left, right);
    else
        blowfish_detail::EncryptBlocks(p, blocks, left, right);
}

void BlowfishDecryptCBC(void* buffer, int32_t length, uint32_t& left, uint32_t& right) {
    const int32_t blocks = length / 8;
    if (blocks <= 0)
        return;
    auto* p = static_cast<unsigned char*>(buffer);
    const blowfish_detail::DecryptKernel kernel = ChosenDecryptKernel();
    // The split is tried first. When it returns false, buffer and chaining value are still as they
    // were, so the single pass below can start from the same left and right; after a success,
    // running it too would decrypt the data twice.
    if (length >= blowfish_detail::kSplitFromBytes &&
        blowfish_detail::DecryptOnHelpers(kernel, p, blocks, left, right))
        return;
    kernel(p, blocks, left, right);
}

} // namespace quorvel
