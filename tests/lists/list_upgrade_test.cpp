// Newly installed lists reach the user's data folder: an unchanged list is
// replaced, a changed one kept and the user told once, a crash at any step
// leaves the old container or the new one, and no list ever lies there in plain.
#include "bfh/TBFH.h"
#include "platform/faults.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"
#include "tools/lists/install_record.h"
#include "tools/lists/list_upgrade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace quorvel::lists_tool {
namespace {

using namespace test_kit;

const std::string kOld = "house - casa\r\n";
const std::string kNew = "house - casa\r\nhouses - casas\r\n";
const std::string kEdited = "house - casa, hogar\r\n";

// A container of the Spanish list, made as the build makes it (a new IV each time).
std::string ContainerOf(const std::string& list, const std::string& textFile = "engspa.txt") {
    ScratchFolder scratch;
    WriteWholeFile(scratch / textFile, list);
    TBFH().EncryptFile(scratch / textFile);
    return ReadWholeFile(scratch / (textFile.substr(0, textFile.find('.')) + ".BFH"));
}

std::string ListIn(const std::string& container) {
    TBFH bfh;
    TMemoryStream source(container);
    TMemoryStream plain;
    if (!bfh.DecryptStream(source, plain) || plain.Size() != bfh.OriginalSize())
        return "(not a container)";
    return {plain.Bytes().begin(), plain.Bytes().end()};
}

struct Folders {
    ScratchFolder installed, data;
    ListFolders Paths() const { return {installed.Path(), data.Path()}; }
    Notices Update() const { return UpdateLists(Paths()); }
    void Install(const std::string& container) const { WriteWholeFile(installed / "engspa.BFH", container); }
    // Nothing in the data folder but containers and the record.
    bool NothingPlain() const {
        const auto names = data.Names();
        return std::all_of(names.begin(), names.end(), [](const std::string& name) {
            return name == kRecordName || name.ends_with(".BFH") || name.ends_with(".BFH.part");
        });
    }
};

struct Case {
    const char* what;
    // The data folder before the newer list is installed, from a first start
    // with kOld installed (record written) or from an older install (no record).
    bool recorded;
    std::string userContainer; // empty: none
    std::string userText;      // empty: none
    // Afterwards.
    std::string shows;     // the list in engspa.BFH
    std::string keptAside; // the list in engspa_.BFH; empty: none there
    bool told;
};

TEST(ListUpgrade, NewerInstalledListReachesUnchangedListsOnly) {
    const std::string oldContainer = ContainerOf(kOld);
    const Case cases[] = {
        {"never loaded: the container as copied", true, oldContainer, "", kNew, "", false},
        {"loaded: the same list, encrypted anew", true, ContainerOf(kOld), "", kNew, "", false},
        {"edited through quorvel-bfh", true, ContainerOf(kEdited), "", kEdited, "", true},
        {"a list of the user's own as text", true, "", kEdited, "(none)", "", true},
        {"a damaged container", true, oldContainer.substr(0, oldContainer.size() - 3), "",
         "(not a container)", "", true},
        {"already the newer list", true, ContainerOf(kNew), "", kNew, "", false},
        {"an older install's list", false, ContainerOf(kOld), "", kNew, kOld, true},
        {"an older install, already the newer list", false, ContainerOf(kNew), "", kNew, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folders f;
        f.Install(oldContainer);
        ASSERT_TRUE(f.Update().empty());
        if (!c.recorded)
            std::remove((f.data / kRecordName).c_str());
        if (c.userContainer.empty())
            std::remove((f.data / "engspa.BFH").c_str());
        else
            WriteWholeFile(f.data / "engspa.BFH", c.userContainer);
        if (!c.userText.empty())
            WriteWholeFile(f.data / "engspa.txt", c.userText);

        f.Install(ContainerOf(kNew));
        const Notices notices = f.Update();
        EXPECT_EQ(Exists(f.data / "engspa.BFH") ? ListIn(ReadWholeFile(f.data / "engspa.BFH")) : "(none)",
                  c.shows);
        EXPECT_EQ(Exists(f.data / "engspa_.BFH") ? ListIn(ReadWholeFile(f.data / "engspa_.BFH")) : "",
                  c.keptAside);
        EXPECT_EQ(notices.size(), c.told ? 1u : 0u) << (notices.empty() ? "" : notices[0]);
        if (c.told) {
            const char* says = c.keptAside.empty() ? "quorvel --take-installed-list engspa" : "engspa_.BFH";
            EXPECT_NE(notices[0].find(says), std::string::npos) << notices[0];
        }
        if (!c.userText.empty()) {
            EXPECT_EQ(ReadWholeFile(f.data / "engspa.txt"), c.userText);
        }
        // Told once; the next start changes nothing.
        const auto names = f.data.Names();
        EXPECT_TRUE(f.Update().empty());
        EXPECT_EQ(f.data.Names(), names);

        // Taking the installed list when told: the user's list stays, encrypted.
        if (c.told && c.keptAside.empty() && c.userText.empty()) {
            const std::string before = ReadWholeFile(f.data / "engspa.BFH");
            EXPECT_EQ(TakeInstalledList(f.Paths(), kLanguagePairs[0]).size(), 1u);
            EXPECT_EQ(ListIn(ReadWholeFile(f.data / "engspa.BFH")), kNew);
            EXPECT_EQ(ReadWholeFile(f.data / "engspa_.BFH"), before);
        }
        EXPECT_TRUE(f.NothingPlain() || !c.userText.empty());
    }
}

// A start with nothing newly installed opens no container: it reads the record
// and looks at the installed files' sizes and times.
TEST(ListUpgrade, NothingNewOpensNoContainer) {
    Folders f;
    f.Install(ContainerOf(kOld));
    f.Update();
    faults::FailAt(UINT64_MAX, FileOp::Open);
    EXPECT_TRUE(f.Update().empty());
    EXPECT_EQ(faults::Count(), 0u);
    faults::Disarm();
}

// An administrator's new file with the same list (a rebuild, a new IV) is no newer list.
TEST(ListUpgrade, SameListInANewContainerIsNotNewer) {
    Folders f;
    f.Install(ContainerOf(kOld));
    f.Update();
    WriteWholeFile(f.data / "engspa.BFH", ContainerOf(kEdited));
    f.Install(ContainerOf(kOld));
    EXPECT_TRUE(f.Update().empty());
    EXPECT_EQ(ListIn(ReadWholeFile(f.data / "engspa.BFH")), kEdited);
}

// A container recording another pair's list is never given to this pair.
TEST(ListUpgrade, InstalledContainerOfAnotherListIsLeftAlone) {
    Folders f;
    f.Install(ContainerOf(kOld, "engger.txt"));
    const Notices notices = f.Update();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("damaged or not a container"), std::string::npos);
    EXPECT_FALSE(Exists(f.data / "engspa.BFH"));
}

// Every file operation of an upgrade made to fail in turn, as a crash there
// would stop it: the data folder then holds the old list or the new one, never
// neither and never a plain list, and the next start finishes the upgrade.
TEST(ListUpgrade, FailureAtEveryStepLeavesOldOrNewList) {
    for (uint64_t step = 1;; ++step) {
        SCOPED_TRACE(step);
        Folders f;
        f.Install(ContainerOf(kOld));
        f.Update();
        WriteWholeFile(f.data / "engspa.BFH", ContainerOf(kOld));
        f.Install(ContainerOf(kNew));
        faults::FailAt(step);
        f.Update();
        const bool failed = faults::Failed().has_value();
        faults::Disarm();
        const std::string shown = ListIn(ReadWholeFile(f.data / "engspa.BFH"));
        EXPECT_TRUE(shown == kOld || shown == kNew) << shown;
        EXPECT_TRUE(f.NothingPlain());
        f.Update();
        EXPECT_EQ(ListIn(ReadWholeFile(f.data / "engspa.BFH")), kNew);
        EXPECT_FALSE(Exists(f.data / "engspa_.BFH"));
        if (!failed)
            break;
    }
}

} // namespace
} // namespace quorvel::lists_tool
