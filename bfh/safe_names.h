// Names that come from outside (a container's record, a rename handler) are
// reduced to a bare file name before they are used, so a restored file can
// never land outside the container's folder.
#pragma once

#include <string>

namespace quorvel {

// The part after the last "/" or "\".
std::string BareFileName(const std::string& name);
// The bare recorded name, or, where that is empty, "." or "..", the container's
// own name with the extension ".txt".
std::string RestoredFileName(const std::string& recordedName, const std::string& containerName);

} // namespace quorvel
