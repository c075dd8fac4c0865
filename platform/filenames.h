// File-name helpers and the few file-system operations the container code needs.
// "/" is the only folder separator; there are no drive letters.
#pragma once

#include <string>

namespace quorvel {

// Everything up to and including the last "/"; empty when there is none.
std::string ExtractFilePath(const std::string& fileName);
// Everything after the last "/".
std::string ExtractFileName(const std::string& fileName);
// From the last "." after the last "/", the dot included; empty when there is none.
std::string ExtractFileExt(const std::string& fileName);
// Cuts at the extension's dot (keeps the name whole without one) and appends extension.
std::string ChangeFileExt(const std::string& fileName, const std::string& extension);

// True for an existing file that is not a folder.
bool FileExists(const std::string& fileName);
// Renames, never replacing an existing file; false on any failure.
bool RenameFile(const std::string& oldName, const std::string& newName);
// Renames, replacing a file under newName in one step: whoever opens newName finds
// the old file or the new one, never neither. False on any failure.
bool ReplaceFile(const std::string& oldName, const std::string& newName);
// Removes a file; false on any failure (a folder is not removed).
bool DeleteFile(const std::string& fileName);
// Makes a folder's entries durable (fsync of the folder); "" is the working folder.
bool FlushFolder(const std::string& path);

} // namespace quorvel
