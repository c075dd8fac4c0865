// quorvel-lookup as a user runs it, in a sealed-off environment, and what the
// tests build around it: containers of small lists and the real built lists.
#pragma once

#include "tests/support/child_process.h"

#include <string>
#include <vector>

namespace quorvel::lookup_test {

// The folder the user's data folder is found from. Empty HOME stands for a
// folder that does not exist, so no test ever reads the real user's lists.
// Folders are given with or without their trailing "/".
struct LookupEnvironment {
    std::string home = {};
    std::string xdgDataHome = {}; // empty: not an absolute folder, so ignored
    std::string workingFolder = {};
    std::string tempFolder = {}; // TMPDIR
};

test_kit::ProcessResult RunLookup(const std::vector<std::string>& arguments,
                                  const LookupEnvironment& environment = {});

// A sound version-1 container of lines, recorded as textFile.
std::string ContainerOf(const std::string& textFile, const std::string& lines);

// The lists and containers this build made; the test fails when they are missing.
std::string BuiltListFolder();
std::string BuiltContainerFolder();

} // namespace quorvel::lookup_test
