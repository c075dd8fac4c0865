/*
 * Checks how a name splits into folder, file name and extension, how hex numbers are padded, and
 * how rename, delete and folder flush report refusal by returning false. The name functions work
 * on text alone, while the file operations run in a scratch folder whose files are looked at
 * afterwards.
 */
#include "platform/filenames.h"
#include "platform/format.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test_kit::ScratchFolder;

struct NameCase {
    const char* name;
    const char* path;
    const char* file;
    const char* ext;
    const char* asBfh; // ChangeFileExt(name, ".BFH")
};

TEST(FileNames, PartsAndExtensionChange) {
    // The folder keeps its final slash, and the extension starts at the last dot after that slash.
    // So "my.dir/words" has none, and "a.txt.txt" has only the last ".txt".
    const NameCase cases[] = {
        {"engspa.txt", "", "engspa.txt", ".txt", "engspa.BFH"},
        {"words", "", "words", "", "words.BFH"},
        {"my.dir/words", "my.dir/", "words", "", "my.dir/words.BFH"},
        {"/srv/a.txt.txt", "/srv/", "a.txt.txt", ".txt", "/srv/a.txt.BFH"},
        {"dir/", "dir/", "", "", "dir/.BFH"},
        {"a\\b.c", "", "a\\b.c", ".c", "a\\b.BFH"}, // a backslash is an ordinary character
        {"x.", "", "x.", ".", "x.BFH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtractFilePath(c.name), c.path);
        EXPECT_EQ(ExtractFileName(c.name), c.file);
        EXPECT_EQ(ExtractFileExt(c.name), c.ext);
        // Only the last extension is replaced, and a lone final dot counts as one: "x." becomes
        // "x.BFH", not "x..BFH".
        EXPECT_EQ(ChangeFileExt(c.name, ".BFH"), c.asBfh);
    }
}

TEST(FileNames, IntToHexKeepsLeadingZerosInUpperCase) {
    EXPECT_EQ(IntToHex(0x0ABCDEF1, 8), "0ABCDEF1");
    EXPECT_EQ(IntToHex(0, 8), "00000000");
    EXPECT_EQ(IntToHex(0xFFFFFFFF, 8), "FFFFFFFF");
    // The second argument is the least number of digits; a longer number is not cut.
    EXPECT_EQ(IntToHex(0x1F, 1), "1F");
}

TEST(FileOperations, RenameNeverReplaces) {
    ScratchFolder dir;
    test_kit::WriteWholeFile(dir / "a", "A");
    test_kit::WriteWholeFile(dir / "b", "B");
    // The system's plain rename would silently replace b, so the existing target has to be
    // refused.
    EXPECT_FALSE(RenameFile(dir / "a", dir / "b"));
    EXPECT_EQ(test_kit::ReadWholeFile(dir / "b"), "B");
    EXPECT_TRUE(RenameFile(dir / "a", dir / "c"));
    EXPECT_EQ(test_kit::ReadWholeFile(dir / "c"), "A");
    EXPECT_FALSE(FileExists(dir / "a"));
    EXPECT_FALSE(RenameFile(dir / "a", dir / "d")); // source gone
    // The target's folder must already exist; it is not made on the way.
    EXPECT_FALSE(RenameFile(dir / "c", dir / "missing/c"));
}

TEST(FileOperations, DeleteExistsAndFolderFlush) {
    ScratchFolder dir;
    test_kit::WriteWholeFile(dir / "f", "x");
    std::filesystem::create_directory(dir / "sub");
    EXPECT_TRUE(FileExists(dir / "f"));
    EXPECT_FALSE(FileExists(dir / "sub"));
    // A folder does not count as a file here, so even an empty one is neither found nor deleted.
    EXPECT_FALSE(DeleteFile(dir / "sub"));
    EXPECT_TRUE(test_kit::Exists(dir / "sub"));
    EXPECT_TRUE(DeleteFile(dir / "f"));
    EXPECT_FALSE(DeleteFile(dir / "f"));
    EXPECT_TRUE(FlushFolder(dir.Path()));
    // ExtractFilePath gives an empty folder for a bare file name, so flushing that must work too.
    EXPECT_TRUE(FlushFolder(""));
    EXPECT_FALSE(FlushFolder(dir / "nope/"));
}

} // namespace
} // namespace quorvel
