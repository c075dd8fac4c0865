/*
 * Puts whole files under their names by way of a hidden neighbour. WriteAside makes and flushes
 * that neighbour, and PutInPlace or PutUnderFreeName renames it and then flushes the folder. Until
 * the rename the target name is untouched, and a failure up to that point removes the neighbour.
 */
#include "tools/lists/durable_files.h"

#include "bfh/TBFH.h"
#include "bfh/file_steps.h"
#include "bfh/messages.h"
#include "platform/exceptions.h"
#include "platform/filenames.h"
#include "platform/filestream.h"
#include "platform/format.h"

namespace quorvel::lists_tool {

namespace {

// A private file beside fileName holding bytes, flushed; its name.
std::string WriteAside(const std::string& fileName, std::span<const uint8_t> bytes) {
    // In the target's own folder, so the rename stays within one file system: engspa.BFH is
    // written as .engspa.BFH.part.
    const std::string aside = ExtractFilePath(fileName) + "." + ExtractFileName(fileName) + ".part";
    // Left by a crash: it never passed for anything, so it goes.
    DeleteFile(aside);
    try {
        TFileStream out(aside, fmCreate);
        out.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
        out.SetPermissions(0644);
        // Flushed before any rename, or a crash could leave the new name on a file whose bytes
        // never reached the disk.
        out.Flush();
    } catch (...) {
        DeleteFile(aside);
        throw;
    }
    return aside;
}

} // namespace

bool PutInPlace(const std::string& fileName, std::span<const uint8_t> bytes, Placing placing) {
    const std::string aside = WriteAside(fileName, bytes);
    const bool placed =
        placing == Placing::Replace ? ReplaceFile(aside, fileName) : RenameFile(aside, fileName);
    if (!placed) {
        DeleteFile(aside);
        // Only a name that is now taken counts as an answer; other failed renames raise.
        if (placing == Placing::IfMissing && FileExists(fileName))
            return false;
        throw EFilerError(FormatMessage(SRenameError, aside));
    }
    // If this raises, the new file already stands under its name.
    FlushFolderOrRaise(ExtractFilePath(fileName));
    return true;
}

std::string PutUnderFreeName(const std::string& fileName, std::span<const uint8_t> bytes) {
    const std::string aside = WriteAside(fileName, bytes);
    std::string name = ExtractFileName(fileName);
    const std::string ext = ExtractFileExt(name);
    name = name.substr(0, name.size() - ext.size()) + "_" + ext;
    std::string placed;
    try {
        placed = TBFH().RenameToFreeName(aside, ExtractFilePath(fileName), name);
    } catch (...) {
        DeleteFile(aside);
        throw;
    }
    FlushFolderOrRaise(ExtractFilePath(fileName));
    return placed;
}

std::vector<uint8_t> ReadFileBytes(const std::string& fileName) {
    // The size is taken once after opening, so bytes appended later are not in the result.
    TFileStream in(fileName, fmOpenRead | fmShareDenyNone);
    std::vector<uint8_t> bytes(static_cast<size_t>(in.Size()));
    in.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    return bytes;
}

} // namespace quorvel::lists_tool
