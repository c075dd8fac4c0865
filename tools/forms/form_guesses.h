// Candidate dictionary forms of a German or Czech word, for Hunspell to confirm.
// Hunspell's stemming undoes only what its affix rules add; plurals with an
// umlaut or a changed vowel (Häuser, domy), strong verbs (sprach, viděl) and
// comparatives (größer, novější) are entries of their own there. These
// patterns propose the dictionary forms such words come from; a candidate
// counts only when the dictionary has it as an entry of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::forms {

enum class GuessLanguage { German, Czech };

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
