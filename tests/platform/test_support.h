// Helpers shared by the file-layer and container tests: scratch folders, whole-file
// I/O, a lock held by another process, a scripted random source, fault cleanup.
#pragma once

#include "platform/faults.h"
#include "platform/random.h"
#include "tests/support/child_lock.h"
#include "tests/support/whole_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace quorvel::testing {

// A fresh folder per test, removed with everything in it afterwards.
class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/quorvel-test-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        FPath = std::string(pattern) + "/";
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The folder with its trailing "/".
    const std::string& Path() const { return FPath; }
    std::string operator/(const std::string& name) const { return FPath + name; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(FPath))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string FPath;
};

inline bool Exists(const std::string& name) { return std::filesystem::exists(name); }

// Deterministic bytes that differ from block to block.
inline std::string Pattern(size_t length, uint32_t seed = 1) {
    std::string bytes(length, '\0');
    uint32_t x = seed * 2654435761u + 12345;
    for (auto& c : bytes) {
        x = x * 1103515245u + 12345;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

// Replaces the random generator: first the scripted answers, then a simple
// deterministic sequence (reduced modulo n), until destroyed.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<uint32_t> script = {}, uint32_t seed = 7)
        : FPrevious(SetRandomSourceForTesting([this, script = std::move(script), next = size_t{0},
                                               state = seed](uint32_t n) mutable {
              ++FDraws;
              if (next < script.size())
                  return script[next++] % n;
              state = state * 1664525u + 1013904223u;
              return (state >> 8) % n;
          })) {}
    ~ScriptedRandom() { SetRandomSourceForTesting(std::move(FPrevious)); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    uint64_t Draws() const { return FDraws; }

private:
    uint64_t FDraws = 0;
    RandomSource FPrevious;
};

// Disarms the fault seam however the test ends.
struct FaultsOff {
    FaultsOff() { faults::Disarm(); }
    ~FaultsOff() { faults::Disarm(); }
};

} // namespace quorvel::testing
