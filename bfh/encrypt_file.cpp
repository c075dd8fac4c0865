// A plain file becomes a container; in normal mode the plain file is then wiped.
#include "bfh/TBFH.h"

#include "bfh/conversion_streams.h"
#include "bfh/file_steps.h"
#include "bfh/messages.h"
#include "bfh/records.h"
#include "bfh/writeback.h"
#include "platform/filedate.h"
#include "platform/filenames.h"
#include "platform/format.h"
#include "platform/stream_messages.h"

#include <algorithm>
#include <vector>

namespace quorvel {

namespace {

constexpr int32_t kWipeChunk = 16384;

// Header, name record, the data and 1 to 8 bytes of padding.
int64_t ContainerSize(int64_t plainSize) { return kDataOffsetWithRecord + plainSize + (8 - plainSize % 8); }

// Overwrites every byte with 0xFF, then leaves just the four bytes of kWipeMark.
// It goes through the stream that read the plain text, so it can reach no
// other file, whatever has become of the name meanwhile.
void Wipe(TFileStream& file) {
    const std::vector<uint8_t> ones(kWipeChunk, 0xFF);
    const int32_t size = file.Size();
    file.SetPosition(0);
    // The flush below then finds most of the overwrite on its way to the disk.
    TWriteback writeback(file);
    while (file.Position() < size) {
        const int32_t count = std::min(kWipeChunk, size - file.Position());
        file.WriteBuffer(ones.data(), count);
        writeback.Written(count);
    }
    file.SetPosition(0);
    file.WriteBuffer(kWipeMark.data(), static_cast<int32_t>(kWipeMark.size()));
    // Disks write unflushed data in any order: a cut to four bytes that reached
    // the disk before the bytes above would bring back the list's first bytes.
    file.FlushData();
    file.SetSize(file.Position());
    // Should the deletion not reach the disk, the file comes back as the mark.
    file.Flush();
}

} // namespace

void TBFH::EncryptFile(const std::string& fileName) {
    StreamPair pair;
    OpenInput(pair, fileName, true);
    // Refused before a work file exists: a container past 32-bit sizes could be
    // neither finished nor read back.
    if (ContainerSize(pair.inputState.size) > INT32_MAX)
        throw EStreamError(FormatMessage(SFileTooLarge, fileName));
    OpenOutput(pair);

    FOriginalName = ExtractFileName(fileName).substr(0, 255);
    FOriginalSize = static_cast<int32_t>(pair.inputState.size);
    FOriginalDate = FileGetDate(pair.input->Handle());
    // Bytes appended meanwhile are not taken in: the record must describe exactly
    // what was encrypted, or the container would be refused later.
    TFixedSizeStream source(*pair.input, FOriginalSize);
    if (FFastFileCrypt) {
        // In place, the first write destroys plain bytes: the last moment to
        // notice that someone else is changing the file.
        TCheckedOutputStream dest(*pair.output, [&] { CheckInputUnchanged(pair); });
        EncryptStream(source, dest);
        // Grown past the container's end while it was written: the rest is cut
        // off, so the container stays whole, and the change is reported.
        const bool grown = pair.output->State().size > pair.output->Position();
        if (grown)
            pair.output->SetSize(pair.output->Position());
        pair.output->Flush();
        if (grown)
            throw EStreamError(FormatMessage(SFileChanged, fileName));
    } else {
        EncryptStream(source, *pair.output);
        // The container's bytes reach the disk before its name says it is complete.
        pair.output->Flush();
        // A plain file changed since it was read keeps its plain form; the
        // container, private while written, becomes as open as the plain file was.
        FinishWorkFile(pair);
    }

    // Both files stay open and locked until the container bears its name, so no
    // other conversion can empty or take over the work file meanwhile.
    const std::string folder = ExtractFilePath(pair.workFile);
    std::string container;
    if (FSecureFileName) {
        for (int attempt = 1; container.empty(); ++attempt) {
            const std::string name = folder + RandomFileName();
            if (RenameFile(pair.workFile, name))
                container = name;
            else if (attempt == kNameAttempts)
                throw EFilerError(FormatMessage(SRenameError, pair.workFile));
        }
    } else {
        container =
            RenameToFreeName(pair.workFile, folder, ChangeFileExt(ExtractFileName(pair.workFile), ".BFH"));
    }
    pair.output.reset();
    // The new name must be on disk before the plain file goes: a work file left
    // behind by a power cut would be emptied by the next conversion. In place, a
    // lost rename would leave the container under the plain file's name.
    FlushFolderOrRaise(folder);
    if (FFastFileCrypt)
        return;

    try {
        CheckInputUnchanged(pair);
    } catch (const Exception&) {
        DeleteFile(container);
        throw;
    }
    Wipe(*pair.input);
    DeleteInput(pair, fileName);
    // A deletion still in the cache could bring the wiped file back after a power cut.
    FlushFolderOrRaise(folder);
}

} // namespace quorvel
