#include "app/load_cycle.h"

#include "app/memo/TMemo.h"
#include "bfh/TBFH.h"
#include "bfh/file_steps.h"
#include "bfh/messages.h"
#include "bfh/pair_files.h"
#include "bfh/records.h"
#include "platform/filenames.h"
#include "platform/filestream.h"
#include "text/line_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

namespace {

// Where the container's list goes when a list of the user's takes its text
// file's name: the name its restoring would have taken, but with the container's
// extension, so it stays encrypted ("engspa.BFH" -> "engspa_.BFH", or the next free).
std::string SetAside(TBFH& bfh, const std::string& container) {
    const std::string name = ExtractFileName(container);
    const std::string ext = ExtractFileExt(name);
    const std::string first = name.substr(0, name.size() - ext.size()) + "_" + ext;
    return bfh.RenameToFreeName(container, ExtractFilePath(container), first);
}

// Whether DecryptFile would restore the container under the pair's text file
// name. One that records another list's name is refused as a damaged one is:
// restored, it would lie open under a name no load of this pair wipes, and
// another pair's load would take it for a list of the user's.
bool RestoresToTextFile(const std::string& container, const std::string& textFile) {
    TFileStream source(container, fmOpenRead | fmShareDenyNone);
    TBFH check;
    return CheckPairContainer(check, source, container, textFile) != PairContainer::OtherList;
}

// Both files present means a load stopped half-way: after restoring the list and
// before deleting the container, or while wiping the text file after encrypting
// it again. Left in place, such a text file would push the restored list aside
// to another name and be read in its stead, so it goes when it is the
// container's list or what the wipe leaves of it. Anything else is kept and
// loaded (it may be a list the user put there), and so is a text file too large
// to compare or beside a container that cannot be read; the container is then
// set aside, still encrypted, instead of being restored beside it, where its
// list would lie open for good. Returns whether the container is to be restored.
bool SettleTextFileBeside(TBFH& bfh, const std::string& container, const std::string& textFile) {
    const auto restored = PairListInContainer(container, textFile, LineList::kMaxBytes);
    if (!restored)
        return true;
    bool stale = false;
    FileState compared;
    {
        TFileStream text(textFile, fmOpenRead | fmShareDenyNone);
        compared = text.State();
        const int32_t size = text.Size();
        if (size == static_cast<int32_t>(restored->size()) ||
            size == static_cast<int32_t>(kWipeMark.size())) {
            std::vector<uint8_t> bytes(static_cast<size_t>(size));
            text.ReadBuffer(bytes.data(), size);
            stale = IsListOrWipeRemnant(bytes, *restored);
        }
    }
    // Only the file compared goes: one put under the name meanwhile is the user's.
    if (!stale || !NameLeadsTo(textFile, compared)) {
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
    else if (!RestoresToTextFile(container, textFile))
        restore = false;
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
