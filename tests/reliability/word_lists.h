// Word lists for the reliability tests: a made-up list, and the one question
// every test asks after a fault or a kill: is the list still there?
#pragma once

#include "tests/support/scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::test_kit {

// A scratch folder in memory where the machine offers one: the faults here are
// injected or come from kills, so no real disk is needed, and fsync stays cheap.
ScratchOptions InMemory(bool enter = false);

// About `bytes` bytes of "word<TAB>translation" lines ending in CR LF, ASCII only.
std::string MakeWordList(size_t bytes, uint32_t seed);

// "{a, b}": names for a failure message.
std::string Describe(const std::vector<std::string>& names);

// Decrypted in memory by the component (no file operation, so no injected fault
// reaches it): a container that restores to exactly these bytes and this size.
bool DecryptsTo(const std::string& container, const std::string& list);
// Some file in the folder holds the list, as plain bytes or as a container.
bool ListSurvives(const std::string& folder, const std::string& list);

} // namespace quorvel::test_kit
