#include "bfh/pair_files.h"

#include "bfh/TBFH.h"
#include "bfh/records.h"
#include "bfh/safe_names.h"
#include "platform/filestream.h"

#include <algorithm>
#include <cstring>

namespace quorvel {

PairContainer CheckPairContainer(TBFH& bfh, TStream& source, const std::string& container,
                                 std::string_view textFile) {
    if (!bfh.ReadHeader(source))
        return PairContainer::NotAContainer;
    if (RestoredFileName(bfh.OriginalName(), container) != textFile)
        return PairContainer::OtherList;
    // A version-2 container records no size, so only an empty one fits.
    const int64_t area = int64_t{source.Size()} - source.Position();
    const int64_t padding = area - bfh.OriginalSize();
    if (bfh.OriginalSize() < 0 || area % 8 != 0 || padding < 1 || padding > 8)
        return PairContainer::Damaged;
    return PairContainer::Restores;
}

std::optional<std::vector<uint8_t>> PairListInContainer(const std::string& container,
                                                        std::string_view textFile, std::size_t limit) {
    TFileStream source(container, fmOpenRead | fmShareDenyNone);
    return PairListInContainer(source, container, textFile, limit);
}

std::optional<std::vector<uint8_t>> PairListInContainer(TStream& source, const std::string& container,
                                                        std::string_view textFile, std::size_t limit) {
    TBFH check;
    // Only a container that fits is worth decrypting whole.
    if (CheckPairContainer(check, source, container, textFile) != PairContainer::Restores ||
        static_cast<std::size_t>(check.OriginalSize()) > limit)
        return std::nullopt;
    TMemoryStream plain;
    if (!check.DecryptStream(source, plain) || plain.Size() != check.OriginalSize())
        return std::nullopt;
    return plain.Bytes();
}

bool IsListOrWipeRemnant(std::span<const uint8_t> text, std::span<const uint8_t> list) {
    const std::size_t mark = kWipeMark.size();
    if (text.size() != list.size() && text.size() != mark)
        return false;
    // The first four bytes: each the list's, 0xFF or the mark's; a list shorter
    // than the mark grows to it, and its new bytes may still read as zero.
    const std::size_t head = std::min(mark, text.size());
    for (std::size_t i = 0; i < head; ++i) {
        const uint8_t byte = text[i];
        const bool ours = i < list.size() ? byte == list[i] || byte == 0xFF : byte == 0;
        if (!ours && byte != kWipeMark[i])
            return false;
    }
    // Beyond them, sector by sector: 0xFF from the sector's start (all of it,
    // some, or none), then the list's bytes. Only the last write can have ended
    // inside a sector (a full disk), so no sector after it was wiped.
    bool partialSeen = false;
    for (std::size_t start = 0; start < text.size(); start += kWipeSector) {
        const std::size_t from = std::max(start, head);
        const std::size_t to = std::min(start + kWipeSector, text.size());
        if (from >= to)
            continue;
        std::size_t ones = 0;
        while (from + ones < to && text[from + ones] == 0xFF)
            ++ones;
        if (std::memcmp(text.data() + from + ones, list.data() + from + ones, to - from - ones) != 0)
            return false;
        if (ones == 0 || std::memcmp(text.data() + from, list.data() + from, ones) == 0)
            continue; // the list's own bytes
        if (partialSeen)
            return false;
        partialSeen = from + ones < to;
    }
    return true;
}

} // namespace quorvel
