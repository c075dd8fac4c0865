/*
 * Splits file names by plain text search and carries out renames, deletions and folder flushes
 * through system calls. Each of these operations asks faults::Hit before it acts and calls
 * faults::Note only after success, so a recorder hears of completed work alone. Failures come back
 * as false.
 */
#include "platform/filenames.h"

#include "platform/faults.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {
namespace {

size_t NameStart(const std::string& fileName) {
    const size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

size_t ExtensionStart(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    // A dot before the name belongs to a folder: in "a.b/c" it is at 1 and the name starts at 4,
    // so there is no extension.
    return dot == std::string::npos || dot < NameStart(fileName) ? std::string::npos : dot;
}

} // namespace

std::string ExtractFilePath(const std::string& fileName) { return fileName.substr(0, NameStart(fileName)); }

std::string ExtractFileName(const std::string& fileName) { return fileName.substr(NameStart(fileName)); }

std::string ExtractFileExt(const std::string& fileName) {
    const size_t dot = ExtensionStart(fileName);
    return dot == std::string::npos ? std::string() : fileName.substr(dot);
}

std::string ChangeFileExt(const std::string& fileName, const std::string& extension) {
    // Without an extension the length is npos, and substr keeps the whole name.
    return fileName.substr(0, ExtensionStart(fileName)) + extension;
}

bool FileExists(const std::string& fileName) {
    struct stat st {};
    return ::stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
    if (faults::Hit(FileOp::Rename))
        return false;
    if (::renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, newName.c_str(), RENAME_NOREPLACE) == 0) {
        faults::Note(FileOp::Rename, -1, oldName, newName);
        return true;
    }
    // Other errors, such as EEXIST for a taken name, are final; only a flag the system does not
    // support leads to the fallback.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without RENAME_NOREPLACE: link refuses an existing target too.
    struct stat st {};
    if (::lstat(oldName.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    if (::link(oldName.c_str(), newName.c_str()) != 0)
        return false;
    // Both names exist at this point. If the old one cannot be removed, the new link is taken
    // back, so a failed rename does not leave the file under two names.
    if (::unlink(oldName.c_str()) != 0) {
        ::unlink(newName.c_str());
        return false;
    }
    faults::Note(FileOp::Rename, -1, oldName, newName);
    return true;
}

bool ReplaceFile(const std::string& oldName, const std::string& newName) {
    // Counts as the same kind as RenameFile, so a fault set on Rename numbers both in one
    // sequence.
    if (faults::Hit(FileOp::Rename))
        return false;
    if (::rename(oldName.c_str(), newName.c_str()) != 0)
        return false;
    faults::Note(FileOp::Rename, -1, oldName, newName);
    return true;
}

bool DeleteFile(const std::string& fileName) {
    if (faults::Hit(FileOp::Delete))
        return false;
    if (::unlink(fileName.c_str()) != 0)
        return false;
    faults::Note(FileOp::Delete, -1, fileName);
    return true;
}

bool FlushFolder(const std::string& path) {
    if (faults::Hit(FileOp::FolderFlush))
        return false;
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The result is kept so that the descriptor is closed whether or not fsync succeeds.
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (ok)
        faults::Note(FileOp::FolderFlush, -1, path);
    return ok;
}

} // namespace quorvel
