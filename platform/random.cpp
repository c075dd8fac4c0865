#include "platform/random.h"

#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <stdexcept>
#include <sys/random.h>

namespace quorvel {
namespace {

// Words from the operating system's cryptographic generator, fetched in batches:
// an IV or a name must not be guessable from another container or repeat in a
// process started in the same instant.
class SystemWords {
public:
    SystemWords() {
        // A forked child must not hand out the words its parent hands out too.
        ::pthread_atfork(nullptr, nullptr, [] { Instance().FNext = kWords; });
    }

    static SystemWords& Instance() {
        static SystemWords words;
        return words;
    }

    uint32_t Next() {
        if (FNext == kWords)
            Refill();
        return FWords[FNext++];
    }

    void Discard() { FNext = kWords; }

private:
    static constexpr size_t kWords = 64;

    void Refill() {
        auto* bytes = reinterpret_cast<unsigned char*>(FWords);
        size_t done = 0;
        while (done < sizeof FWords) {
            const ssize_t n = ::getrandom(bytes + done, sizeof FWords - done, 0);
            if (n < 0 && errno == EINTR)
                continue;
            // Without the generator no value here can be trusted; a container
            // with a guessable IV is worse than none.
            if (n <= 0)
                throw std::runtime_error(std::string("no random numbers: ") + std::strerror(errno));
            done += static_cast<size_t>(n);
        }
        FNext = 0;
    }

    uint32_t FWords[kWords] = {};
    size_t FNext = kWords;
};

RandomSource& Override() {
    static RandomSource source;
    return source;
}

} // namespace

void Randomize() { SystemWords::Instance().Discard(); }

uint32_t Random(uint32_t n) {
    if (n == 0)
        return 0;
    if (Override())
        return Override()(n);
    // Multiply-shift with rejection of the biased low products: exactly uniform.
    const uint32_t threshold = static_cast<uint32_t>(-n) % n;
    for (;;) {
        const uint64_t product = static_cast<uint64_t>(SystemWords::Instance().Next()) * n;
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
