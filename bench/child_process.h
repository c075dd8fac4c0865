// Running a peer program (or our own tool) to its end from a benchmark: its wall
// time, the CPU time it used and its peak memory, as the kernel counts them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::bench {

struct ChildRun {
    bool ok = false;         // started, and exited with a status up to okStatus
    double seconds = 0;      // wall time from start to exit
    double cpuSeconds = 0;   // user + system time of the child
    double peakRssMiB = 0;   // the child's largest resident set, when measured
    int64_t outputBytes = 0; // what it wrote to its standard output, when drained
};

enum class ChildOutput {
    Discard, // standard output on /dev/null
    Drain,   // into a pipe that we read to the end, as a consumer of the output would
};

enum class ChildPeak {
    Skip,    // peakRssMiB stays 0
    Measure, // started through a small runner process, which costs about a millisecond
};

// Runs command[0] (looked up on PATH) with its standard error on /dev/null. An exit
// status up to okStatus counts as success (grep says 1 for "no line matched").
ChildRun RunChild(const std::vector<std::string>& command, ChildOutput output = ChildOutput::Discard,
                  int okStatus = 0, ChildPeak peak = ChildPeak::Skip);

// The peer we measure against: `openssl enc` with Blowfish in CBC mode under a
// fixed key and IV, followed by `extra` ("-in", "-out", "-d" ...).
std::vector<std::string> OpenSslBlowfishCbc(const std::vector<std::string>& extra);

} // namespace quorvel::bench
