// Scratch folders and whole files: made where asked, entered and left, listed
// in order, and gone afterwards with everything in them.
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace quorvel::test_kit {
namespace {

TEST(ScratchFolder, IsRemovedWithEverythingInIt) {
    // Declared outside the block so that the path can still be checked once the folder object is
    // gone.
    std::string path;
    {
        ScratchFolder folder;
        path = folder.Path();
        ASSERT_EQ(path.back(), '/');
        fs::create_directories(folder / "sub/deeper");
        WriteWholeFile(folder / "sub/deeper/file", "bytes");
        // Written before "a", so the order of creation differs from the sorted order expected
        // below.
        WriteWholeFile(folder / "b", "");
        WriteWholeFile(folder / "a", "");
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"a", "b", "sub"}));
        folder.Empty();
        EXPECT_TRUE(folder.Names().empty());
        // Shows that Empty kept the folder usable, and leaves the destructor something to remove.
        WriteWholeFile(folder / "again", "x");
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(ScratchFolder, IsMadeWhereAskedAndEnteredForItsLife) {
    ScratchFolder outer;
    const fs::path before = fs::current_path();
    {
        ScratchOptions options;
        options.where = outer.Path();
        options.enter = true;
        ScratchFolder inner(options);
        // The inner folder is the one entry of the outer, which proves it was made there.
        EXPECT_EQ(outer.Names().size(), 1u);
        // Compares the folders themselves and not their spelling, so a trailing slash or a
        // symbolic link on the way does not matter.
        EXPECT_TRUE(fs::equivalent(fs::current_path(), inner.Path()));
        WriteWholeFile("bare", "by a bare name");
        EXPECT_EQ(ReadWholeFile(inner / "bare"), "by a bare name");
    }
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(outer.Names().empty());
}

TEST(WholeFiles, KeepEveryByteAndReportFailures) {
    ScratchFolder folder;
    // Nine bytes, with the length given because the first is zero.
    const std::string bytes("\0\r\n\xff\x1a end", 9);
    WriteWholeFile(folder / "f", bytes);
    EXPECT_TRUE(ReadWholeFile(folder / "f") == bytes);
    // The shorter text shows that the old contents are cut off and not just overwritten at the
    // front.
    WriteWholeFile(folder / "f", "short");
    EXPECT_EQ(ReadWholeFile(folder / "f"), "short");
    EXPECT_THROW(ReadWholeFile(folder / "missing"), std::runtime_error);
    // Opening a file for writing makes no missing parent folders, so this fails.
    EXPECT_THROW(WriteWholeFile(folder / "no/such/folder", "x"), std::runtime_error);
    EXPECT_THROW(SortedNames(folder / "missing"), std::runtime_error);
}

} // namespace
} // namespace quorvel::test_kit
