#include "wordlist_converter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "conversion_error.h"
#include "dictd_index.h"
#include "entry_text.h"
#include "gzip_file.h"
#include "output_file.h"

namespace quorvel::wordlist {

namespace {

// Entries that share an index key lie next to each other in the index (it is
// sorted); among them, the ones with the same headword become one line, at
// the place of the first.
class HeadwordGroups {
 public:
  explicit HeadwordGroups(AtomicOutputFile& out) : out_(out) {}

  void add(std::string_view key, Entry entry) {
    if (key != key_) {
      flush();
      key_.assign(key);
    }
    auto same = std::find_if(groups_.begin(), groups_.end(),
                             [&](const Entry& g) { return g.headword == entry.headword; });
    if (same == groups_.end())
      groups_.push_back(std::move(entry));
    else
      mergeTranslations(same->translations, entry.translations);
  }

  void flush() {
    for (const Entry& g : groups_) {
      if (g.headword.empty() || g.translations.empty()) continue;
      line_.assign(g.headword);
      line_ += " - ";
      for (size_t i = 0; i < g.translations.size(); ++i) {
        if (i) line_ += ", ";
        line_ += g.translations[i];
      }
      line_ += '\n';
      out_.write(line_);
      ++lines_;
    }
    groups_.clear();
  }

  size_t lines() const { return lines_; }

 private:
  AtomicOutputFile& out_;
  std::string key_;
  std::vector<Entry> groups_;
  std::string line_;
  size_t lines_ = 0;
};

// Calls visit(lineNo, key, offset, text) for every entry of the index but the
// metadata, after checking that the line is an index entry and that the entry
// lies inside the data.
template <typename Visit>
void forEachEntry(const std::string& indexPath, const std::string& dictPath, std::string_view data, Visit visit) {
  std::ifstream index(indexPath, std::ios::binary);
  if (!index) throw ConversionError(indexPath + ": cannot open: " + std::strerror(errno));
  std::string line;
  for (size_t lineNo = 1; std::getline(index, line); ++lineNo) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const auto where = [&] { return indexPath + ":" + std::to_string(lineNo) + ": "; };
    const auto entry = parseIndexLine(line);
    if (!entry) throw ConversionError(where() + "not an index entry (headword, offset, length)");
    if (isMetadataKey(entry->key)) continue;
    if (entry->offset > data.size() || entry->length > data.size() - entry->offset)
      throw ConversionError(where() + "entry outside the data of " + dictPath + " (offset " +
                            std::to_string(entry->offset) + ", length " + std::to_string(entry->length) +
                            ", data size " + std::to_string(data.size()) + ")");
    visit(lineNo, entry->key, entry->offset, data.substr(entry->offset, entry->length));
  }
  if (index.bad()) throw ConversionError(indexPath + ": read error");
}

}  // namespace

ConversionSummary convertDictionary(const std::string& indexPath, const std::string& dictPath,
                                    const std::string& outputPath) {
  // Fail on a missing index before the long read of the data.
  if (!std::ifstream(indexPath)) throw ConversionError(indexPath + ": cannot open: " + std::strerror(errno));
  const std::string data = readGzipFile(dictPath);

  // The index lists some entries under other forms too ("abode" and "abided"
  // for "abide", "" for symbols). The first pass checks every line and notes,
  // for each entry, the first line that lists it under its own headword; the
  // second writes each entry once: at that line, or lacking one, at its first.
  struct OwnLine {
    std::uint64_t offset;
    size_t lineNo;
    bool operator<(const OwnLine& o) const { return offset < o.offset || (offset == o.offset && lineNo < o.lineNo); }
  };
  std::vector<OwnLine> ownLines;
  forEachEntry(indexPath, dictPath, data,
               [&](size_t lineNo, std::string_view key, std::uint64_t offset, std::string_view text) {
                 if (isOwnIndexKey(text, key)) ownLines.push_back({offset, lineNo});
               });
  std::sort(ownLines.begin(), ownLines.end());

  AtomicOutputFile out(outputPath);
  HeadwordGroups groups(out);
  std::unordered_set<std::uint64_t> writtenAtFirstLine;
  ConversionSummary summary;
  forEachEntry(indexPath, dictPath, data,
               [&](size_t lineNo, std::string_view key, std::uint64_t offset, std::string_view text) {
                 ++summary.entries;
                 const auto own = std::lower_bound(ownLines.begin(), ownLines.end(), OwnLine{offset, 0});
                 if (own != ownLines.end() && own->offset == offset) {
                   if (own->lineNo != lineNo) return;
                 } else if (!writtenAtFirstLine.insert(offset).second) {
                   return;
                 }
                 groups.add(key, parseEntry(text, key));
               });
  groups.flush();
  out.commit();
  summary.lines = groups.lines();
  return summary;
}

}  // namespace quorvel::wordlist
