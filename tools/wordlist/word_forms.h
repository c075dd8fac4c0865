#pragma once
// The comparable forms of headwords and translations that merging and
// ranking work on.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::wordlist {

// A headword without the forms in brackets at its end: "take (took, taken)"
// gives "take". The app's search finds a word's own line by this form.
std::string_view WithoutForms(std::string_view headword);

// WithoutForms() without the placeholders at the end that mark a verb's
// object: "take sth. (took, taken)", "take sb./sth." and "forgive sb. (for)
// sth." give the verb.
std::string_view HeadwordCore(std::string_view headword);

// `s` without its bracketed groups ("[Br.]", "(coll.)", "{m}", "<n>"),
// letter case kept.
std::string WithoutBrackets(std::string_view s);

// For matching an English word between dictionaries: lower case, without
// bracketed labels and tags, a leading "to" and placeholders ("sth.", "sb.").
std::string ComparableEnglish(std::string_view text);

// The same for a translation: lower case, without labels, gender tags and
// the placeholder words of German verbs ("etw.", "jdn.", "sich", ...).
std::string ComparableTranslation(std::string_view text);

// A translation without its bracketed labels: translations that differ only
// by their labels have the same bare form.
std::string BareTranslation(std::string_view text);

// The words of a phrase whose words are parted by single blanks.
inline size_t WordCount(std::string_view phrase) {
    size_t blanks = 0;
    for (char c : phrase)
        blanks += c == ' ';
    return blanks + 1;
}

// `word` with its first letter small, for ASCII and the Latin capitals of
// U+00C0 to U+017F ("Špinavý": "špinavý").
std::string WithSmallInitial(std::string_view word);

// Levenshtein distance between two byte strings.
size_t EditDistance(std::string_view a, std::string_view b);

} // namespace quorvel::wordlist
