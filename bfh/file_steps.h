// File-system steps of a conversion whose failure must stop it with a message.
#pragma once

#include <string>

namespace quorvel {

// Deletes the file; EFilerError "Datei %s kann nicht gelöscht werden" when it stays.
void DeleteFileOrRaise(const std::string& fileName);

// Makes the folder's entries durable; EStreamError "Cannot flush folder %s"
// otherwise (an empty folder is the current one).
void FlushFolderOrRaise(const std::string& folder);

} // namespace quorvel
