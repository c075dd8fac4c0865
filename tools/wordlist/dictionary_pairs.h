#pragma once
// The word pairs of a FreeDict dictionary between two other languages than
// English (German-Dutch), in the form of Apertium's: a close language's word
// list and such a dictionary confirm a translation as the Apertium
// dictionaries do (see close_language.h).
#include <string>
#include <vector>

#include "tools/wordlist/apertium_pairs.h"

namespace quorvel::wordlist {

// Each headword (without its forms) with each of its translations, as
// ParseEntry() reads them; no part of speech. Throws ConversionError naming
// the file when it cannot be read or gives no pair.
std::vector<LemmaPair> ReadDictionaryPairs(const std::string& indexPath, const std::string& dictPath);

} // namespace quorvel::wordlist
