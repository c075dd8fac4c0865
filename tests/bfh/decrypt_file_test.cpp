// DecryptFile: restored name, bytes and date, recorded names from outside, and every failure.
#include "bfh/TBFH.h"
#include "platform/exceptions.h"
#include "platform/faults.h"
#include "tests/bfh/file_fixture.h"
#include "tests/support/container_builder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quorvel {
namespace {

using test_kit::FailureRow;
using test_kit::FileCase;
using test_kit::ReadWholeFile;
using test_kit::ScratchFolder;
using test_kit::WriteWholeFile;

// Runs DecryptFile on real files in scratch folders and checks its result together with what is
// left on disk. The success tests take a container, made by EncryptFile or built from a recipe,
// and compare the restored name, bytes and date. The failure test is a table whose rows prepare a
// folder, give the expected exception text, or an empty text for a plain false, and then check the
// remaining files. Injected faults count operations, so the rows also pin the order of restoring,
// flushing, renaming and deleting.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so March 2021 is stored as 121 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date; 0 would
    // shift summer times by an hour.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Encrypt, rename the container, decrypt: the recorded name, the bytes, and the
// date to the two-second step come back, in both modes.
TEST(DecryptFile, RestoresNameBytesAndDate) {
    BlowfishReset();
    // Odd seconds throughout, so each time has to be rounded. The dates include a leap day and the
    // first second after the start of 1980, the lowest year the packed stamp can hold.
    const std::time_t times[] = {LocalTime(2021, 3, 4, 5, 6, 7), LocalTime(2024, 2, 29, 23, 59, 59),
                                 LocalTime(1980, 1, 1, 0, 0, 1)};
    for (const bool fast : {false, true}) {
        for (const std::time_t time : times) {
            SCOPED_TRACE(testing::Message() << (fast ? "fast " : "normal ") << time);
            ScratchFolder dir;
            const std::string data = test_kit::Pattern(70000);
            WriteWholeFile(dir / "engspa.txt", data);
            // The first entry is the access time, left as it is; only the modification time is
            // set, to a whole second.
            const struct timespec stamp[2] = {{0, UTIME_OMIT}, {time, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "engspa.txt").c_str(), stamp, 0), 0);
            TBFH bfh;
            bfh.SetFastFileCrypt(fast);
            bfh.EncryptFile(dir / "engspa.txt");
            // With the container's own name changed, engspa.txt can only come back from the
            // recorded name.
            std::filesystem::rename(dir / "engspa.BFH", dir / "copy.BFH");
            ASSERT_TRUE(bfh.DecryptFile(dir / "copy.BFH"));
            EXPECT_EQ(dir.Names(), std::vector<std::string>{"engspa.txt"});
            EXPECT_TRUE(ReadWholeFile(dir / "engspa.txt") == data);
            struct stat st {};
            ::stat((dir / "engspa.txt").c_str(), &st);
            // Rounds down to an even second: a time ending in 7 becomes 6. The remainder of a
            // negative time is negative, so -3 first gives -2 and needs another -2 to reach -4.
            EXPECT_EQ(st.st_mtime, time - time % 2 + (time % 2 < 0 ? -2 : 0));
        }
    }
}

TEST(DecryptFile, TakenNameGetsAnUnderscore) {
    BlowfishReset();
    ScratchFolder dir;
    test_kit::ContainerRecipe r;
    r.name = "engspa.txt";
    r.data = "restored";
    WriteWholeFile(dir / "engspa.BFH", test_kit::BuildContainer(r));
    WriteWholeFile(dir / "engspa.txt", "already here");
    TBFH bfh;
    EXPECT_TRUE(bfh.DecryptFile(dir / "engspa.BFH"));
    // The existing file keeps its name and bytes, the underscore goes before the extension, and
    // the container is gone after success.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"engspa.txt", "engspa_.txt"}));
    EXPECT_EQ(ReadWholeFile(dir / "engspa.txt"), "already here");
    EXPECT_EQ(ReadWholeFile(dir / "engspa_.txt"), "restored");
}

