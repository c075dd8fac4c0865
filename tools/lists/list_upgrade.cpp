#include "tools/lists/list_upgrade.h"

#include "bfh/pair_files.h"
#include "cipher/sha256.h"
#include "platform/filenames.h"
#include "platform/stream.h"
#include "text/line_list.h"
#include "tools/lists/durable_files.h"
#include "tools/lists/install_record.h"

#include <optional>
#include <stdexcept>
#include <sys/stat.h>

namespace quorvel::lists_tool {

namespace {

std::string Stem(const LanguagePair& pair) {
    return std::string(pair.container.substr(0, pair.container.find('.')));
}

// The digest of the list a container's bytes hold, when a load of the pair
// would restore it; nothing otherwise.
std::optional<std::string> ListDigest(const std::vector<uint8_t>& container, const std::string& name,
                                      const LanguagePair& pair) {
    TMemoryStream stream(container);
    const auto list = PairListInContainer(stream, name, pair.textFile, LineList::kMaxBytes);
    if (!list)
        return std::nullopt;
    return Sha256::Hex(Sha256::Of(list->data(), list->size()));
}

// The inode's change time: a file put in place by a package upgrade, a copy
// that keeps the old file's dates (cp -p) or any write gets a new one.
int64_t ChangeTime(const struct stat& st) {
    return int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec;
}

bool Present(const std::string& fileName) {
    struct stat st {};
    return ::lstat(fileName.c_str(), &st) == 0;
}

std::string TakeCommand(const LanguagePair& pair) { return "quorvel --take-installed-list " + Stem(pair); }

class PairUpgrade {
public:
    PairUpgrade(const ListFolders& folders, const LanguagePair& pair, PairRecord& record, bool known,
                Notices& notices)
        : FPair(pair), FRecord(record), FKnown(known), FNotices(notices),
          FInstalled(folders.installed + std::string(pair.container)),
          FContainer(folders.data + std::string(pair.container)),
          FTextFile(folders.data + std::string(pair.textFile)),
          FFolder(folders.data.empty() ? "." : folders.data) {}

