// A container becomes its plain file again, under the recorded name and date.
#include "bfh/TBFH.h"

#include "bfh/messages.h"
#include "bfh/safe_names.h"
#include "platform/filedate.h"
#include "platform/filenames.h"
#include "platform/stream_messages.h"

namespace quorvel {

bool TBFH::DecryptFile(const std::string& fileName) {
    std::string workFile;
    bool restored = false;
    {
        StreamPair pair = OpenStreamPair(fileName);
        workFile = pair.WorkFile;
        restored = DecryptStream(*pair.Input, *pair.Output) && pair.Output->Size() == FOriginalSize;
        // Refused stamps (0 after a rejected header) change nothing; the outcome is not needed.
        FileSetDate(pair.Output->Handle(), FOriginalDate);
        // The restored bytes reach the disk before anything relies on them.
        if (restored)
            pair.Output->Flush();
    }

    if (!restored) {
        if (!FFastFileCrypt && !DeleteFile(workFile))
            throw EFilerError(FormatMessage(SDeleteError, workFile));
        return false;
    }

    const std::string folder = ExtractFilePath(workFile);
    RenameToFreeName(workFile, folder, RestoredFileName(FOriginalName, fileName));
    if (!FFastFileCrypt) {
        // The restored file's name must be on disk before the container goes.
        if (!FlushFolder(folder))
            throw EStreamError(FormatMessage(SFlushError, folder.empty() ? "." : folder));
        if (!DeleteFile(fileName))
            throw EFilerError(FormatMessage(SDeleteError, fileName));
    }
    return true;
}

} // namespace quorvel
