/*
 * Searches the menu table both ways, from action name to pair and from pair to row, and throws
 * std::out_of_range when nothing matches.
 */
#include "app/language_menu.h"

#include <stdexcept>
#include <string>

namespace quorvel {

const LanguagePair& PairOfMenuItem(std::string_view menuItem) {
    for (const PairMenuItem& item : kPairMenuItems)
        if (item.menuItem == menuItem)
            return *item.pair;
    throw std::out_of_range("No language pair for menu item " + std::string(menuItem));
}

// Compares addresses, not contents: a copy of a table row is not found and throws.
const PairMenuItem& MenuItemOfPair(const LanguagePair& pair) {
    for (const PairMenuItem& item : kPairMenuItems)
        if (item.pair == &pair)
            return item;
    throw std::out_of_range("No menu item for language pair " + std::string(pair.labelCaption));
}

} // namespace quorvel
