// The CBC kernels once more, compiled with BMI (see blowfish_rounds.h); only
// reached after a run-time check of the processor.

#include "cipher/blowfish_cbc_kernels.h"

namespace quorvel::blowfish_detail {

void EncryptBlocksBmi(unsigned char* p, int32_t blocks, uint32_t& left, uint32_t& right) {
    EncryptBlocks(p, blocks, left, right);
}

void DecryptBlocksBmi(unsigned char* p, int32_t blocks, uint32_t& left, uint32_t& right) {
    DecryptBlocks(p, blocks, left, right);
}

} // namespace quorvel::blowfish_detail
