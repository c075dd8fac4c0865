// Candidate dictionary forms of a German, Czech or Dutch word, for the entries of a
// Hunspell word list to confirm. The lists hold dictionary forms with flags
// for their regular endings, while plurals with an umlaut or a changed vowel
// (Häuser, domy), strong verbs (sprach, viděl) and comparatives (größer,
// novější) are entries of their own; Hunspell's stemming reaches none of
// these. The patterns undo regular endings and these changes alike; a
// candidate counts only when the list has it as an entry.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::forms {

enum class GuessLanguage { German, Czech, Dutch };

// Whether a German word is a strong verb's past stem (sprach, ging, lief): the
// dictionary, which marks these with their own endings, tells.
using StrongPastTest = std::function<bool(const std::string&)>;

// Candidates, likelier first; some are not words at all.
std::vector<std::string> GuessedForms(GuessLanguage language, std::string_view word,
                                      const StrongPastTest& isStrongPast);

// The dictionary forms of the most frequent forms no pattern reaches (war ->
// sein, ging -> gehen, lidé -> člověk, šel -> jít), as textbooks list them; a
// form's dictionary form keeps any prefix (přišel -> přijít). Empty when none.
std::vector<std::string> IrregularForms(GuessLanguage language, std::string_view word);

} // namespace quorvel::forms
