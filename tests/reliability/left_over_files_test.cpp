// What an interrupted load or conversion leaves in the pair's folder, and what the
// next load makes of it: the list comes back whole, and only its container stays.
#include "app/load_cycle.h"
#include "app/memo/TMemo.h"
#include "bfh/TBFH.h"
#include "platform/faults.h"
#include "tests/reliability/word_lists.h"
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
        {"a list beside the container and one set aside before",
         {{C, container}, {T, kOther}, {aside, container}},
         kOther,
         {{aside, kList}, {"engspa__.BFH", kList}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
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
