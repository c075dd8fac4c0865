// Where the benchmarks put their files, and the files they make up.
#pragma once

#include <cstdint>
#include <filesystem>

namespace quorvel::bench {

// A scratch folder for this run in $QUORVEL_BENCH_DIR (default: the system's
// temporary folder), removed when the program exits.
const std::filesystem::path& BenchWorkDir();

// Writes `mib` MiB of pseudo-random bytes, the same for the same seed.
void WriteNoiseFile(const std::filesystem::path& path, int64_t mib, uint32_t seed);

} // namespace quorvel::bench
