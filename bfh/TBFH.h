// TBFH: turns a named plain file into a BFH container and back.
//
// All instances share the one process-wide Blowfish state and random generator;
// nothing here is thread-safe. Between operations an instance holds no open file,
// only its settings, its handler and the header state of the last container read
// (or of the plain file about to be written).
#pragma once

#include "platform/exceptions.h"
#include "platform/filestream.h"
#include "platform/stream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quorvel {

// A keyword that the key setup refused.
class EWeakKey : public Exception {
public:
    using Exception::Exception;
};

class TBFH {
public:
    // Called when a rename failed: path is the folder tried (with its trailing
    // "/", or empty), name the name that failed; on return name is the next to try.
    using TOnRenameFile = std::function<void(TBFH& sender, const std::string& path, std::string& name)>;
    // Reports a conversion's progress: source bytes done out of total. Unset, it costs nothing.
    using TOnProgress = std::function<void(int32_t done, int32_t total)>;

    // The two streams of a conversion, the name of the file the output goes to,
    // and the input file as it was found when it was opened.
    struct StreamPair {
        std::unique_ptr<TFileStream> input;
        std::unique_ptr<TFileStream> output;
        std::string workFile;
        FileState inputState;
    };

    // Empty resets the engine to its initial state; anything else keys it
    // (16 rounds). A weak key, or a length that is a multiple of 256 (which the
    // 8-bit key length cannot carry), raises EWeakKey.
    void SetKeyword(const std::string& keyword);

    bool FastFileCrypt() const { return FFastFileCrypt; }
    void SetFastFileCrypt(bool value) { FFastFileCrypt = value; }
    bool SecureFileName() const { return FSecureFileName; }
    void SetSecureFileName(bool value) { FSecureFileName = value; }
    const TOnRenameFile& OnRenameFile() const { return FOnRenameFile; }
    void SetOnRenameFile(TOnRenameFile handler) { FOnRenameFile = std::move(handler); }
    const TOnProgress& OnProgress() const { return FOnProgress; }
    void SetOnProgress(TOnProgress handler) { FOnProgress = std::move(handler); }

    // Header state.
    uint32_t IvLeft() const { return FIvLeft; }
    uint32_t IvRight() const { return FIvRight; }
    const std::string& OriginalName() const { return FOriginalName; }
    int32_t OriginalSize() const { return FOriginalSize; }
    int32_t OriginalDate() const { return FOriginalDate; }

    // Two 16-bit draws, the first the high half.
    static uint32_t RandomWord();
    // Eight upper-case hex digits and ".BFH".
    static std::string RandomFileName();

    // Normal mode: the input exclusively for reading and writing, the work file
    // (".$$$") created exclusively and private. Fast mode: the file itself twice,
    // read-only and write-only; the first open keeps every other conversion of
    // the file away, the second shares it with the first. Input first; the input
    // is closed again if the output fails. Links are never followed.
    StreamPair OpenStreamPair(const std::string& fileName);
    // Renames workFile to path + firstName, then to the names the handler (or an
    // inserted "_") offers; never replaces a file. EFilerError after 1001
    // attempts. Returns the name the file now has.
    std::string RenameToFreeName(const std::string& workFile, const std::string& path,
                                 const std::string& firstName);

    // Writes source as a container on dest: version 1 when OriginalName is set, else 2.
    void EncryptStream(TStream& source, TStream& dest);
    // Checks the header at source's start and fills the header state; false (state
    // cleared) for anything that is not an acceptable container.
    bool ReadHeader(TStream& source);
    // ReadHeader, then the data area decrypted onto dest, cut to the bytes written.
    bool DecryptStream(TStream& source, TStream& dest);

    // The plain file becomes a container; in normal mode it is then wiped and deleted.
    void EncryptFile(const std::string& fileName);
    // The container becomes its plain file again; false when it was rejected.
    bool DecryptFile(const std::string& fileName);

private:
    // rewritesInput: the conversion will overwrite or wipe the input, which is
    // then refused when it has a second name (the other name's data would go too).
    void OpenInput(StreamPair& pair, const std::string& fileName, bool rewritesInput);
    void OpenOutput(StreamPair& pair);
    // Raises "File %s changed during conversion" unless the input is as it was opened.
    static void CheckInputUnchanged(const StreamPair& pair);
    // Normal mode, before the rename: a changed input removes the work file and
    // raises; otherwise the work file takes the input's permissions.
    static void FinishWorkFile(const StreamPair& pair);
    // Deletes the converted file, but only while its name still leads to it: a
    // file someone has put under the name meanwhile is not ours to delete.
    static void DeleteInput(const StreamPair& pair, const std::string& fileName);
    // After an accepted header, with source at the data area: whether the data
    // area's length and its last padding byte give exactly FOriginalSize bytes.
    bool DataAreaFits(TStream& source);
    bool ReadLegacyHeader(TStream& source);
    // Takes an accepted header's chaining value and its name record into the header state.
    bool AcceptNameRecord(uint32_t ivLeft, uint32_t ivRight, const uint8_t* record);
    void ClearHeaderState();
    void ReportProgress(int32_t done, int32_t total) const;

    uint32_t FIvLeft = 0;
    uint32_t FIvRight = 0;
    bool FFastFileCrypt = false;
    bool FSecureFileName = false;
    TOnRenameFile FOnRenameFile;
    std::string FOriginalName;
    int32_t FOriginalSize = 0;
    int32_t FOriginalDate = 0;
    TOnProgress FOnProgress;
};

} // namespace quorvel
