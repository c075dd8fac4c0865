/*
 * Makes the per-process scratch folder on first use, removes it at exit, and fills files with
 * repeatable noise.
 */
#include "work_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace quorvel::bench {

namespace fs = std::filesystem;

const fs::path& BenchWorkDir() {
    // Never destroyed: the exit handler that removes it runs after static destructors.
    static const fs::path* dir = [] {
        const char* base = std::getenv("QUORVEL_BENCH_DIR");
        // The process id keeps concurrent runs apart; an empty variable counts as unset.
        auto* d = new fs::path((base && *base ? fs::path(base) : fs::temp_directory_path()) /
                               ("quorvel-bench-" + std::to_string(getpid())));
        fs::create_directories(*d);
        std::atexit([] {
            // Without the error code, a failed removal would throw out of the exit handler and
            // terminate.
            std::error_code ignored;
            fs::remove_all(BenchWorkDir(), ignored);
        });
        return d;
    }();
    return *dir;
}

void WriteNoiseFile(const fs::path& path, int64_t mib, uint32_t seed) {
    std::ofstream out(path, std::ios::binary);
    std::vector<char> chunk(1 << 20);
    uint32_t x = seed;
    for (int64_t i = 0; i < mib; ++i) {
        // The state wraps modulo 2^32 and carries over between chunks; the top byte is taken
        // because low bits repeat soonest.
        for (auto& c : chunk)
            c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
}

} // namespace quorvel::bench
