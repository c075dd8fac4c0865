/*
 * Turns a false result from the platform's file calls into an exception, so the conversion stops
 * at the step that failed.
 */
#include "bfh/file_steps.h"

#include "bfh/messages.h"
#include "platform/exceptions.h"
#include "platform/filenames.h"
#include "platform/format.h"

namespace quorvel {

void DeleteFileOrRaise(const std::string& fileName) {
    if (!DeleteFile(fileName))
        throw EFilerError(FormatMessage(SDeleteError, fileName));
}

void FlushFolderOrRaise(const std::string& folder) {
    if (!FlushFolder(folder))
        throw EStreamError(FormatMessage(SFolderFlushError, folder.empty() ? "." : folder));
}

} // namespace quorvel
