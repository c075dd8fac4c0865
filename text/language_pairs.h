// The ten language pairs, one row each, in the order the "Language" menu lists
// them: the pair's name and the two files its word list lies in.
#pragma once

#include <array>
#include <string_view>

namespace quorvel {

struct LanguagePair {
    std::string_view labelCaption; // the pair's name, as Label1 shows it once the pair is chosen
    std::string_view container;    // the encrypted list, a bare name in the working folder
    std::string_view textFile;     // the plain list the container restores to
};

inline constexpr std::array<LanguagePair, 10> kLanguagePairs{{
    {"English - Spanish", "engspa.BFH", "engspa.txt"},
    {"English - French", "engfre.BFH", "engfre.txt"},
    {"English - Italian", "engita.BFH", "engita.txt"},
    {"English - German", "engger.BFH", "engger.txt"},
    {"English - Swedish", "engswd.BFH", "engswd.txt"},
    {"English - Norwegian", "engnor.BFH", "engnor.txt"},
    {"English - Danish", "engdan.BFH", "engdan.txt"},
    {"English - Finnish", "engfin.BFH", "engfin.txt"},
    {"English - Czech", "engczh.BFH", "engczh.txt"},
    {"English - Dutch", "engdut.BFH", "engdut.txt"},
}};

// The pair loaded while the main window is created.
inline constexpr const LanguagePair& kDefaultPair = kLanguagePairs[0];

} // namespace quorvel
