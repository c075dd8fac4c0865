// The ten language pairs of the "Language" menu, one row each, in menu order.
#pragma once

#include <array>
#include <string_view>

namespace quorvel {

struct LanguagePair {
    std::string_view menuItem;     // the menu action's name; its handler adds "Click"
    std::string_view menuCaption;  // as the menu shows it (the Italian row is misspelt there)
    std::string_view labelCaption; // as Label1 shows it once the pair is chosen
    std::string_view container;    // the encrypted list, a bare name in the working folder
    std::string_view textFile;     // the plain list the container restores to
};

inline constexpr std::array<LanguagePair, 10> kLanguagePairs{{
    {"EnglishSpanish1", "English - Spanish", "English - Spanish", "engspa.BFH", "engspa.txt"},
    {"EnlishFrench1", "English - French", "English - French", "engfre.BFH", "engfre.txt"},
    {"EnglishtailianI1", "English - Itailian", "English - Italian", "engita.BFH", "engita.txt"},
    {"EnglishGerman1", "English - German", "English - German", "engger.BFH", "engger.txt"},
    {"EnglishSwedish1", "English - Swedish", "English - Swedish", "engswd.BFH", "engswd.txt"},
    {"EnglishNorwegian1", "English - Norwegian", "English - Norwegian", "engnor.BFH", "engnor.txt"},
    {"EnglishDanish1", "English - Danish", "English - Danish", "engdan.BFH", "engdan.txt"},
    {"EnglishFinnish1", "English - Finnish", "English - Finnish", "engfin.BFH", "engfin.txt"},
    {"EnglishCzech1", "English - Czech", "English - Czech", "engczh.BFH", "engczh.txt"},
    {"Englishdutch1", "English - Dutch", "English - Dutch", "engdut.BFH", "engdut.txt"},
}};

// The pair loaded while the main window is created.
inline constexpr const LanguagePair& kDefaultPair = kLanguagePairs[0];

// The row of a menu action; throws std::out_of_range for an unknown name.
const LanguagePair& PairOfMenuItem(std::string_view menuItem);

} // namespace quorvel
