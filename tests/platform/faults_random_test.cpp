/*
 * Arms one file fault at a time and checks that the operation it hits reports the failure in its
 * own way: an exception, a short count or false. Further tests check which calls are counted and
 * how a position picks the one that fails. The random generator is then checked for its range, for
 * swapping its source and putting it back, and for fresh values after a fork. Fault state and
 * random source are shared by the whole process, so a test that changes either must not leave it
 * changed.
 */
#include "platform/exceptions.h"
#include "platform/faults.h"
#include "platform/filedate.h"
#include "platform/filenames.h"
#include "platform/filestream.h"
#include "platform/random.h"
#include "tests/support/platform_seams.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace quorvel {
namespace {

using test_kit::ScratchFolder;

// Each file operation under an armed seam fails the way the platform would.
struct FaultCase {
    // The one kind of operation armed to fail; other kinds still work while act runs.
    FileOp op;
    std::function<void(const ScratchFolder&)> act; // must show the failure, or throw it
};

TEST(FaultSeam, EachOperationFailsItsOwnWay) {
    // Opened after the fault is armed. The open succeeds because only the case's own kind of
    // operation is counted, so the fault waits for the call under test.
    const auto stream = [](const ScratchFolder& d) { return TFileStream(d / "f", fmOpenReadWrite); };
    const FaultCase cases[] = {
        {FileOp::Open,
         [](const ScratchFolder& d) { EXPECT_THROW(TFileStream(d / "f", fmOpenRead), EFOpenError); }},
        {FileOp::Create,
         [](const ScratchFolder& d) { EXPECT_THROW(TFileStream(d / "n", fmCreate), EFCreateError); }},
        {FileOp::Read,
         [&](const ScratchFolder& d) {
             auto s = stream(d);
             char b[4];
             EXPECT_THROW(s.Read(b, 4), EReadError);
         }},
        {FileOp::Write,
         [&](const ScratchFolder& d) {
             auto s = stream(d);
             EXPECT_EQ(s.Write("12345678", 8), 4);      // half of it, then the disk is full
             EXPECT_NO_THROW(s.WriteBuffer("1234", 4)); // one-shot
             // The file held "content". The cut write left "1234ent" with the position at 4, and
             // the second write replaced "ent" from there.
             EXPECT_EQ(test_kit::ReadWholeFile(d / "f"), "12341234");
         }},
        {FileOp::SetSize,
         [&](const ScratchFolder& d) {
             auto s = stream(d);
             EXPECT_THROW(s.SetSize(1), EWriteError);
         }},
        {FileOp::Rename, [](const ScratchFolder& d) { EXPECT_FALSE(RenameFile(d / "f", d / "g")); }},
        {FileOp::Delete, [](const ScratchFolder& d) { EXPECT_FALSE(DeleteFile(d / "f")); }},
        {FileOp::SetDate,
         [&](const ScratchFolder& d) {
             auto s = stream(d);
             EXPECT_FALSE(FileSetDate(s.Handle(), 0x52640000));
         }},
        {FileOp::Flush,
         [&](const ScratchFolder& d) {
             auto s = stream(d);
             EXPECT_THROW(s.Flush(), EStreamError);
         }},
        {FileOp::FolderFlush, [](const ScratchFolder& d) { EXPECT_FALSE(FlushFolder(d.Path())); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(faults::Name(c.op));
        ScratchFolder dir;
        test_kit::WriteWholeFile(dir / "f", "content");
        test_kit::FaultsOff off;
        // Position 1 is the first operation of this kind after arming. The scratch file is written
        // before this, so it is in place whatever kind is armed.
        faults::FailAt(1, c.op);
        c.act(dir);
        // Shows that the failure came from the seam and not from some other cause, such as a
        // missing file.
        EXPECT_EQ(faults::Failed(), c.op);
    }
}

TEST(FaultSeam, CountsAndPositions) {
    ScratchFolder dir;
    test_kit::WriteWholeFile(dir / "f", "abc");
    test_kit::FaultsOff off;
    // Four counted operations in a fixed order; the positions used below depend on it.
    const auto run = [&] {
        TFileStream s(dir / "f", fmOpenReadWrite); // open
        char b[3];
        s.ReadBuffer(b, 3);  // read
        s.WriteBuffer(b, 3); // write
        s.SetSize(3);        // set size
    };
    run();
    // Closing the stream at the end of run adds nothing to the count.
    EXPECT_EQ(faults::Count(), 4u);
    faults::FailAt(UINT64_MAX, FileOp::Write); // counts writes, never fails
    run();
    // Arming starts the count again, and with a kind given only that kind counts: one write out of
    // run's four operations.
    EXPECT_EQ(faults::Count(), 1u);
    EXPECT_FALSE(faults::Failed());

    // With no kind given, the position runs over all operations: open is 1, read 2, write 3. The
    // throw leaves run before SetSize.
    faults::FailAt(3); // the third operation: the write
    EXPECT_THROW(run(), EWriteError);
    EXPECT_EQ(faults::Failed(), FileOp::Write);

    // Sticky keeps failing from the given position on: the first delete works, the second and
    // third fail. The writes in between do not move the count, since only deletes are counted.
    faults::FailAt(2, FileOp::Delete, /*sticky=*/true);
    test_kit::WriteWholeFile(dir / "x", "");
    test_kit::WriteWholeFile(dir / "y", "");
    test_kit::WriteWholeFile(dir / "z", "");
    EXPECT_TRUE(DeleteFile(dir / "x"));
    EXPECT_FALSE(DeleteFile(dir / "y"));
    EXPECT_FALSE(DeleteFile(dir / "z"));
    faults::Disarm();
    // Succeeds only because the failed delete above really left z in place.
    EXPECT_TRUE(DeleteFile(dir / "z"));
}

TEST(RandomGenerator, RangeSeamAndRestore) {
    Randomize();
    for (const uint32_t n : {1u, 2u, 7u, 256u, 65536u, 0xFFFFFFFFu}) {
        std::set<uint32_t> seen;
        for (int i = 0; i < 10000; ++i) {
            const uint32_t v = Random(n);
            ASSERT_LT(v, n);
            seen.insert(v);
        }
        // With 10000 draws, missing even one of 256 values is practically impossible. Out of 65536
        // values, about 9275 different ones are expected because some repeat, so 8000 leaves room
        // for chance.
        if (n <= 256)
            EXPECT_EQ(seen.size(), n) << "every value of a small range turns up";
        else
            EXPECT_GT(seen.size(), 8000u);
    }
    // An empty range has no value below its bound, so zero is the agreed answer.
    EXPECT_EQ(Random(0), 0u);

    // The setter hands back the source it replaces. That one must be put back, or later draws in
    // this process would all be n - 1.
    auto previous = SetRandomSourceForTesting([](uint32_t n) { return n - 1; });
    EXPECT_EQ(Random(256), 255u);
    SetRandomSourceForTesting(std::move(previous));
    int top = 0;
    for (int i = 0; i < 100; ++i)
        top += Random(256) == 255;
    // A real source gives 255 about 0.4 times in 100 draws; the replaced one would give it 100
    // times.
    EXPECT_LT(top, 10);
}

// A forked child must not repeat its parent's values: two tools started by one
// shell, or a test's helper process, would otherwise share IVs.
TEST(RandomGenerator, ForkedChildDrawsItsOwnValues) {
    Randomize();
    (void)Random(256); // values fetched ahead now lie in the parent's memory
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    // The child only draws, writes and leaves through _exit, so it never runs the remaining tests
    // or the parent's exit handlers.
    if (child == 0) {
        uint32_t values[4];
        for (auto& v : values)
            v = Random(0xFFFFFFFFu);
        (void)!::write(channel[1], values, sizeof values);
        ::_exit(0);
    }
    ::close(channel[1]);
    uint32_t theirs[4] = {};
    // The parent closes its own write end first. If the child died early, the read would then
    // return 0 and fail here instead of waiting forever.
    ASSERT_EQ(::read(channel[0], theirs, sizeof theirs), static_cast<ssize_t>(sizeof theirs));
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    uint32_t ours[4];
    for (auto& v : ours)
        v = Random(0xFFFFFFFFu);
    // Both sides drew after the fork from the same copied memory. Four equal 32-bit values in a
    // row would mean that the values fetched ahead were handed out twice.
    EXPECT_FALSE(std::equal(std::begin(ours), std::end(ours), std::begin(theirs)));
}

} // namespace
} // namespace quorvel
