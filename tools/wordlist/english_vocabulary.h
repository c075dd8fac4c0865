#pragma once
// The English the forward dictionaries know: their index headwords and the
// words in them. It decides which English of a reverse dictionary may become
// a headword; the rest (definitions, run-together phrases such as
// "shortnessofbreath") stays out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::wordlist {

class EnglishVocabulary {
 public:
  void addIndexKey(std::string_view key);
  void finish();  // after the last key, before the first question
  void merge(const EnglishVocabulary& other);  // before finish()

  // The finished vocabulary as a file of its own, so that the lists of all
  // pairs can share one reading of the English indexes. Both throw
  // ConversionError naming the file and the problem.
  void save(const std::string& path) const;
  void load(const std::string& path);

  // The headword that `english` (a translation in a reverse dictionary)
  // gives: the text without labels, a leading "to " of a verb, or nothing.
  // Kept: a known headword, or at most three words of letters that are each
  // known, or a suffix or prefix ("-less", "un-") of letters.
  std::optional<std::string> headwordFor(std::string_view english) const;

 private:
  bool knownKey(std::string_view text) const;
  bool knownWord(std::string_view word) const;

  std::vector<std::uint64_t> keys_;
  std::vector<std::uint64_t> words_;
};

// The index's form of a headword: lower case, letters, digits and single blanks.
std::string indexKeyForm(std::string_view text);

}  // namespace quorvel::wordlist
