#include "english_vocabulary.h"

#include <algorithm>

#include "text_cleanup.h"
#include "word_forms.h"

namespace quorvel::wordlist {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void sortUnique(std::vector<std::uint64_t>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  v.shrink_to_fit();
}

bool contains(const std::vector<std::uint64_t>& v, std::uint64_t h) { return std::binary_search(v.begin(), v.end(), h); }

// Leading "[label]" groups and "<tag>"s anywhere go.
std::string withoutLabels(std::string_view s) {
  s = trimBlanks(s);
  while (!s.empty() && s.front() == '[') {
    const size_t close = s.find(']');
    if (close == std::string_view::npos) break;
    s = trimBlanks(s.substr(close + 1));
  }
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') {
      const size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    out += s[i];
  }
  return collapseBlanks(out);
}

// Letters (any script), apostrophes and inner hyphens.
bool isWordOfLetters(std::string_view w) {
  if (w.empty() || w.front() == '-' || w.back() == '-') return false;
  for (char c : w)
    if (!isAsciiLetter(c) && c != '\'' && c != '-' && static_cast<unsigned char>(c) < 0x80) return false;
  return true;
}

bool isAffix(std::string_view w) {
  const bool suffix = w.size() > 1 && w.front() == '-';
  const bool prefix = w.size() > 1 && w.back() == '-';
  if (suffix == prefix) return false;
  const std::string_view letters = suffix ? w.substr(1) : w.substr(0, w.size() - 1);
  return std::all_of(letters.begin(), letters.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::string indexKeyForm(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '-' || c == '/') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else if (isAsciiLetter(c) || (c >= '0' && c <= '9') || u >= 0x80) {
      out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void EnglishVocabulary::addIndexKey(std::string_view key) {
  const std::string form = indexKeyForm(key);
  if (form.empty()) return;
  keys_.push_back(hashText(form));
  size_t i = 0;
  while (i < form.size()) {
    const size_t end = std::min(form.find(' ', i), form.size());
    words_.push_back(hashText(std::string_view(form).substr(i, end - i)));
    i = end + 1;
  }
}

void EnglishVocabulary::finish() {
  sortUnique(keys_);
  sortUnique(words_);
}

bool EnglishVocabulary::knownKey(std::string_view text) const { return contains(keys_, hashText(indexKeyForm(text))); }

bool EnglishVocabulary::knownWord(std::string_view word) const {
  return contains(words_, hashText(indexKeyForm(word)));
}

std::optional<std::string> EnglishVocabulary::headwordFor(std::string_view english) const {
  std::string text = withoutLabels(english);
  if (text.size() > 3 && text.compare(0, 3, "to ") == 0 && knownKey(text.substr(3))) text.erase(0, 3);
  if (text.empty()) return std::nullopt;
  if (isAffix(text)) return text;
  if (knownKey(text)) return text;
  size_t words = 0, i = 0;
  while (i < text.size()) {
    const size_t end = std::min(text.find(' ', i), text.size());
    const std::string_view word = std::string_view(text).substr(i, end - i);
    if (++words > 3 || !isWordOfLetters(word) || !knownWord(word)) return std::nullopt;
    i = end + 1;
  }
  return text;
}

}  // namespace quorvel::wordlist
