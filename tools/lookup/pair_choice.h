// Which of the ten pairs a lookup searches. Only rows of the fixed pair table
// are ever chosen, so no file name is made from what the user typed.
#pragma once

#include "text/language_pairs.h"
#include "tools/lookup/options.h"

#include <string_view>
#include <vector>

namespace quorvel::lookup_tool {

// "engger" of "engger.BFH".
std::string_view PairStem(const LanguagePair& pair);
// "German" of "English - German".
std::string_view PairLanguage(const LanguagePair& pair);

// The row whose stem, language or caption is name, upper and lower case alike;
// LookupError listing the choices when there is none.
const LanguagePair& PairNamed(std::string_view name);

// The pairs to search, in the menu's order: the one named, all ten, or the
// program's default pair.
std::vector<const LanguagePair*> ChoosePairs(const Options& options);

} // namespace quorvel::lookup_tool
