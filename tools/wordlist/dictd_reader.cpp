#include "dictd_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "conversion_error.h"
#include "dictd_index.h"
#include "entry_text.h"
#include "gzip_file.h"

namespace quorvel::wordlist {

namespace {

}  // namespace

// A folder opens as a stream on some systems and only fails when read; say
// what is wrong instead.
void requireFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw ConversionError(path + ": is a folder, not a file");
  if (!std::ifstream(path)) throw ConversionError(path + ": cannot open: " + std::strerror(errno));
}

namespace {

// Calls visit(lineNo, entry) for every index line but the metadata, after
// checking its form.
template <typename Visit>
void forEachIndexLine(const std::string& indexPath, Visit visit) {
  requireFile(indexPath);
  std::ifstream index(indexPath, std::ios::binary);
  if (!index) throw ConversionError(indexPath + ": cannot open: " + std::strerror(errno));
  std::string line;
  for (size_t lineNo = 1; std::getline(index, line); ++lineNo) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const auto entry = parseIndexLine(line);
    if (!entry)
      throw ConversionError(indexPath + ":" + std::to_string(lineNo) + ": not an index entry (headword, offset, length)");
    if (isMetadataKey(entry->key)) continue;
    visit(lineNo, *entry);
  }
  if (index.bad()) throw ConversionError(indexPath + ": read error");
}

}  // namespace

DictdDictionary::DictdDictionary(std::string indexPath, std::string dictPath)
    : indexPath_(std::move(indexPath)), dictPath_(std::move(dictPath)) {
  // Fail on a missing index before the long read of the data.
  requireFile(indexPath_);
  requireFile(dictPath_);
  data_ = readGzipFile(dictPath_);

  // Entries of a foreign index land anywhere in the data, mostly on lines
  // that have nothing to do with their headword; a few misses are the
  // index's own oddities (symbols, spelling variants).
  size_t matching = 0, checked = 0;
  forEachIndexLine(indexPath_, [&](size_t lineNo, const IndexEntry& e) {
    if (e.offset > data_.size() || e.length > data_.size() - e.offset)
      throw ConversionError(indexPath_ + ":" + std::to_string(lineNo) + ": entry outside the data of " + dictPath_ +
                            " (offset " + std::to_string(e.offset) + ", length " + std::to_string(e.length) +
                            ", data size " + std::to_string(data_.size()) + ")");
    // A sample tells as well as all: the first entries and every 16th.
    if (entries_++ >= 256 && entries_ % 16 != 0) return;
    ++checked;
    const bool atLineStart = e.offset == 0 || data_[e.offset - 1] == '\n';
    if (atLineStart && mentionsIndexKey(std::string_view(data_).substr(e.offset, e.length), e.key)) ++matching;
  });
  if (entries_ == 0) throw ConversionError(indexPath_ + ": no dictionary entries in this index");
  if (matching * 2 < checked)
    throw ConversionError(indexPath_ + ": index does not belong to this data (" + dictPath_ + "): only " +
                          std::to_string(matching) + " of " + std::to_string(checked) +
                          " entries checked start with their headword");
}

void DictdDictionary::forEachEntry(Placement placement,
                                   const std::function<void(std::string_view key, std::string_view text)>& visit) const {
  const std::string_view data = data_;
  // The index lists some entries under other forms too ("abode" and "abided"
  // for "abide", "" for symbols). For the own-headword placement, a first
  // pass notes, for each entry, the first line that lists it under its own
  // headword; the entry is visited at that line, or lacking one, at its first.
  struct OwnLine {
    std::uint64_t offset;
    size_t lineNo;
    bool operator<(const OwnLine& o) const { return offset < o.offset || (offset == o.offset && lineNo < o.lineNo); }
  };
  std::vector<OwnLine> ownLines;
  if (placement == Placement::ownHeadword) {
    forEachIndexLine(indexPath_, [&](size_t lineNo, const IndexEntry& e) {
      if (isOwnIndexKey(data.substr(e.offset, e.length), e.key)) ownLines.push_back({e.offset, lineNo});
    });
    std::sort(ownLines.begin(), ownLines.end());
  }
  std::unordered_set<std::uint64_t> visitedAtFirstLine;
  forEachIndexLine(indexPath_, [&](size_t lineNo, const IndexEntry& e) {
    const auto own = std::lower_bound(ownLines.begin(), ownLines.end(), OwnLine{e.offset, 0});
    if (own != ownLines.end() && own->offset == e.offset) {
      if (own->lineNo != lineNo) return;
    } else if (!visitedAtFirstLine.insert(e.offset).second) {
      return;
    }
    visit(e.key, data.substr(e.offset, e.length));
  });
}

void DictdDictionary::release() { std::string().swap(data_); }

void forEachIndexKey(const std::string& indexPath, const std::function<void(std::string_view key)>& visit) {
  // Only the keys are wanted, from indexes that another run checks whole:
  // the file in one read, each line up to its last two tabs.
  requireFile(indexPath);
  std::ifstream index(indexPath, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
  if (index.bad()) throw ConversionError(indexPath + ": read error");
  const std::string_view all = text;
  for (size_t start = 0; start < all.size();) {
    const size_t end = std::min(all.find('\n', start), all.size());
    const std::string_view line = all.substr(start, end - start);
    start = end + 1;
    const size_t tab = line.rfind('\t');
    const size_t keyEnd = tab == std::string_view::npos || tab == 0 ? std::string_view::npos : line.rfind('\t', tab - 1);
    if (keyEnd == std::string_view::npos)
      throw ConversionError(indexPath + ": not an index entry (headword, offset, length): " + std::string(line.substr(0, 60)));
    if (!isMetadataKey(line.substr(0, keyEnd))) visit(line.substr(0, keyEnd));
  }
}

}  // namespace quorvel::wordlist
