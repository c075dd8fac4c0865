// A container becomes its plain file again, under the recorded name and date.
#include "bfh/TBFH.h"

#include "bfh/conversion_streams.h"
#include "bfh/file_steps.h"
#include "bfh/messages.h"
#include "bfh/safe_names.h"
#include "platform/filedate.h"
#include "platform/filenames.h"
#include "platform/stream_messages.h"

namespace quorvel {

bool TBFH::DecryptFile(const std::string& fileName) {
    StreamPair pair = OpenStreamPair(fileName);
    // Reads stop at the size the container had when it was opened.
    TFixedSizeStream source(*pair.input, pair.input->Size());
    // Checked before anything is written: in place, a container that cannot
    // give back exactly the recorded size must be left as it is.
    bool restored = ReadHeader(source) && DataAreaFits(source);
    if (restored) {
        if (FFastFileCrypt) {
            TCheckedOutputStream dest(*pair.output, [&] { CheckInputUnchanged(pair); });
            restored = DecryptStream(source, dest);
        } else {
            restored = DecryptStream(source, *pair.output);
        }
        restored = restored && pair.output->Size() == FOriginalSize;
    }

    if (!restored) {
        if (!FFastFileCrypt)
            DeleteFileOrRaise(pair.workFile);
        return false;
    }

    // Refused stamps change nothing; the outcome is not needed.
    FileSetDate(pair.output->Handle(), FOriginalDate);
    // The restored bytes reach the disk before anything relies on them.
    pair.output->Flush();
    if (!FFastFileCrypt) {
        // A container changed while it was read may have given wrong bytes.
        FinishWorkFile(pair);
    }

    // Both files stay open and locked until the restored file bears its name.
    const std::string folder = ExtractFilePath(pair.workFile);
    RenameToFreeName(pair.workFile, folder, RestoredFileName(FOriginalName, fileName));
    pair.output.reset();
    // The restored file's name must be on disk before the container goes. In
    // place, a lost rename would leave the plain file under the container's name.
    FlushFolderOrRaise(folder);
    if (!FFastFileCrypt)
        DeleteInput(pair, fileName);
    return true;
}

} // namespace quorvel
