// Writing a file so that a crash at any moment leaves the old file or the new
// one under its name, never neither and never a part: written aside, flushed,
// renamed into place, the folder flushed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quorvel::lists_tool {

enum class Placing {
    Replace,   // the new file takes the place of any file under the name
    IfMissing, // a file that appeared under the name meanwhile stays; returns false then
};

// Puts bytes under fileName (mode 0644). Raises the stream's and the rename's
// errors; the aside file is removed again on failure.
bool PutInPlace(const std::string& fileName, std::span<const uint8_t> bytes, Placing placing);

// Puts bytes under the first free name of fileName with "_" before its
// extension ("engspa.BFH" -> "engspa_.BFH", "engspa__.BFH", ...); returns it.
std::string PutUnderFreeName(const std::string& fileName, std::span<const uint8_t> bytes);

// The whole file, through the platform's stream (no links followed).
std::vector<uint8_t> ReadFileBytes(const std::string& fileName);

} // namespace quorvel::lists_tool
