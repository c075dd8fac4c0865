/*
 * Cuts a name down to its last path part, falling back on the container's name when that leaves
 * nothing usable.
 */
#include "bfh/safe_names.h"

#include "platform/filenames.h"

namespace quorvel {

std::string BareFileName(const std::string& name) {
    // Both separators count on every platform; "lists/" gives an empty name, which
    // RestoredFileName then replaces.
    const size_t separator = name.find_last_of("/\\");
    return separator == std::string::npos ? name : name.substr(separator + 1);
}

std::string RestoredFileName(const std::string& recordedName, const std::string& containerName) {
    std::string name = BareFileName(recordedName);
    if (name.empty() || name == "." || name == "..")
        name = ChangeFileExt(ExtractFileName(containerName), ".txt");
    return name;
}

} // namespace quorvel
