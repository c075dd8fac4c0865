#pragma once
// Translations found through a third language, for words that neither
// dictionary of a pair gives: English word -> its main translation in the
// third language (from that language's word list) -> the pair language.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::wordlist {

struct PivotInputs {
    std::string listPath;      // the English-to-third-language word list the build made
    std::string backIndexPath; // the third language's dictionary to English
    std::string backDictPath;
    std::string indexPath; // the third language's dictionary to the pair's language
    std::string dictPath;
    // English word lists of languages close to the pair's (for Norwegian:
    // Danish, Swedish). When given, a translation is kept only when one of
    // them translates the same English word with a word of nearly the same
    // spelling: the second hop loses the sense often enough to need it.
    std::vector<std::string> confirmListPaths;
};

// Calls visit(english, translation) for each English headword of the list
// whose first translation gives the English word back among its first three
// translations in the dictionary to English (so that it is the word's main
// sense), with at most three of that translation's translations into the
// pair's language, in their dictionary's order, each confirmed as above
// when confirming lists are given. Throws ConversionError
// naming the file and the problem.
void ForEachPivotTranslation(
    const PivotInputs& inputs,
    const std::function<void(std::string_view english, std::string_view translation)>& visit);

} // namespace quorvel::wordlist
