// What a language pair's two files hold, read without changing either: the
// container a load restores and the text file that may lie beside it. Shared by
// the load, which then acts on the answers, and by the tools that read a pair's
// list exactly as a load would show it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class TBFH;
class TStream;

// What a load of the pair makes of a container, judged from its header and size
// alone: DecryptFile restores it under the recorded name's last part (or the
// container's own name with ".txt" when none is recorded), and only when its
// data area holds exactly the recorded size and its padding.
enum class PairContainer {
    Restores,      // under textFile, whole
    NotAContainer, // a header DecryptFile refuses
    OtherList,     // it would restore under another name
    Damaged,       // its size does not match the recorded one
};
// Reads the header from source into bfh; with Restores, source is left at the
// data area and bfh holds the header state for DecryptStream.
PairContainer CheckPairContainer(TBFH& bfh, TStream& source, const std::string& container,
                                 std::string_view textFile);

// The list the container holds, decrypted in memory, when DecryptFile would
// restore it under textFile; nothing when it would refuse the container, restore
// it under another name, or when the list is larger than limit. File errors
// ("Cannot open file %s", "Stream read error") are raised.
std::optional<std::vector<uint8_t>> PairListInContainer(const std::string& container,
                                                        std::string_view textFile, std::size_t limit);
// The same for a container already open on source, whose file is named container.
std::optional<std::vector<uint8_t>> PairListInContainer(TStream& source, const std::string& container,
                                                        std::string_view textFile, std::size_t limit);

// Whether text is the list itself or what the wipe after its encryption can have
// left of it when the power failed: the wipe writes 0xFF over the list from its
// start, then the mark over its first four bytes, then cuts it to those four.
// The disk takes those writes a sector of kWipeSector bytes at a time, in any
// order, and a full disk can end a write anywhere; so beyond the first four
// bytes, each sector holds 0xFF from its start (throughout, in part, or not at
// all) and the list's bytes after that, and only the last sector wiped can be
// wiped in part. A file that differs from the list in any other way, such as a
// list of the user's with a byte 0xFF inside a line where the other list has
// another, is not a left-over.
inline constexpr std::size_t kWipeSector = 512;
bool IsListOrWipeRemnant(std::span<const uint8_t> text, std::span<const uint8_t> list);

} // namespace quorvel
