/*
 * Finds a language pair by its exact, case-sensitive action name, trying the rows in order and
 * throwing when none matches.
 */
#include "app/language_pairs.h"

#include <stdexcept>
#include <string>

namespace quorvel {

const LanguagePair& PairOfMenuItem(std::string_view menuItem) {
    for (const LanguagePair& pair : kLanguagePairs)
        if (pair.menuItem == menuItem)
            return pair;
    throw std::out_of_range("No language pair for menu item " + std::string(menuItem));
}

} // namespace quorvel
