// The "Language" menu: one item for each language pair, in the pair table's order.
#pragma once

#include "text/language_pairs.h"

#include <array>
#include <string_view>

namespace quorvel {

struct PairMenuItem {
    std::string_view menuItem;    // the menu action's name; its handler adds "Click"
    std::string_view menuCaption; // as the menu shows it (the Italian row is misspelt there)
    const LanguagePair* pair;
};

inline constexpr std::array<PairMenuItem, 10> kPairMenuItems{{
    {"EnglishSpanish1", "English - Spanish", &kLanguagePairs[0]},
    {"EnlishFrench1", "English - French", &kLanguagePairs[1]},
    {"EnglishtailianI1", "English - Itailian", &kLanguagePairs[2]},
    {"EnglishGerman1", "English - German", &kLanguagePairs[3]},
    {"EnglishSwedish1", "English - Swedish", &kLanguagePairs[4]},
    {"EnglishNorwegian1", "English - Norwegian", &kLanguagePairs[5]},
    {"EnglishDanish1", "English - Danish", &kLanguagePairs[6]},
    {"EnglishFinnish1", "English - Finnish", &kLanguagePairs[7]},
    {"EnglishCzech1", "English - Czech", &kLanguagePairs[8]},
    {"Englishdutch1", "English - Dutch", &kLanguagePairs[9]},
}};

// The pair of a menu action; throws std::out_of_range for an unknown name.
const LanguagePair& PairOfMenuItem(std::string_view menuItem);

// The menu item of a pair of the table.
const PairMenuItem& MenuItemOfPair(const LanguagePair& pair);

} // namespace quorvel
