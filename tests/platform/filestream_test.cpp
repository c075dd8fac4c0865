/*
 * Checks how file streams open, share, create and position themselves, against a second stream in
 * the same process and against a lock held by another process. Each refusal must come as the right
 * exception and leave the file's content alone, which is why the tests read the files back
 * afterwards. The remaining tests cover separate positions for two streams on one file, and files
 * too large for the stream's sizes.
 */
#include "platform/exceptions.h"
#include "platform/filestream.h"
#include "tests/support/child_lock.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quorvel {
namespace {

using test_kit::ChildLock;
using test_kit::ScratchFolder;

struct ShareCase {
    uint16_t first;
    uint16_t second;
    // Whether the second open works while the first stream is still open.
    bool secondOpens;
};

TEST(FileStream, ShareModesWithinOneProcess) {
    // Two streams that deny nothing get along, and an exclusive one is refused whichever side
    // opens first. The compat reader holds nobody off: an exclusive stream opens beside it.
    const ShareCase cases[] = {
        {fmOpenRead | fmShareDenyNone, fmOpenWrite | fmShareDenyNone, true}, // the fast-mode pair
        {fmOpenReadWrite | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
        {fmOpenRead | fmShareDenyNone, fmOpenReadWrite | fmShareExclusive, false},
        {fmOpenReadWrite | fmShareExclusive, fmCreate | fmShareExclusive, false},
        {fmOpenRead | fmShareCompat, fmOpenReadWrite | fmShareExclusive, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.first << " then " << c.second);
        ScratchFolder dir;
        test_kit::WriteWholeFile(dir / "f", "content");
        // Stays open until the end of the round, so the second open always meets it.
        TFileStream first(dir / "f", c.first);
        if (c.secondOpens) {
            EXPECT_NO_THROW(TFileStream(dir / "f", c.second));
        } else {
            // The base type is named because the row with fmCreate raises a different exception
            // from the rows that open.
            EXPECT_THROW(TFileStream(dir / "f", c.second), EStreamError);
            EXPECT_EQ(test_kit::ReadWholeFile(dir / "f"), "content");
        }
    }
}

TEST(FileStream, LockHeldByAnotherProcess) {
    ScratchFolder dir;
    const std::string name = dir / "held.txt";
    test_kit::WriteWholeFile(name, "keep me");
    {
        // Held only to the end of this block; the create after it needs the lock gone.
        ChildLock lock(name, LOCK_EX);
        try {
            TFileStream s(name, fmOpenRead | fmShareDenyNone);
            FAIL() << "opened";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + name);
        }
        // The lock is taken before the file is emptied, so a refused create changes nothing.
        try {
            TFileStream s(name, fmCreate | fmShareExclusive);
            FAIL() << "created";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file " + name);
        }
        EXPECT_EQ(test_kit::ReadWholeFile(name), "keep me");
    }
    // The same create that was refused above now succeeds and empties the file.
    TFileStream s(name, fmCreate | fmShareExclusive);
    EXPECT_EQ(s.Size(), 0);
}

TEST(FileStream, SharedLockOfAnotherProcessAdmitsSharedOnly) {
    ScratchFolder dir;
    test_kit::WriteWholeFile(dir / "f", "x");
    // A shared lock lives beside a stream that denies nothing, but not beside an exclusive one.
    ChildLock lock(dir / "f", LOCK_SH);
    EXPECT_NO_THROW(TFileStream(dir / "f", fmOpenRead | fmShareDenyNone));
    EXPECT_THROW(TFileStream(dir / "f", fmOpenReadWrite | fmShareExclusive), EFOpenError);
}

struct BadTarget {
    const char* what;
    std::string name;
    uint16_t mode;
    // Picks the exception and message expected: "Cannot create file" for true, "Cannot open file"
    // for false.
    bool create;
};

TEST(FileStream, FoldersMissingFilesAndFifosAreRefused) {
    ScratchFolder dir;
    std::filesystem::create_directory(dir / "folder");
    ::mkfifo((dir / "fifo").c_str(), 0600);
    // Three more names are made around this file: link points to it, second is a hard link to it,
    // and dangling points to "made", which does not exist.
    test_kit::WriteWholeFile(dir / "target", "kept");
    ::symlink("target", (dir / "link").c_str());
    ::symlink("made", (dir / "dangling").c_str());
    ::link((dir / "target").c_str(), (dir / "second").c_str());
    // Creating through a link would empty or make a file under a different name, so each such
    // create must fail. The fifo must be refused at once: a plain open for reading would wait for
    // a writer that never comes.
    const BadTarget cases[] = {
        {"folder, read", dir / "folder", fmOpenRead | fmShareDenyNone, false},
        {"folder, write", dir / "folder", fmOpenReadWrite | fmShareExclusive, false},
        {"folder, create", dir / "folder", fmCreate | fmShareExclusive, true},
        {"missing file", dir / "none", fmOpenRead, false},
        {"missing folder, create", dir / "none/x", fmCreate, true},
        {"fifo, read", dir / "fifo", fmOpenRead | fmShareDenyNone, false},
        {"link to a file, read", dir / "link", fmOpenRead | fmShareDenyNone, false},
        {"link to a file, write", dir / "link", fmOpenWrite | fmShareDenyNone, false},
        {"link to a file, create", dir / "link", fmCreate | fmShareExclusive, true},
        {"dangling link, create", dir / "dangling", fmCreate | fmShareExclusive, true},
        {"second name of a file, create", dir / "second", fmCreate | fmShareExclusive, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            TFileStream s(c.name, c.mode);
            // Records the failure but carries on, so the remaining targets are still tried.
            ADD_FAILURE() << "opened";
        } catch (const EFCreateError& e) {
            EXPECT_TRUE(c.create);
            EXPECT_EQ(std::string(e.what()), "Cannot create file " + c.name);
        } catch (const EFOpenError& e) {
            EXPECT_FALSE(c.create);
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + c.name);
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_EQ(test_kit::ReadWholeFile(dir / "target"), "kept");
    // Would exist if the create had followed the dangling link.
    EXPECT_FALSE(test_kit::Exists(dir / "made"));
}

TEST(FileStream, CreateEmptiesAndTwoStreamsKeepTheirOwnPositions) {
    ScratchFolder dir;
    test_kit::WriteWholeFile(dir / "f", "old content");
    {
        TFileStream s(dir / "f", fmCreate | fmShareExclusive);
        EXPECT_EQ(s.Size(), 0);
        s.WriteBuffer("0123456789", 10);
        s.Flush();
    }
    // Can open only because the exclusive stream above was closed with its block.
    TFileStream reader(dir / "f", fmOpenRead | fmShareDenyNone);
    TFileStream writer(dir / "f", fmOpenWrite | fmShareDenyNone);
    char buf[4];
    reader.ReadBuffer(buf, 4);
    writer.WriteBuffer("ab", 2);
    // Each stream moves only by its own calls: four bytes read here, two written there.
    EXPECT_EQ(reader.Position(), 4);
    EXPECT_EQ(writer.Position(), 2);
    reader.SetPosition(0);
    reader.ReadBuffer(buf, 4);
    // Reading again shows the writer's "ab" over the old "01", so the reader does not serve bytes
    // it fetched earlier.
    EXPECT_EQ(std::string(buf, 4), "ab23");
}

TEST(FileStream, FilesBeyondThirtyTwoBitsAreRefused) {
    ScratchFolder dir;
    { std::ofstream touch(dir / "big"); }
    // 3221225472 bytes: more than a signed 32-bit number holds, 2147483647, though an unsigned one
    // would still take it.
    std::filesystem::resize_file(dir / "big", 3ull << 30); // sparse
    TFileStream s(dir / "big", fmOpenRead | fmShareDenyNone);
    // Opening such a file works; the error comes when its size is needed, also for a seek from the
    // end.
    EXPECT_THROW(s.Size(), EStreamError);
    EXPECT_THROW(s.Seek(0, soEnd), EStreamError);
}

} // namespace
} // namespace quorvel
