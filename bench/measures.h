// What the benchmarks measure of their own process, and the one summary they use.
#pragma once

#include <string>
#include <vector>

namespace quorvel::bench {

// This process's resident memory now, in MiB.
double ResidentMiB();

// The processor time this process has used so far, user and system.
double ProcessCpuSeconds();

// The median of `samples`; 0 when there is none.
double Median(std::vector<double> samples);

double FileMiB(const std::string& path);

} // namespace quorvel::bench
