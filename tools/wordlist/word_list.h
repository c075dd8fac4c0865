#pragma once
// A word list being made: the lines of the forward dictionary, the reverse
// dictionary's translations added to them, then merged, ranked and ordered
// for the app's search.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "entry_text.h"

namespace quorvel::wordlist {

class AtomicOutputFile;
class SenseEvidence;

struct ListCounts {
  size_t lines = 0;                // lines written
  size_t forwardLines = 0;         // lines with a translation of the forward dictionary
  size_t forwardTranslations = 0;  // translations of the forward dictionary
  size_t reverseLines = 0;         // lines only the reverse dictionary gave
  size_t reverseTranslations = 0;  // translations the reverse dictionary added
};

class WordList {
 public:
  // Room for about `entries` lines and `textBytes` of text, so that growing
  // does not briefly need twice the memory.
  void reserve(size_t entries, size_t textBytes);

  // An entry of the forward dictionary under its index key; its
  // translations join the line of the same headword. Entries that share a
  // key follow each other in the index; among them, the ones with the same
  // headword make one line.
  void addEntry(std::string_view key, const Entry& entry);

  // A verb's object placeholders and forms name no other word: the lines
  // "take sth. (took, taken)" and "take (took, taken)" join the line "take",
  // the headword's own line, which keeps the forms. Call once, after the
  // last forward entry.
  void mergeVariants();

  // A translation from the reverse dictionary, for the English `headword`:
  // added to the headword's own line, or a new line.
  void addReverse(std::string_view headword, std::string_view translation);

  // Merges translations that differ only by their labels, drops run-together
  // repeats of translations with blanks, ranks each line's
  // translations (see README, "The word lists") with `evidence` (may be
  // null) and puts the lines in search order.
  void finish(const SenseEvidence* evidence);

  void write(AtomicOutputFile& out);
  const ListCounts& counts() const { return counts_; }

 private:
  struct Span {
    std::uint32_t at = 0, size = 0;
  };
  struct Item {
    Span text;
    std::int16_t examples = 0;
    std::int16_t count = 1;
    bool fromReverse = false;
  };
  struct Line {
    Span headword;
    std::vector<Item> items;
    std::uint32_t order = 0;
    std::uint32_t searchSize = 0;  // of the headword without its forms
    bool fromReverse = false;
  };

  Span store(std::string_view text);
  std::string_view view(Span s) const { return std::string_view(text_).substr(s.at, s.size); }
  Line& lineFor(std::string_view key, std::string_view headword);
  Line& newLine(std::string_view headword);
  void addItem(Line& line, std::string_view text, int examples, bool fromReverse);
  void mergeLabelVariants(Line& line);
  void dropRunTogetherRepeats(Line& line);
  void rank(Line& line, const SenseEvidence* evidence);

  std::string text_;  // all headwords and translations, one after the other
  std::vector<Line> lines_;
  std::string key_;           // of the entries being added
  size_t keyFirstLine_ = 0;  // the first line of that key
  std::unordered_multimap<std::uint64_t, std::uint32_t> byCore_;  // own lines, after mergeVariants()
  ListCounts counts_;
};

}  // namespace quorvel::wordlist
