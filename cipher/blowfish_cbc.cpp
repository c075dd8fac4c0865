// CBC chaining over buffers, in place: length checks and the choice of kernel.

#include <cstdint>

#include "cipher/blowfish.h"
#include "cipher/blowfish_cbc_kernels.h"

namespace quorvel {

namespace {

#if defined(QUORVEL_CIPHER_BMI_KERNELS)
bool ProcessorHasBmi() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("bmi") != 0;
    }();
    return has;
}
#else
constexpr bool ProcessorHasBmi() { return false; }
#endif

}  // namespace

void BlowfishEncryptCBC(void* buffer, int32_t length, uint32_t& left, uint32_t& right) {
    const int32_t blocks = length / 8;
    if (blocks <= 0) return;
    auto* p = static_cast<unsigned char*>(buffer);
    if (ProcessorHasBmi())
        blowfish_detail::EncryptBlocksBmi(p, blocks, left, right);
    else
        blowfish_detail::EncryptBlocks(p, blocks, left, right);
}

void BlowfishDecryptCBC(void* buffer, int32_t length, uint32_t& left, uint32_t& right) {
    const int32_t blocks = length / 8;
    if (blocks <= 0) return;
    auto* p = static_cast<unsigned char*>(buffer);
    if (ProcessorHasBmi())
        blowfish_detail::DecryptBlocksBmi(p, blocks, left, right);
    else
        blowfish_detail::DecryptBlocks(p, blocks, left, right);
}

}  // namespace quorvel
