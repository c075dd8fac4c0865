// Bad input ends quorvel-lookup with exit status 2, one line on standard error
// that names the file (or folder, or pair) and what is wrong, and nothing on
// standard output: a missing or damaged container, a file that is no
// container, an unknown pair, a folder that cannot be read.
#include "tests/lookup/lookup_runs.h"
#include "tests/support/container_builder.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorvel::lookup_test {
namespace {

namespace fs = std::filesystem;
using test_kit::ContainerRecipe;
using test_kit::ScratchFolder;
using test_kit::WriteWholeFile;

// 17 bytes: the data area is two blocks, the last with 7 bytes of padding.
const std::string kList = "house - Haus {n}\n";

// The recorded name has to agree with the pair engger that the tests ask for, since a mismatch is
// refused in its own right, as the row with engspa.txt shows.
ContainerRecipe Sound(uint8_t version = 1) {
    ContainerRecipe recipe;
    recipe.version = version;
    recipe.name = "engger.txt";
    recipe.data = kList;
    return recipe;
}

// Applies one change to the sound recipe before the container is built, so a refusal can be traced
// to that change and not to some other difference in the file.
std::string Built(const std::function<void(ContainerRecipe&)>& change, uint8_t version = 1) {
    ContainerRecipe recipe = Sound(version);
    change(recipe);
    return test_kit::BuildContainer(recipe);
}

struct Damaged {
    std::string what;
    std::string bytes;  // of engger.BFH
    std::string reason; // in the message, after the file's name
};

// All rows but the last two expect one of two messages. A header that cannot be accepted makes the
// file no container; a good header over a data area that does not fit it makes it damaged. The
// cuts to 279 and 280 bytes sit on either side of that border. A block less leaves 16 bytes of
// data and a block more 32, both still multiples of 8, so alignment alone does not show them.
// Recorded sizes of 16 and 18 would also fill 24 bytes once padded, but 24 less 7 bytes of padding
// is 17.
std::vector<Damaged> DamagedShapes() {
    const std::string sound = test_kit::BuildContainer(Sound());
    const std::string notContainer = "not a container, or written with another keyword";
    const std::string damaged = "damaged (its size does not match)";
    // In the padding rows the last byte of the area is the padding count, which can be 1 to 8 for
    // blocks of 8. The area stays at 17 + 7 = 24 bytes, so the count alone is wrong; 0xF0 is 240,
    // more than the whole area. The explicit length 7 keeps the final zero byte, where a plain C
    // string would end before it.
    std::vector<Damaged> rows = {
        {"empty file", "", notContainer},
        {"15 bytes of a container", sound.substr(0, 15), notContainer},
        {"magic BFX", "BFX" + sound.substr(3), notContainer},
        {"version byte 3", sound.substr(0, 3) + '\3' + sound.substr(4), notContainer},
        {"version 1 cut to 279 bytes", sound.substr(0, 279), notContainer},
        {"check value off", Built([](ContainerRecipe& c) { c.badCrc = true; }), notContainer},
        {"name record damaged", sound.substr(0, 40) + static_cast<char>(sound[40] ^ 1) + sound.substr(41),
         notContainer},
        {"version 2 check value off", Built([](ContainerRecipe& c) { c.badCrc = true; }, 2), notContainer},
        {"version 0 check value off", Built([](ContainerRecipe& c) { c.badCrc = true; }, 0), notContainer},
        {"version 1 cut to 280 bytes", sound.substr(0, 280), damaged},
        {"data area cut mid-block", sound.substr(0, sound.size() - 3), damaged},
        {"data area cut by a block", sound.substr(0, sound.size() - 8), damaged},
        {"a block too many", sound + sound.substr(sound.size() - 8), damaged},
        {"recorded size one more", Built([](ContainerRecipe& c) { c.size = 18; }), damaged},
        {"recorded size one less", Built([](ContainerRecipe& c) { c.size = 16; }), damaged},
        {"padding count 0",
         Built([](ContainerRecipe& c) { c.area = kList + std::string("\1\2\3\4\5\6\0", 7); }), damaged},
        {"padding count 9",
         Built([](ContainerRecipe& c) { c.area = kList + std::string("\1\2\3\4\5\6\x09", 7); }), damaged},
        {"padding count beyond the data area",
         Built([](ContainerRecipe& c) { c.area = kList + std::string("\1\2\3\4\5\6\xF0", 7); }), damaged},
        {"version 2 padding count 0",
         Built(
             [](ContainerRecipe& c) {
                 // 256 is a multiple of 8, so the padding is a whole block of its own and the area
                 // has 264 bytes; its last byte should count 8 and says 0.
                 c.data = std::string(256, 'x');
                 c.area = c.data + std::string("\1\2\3\4\5\6\7\0", 8);
             },
             2),
         damaged},
        {"another pair's list", Built([](ContainerRecipe& c) { c.name = "engspa.txt"; }),
         "holds engspa.txt, not engger.txt"},
        {"a name with control characters", Built([](ContainerRecipe& c) { c.name = "\x1b[2J.txt"; }),
         "holds \\x1B[2J.txt, not engger.txt"},
    };
    return rows;
}

// Takes the message without the program's name and the newline, and compares standard error as a
// whole, so a second line or a partial match fails too. The checks do not stop the test, so a loop
// goes on to its next row.
void ExpectRefused(const test_kit::ProcessResult& run, const std::string& message, const std::string& what) {
    EXPECT_EQ(run.exitCode, 2) << what;
    EXPECT_EQ(run.output, "") << what;
    EXPECT_EQ(run.errorOutput, "quorvel-lookup: " + message + "\n") << what;
}

TEST(LookupBadInput, DamagedContainers) {
    ScratchFolder data;
    for (const Damaged& row : DamagedShapes()) {
        WriteWholeFile(data / "engger.BFH", row.bytes);
        // The two terms are the two sides of the list's one line, so the refusal is checked for a
        // search from either language.
        for (const std::string term : {"house", "Haus"}) {
            const auto run = RunLookup({"--data", data.Path(), "--pair", "engger", term});
            ExpectRefused(run, data / "engger.BFH" + ": " + row.reason, row.what);
        }
        EXPECT_EQ(test_kit::ReadWholeFile(data / "engger.BFH"), row.bytes) << row.what << ": changed";
    }
    // The sound container itself is found: the rows fail for their damage alone.
    // A version-2 container records no size, so the dictionary, and with it the
    // lookup, restores only an empty one.
    for (const uint8_t version : {0, 1, 2}) {
        // The list is 17 + 300 = 317 bytes. The x's form a second line without a newline, which a
        // search for house must not bring out.
        WriteWholeFile(data / "engger.BFH",
                       Built([](ContainerRecipe& c) { c.data = kList + std::string(300, 'x'); }, version));
        const auto run = RunLookup({"--data", data.Path(), "--pair", "engger", "house"});
        // An undamaged version 2 container gets the same words as a cut one; this branch has to
        // change if the dictionary ever restores such lists.
        if (version == 2) {
            ExpectRefused(run, data / "engger.BFH" + ": damaged (its size does not match)", "version 2");
            continue;
        }
        // int{version} prints the number; a uint8_t would be streamed as a character.
        EXPECT_EQ(run.exitCode, 0) << int{version} << ": " << run.errorOutput;
        EXPECT_EQ(run.output, "house - Haus {n}\n") << int{version};
    }
}

// One path is in turn missing, a folder, a link and a FIFO. The order matters: the first check
// needs the path still unused, and each later one needs the previous entry removed.
TEST(LookupBadInput, FilesThatAreNoList) {
    ScratchFolder data, elsewhere;
    const std::string list = data / "engger.BFH";
    auto refusedWith = [&](const std::string& reason, const std::string& what) {
        ExpectRefused(RunLookup({"--data", data.Path(), "--pair", "engger", "house"}), list + ": " + reason,
                      what);
    };
    refusedWith("no such file", "missing container");
    fs::create_directory(list);
    refusedWith("not a regular file", "a folder in the container's place");
    fs::remove(list);
    WriteWholeFile(elsewhere / "engger.BFH", test_kit::BuildContainer(Sound()));
    // The link's target is sound, so the link itself is the one reason to refuse.
    fs::create_symlink(elsewhere / "engger.BFH", list);
    refusedWith("a symbolic link, which is not followed", "a link to a sound container");
    fs::remove(list);
    // An ordinary open of a FIFO for reading waits for a writer, and none comes here, so a lookup
    // that opened it that way would hang. Without the FIFO the next check would meet a missing
    // file, hence ASSERT.
    ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
    refusedWith("not a regular file", "a FIFO");
}

TEST(LookupBadInput, UnknownPairs) {
    ScratchFolder data;
    // With this file present, the pair "engger.BFH" names something that exists in the folder and
    // must still be refused.
    WriteWholeFile(data / "engger.BFH", test_kit::BuildContainer(Sound()));
    // Only names from the pair table: nothing that looks like a path is tried.
    for (const std::string pair : {"klingon", "engger.BFH", "../engger", "/etc/passwd", "", "English"}) {
        const auto run = RunLookup({"--data", data.Path(), "--pair", pair, "house"});
        EXPECT_EQ(run.exitCode, 2) << pair;
        EXPECT_EQ(run.output, "") << pair;
        // Only the start of the pair list is compared, so the pairs after Spanish can change
        // freely; the newline count below covers the rest of the message.
        EXPECT_TRUE(run.errorOutput.starts_with("quorvel-lookup: no language pair " + pair +
                                                "; the pairs are engspa (Spanish), "))
            << run.errorOutput;
        EXPECT_EQ(std::count(run.errorOutput.begin(), run.errorOutput.end(), '\n'), 1) << run.errorOutput;
    }
}

TEST(LookupBadInput, FoldersThatCannotBeRead) {
    ScratchFolder scratch;
    WriteWholeFile(scratch / "file", "");
    ExpectRefused(RunLookup({"--data", scratch / "missing", "house"}),
                  scratch / "missing" + ": no such folder", "missing --data folder");
    ExpectRefused(RunLookup({"--data", scratch / "file", "house"}), scratch / "file" + ": not a folder",
                  "a file as --data");
    // The launcher's data folder as a file: the user's lists cannot be there.
    fs::create_directories(scratch / "home/.local/share");
    // With XDG_DATA_HOME empty, the lookup derives this path from HOME and finds a file where the
    // folder belongs.
    WriteWholeFile(scratch / "home/.local/share/quorvel", "");
    ExpectRefused(RunLookup({"house"}, {scratch / "home"}),
                  scratch / "home/.local/share/quorvel: not a folder", "the data folder as a file");
}

TEST(LookupBadInput, FolderWithoutReadPermission) {
    // Permission bits do not keep root out, so the refusal could not be provoked.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    ScratchFolder scratch;
    fs::create_directory(scratch / "locked");
    WriteWholeFile(scratch / "locked/engspa.BFH", test_kit::BuildContainer(Sound()));
    ::chmod((scratch / "locked").c_str(), 0);
    // The result is kept and checked only after the mode is restored, so the folder can be listed
    // and emptied again whatever the checks say.
    const auto run = RunLookup({"--data", scratch / "locked", "house"});
    ::chmod((scratch / "locked").c_str(), 0700);
    ExpectRefused(run, scratch / "locked" + ": cannot read the folder (Permission denied)",
                  "an unreadable folder");
}

// With --all, a bad list is reported and shows nothing; the others still show theirs.
TEST(LookupBadInput, AllGoesOnPastABadList) {
    ScratchFolder data;
    const std::string sound = test_kit::BuildContainer(Sound());
    WriteWholeFile(data / "engger.BFH", sound.substr(0, sound.size() - 3));
    WriteWholeFile(data / "engspa.BFH", ContainerOf("engspa.txt", "house - casa\n"));
    const auto run = RunLookup({"--data", data.Path(), "--all", "house"});
    // The failed pairs decide the exit status, even though a line was found and printed.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, "== English - Spanish\nhouse - casa\n");
    // One line per pair that failed: German damaged, the eight others missing.
    EXPECT_EQ(std::count(run.errorOutput.begin(), run.errorOutput.end(), '\n'), 9) << run.errorOutput;
    // The reason is part of the joined name, so this looks for the full path followed by ":
    // damaged".
    EXPECT_NE(run.errorOutput.find(data / "engger.BFH: damaged"), std::string::npos) << run.errorOutput;
}

} // namespace
} // namespace quorvel::lookup_test
