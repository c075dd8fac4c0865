// What an interrupted load or conversion leaves in the pair's folder, and what the
// next load makes of it: the list comes back whole, and only its container stays.
#include "app/load_cycle.h"
#include "app/memo/TMemo.h"
#include "bfh/TBFH.h"
#include "platform/faults.h"
#include "tests/reliability/word_lists.h"
#include "tests/support/child_process.h"
#include "tests/support/whole_files.h"
#include "text/language_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace quorvel::reliability {
namespace {

using namespace test_kit;

const std::string T = "engspa.txt";
const std::string C = "engspa.BFH";
const std::string W = "engspa.$$$";
const std::string kList = MakeWordList(40000, 3);
const std::string kOther = "a list\r\nput there by the user\r\n";

std::string ContainerOf(const std::string& plain) {
    ScratchFolder scratch{InMemory()};
    WriteWholeFile(scratch.Path() + T, plain);
    TBFH().EncryptFile(scratch.Path() + T);
    return ReadWholeFile(scratch.Path() + C);
}

std::string Wiped(size_t upTo) { return std::string(upTo, '\xFF') + kList.substr(upTo); }

// kList with one byte 0xFF, as an 8-bit list with a "ÿ" would have it.
std::string WithOneFF(size_t at) {
    std::string list = kList;
    list[at] = '\xFF';
    return list;
}

// quorvel-lookup's lines for "ab" from the pair's files in folder, with its exit status.
std::string LookupIn(const std::string& folder) {
    test_kit::ProcessCall call;
    call.program = QUORVEL_LOOKUP_EXE;
    call.arguments = {"--data", folder, "--pair", "engspa", "ab"};
    call.environment = {{"HOME", "/nonexistent/quorvel-test-home"}, {"XDG_DATA_HOME", ""}};
    call.timeLimitSeconds = 120;
    const auto run = RunProcess(call);
    return std::to_string(run.exitCode) + "\n" + run.output;
}

// The lookup reads from a folder what a load there shows: the same lines as from
// a folder that holds just the list shown.
void ExpectLookupShows(const std::map<std::string, std::string>& files, const std::string& shown) {
    ScratchFolder before{InMemory()}, alone{InMemory()};
    for (const auto& [name, bytes] : files)
        WriteWholeFile(before / name, bytes);
    WriteWholeFile(alone / T, shown);
    EXPECT_EQ(LookupIn(before.Path()), LookupIn(alone.Path()));
}

struct Row {
    const char* what;
    std::map<std::string, std::string> files;
    std::string shown;                           // what the list view shows afterwards
    std::map<std::string, std::string> setAside; // other containers afterwards, by the list they hold
};

TEST(LeftOverFiles, NextLoadRestoresTheListAndCleansUp) {
    const std::string container = ContainerOf(kList);
    const std::string mark("BFH\0", 4);
    const std::string aside = "engspa_.BFH";
    const std::string firstLines = kList.substr(0, kList.find("\r\n", 1000) + 2);
    const Row rows[] = {
        {"stopped before the container was deleted", {{C, container}, {T, kList}}, kList, {}},
        {"stopped while wiping", {{C, container}, {T, Wiped(16384)}}, kList, {}},
        {"stopped after the wipe's mark",
         {{C, container}, {T, mark + Wiped(kList.size()).substr(4)}},
         kList,
         {}},
        {"stopped before the wiped file was deleted", {{C, container}, {T, mark}}, kList, {}},
        // Cut to four bytes by a power failure before the bytes written over
        // them reached the disk, or with only some of them there.
        {"cut short, four bytes of 0xFF", {{C, container}, {T, "\xFF\xFF\xFF\xFF"}}, kList, {}},
        {"cut short, the list's first four bytes", {{C, container}, {T, kList.substr(0, 4)}}, kList, {}},
        {"cut short, partly overwritten",
         {{C, container}, {T, "B\xFF" + kList.substr(2, 1) + std::string(1, '\0')}},
         kList,
         {}},
        {"a list shorter than the mark, grown to it and not yet written",
         {{C, ContainerOf("\r\n")}, {T, std::string("\xFF\n\0\0", 4)}},
         "\r\n",
         {}},
        {"stopped while decrypting", {{C, container}, {W, kList.substr(0, 999)}}, kList, {}},
        {"stopped while encrypting", {{T, kList}, {W, container.substr(0, 999)}}, kList, {}},
        // Not left-overs: another list the user put there is loaded and encrypted,
        // and the one in the container set aside, still encrypted, under a free name.
        {"a different text file beside the container",
         {{C, container}, {T, kOther}},
         kOther,
         {{aside, kList}}},
        {"a list of four bytes beside the container",
         {{C, container}, {T, "xy\r\n"}},
         "xy\r\n",
         {{aside, kList}}},
        {"the list's first lines beside the container",
         {{C, container}, {T, firstLines}},
         firstLines,
         {{aside, kList}}},
        {"stopped by a full disk inside a sector", {{C, container}, {T, Wiped(16384 + 700)}}, kList, {}},
        // Only the shapes the wipe leaves count: a list that differs from the
        // container's where it holds 0xFF inside a sector, or in two sectors
        // wiped in part, is the user's.
        {"a list of the user's with one byte 0xFF",
         {{C, container}, {T, WithOneFF(5000)}},
         WithOneFF(5000),
         {{aside, kList}}},
        {"a list of the user's with 0xFF at two sectors' starts",
         {{C, container}, {T, WithOneFF(1024).replace(2048, 1, "\xFF")}},
         WithOneFF(1024).replace(2048, 1, "\xFF"),
         {{aside, kList}}},
        {"a list beside the container and one set aside before",
         {{C, container}, {T, kOther}, {aside, container}},
         kOther,
         {{aside, kList}, {"engspa__.BFH", kList}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ExpectLookupShows(row.files, row.shown);
        ScratchFolder folder{InMemory(true)};
        for (const auto& [name, bytes] : row.files)
            WriteWholeFile(name, bytes);
        TBFH bfh;
        TMemo memo;
        ASSERT_NO_THROW(LoadPairList(bfh, memo, kLanguagePairs[0]));
        std::string shown;
        for (int i = 0; i < memo.LineCount(); ++i)
            shown.append(memo.LineBytes(i)).append("\r\n");
        EXPECT_TRUE(shown == row.shown) << "shows " << shown.size() << " bytes";
        EXPECT_TRUE(DecryptsTo(ReadWholeFile(C), row.shown));
        std::vector<std::string> expected{C};
        for (const auto& [name, list] : row.setAside) {
            expected.push_back(name);
            EXPECT_TRUE(DecryptsTo(ReadWholeFile(name), list)) << name;
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(SortedNames("./"), expected);
    }
}

// A container that records another list's name is refused as a damaged one is:
// nothing is restored under that name, and the container stays as it was.
TEST(LeftOverFiles, ContainerOfAnotherListIsNotRestored) {
    ScratchFolder source{InMemory()};
    WriteWholeFile(source / "engger.txt", kList);
    TBFH().EncryptFile(source / "engger.txt");
    const std::string foreign = ReadWholeFile(source / "engger.BFH");
    for (const bool userList : {false, true}) {
        SCOPED_TRACE(userList ? "beside a list of the user's" : "alone");
        std::map<std::string, std::string> files{{C, foreign}};
        if (userList)
            files[T] = kOther;
        if (userList) {
            ExpectLookupShows(files, kOther);
        } else {
            ScratchFolder alone{InMemory()};
            WriteWholeFile(alone / C, foreign);
            EXPECT_EQ(LookupIn(alone.Path()), "2\n"); // refused, as the load fails
        }
        ScratchFolder folder{InMemory(true)};
        for (const auto& [name, bytes] : files)
            WriteWholeFile(name, bytes);
        TBFH bfh;
        TMemo memo;
        if (userList) {
            ASSERT_NO_THROW(LoadPairList(bfh, memo, kLanguagePairs[0]));
            EXPECT_EQ(memo.LineCount(), 2);
            // The user's list, encrypted under the next free name, as beside any refused container.
            EXPECT_TRUE(DecryptsTo(ReadWholeFile("engspa_.BFH"), kOther));
            EXPECT_EQ(SortedNames("./"), (std::vector<std::string>{C, "engspa_.BFH"}));
        } else {
            try {
                LoadPairList(bfh, memo, kLanguagePairs[0]);
                ADD_FAILURE() << "the load went through";
            } catch (const Exception& e) {
                EXPECT_STREQ(e.what(), "Cannot open file engspa.txt");
            }
            EXPECT_EQ(SortedNames("./"), std::vector<std::string>{C});
        }
        EXPECT_EQ(ReadWholeFile(C), foreign);
    }
}

// A rename that fails once for another reason than a taken name is tried again
// under the same name; a taken name still moves on to the next one.
TEST(LeftOverFiles, PassingRenameFailureKeepsTheName) {
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "name taken" : "name free");
        ScratchFolder folder{InMemory()};
        WriteWholeFile(folder.Path() + "w.$$$", "restored");
        if (taken)
            WriteWholeFile(folder.Path() + "x.txt", "someone else's");
        TBFH bfh;
        faults::FailAt(1, FileOp::Rename);
        bfh.RenameToFreeName(folder.Path() + "w.$$$", folder.Path(), "x.txt");
        faults::Disarm();
        const std::string as = taken ? "x_.txt" : "x.txt";
        EXPECT_EQ(ReadWholeFile(folder.Path() + as), "restored");
        EXPECT_EQ(SortedNames(folder.Path()).size(), taken ? 2u : 1u);
    }
}

} // namespace
} // namespace quorvel::reliability
