// Bringing newly installed word lists into the user's data folder: a pair whose
// container still holds the list installed earlier gets the new one; a list the
// user changed is kept, and the user told once how to take the new one.
#pragma once

#include "text/language_pairs.h"

#include <string>
#include <vector>

namespace quorvel::lists_tool {

// What the user is told, one line each (without the program's name).
using Notices = std::vector<std::string>;

// The installed lists' folder and the user's data folder (each empty for the
// working folder, else ending in "/").
struct ListFolders {
    std::string installed;
    std::string data;
};

// For every pair: copies the installed container where the data folder has no
// list for the pair; replaces an unchanged one when a newer list is installed.
// Only stats the installed containers and reads the record when nothing new is
// installed. A pair that fails is told of and left as it was; the others go on.
Notices UpdateLists(const ListFolders& folders);

// Gives the pair the installed list, keeping the user's container, encrypted,
// under a free name ("engspa_.BFH"). Raises std::runtime_error when the pair
// cannot take it (no installed list, or a plain list of the user's in the way).
Notices TakeInstalledList(const ListFolders& folders, const LanguagePair& pair);

} // namespace quorvel::lists_tool