// A recorded name comes from the file: only its last part is used, and one that
// names no file falls back to the container's name with ".txt".
TEST(DecryptFile, RecordedNamesStayInTheContainersFolder) {
    BlowfishReset();
    // Both slash and backslash separate parts. "a/.." ends in ".." and "sub/" in an empty part, so
    // neither names a file and c.BFH yields c.txt.
    const struct {
        uint8_t version;
        std::string recorded;
        const char* restored;
    } cases[] = {
        {1, "../escaped.txt", "escaped.txt"},
        {1, "/etc/cron.d/job", "job"},
        {0, "C:\\Docs\\win.txt", "win.txt"},
        {1, "sub/", "c.txt"},
        {1, ".", "c.txt"},
        {1, "..", "c.txt"},
        {1, "a/..", "c.txt"},
        {2, "", "c.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recorded);
        ScratchFolder outer;
        std::filesystem::create_directory(outer / "in");
        test_kit::ContainerRecipe r;
        r.version = c.version;
        r.name = c.recorded;
        // A version 2 container that does hold data is rejected, as a row of the failure table
        // shows, so this case must stay empty.
        r.data = c.version == 2 ? "" : "payload"; // version 2 records size 0
        WriteWholeFile(outer / "in/c.BFH", test_kit::BuildContainer(r));
        TBFH bfh;
        EXPECT_TRUE(bfh.DecryptFile(outer / "in/c.BFH"));
        EXPECT_EQ(ReadWholeFile(outer / ("in/" + std::string(c.restored))), r.data);
        // Names lists just the top level here, so a file written through "../" would show up
        // beside "in".
        EXPECT_EQ(outer.Names(), std::vector<std::string>{"in"});
    }
}

TEST(DecryptFile, FailuresLeaveTheRightFiles) {
    test_kit::ContainerRecipe good;
    // Differs from the container's base name, so the listings tell a restored r.txt from one named
    // after c.BFH.
    good.name = "r.txt";
    good.data = test_kit::Pattern(5000);
    const std::string container = test_kit::BuildContainer(good);
    const auto containerFile = [&](FileCase& c) {
        WriteWholeFile(c.D("c.BFH"), container);
        return c.D("c.BFH");
    };
    // The returned function keeps its own copy of the bytes, because it runs later, when the
    // temporary passed in may be gone.
    const auto with = [&](std::string bytes) {
        return [bytes](FileCase& c) {
            WriteWholeFile(c.D("c.BFH"), bytes);
            return c.D("c.BFH");
        };
    };
    const auto only = [](std::vector<std::string> names) {
        return [names](FileCase& c) { EXPECT_EQ(c.dir.Names(), names); };
    };
    // The names are copied but the container is held by reference, so it has to outlive the run of
    // the rows. Names are given in sorted order, with "$" before letters.
    const auto containerKept = [&](std::vector<std::string> names) {
        return [&, names](FileCase& c) {
            EXPECT_EQ(c.dir.Names(), names);
            EXPECT_TRUE(ReadWholeFile(c.D("c.BFH")) == container);
        };
    };
    test_kit::ContainerRecipe wrongSize = good;
    // One byte less than the 5000 the data area really holds, while the rest of the recipe stays
    // valid.
    wrongSize.size = 4999;
    const std::string wrongSizeContainer = test_kit::BuildContainer(wrongSize);
    test_kit::ContainerRecipe versionTwo = good;
    versionTwo.version = 2;
    std::string otherKeyword = container;
    otherKeyword[20] ^= 0x40; // the record no longer matches its check value

    // RunFailureRows disarms the fault and releases the lock before it calls a row's check, so the
    // check can read the files freely.
    const std::vector<FailureRow> rows = {
        {"missing container", false, [](FileCase& c) { return c.D("none.BFH"); },
         "Cannot open file %Dnone.BFH", only({})},
        {"folder that does not exist", true, [](FileCase& c) { return c.D("none/c.BFH"); },
         "Cannot open file %Dnone/c.BFH", only({})},
        {"held by another process", false,
         [&](FileCase& c) {
             containerFile(c);
             // A shared lock is already enough to make the opening fail. The file is written
             // first, as it has to exist before it can be locked.
             c.lock = std::make_unique<test_kit::ChildLock>(c.D("c.BFH"), LOCK_SH);
             return c.D("c.BFH");
         },
         "Cannot open file %Dc.BFH", containerKept({"c.BFH"})},
        {"folder where the work file goes", false,
         [&](FileCase& c) {
             std::filesystem::create_directory(c.D("c.$$$"));
             return containerFile(c);
         },
         "Cannot create file %Dc.$$$", containerKept({"c.$$$", "c.BFH"})},
        {"the container's own extension is .$$$", false,
         [&](FileCase& c) {
             // The work file takes the container's name with the extension .$$$, which here is the
             // container itself. Creating it would empty the only copy, so the call has to refuse.
             WriteWholeFile(c.D("c.$$$"), container);
             return c.D("c.$$$");
         },
         "Cannot create file %Dc.$$$",
         [&](FileCase& c) { EXPECT_TRUE(ReadWholeFile(c.D("c.$$$")) == container); }},
        {"not a container", false, with("plain words, no header"), "", only({"c.BFH"})},
        {"shorter than a header", false, with("BFH"), "", only({"c.BFH"})},
        {"damaged record or another keyword", false, with(otherKeyword), "", only({"c.BFH"})},
        {"damaged record, fast", true, with(otherKeyword), "",
         [&](FileCase& c) { EXPECT_TRUE(ReadWholeFile(c.D("c.BFH")) == otherKeyword); }},
        {"recorded size differs", false, with(wrongSizeContainer), "",
         [&](FileCase& c) {
             only({"c.BFH"})(c);
             EXPECT_TRUE(ReadWholeFile(c.D("c.BFH")) == wrongSizeContainer);
         }},
        // In place too: the size is checked before a byte is written.
        {"recorded size differs, fast", true, with(wrongSizeContainer), "",
         [&](FileCase& c) {
             only({"c.BFH"})(c);
             EXPECT_TRUE(ReadWholeFile(c.D("c.BFH")) == wrongSizeContainer);
         }},
        {"version 2 holding data", false, with(test_kit::BuildContainer(versionTwo)), "", only({"c.BFH"})},
        {"read error in the data area", false,
         [&](FileCase& c) {
             // An exception during restoring leaves the work file behind, whereas a rejection that
             // returns false removes it.
             faults::FailAt(3, FileOp::Read); // header and record read, then the data
             return containerFile(c);
         },
         "Stream read error", containerKept({"c.$$$", "c.BFH"})},
        {"disk full while restoring", false,
         [&](FileCase& c) {
             faults::FailAt(1, FileOp::Write);
             return containerFile(c);
         },
         "Stream write error", containerKept({"c.$$$", "c.BFH"})},
        {"restored file cannot be flushed: not renamed", false,
         [&](FileCase& c) {
             // The first flush is that of the work file, and it comes before the rename, so no
             // r.txt may appear yet.
             faults::FailAt(1, FileOp::Flush);
             return containerFile(c);
         },
         "Cannot flush file %Dc.$$$", containerKept({"c.$$$", "c.BFH"})},
        {"folder cannot be flushed: container kept", false,
         [&](FileCase& c) {
             // The folder is flushed after the rename and before the container is deleted, so both
             // the restored file and the container exist at this point.
             faults::FailAt(1, FileOp::FolderFlush);
             return containerFile(c);
         },
         "Cannot flush folder %D", containerKept({"c.BFH", "r.txt"})},
        {"rename handler raises", false,
         [&](FileCase& c) {
             // Occupying the recorded name makes the rename run into a taken name, which brings in
             // the handler.
             WriteWholeFile(c.D("r.txt"), "taken");
             c.bfh.SetOnRenameFile(
                 [](TBFH&, const std::string&, std::string&) { throw Exception("handler says no"); });
             return containerFile(c);
         },
         "handler says no",
         [&](FileCase& c) {
             containerKept({"c.$$$", "c.BFH", "r.txt"})(c);
             // The work file is already complete when the handler is asked, so nothing is lost
             // when it throws.
             EXPECT_TRUE(ReadWholeFile(c.D("c.$$$")) == good.data);
         }},
        {"container cannot be deleted", false,
         [&](FileCase& c) {
             // A successful restore renames its work file instead of deleting it, so the first
             // deletion is the container's.
             faults::FailAt(1, FileOp::Delete);
             return containerFile(c);
         },
         "Datei %Dc.BFH kann nicht gelöscht werden",
         [&](FileCase& c) {
             containerKept({"c.BFH", "r.txt"})(c);
             EXPECT_TRUE(ReadWholeFile(c.D("r.txt")) == good.data);
         }},
        {"a folder took the container's place", false,
         [&](FileCase& c) {
             WriteWholeFile(c.D("r.txt"), "taken");
             c.bfh.SetOnRenameFile([&c](TBFH&, const std::string&, std::string& name) {
                 // The handler runs after the data is restored and before the container is
                 // deleted, which is the moment to swap the two. The new folder is empty, so a
                 // deletion that also accepted folders would succeed unnoticed.
                 std::filesystem::remove(c.D("c.BFH"));
                 std::filesystem::create_directory(c.D("c.BFH"));
                 name = "r2.txt";
             });
             return containerFile(c);
         },
         "Datei %Dc.BFH kann nicht gelöscht werden",
         [&](FileCase& c) {
             only({"c.BFH", "r.txt", "r2.txt"})(c);
             EXPECT_TRUE(ReadWholeFile(c.D("r2.txt")) == good.data);
         }},
        {"work file cannot be deleted after a rejection", false,
         [&](FileCase& c) {
             // After a rejection the first deletion is the work file's. Its failure is raised as
             // an exception in place of the usual false.
             faults::FailAt(1, FileOp::Delete);
             return with(otherKeyword)(c);
         },
         "Datei %Dc.$$$ kann nicht gelöscht werden", only({"c.$$$", "c.BFH"})},
    };
    test_kit::RunFailureRows(rows, [](TBFH& bfh, const std::string& file) { return bfh.DecryptFile(file); });
}

} // namespace
} // namespace quorvel
