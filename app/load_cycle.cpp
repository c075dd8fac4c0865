#include "app/load_cycle.h"

#include "app/memo/TMemo.h"
#include "bfh/TBFH.h"
#include "bfh/file_steps.h"
#include "bfh/messages.h"
#include "bfh/records.h"
#include "platform/filenames.h"
#include "platform/filestream.h"

#include <algorithm>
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

// The list itself, or the list part way through the wipe that follows its
// encryption: every byte still the list's or already 0xFF, the first four
// perhaps the closing mark "BFH" 0, or nothing but that mark left.
bool CopyOrWipedCopy(const std::vector<uint8_t>& text, const std::vector<uint8_t>& list) {
    if (text.size() == kWipeMark.size() && std::equal(text.begin(), text.end(), kWipeMark.begin()))
        return true;
    if (text.size() != list.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != list[i] && text[i] != 0xFF && !(i < kWipeMark.size() && text[i] == kWipeMark[i]))
            return false;
    }
    return true;
}

// Both files present means a load stopped half-way: after restoring the list and
// before deleting the container, or while wiping the text file after encrypting
// it again. Left in place, such a text file would push the restored list aside
// to another name and be read in its stead, so it goes when the container
// restores to it under its name. Any other text file is kept and loaded (it may
// be a list the user put there); the container is then restored beside it.
void DropStaleTextFile(const std::string& container, const std::string& textFile) {
    TBFH check;
    TMemoryStream restored;
    {
        TFileStream source(container, fmOpenRead | fmShareDenyNone);
        if (!check.DecryptStream(source, restored) || check.OriginalName() != textFile ||
            restored.Size() != check.OriginalSize())
            return;
    }
    bool stale = false;
    {
        TFileStream text(textFile, fmOpenRead | fmShareDenyNone);
        stale = CopyOrWipedCopy(ReadAll(text), restored.Bytes());
    }
    if (stale)
        DeleteFileOrRaise(textFile);
}

} // namespace

void LoadPairList(TBFH& bfh, TMemo& list, const LanguagePair& pair) {
    const std::string container(pair.container);
    const std::string textFile(pair.textFile);

    // No container yet: first use of the pair, or a load that stopped after the
    // container had been restored. Either way the text file is the list.
    if (!FileExists(container))
        bfh.EncryptFile(textFile);
    else if (FileExists(textFile))
        DropStaleTextFile(container, textFile);

    // A rejected container is left in place and not reported here: the next step
    // then fails to open the text file, unless one is lying there already.
    bfh.DecryptFile(container);

    list.LoadFromFile(textFile);

    bfh.EncryptFile(textFile);
}

} // namespace quorvel