    void Update() {
        struct stat st {};
        if (::stat(FInstalled.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return; // nothing installed for the pair: the user's list is all there is
        const bool seen =
            FKnown && FRecord.installedSize == st.st_size && FRecord.installedChanged == ChangeTime(st);
        const bool empty = !Present(FContainer) && !Present(FTextFile);
        if (seen && !empty)
            return;
        const std::vector<uint8_t> bytes = ReadFileBytes(FInstalled);
        if (seen) {
            // The user removed their list to get the installed one back.
            if (PutInPlace(FContainer, bytes, Placing::IfMissing))
                FRecord.given = FRecord.installed;
            return;
        }
        const auto digest = InstalledDigest(bytes);
        if (!digest) {
            Tell("the installed " + Caption() + " list " + FInstalled +
                 " is damaged or not a container; the list in " + FFolder + " stays as it is");
            return;
        }
        const bool newer = !FKnown || FRecord.installed != *digest;
        if (empty) {
            if (PutInPlace(FContainer, bytes, Placing::IfMissing))
                FRecord.given = *digest;
        } else if (newer && !Offer(bytes, *digest)) {
            return; // looked at again next time
        }
        Remember(*digest, st);
    }

    void Take() {
        if (Present(FTextFile))
            throw std::runtime_error("your own " + Caption() + " list " + FTextFile +
                                     " is the one the dictionary loads; move it elsewhere first");
        struct stat st {};
        if (::stat(FInstalled.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            throw std::runtime_error("no installed " + Caption() + " list: " + FInstalled);
        const std::vector<uint8_t> bytes = ReadFileBytes(FInstalled);
        const auto digest = InstalledDigest(bytes);
        if (!digest)
            throw std::runtime_error("the installed " + Caption() + " list " + FInstalled +
                                     " is damaged or not a container");
        if (!Present(FContainer)) {
            PutInPlace(FContainer, bytes, Placing::Replace);
            Tell(Caption() + ": the installed list is yours now");
        } else if (const auto user = ReadFileBytes(FContainer);
                   ListDigest(user, FContainer, FPair) == *digest) {
            Tell(Caption() + ": the installed list is the one you have");
        } else {
            const std::string kept = ReplaceKeepingTheUsers(bytes, user);
            Tell(Caption() +
                 ": the installed list is yours now; your list before it is kept, encrypted, as " + kept);
        }
        FRecord.given = *digest;
        FRecord.told.clear();
        Remember(*digest, st);
    }

private:
    std::optional<std::string> InstalledDigest(const std::vector<uint8_t>& bytes) const {
        return ListDigest(bytes, FInstalled, FPair);
    }

    // The installed container in place of the user's, whose bytes are kept,
    // still encrypted, under a free name first, so the pair always has a list;
    // returns that name.
    std::string ReplaceKeepingTheUsers(const std::vector<uint8_t>& installed,
                                       const std::vector<uint8_t>& user) {
        const std::string kept = PutUnderFreeName(FContainer, user);
        PutInPlace(FContainer, installed, Placing::Replace);
        return kept;
    }

    void Remember(const std::string& digest, const struct stat& st) {
        FRecord.installed = digest;
        FRecord.installedSize = st.st_size;
        FRecord.installedChanged = ChangeTime(st);
    }

    std::string Caption() const { return std::string(FPair.labelCaption); }
    void Tell(const std::string& notice) { FNotices.push_back(notice); }

    // A newer list is installed and the data folder has a list for the pair.
    // False when the user's container could not be read as a list: a read
    // error looks the same as damage, so the next start looks again.
    bool Offer(const std::vector<uint8_t>& bytes, const std::string& digest) {
        if (Present(FTextFile)) {
            KeepAndTell(digest, "your own list " + FTextFile + " is kept");
            return true;
        }
        // A container that is not one the load restores has no digest; one that
        // cannot be read raises, so the pair is left for the next start to decide.
        const std::vector<uint8_t> userBytes = ReadFileBytes(FContainer);
        const auto user = ListDigest(userBytes, FContainer, FPair);
        if (user == digest) {
            FRecord.given = digest; // already there (a replacement whose record a crash lost)
        } else if (FKnown && !FRecord.given.empty() && user == FRecord.given) {
            PutInPlace(FContainer, bytes, Placing::Replace);
            FRecord.given = digest;
            FRecord.told.clear();
        } else if (!FKnown) {
            // Installed before lists were recorded: whether the user changed it
            // cannot be told, so the new list comes in and the old one is kept.
            const std::string kept = ReplaceKeepingTheUsers(bytes, userBytes);
            FRecord.given = digest;
            FRecord.told.clear();
            Tell("a newer " + Caption() +
                 " list is installed and now in use; your list before it is kept, "
                 "encrypted, as " +
                 kept);
        } else {
            KeepAndTell(digest, "your list " + FContainer + " has changes of your own and is kept");
        }
        return user.has_value();
    }

    void KeepAndTell(const std::string& digest, const std::string& kept) {
        if (FRecord.told != digest)
            Tell("a newer " + Caption() + " list is installed; " + kept +
                 ". To take the installed one, run: " + TakeCommand(FPair));
        FRecord.told = digest;
    }

    const LanguagePair& FPair;
    PairRecord& FRecord;
    bool FKnown;
    Notices& FNotices;
    std::string FInstalled, FContainer, FTextFile, FFolder;
};

std::string RecordFile(const ListFolders& folders) { return folders.data + kRecordName; }

} // namespace

Notices UpdateLists(const ListFolders& folders) {
    InstallRecord record = ReadInstallRecord(RecordFile(folders));
    const InstallRecord before = record;
    Notices notices;
    for (const LanguagePair& pair : kLanguagePairs) {
        const std::string stem = Stem(pair);
        const bool known = record.found && record.pairs.count(stem) > 0;
        PairRecord& row = record.pairs[stem];
        try {
            PairUpgrade(folders, pair, row, known, notices).Update();
        } catch (const std::exception& e) {
            notices.push_back(std::string(pair.labelCaption) + ": " + e.what());
        }
        if (row.installed.empty())
            record.pairs.erase(stem); // never seen installed: nothing to remember
    }
    try {
        if (!before.found || RecordText(before) != RecordText(record))
            WriteInstallRecord(RecordFile(folders), record);
    } catch (const std::exception& e) {
        // The lists stay as placed; the next start looks at them again.
        notices.push_back(std::string("cannot keep the record of the installed lists: ") + e.what());
    }
    return notices;
}

Notices TakeInstalledList(const ListFolders& folders, const LanguagePair& pair) {
    InstallRecord record = ReadInstallRecord(RecordFile(folders));
    const std::string stem = Stem(pair);
    const bool known = record.found && record.pairs.count(stem) > 0;
    PairRecord& row = record.pairs[stem];
    Notices notices;
    PairUpgrade(folders, pair, row, known, notices).Take();
    if (row.installed.empty())
        record.pairs.erase(stem);
    WriteInstallRecord(RecordFile(folders), record);
    return notices;
}

} // namespace quorvel::lists_tool
