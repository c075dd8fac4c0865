// Internal to the cipher library: CBC decryption of one large buffer shared out
// among the helper threads and the caller.
#pragma once

#include <cstdint>

namespace quorvel::blowfish_detail {

// Buffers from this size on are worth the helpers' wake-up.
constexpr int32_t kSplitFromBytes = 1 << 20;

using DecryptKernel = void (*)(unsigned char* p, int32_t blocks, uint32_t& left, uint32_t& right);

// Decrypts `blocks` whole blocks at `p` in ranges with `kernel`, on the helpers
// and the calling thread, and leaves (left, right) at the last ciphertext block,
// as one pass over the buffer would. Returns false, having changed nothing, when
// no helper is free; the caller then decrypts alone.
bool DecryptOnHelpers(DecryptKernel kernel, unsigned char* p, int32_t blocks, uint32_t& left,
                      uint32_t& right);

} // namespace quorvel::blowfish_detail
