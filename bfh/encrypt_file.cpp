// A plain file becomes a container; in normal mode the plain file is then wiped.
#include "bfh/TBFH.h"

#include "bfh/messages.h"
#include "platform/filedate.h"
#include "platform/filenames.h"
#include "platform/stream_messages.h"

#include <algorithm>
#include <vector>

namespace quorvel {

namespace {

constexpr int32_t kWipeChunk = 16384;
constexpr int kRandomNameAttempts = 1001;
constexpr uint8_t kWipeMark[4] = {0x42, 0x46, 0x48, 0x00}; // "BFH" and a zero byte

// Overwrites every byte with 0xFF, then leaves just the four bytes of kWipeMark.
void Wipe(const std::string& fileName) {
    TFileStream file(fileName, fmOpenWrite | fmShareExclusive);
    const std::vector<uint8_t> ones(kWipeChunk, 0xFF);
    const int32_t size = file.Size();
    while (file.Position() < size)
        file.WriteBuffer(ones.data(), std::min(kWipeChunk, size - file.Position()));
    file.SetPosition(0);
    file.WriteBuffer(kWipeMark, sizeof kWipeMark);
    file.SetSize(file.Position());
}

} // namespace

void TBFH::EncryptFile(const std::string& fileName) {
    std::string workFile;
    {
        StreamPair pair = OpenStreamPair(fileName);
        workFile = pair.WorkFile;
        FOriginalName = ExtractFileName(fileName).substr(0, 255);
        FOriginalSize = pair.Input->Size();
        FOriginalDate = FileGetDate(pair.Input->Handle());
        EncryptStream(*pair.Input, *pair.Output);
        // The record must describe what was encrypted, or the container would be
        // refused later, after the plain file is gone (a file changed meanwhile).
        if (pair.Input->Position() != FOriginalSize)
            throw EReadError(SReadError);
        // The container's bytes reach the disk before its name says it is complete.
        pair.Output->Flush();
    }

    const std::string folder = ExtractFilePath(workFile);
    if (FSecureFileName) {
        for (int attempt = 1;; ++attempt) {
            if (RenameFile(workFile, folder + RandomFileName()))
                break;
            if (attempt == kRandomNameAttempts)
                throw EFilerError(FormatMessage(SRenameError, workFile));
        }
    } else {
        RenameToFreeName(workFile, folder, ChangeFileExt(ExtractFileName(workFile), ".BFH"));
    }
    if (FFastFileCrypt)
        return;

    // The new name must be on disk before the plain file goes: a work file left
    // behind by a power cut would be emptied by the next conversion.
    if (!FlushFolder(folder))
        throw EStreamError(FormatMessage(SFlushError, folder.empty() ? "." : folder));
    Wipe(fileName);
    if (!DeleteFile(fileName))
        throw EFilerError(FormatMessage(SDeleteError, fileName));
}

} // namespace quorvel
