#include "tools/wordlist/dictd_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/dictd_index.h"
#include "tools/wordlist/entry_text.h"
#include "tools/wordlist/gzip_file.h"

namespace quorvel::wordlist {

// A folder opens as a stream on some systems and only fails when read; say
// what is wrong instead.
void RequireFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw ConversionError(path + ": is a folder, not a file");
    if (!std::ifstream(path))
        throw ConversionError(path + ": cannot open: " + std::strerror(errno));
}

namespace {

// The whole index in memory: reading it line by line through a stream costs
// more than all the checks together.
std::string ReadIndex(const std::string& indexPath) {
    RequireFile(indexPath);
    std::ifstream index(indexPath, std::ios::binary | std::ios::ate);
    if (!index)
        throw ConversionError(indexPath + ": cannot open: " + std::strerror(errno));
    std::string text(static_cast<size_t>(index.tellg()), '\0');
    index.seekg(0);
    index.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!index)
        throw ConversionError(indexPath + ": read error");
    return text;
}

// Calls visit(lineNo, entry) for every index line but the metadata, after
// checking its form.
template <typename Visit>
void ForEachIndexLine(const std::string& indexPath, Visit visit) {
    const std::string text = ReadIndex(indexPath);
    const std::string_view all = text;
    size_t lineNo = 0;
    for (size_t start = 0; start < all.size();) {
        const size_t end = std::min(all.find('\n', start), all.size());
        std::string_view line = all.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        const auto entry = ParseIndexLine(line);
        if (!entry)
            throw ConversionError(indexPath + ":" + std::to_string(lineNo) +
                                  ": not an index entry (headword, offset, length)");
        if (IsMetadataKey(entry->key))
            continue;
        visit(lineNo, *entry);
    }
}

} // namespace

DictdDictionary::DictdDictionary(std::string indexPath, std::string dictPath)
    : FIndexPath(std::move(indexPath)), FDictPath(std::move(dictPath)) {
    // Fail on a missing index before the long read of the data.
    RequireFile(FIndexPath);
    RequireFile(FDictPath);
    FData = ReadGzipFile(FDictPath);

    // Entries of a foreign index land anywhere in the data, mostly on lines
    // that have nothing to do with their headword; a few misses are the
    // index's own oddities (symbols, spelling variants).
    size_t matching = 0, checked = 0;
    ForEachIndexLine(FIndexPath, [&](size_t lineNo, const IndexEntry& e) {
        if (e.offset > FData.size() || e.length > FData.size() - e.offset)
            throw ConversionError(FIndexPath + ":" + std::to_string(lineNo) + ": entry outside the data of " +
                                  FDictPath + " (offset " + std::to_string(e.offset) + ", length " +
                                  std::to_string(e.length) + ", data size " + std::to_string(FData.size()) +
                                  ")");
        // A sample tells as well as all: the first entries and every 16th.
        if (FEntries++ >= 256 && FEntries % 16 != 0)
            return;
        ++checked;
        const bool atLineStart = e.offset == 0 || FData[e.offset - 1] == '\n';
        if (atLineStart && MentionsIndexKey(std::string_view(FData).substr(e.offset, e.length), e.key))
            ++matching;
    });
    if (FEntries == 0)
        throw ConversionError(FIndexPath + ": no dictionary entries in this index");
    if (matching * 2 < checked)
        throw ConversionError(FIndexPath + ": index does not belong to this data (" + FDictPath + "): only " +
                              std::to_string(matching) + " of " + std::to_string(checked) +
                              " entries checked start with their headword");
}

void DictdDictionary::ForEachEntry(
    Placement placement,
    const std::function<void(std::string_view key, std::string_view text)>& visit) const {
    const std::string_view data = FData;
    // The index lists some entries under other forms too ("abode" and "abided"
    // for "abide", "" for symbols). A first pass chooses, for each entry, the
    // line it is visited at: with the own-headword placement the first line
    // that lists it under its own headword, or lacking one, its first line.
    struct Listing {
        std::uint64_t offset;
        bool other; // not under its own headword
        size_t lineNo;
        bool operator<(const Listing& o) const {
            return offset != o.offset ? offset < o.offset : other != o.other ? o.other : lineNo < o.lineNo;
        }
    };
    std::vector<Listing> listings;
    size_t lines = 0;
    ForEachIndexLine(FIndexPath, [&](size_t lineNo, const IndexEntry& e) {
        const bool own =
            placement == Placement::OwnHeadword && IsOwnIndexKey(data.substr(e.offset, e.length), e.key);
        listings.push_back({e.offset, !own, lineNo});
        lines = lineNo;
    });
    std::sort(listings.begin(), listings.end());
    std::vector<bool> chosen(lines + 1, false);
    for (size_t i = 0; i < listings.size(); ++i)
        if (i == 0 || listings[i].offset != listings[i - 1].offset)
            chosen[listings[i].lineNo] = true;
    std::vector<Listing>().swap(listings);

    ForEachIndexLine(FIndexPath, [&](size_t lineNo, const IndexEntry& e) {
        if (chosen[lineNo])
            visit(e.key, data.substr(e.offset, e.length));
    });
}

void DictdDictionary::Release() { std::string().swap(FData); }

void ForEachIndexKey(const std::string& indexPath, const std::function<void(std::string_view key)>& visit) {
    // Only the keys are wanted, from indexes that another run checks whole.
    const std::string text = ReadIndex(indexPath);
    const std::string_view all = text;
    for (size_t start = 0; start < all.size();) {
        const size_t end = std::min(all.find('\n', start), all.size());
        const std::string_view line = all.substr(start, end - start);
        start = end + 1;
        const size_t tab = line.rfind('\t');
        const size_t keyEnd =
            tab == std::string_view::npos || tab == 0 ? std::string_view::npos : line.rfind('\t', tab - 1);
        if (keyEnd == std::string_view::npos)
            throw ConversionError(indexPath + ": not an index entry (headword, offset, length): " +
                                  std::string(line.substr(0, 60)));
        if (!IsMetadataKey(line.substr(0, keyEnd)))
            visit(line.substr(0, keyEnd));
    }
}

} // namespace quorvel::wordlist
