#include "app/load_cycle.h"

#include "app/memo/TMemo.h"
#include "bfh/TBFH.h"
#include "bfh/file_steps.h"
#include "bfh/messages.h"
#include "bfh/records.h"
#include "platform/filenames.h"
#include "platform/filestream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

namespace {

std::vector<uint8_t> ReadAll(TStream& stream) {
    std::vector<uint8_t> bytes(static_cast<size_t>(stream.Size()));
    stream.SetPosition(0);
    stream.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    return bytes;
}

// The list itself, or what the wipe that follows its encryption can leave of it
// after a power cut. Disks write unflushed data in any order, so each byte may be
// the list's, 0xFF, or (among the first four) the closing mark "BFH" 0, and the
// size may be the list's or the four bytes the wipe cuts it to. A list shorter
// than that grows to the mark, whose new bytes may still read as zero.
bool CopyOrWipeRemnant(const std::vector<uint8_t>& text, const std::vector<uint8_t>& list) {
    const size_t mark = kWipeMark.size();
    if (text.size() != list.size() && text.size() != mark)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t byte = text[i];
        const bool wiped = i < list.size() ? byte == list[i] || byte == 0xFF : byte == 0;
        if (!wiped && !(i < mark && byte == kWipeMark[i]))
            return false;
    }
    return true;
}

// Where the container's list goes when a list of the user's takes its text
// file's name: the name its restoring would have taken, but with the container's
// extension, so it stays encrypted ("engspa.BFH" -> "engspa_.BFH", or the next free).
std::string SetAside(TBFH& bfh, const std::string& container) {
    const std::string name = ExtractFileName(container);
    const std::string ext = ExtractFileExt(name);
    const std::string first = name.substr(0, name.size() - ext.size()) + "_" + ext;
    return bfh.RenameToFreeName(container, ExtractFilePath(container), first);
}

// Both files present means a load stopped half-way: after restoring the list and
// before deleting the container, or while wiping the text file after encrypting
// it again. Left in place, such a text file would push the restored list aside
// to another name and be read in its stead, so it goes when the container
// restores to it under its name. Any other text file is kept and loaded (it may
// be a list the user put there). A container that would restore to the same name
// is then set aside, still encrypted, instead of being restored beside it, where
// its list would lie open for good. Returns whether the container is to be
// restored.
bool SettleTextFileBeside(TBFH& bfh, const std::string& container, const std::string& textFile) {
    TBFH check;
    TMemoryStream restored;
    {
        TFileStream source(container, fmOpenRead | fmShareDenyNone);
        if (!check.DecryptStream(source, restored) || check.OriginalName() != textFile ||
            restored.Size() != check.OriginalSize())
            return true;
    }
    bool stale = false;
    {
        TFileStream text(textFile, fmOpenRead | fmShareDenyNone);
        stale = CopyOrWipeRemnant(ReadAll(text), restored.Bytes());
    }
    if (!stale) {
        SetAside(bfh, container);
        return false;
    }
    DeleteFileOrRaise(textFile);
    return true;
}

} // namespace

void LoadPairList(TBFH& bfh, TMemo& list, const LanguagePair& pair) {
    const std::string container(pair.container);
    const std::string textFile(pair.textFile);

    // No container yet: first use of the pair, or a load that stopped after the
    // container had been restored. Either way the text file is the list.
    bool restore = true;
    if (!FileExists(container))
        bfh.EncryptFile(textFile);
    else if (FileExists(textFile))
        restore = SettleTextFileBeside(bfh, container, textFile);

    // A rejected container is left in place and not reported here: the next step
    // then fails to open the text file, unless one is lying there already.
    if (restore)
        bfh.DecryptFile(container);

    list.LoadFromFile(textFile);

    bfh.EncryptFile(textFile);
}

} // namespace quorvel
