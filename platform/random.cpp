#include "platform/random.h"

#include <chrono>
#include <random>

namespace quorvel {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine;
    return engine;
}

RandomSource& Override() {
    static RandomSource source;
    return source;
}

} // namespace

void Randomize() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Engine().seed(static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

uint32_t Random(uint32_t n) {
    if (n == 0)
        return 0;
    if (Override())
        return Override()(n);
    // Multiply-shift with rejection of the biased low products: exactly uniform.
    const uint32_t threshold = static_cast<uint32_t>(-n) % n;
    for (;;) {
        const uint64_t product = static_cast<uint64_t>(Engine()()) * n;
        if (static_cast<uint32_t>(product) >= threshold)
            return static_cast<uint32_t>(product >> 32);
    }
}

RandomSource SetRandomSourceForTesting(RandomSource source) {
    RandomSource previous = std::move(Override());
    Override() = std::move(source);
    return previous;
}

} // namespace quorvel
