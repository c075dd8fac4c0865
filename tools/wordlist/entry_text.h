#pragma once
// Turns the text of one dictd entry of a FreeDict English dictionary into a
// headword and its translations, as the word list shows them.
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::wordlist {

struct Entry {
    std::string headword;                  // empty when the entry has none
    std::vector<std::string> translations; // in entry order, each once
    std::string gender;                    // the headword's own "{m}", "{f}", ... if tagged
    // Those of `translations` that only senses glossed as figurative give
    // ("water": "luu", a bone, for a person's intuition): the image, often
    // another word.
    std::vector<std::string> figurative;
    // How much the entry says about its sense, as a sign of a common one: its
    // example lines, half its cross-references, and 6 more when these list
    // the word's inflected forms ("he/she takes"), as the main entry of a
    // verb does.
    int weight = 0;
};

// `text` is the entry as stored in the .dict data (headword line first);
// `indexKey` is the index's headword for it, which tells words of the
// headword apart from a pronunciation when both are written between slashes.
// Suffix and prefix entries get their hyphen ("-ship", "un-"). An entry whose
// headword is a phrase cut to its first word (its pronunciation, without
// stress marks, is longer than the word can be) gets no headword.
Entry ParseEntry(std::string_view text, std::string_view indexKey);

// Whether `indexKey` is the entry's own headword rather than one of the
// other forms (an inflection, a symbol) under which the index also lists it.
bool IsOwnIndexKey(std::string_view text, std::string_view indexKey);

// Whether the entry's headword line holds the words of `indexKey` at all, as
// it does for the headword and its other forms; an index made for other data
// points at lines where it does not.
bool MentionsIndexKey(std::string_view text, std::string_view indexKey);

// An English headword without the word class or gender that a note leaves
// at the end of a phrase ("budget n", "tolerable adj", "beloved fem",
// "specialise in sth v (specialize)"): the word's own line wants the word
// alone. Only for English: in other languages such a word may be one
// (Czech "věřit v", believe in).
std::string WithoutTrailingWordClass(std::string headword);

} // namespace quorvel::wordlist
