// Where a pair's list is looked for: the folder the launcher gives the
// dictionary, then the installed lists; or only the folder given with --data.
#pragma once

#include "text/language_pairs.h"
#include "tools/lookup/lookup_error.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel::lookup_tool {

// A pair's two files in the first folder that holds either; a path is empty
// when that file is not there.
struct ListFile {
    std::string container;
    // A list of the user's own that has not been encrypted yet (the dictionary
    // encrypts it when the pair is first chosen), or what a stopped load left.
    std::string textFile;
};

class ListFolders {
public:
    // --data DIR alone (LookupError when it is missing or cannot be read), or
    // else $XDG_DATA_HOME/quorvel (an absolute XDG_DATA_HOME only) or
    // ~/.local/share/quorvel, then the installed lists.
    static ListFolders Choose(const std::optional<std::string>& dataFolder);

    // <stem>.BFH and <stem>.txt of the first folder that holds either;
    // LookupError naming where it looked when there is none, or naming a folder
    // on the way that cannot be read.
    ListFile Find(const LanguagePair& pair) const;

private:
    struct Folder {
        std::string path;
        std::string problem; // why it cannot be read; empty when it can
    };
    std::vector<Folder> FFolders;
};

// The installed lists' folder: found from this program's own place, as the
// launcher finds it from its own.
std::string InstalledListsFolder();

} // namespace quorvel::lookup_tool
