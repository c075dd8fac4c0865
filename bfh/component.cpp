// Keyword, random names, the stream pair and the renaming rule.
#include "bfh/TBFH.h"

#include "bfh/file_steps.h"
#include "bfh/messages.h"
#include "bfh/records.h"
#include "bfh/safe_names.h"
#include "cipher/blowfish.h"
#include "platform/filenames.h"
#include "platform/format.h"
#include "platform/random.h"
#include "platform/stream_messages.h"

#include <filesystem>
#include <utility>

namespace quorvel {

namespace {

// Any entry under the name, a folder or a dangling link included: what makes a
// rename that never replaces fail for good.
bool NameTaken(const std::string& name) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(name, ignored));
}
} // namespace

void TBFH::SetKeyword(const std::string& keyword) {
    if (keyword.empty()) {
        BlowfishReset();
        return;
    }
    // The key length travels as 8 bits; a multiple of 256 would arrive as 0.
    const auto length = static_cast<uint8_t>(keyword.size() & 0xFF);
    if (length == 0 || !BlowfishSetKey(keyword.data(), length, nullptr, 16))
        throw EWeakKey(SWeakKey);
}

uint32_t TBFH::RandomWord() {
    const uint32_t high = Random(65536);
    return high << 16 | Random(65536);
}

std::string TBFH::RandomFileName() { return IntToHex(RandomWord(), 8) + ".BFH"; }

TBFH::StreamPair TBFH::OpenStreamPair(const std::string& fileName) {
    StreamPair pair;
    OpenInput(pair, fileName, FFastFileCrypt);
    OpenOutput(pair);
    return pair;
}

void TBFH::OpenInput(StreamPair& pair, const std::string& fileName, bool rewritesInput) {
    // Both modes lock the input against every other conversion: two in-place
    // conversions of one file would each overwrite what the other still reads.
    if (FFastFileCrypt) {
        pair.workFile = fileName;
        pair.input = std::make_unique<TFileStream>(fileName, fmOpenRead | fmShareExclusive);
    } else {
        pair.workFile = ChangeFileExt(fileName, ".$$$");
        pair.input = std::make_unique<TFileStream>(fileName, fmOpenReadWrite | fmShareExclusive);
    }
    pair.inputState = pair.input->State();
    if (rewritesInput && pair.inputState.links > 1) {
        pair.input.reset();
        throw EFOpenError(FormatMessage(SFOpenError, fileName));
    }
}

void TBFH::OpenOutput(StreamPair& pair) {
    if (!FFastFileCrypt) {
        pair.output = std::make_unique<TFileStream>(pair.workFile, fmCreate | fmShareExclusive);
        return;
    }
    // The input's lock covers this second stream. The name must still lead to
    // the file the input holds, or the output would land in another file.
    pair.output = std::make_unique<TFileStream>(pair.workFile, fmOpenWrite | fmShareCompat);
    if (!pair.output->State().SameFile(pair.inputState)) {
        pair.output.reset();
        throw EFOpenError(FormatMessage(SFOpenError, pair.workFile));
    }
}

void TBFH::CheckInputUnchanged(const StreamPair& pair) {
    if (!pair.input->State().Unchanged(pair.inputState))
        throw EStreamError(FormatMessage(SFileChanged, pair.input->FileName()));
}

void TBFH::FinishWorkFile(const StreamPair& pair) {
    try {
        CheckInputUnchanged(pair);
    } catch (const Exception&) {
        DeleteFile(pair.workFile);
        throw;
    }
    pair.output->SetPermissions(pair.inputState.permissions);
}

void TBFH::DeleteInput(const StreamPair& pair, const std::string& fileName) {
    if (!NameLeadsTo(fileName, pair.inputState))
        throw EFilerError(FormatMessage(SDeleteError, fileName));
    DeleteFileOrRaise(fileName);
}

std::string TBFH::RenameToFreeName(const std::string& workFile, const std::string& path,
                                   const std::string& firstName) {
    std::string name = firstName;
    // A rename can fail for good (a locked file, a name the file system refuses);
    // the bound keeps that from turning into an endless loop.
    for (int attempt = 1; attempt <= kNameAttempts; ++attempt) {
        if (RenameFile(workFile, path + name))
            return path + name;
        if (attempt == kNameAttempts)
            break;
        if (FOnRenameFile) {
            FOnRenameFile(*this, path, name);
            name = BareFileName(name);
        } else if (NameTaken(path + name)) {
            const std::string ext = ExtractFileExt(name);
            const size_t at = ext.empty() ? 0 : name.find(ext);
            std::string marked;
            marked.reserve(name.size() + 1);
            marked.append(name, 0, at).append(1, '_').append(name, at, std::string::npos);
            name = std::move(marked);
        }
        // Otherwise the name is free and the rename failed for another reason (a
        // passing device error): the same name again. Moving on to "x_.txt" would
        // put a restored list where the load cycle never looks for it.
    }
    throw EFilerError(FormatMessage(SRenameError, workFile));
}

void TBFH::ClearHeaderState() {
    FIvLeft = 0;
    FIvRight = 0;
    FOriginalName.clear();
    FOriginalSize = 0;
    FOriginalDate = 0;
}

void TBFH::ReportProgress(int32_t done, int32_t total) const {
    if (FOnProgress)
        FOnProgress(done, total);
}

} // namespace quorvel
