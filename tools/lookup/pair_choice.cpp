/*
 * Turns the pair the user typed, or its absence, into pointers to the rows to search. ChoosePairs
 * picks between all rows, a named one and the default, and PairNamed does the matching by name
 * with the help of PairStem and PairLanguage.
 */
#include "tools/lookup/pair_choice.h"

#include "platform/format.h"
#include "tools/lookup/lookup_error.h"

#include <algorithm>
#include <string>

namespace quorvel::lookup_tool {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    // Folds A to Z alone; other bytes, such as those of accented letters in UTF-8, must match
    // exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::string_view PairStem(const LanguagePair& pair) {
    return pair.container.substr(0, pair.container.find('.'));
}

std::string_view PairLanguage(const LanguagePair& pair) {
    const std::string_view caption = pair.labelCaption;
    // Without a blank, rfind gives npos and npos + 1 wraps to 0, so a one-word caption comes back
    // whole.
    return caption.substr(caption.rfind(' ') + 1);
}

const LanguagePair& PairNamed(std::string_view name) {
    for (const LanguagePair& pair : kLanguagePairs)
        if (SameLetters(name, PairStem(pair)) || SameLetters(name, PairLanguage(pair)) ||
            SameLetters(name, pair.labelCaption))
            return pair;
    std::string choices;
    for (const LanguagePair& pair : kLanguagePairs)
        choices += (choices.empty() ? "" : ", ") + std::string(PairStem(pair)) + " (" +
                   std::string(PairLanguage(pair)) + ")";
    throw LookupError("no language pair " + Printable(name) + "; the pairs are " + choices);
}

std::vector<const LanguagePair*> ChoosePairs(const Options& options) {
    std::vector<const LanguagePair*> pairs;
    // Tested first, so with all set a pair given as well is not looked up.
    if (options.all) {
        for (const LanguagePair& pair : kLanguagePairs)
            pairs.push_back(&pair);
    } else {
        pairs.push_back(options.pair ? &PairNamed(*options.pair) : &kDefaultPair);
    }
    return pairs;
}

} // namespace quorvel::lookup_tool
