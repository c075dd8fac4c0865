// Where a pair's list is looked for: the folder the launcher gives the
// dictionary, then the installed lists; or only the folder given with --data.
#pragma once

#include "app/language_pairs.h"
#include "tools/lookup/lookup_error.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel::lookuptool {

struct ListFile {
    std::string Path;
    // A list of the user's own that has not been encrypted yet (the dictionary
    // encrypts it when the pair is first chosen): read as it is.
    bool Plain = false;
};

class ListFolders {
public:
    // --data DIR alone, or else $XDG_DATA_HOME/quorvel (an absolute
    // XDG_DATA_HOME only), ~/.local/share/quorvel and the installed lists.
    // LookupError when a folder that is there cannot be read.
    static ListFolders Choose(const std::optional<std::string>& dataFolder);

    // The first of <stem>.BFH and <stem>.txt found, folder by folder;
    // LookupError naming where it looked when there is none.
    ListFile Find(const LanguagePair& pair) const;

    const std::vector<std::string>& Folders() const { return FFolders; }

private:
    std::vector<std::string> FFolders;
};

// The installed lists' folder: found from this program's own place, as the
// launcher finds it from its own.
std::string InstalledListsFolder();

} // namespace quorvel::lookuptool
