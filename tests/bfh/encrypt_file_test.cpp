// EncryptFile: the container on disk, both modes, names, the wipe and every failure.
#include "bfh/TBFH.h"
#include "platform/exceptions.h"
#include "platform/faults.h"
#include "tests/bfh/bfh_checks.h"
#include "tests/bfh/file_fixture.h"
#include "tests/support/container_builder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test_kit::FailureRow;
using test_kit::FileCase;
using test_kit::kSomeDate;
using test_kit::ReadWholeFile;
using test_kit::ScratchFolder;
using test_kit::ScriptedRandom;
using test_kit::WriteWholeFile;

// Runs EncryptFile on real files and compares the resulting containers byte for byte with ones
// built from a recipe, or with each other across the two modes. Random draws are scripted or
// seeded so that the bytes can be predicted. The later tests stop the conversion at a chosen
// operation and look at the disk. Together they pin the order: write the container, flush it,
// rename it, flush the folder, and only then wipe and delete the plain file.
std::vector<uint32_t> IvAndFiller(uint32_t filler) {
    // Taken as 16-bit halves, the first two make 0x01020304, the value IvLeft reports for a
    // default recipe. The expected container can therefore keep the recipe's defaults.
    std::vector<uint32_t> draws = {0x0102, 0x0304, 0x0506, 0x0708};
    draws.insert(draws.end(), 256, filler);
    return draws;
}

TEST(EncryptFile, ContainerMatchesTheLayout) {
    BlowfishReset();
    const struct {
        // An empty file, a short one, and a name of 251 + 4 = 255 characters, the longest most
        // Linux file systems accept.
        std::string name;
        std::string data;
    } cases[] = {{"engspa.txt", ""}, {"engspa.txt", "hello\n"}, {std::string(251, 'n') + ".txt", "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        ScratchFolder dir;
        WriteWholeFile(dir / c.name, c.data);
        test_kit::SetDate(dir / c.name, kSomeDate);
        TBFH bfh;
        // Reading another container first gives the component older values. The checks below then
        // show that encrypting replaces the name, size and date but leaves the IV property alone.
        TMemoryStream earlier(test_kit::BuildContainer({}));
        ASSERT_TRUE(bfh.ReadHeader(earlier));
        {
            // The scripted numbers are limited to this block, so they serve the encryption and
            // nothing after it.
            ScriptedRandom random(IvAndFiller(0x33));
            bfh.EncryptFile(dir / c.name);
        }
        test_kit::ContainerRecipe r;
        r.name = c.name;
        r.data = c.data;
        r.date = kSomeDate;
        r.filler = 0x33;
        // Each case ends in ".txt", so cutting four characters leaves the base name.
        const std::string bfhName = c.name.substr(0, c.name.size() - 4) + ".BFH";
        EXPECT_EQ(dir.Names(), std::vector<std::string>{bfhName});
        EXPECT_EQ(ReadWholeFile(dir / bfhName), test_kit::BuildContainer(r));
        EXPECT_EQ(bfh.OriginalName(), c.name);
        EXPECT_EQ(bfh.OriginalSize(), static_cast<int32_t>(c.data.size()));
        EXPECT_EQ(bfh.OriginalDate(), kSomeDate);
        EXPECT_EQ(bfh.IvLeft(), 0x01020304u); // from the ReadHeader before, not from the new container
    }
}

// In place, the file ends exactly as the container a separate output received.
TEST(EncryptFile, FastModeEqualsSeparateOutput) {
    BlowfishReset();
    // 279 to 281 lie around the 280 bytes that a container puts before its data. In place, the
    // data has to move back by that much without overwriting bytes not yet read. 65528 is 65536
    // less one 8-byte block, and 131056 is twice that.
    for (const size_t length : {0u, 1u, 279u, 280u, 281u, 65528u, 65529u, 131056u, 400000u, 1500007u}) {
        SCOPED_TRACE(length);
        const std::string data = test_kit::Pattern(length, 9);
        ScratchFolder normalDir, fastDir;
        std::string containers[2];
        for (const bool fast : {false, true}) {
            const ScratchFolder& dir = fast ? fastDir : normalDir;
            WriteWholeFile(dir / "data.txt", data);
            test_kit::SetDate(dir / "data.txt", kSomeDate);
            // Both modes start from the same seed; otherwise the IV and filler would differ and
            // the containers could not be equal.
            ScriptedRandom random({}, 99);
            TBFH bfh;
            bfh.SetFastFileCrypt(fast);
            bfh.EncryptFile(dir / "data.txt");
            EXPECT_EQ(dir.Names(), std::vector<std::string>{"data.BFH"});
            // The mode serves as index: normal output goes to 0, fast output to 1.
            containers[fast] = ReadWholeFile(dir / "data.BFH");
        }
        EXPECT_TRUE(containers[0] == containers[1]);
        // Padding is always added, from 1 to 8 bytes. Length 1 gets 7 and length 280 a full 8,
        // giving 288 and 568 bytes in all.
        EXPECT_EQ(containers[1].size(), 280 + length + (8 - length % 8));

        // A new component, so nothing remembered from encrypting can help the way back.
        TBFH back;
        back.SetFastFileCrypt(true);
        ASSERT_TRUE(back.DecryptFile(fastDir / "data.BFH"));
        EXPECT_EQ(fastDir.Names(), std::vector<std::string>{"data.txt"});
        EXPECT_TRUE(ReadWholeFile(fastDir / "data.txt") == data);
    }
}

// The wipe, seen just before the deletion and just before the final cut.
TEST(EncryptFile, WipeOverwritesEveryByteAndLeavesTheMark) {
    for (const size_t length : {0u, 1u, 5u, 16384u, 16385u, 40000u}) {
        // A failing SetSize shows the file after overwriting but before the cut; a failing Delete
        // shows it after the cut.
        for (const FileOp stop : {FileOp::Delete, FileOp::SetSize}) {
            SCOPED_TRACE(testing::Message() << length << " bytes, " << faults::Name(stop) << " fails");
            ScratchFolder dir;
            WriteWholeFile(dir / "p.txt", test_kit::Pattern(length));
            TBFH bfh;
            test_kit::FaultsOff off;
            faults::FailAt(1, stop);
            try {
                bfh.EncryptFile(dir / "p.txt");
                ADD_FAILURE() << "no exception";
            } catch (const EFilerError& e) {
                // The exception type tells which step failed, so each handler checks that it
                // belongs to the operation chosen for this pass.
                EXPECT_EQ(stop, FileOp::Delete);
                EXPECT_EQ(std::string(e.what()), "Datei " + (dir / "p.txt") + " kann nicht gelöscht werden");
            } catch (const EWriteError&) {
                EXPECT_EQ(stop, FileOp::SetSize);
            }
            // The length is passed because the mark contains a zero byte, at which a plain C
            // string would end after three characters.
            std::string expected("BFH\0", 4);
            // With 5 bytes, a failed cut leaves the mark and one 0xFF. With 0 or 1 byte the mark
            // alone makes the file 4 bytes long. After a successful cut only the mark remains,
            // whatever the length.
            if (stop == FileOp::SetSize && length > 4)
                expected += std::string(length - 4, '\xFF');
            EXPECT_TRUE(ReadWholeFile(dir / "p.txt") == expected);
            // Decrypting deletes a file too, so the fault has to be off first.
            faults::Disarm();
            ASSERT_TRUE(bfh.DecryptFile(dir / "p.BFH")) << "the container is complete";
        }
    }
}

TEST(EncryptFile, ContainerNames) {
    BlowfishReset();
    {
        ScratchFolder dir;
        WriteWholeFile(dir / "engspa.txt", "new");
        WriteWholeFile(dir / "engspa.BFH", "older container");
        TBFH bfh;
        bfh.EncryptFile(dir / "engspa.txt");
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"engspa.BFH", "engspa_.BFH"}));
        EXPECT_EQ(ReadWholeFile(dir / "engspa.BFH"), "older container");
    }
    {
        ScratchFolder dir;
        // The only dot is in the folder's name. A search for the extension that ran past the last
        // slash would turn this path into my.BFH.
        std::filesystem::create_directory(dir / "my.dir");
        WriteWholeFile(dir / "my.dir/words", "w");
        TBFH bfh;
        bfh.EncryptFile(dir / "my.dir/words");
        EXPECT_TRUE(test_kit::Exists(dir / "my.dir/words.BFH"));
        EXPECT_FALSE(test_kit::Exists(dir / "my.dir/words"));
    }
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast, random name" : "normal, random name");
        ScratchFolder dir;
        WriteWholeFile(dir / "p.txt", "secret");
        TBFH bfh;
        bfh.SetFastFileCrypt(fast);
        bfh.SetSecureFileName(true);
        bool called = false;
        // A random name is not put to the handler, so the flag has to stay false.
        bfh.SetOnRenameFile([&](TBFH&, const std::string&, std::string&) { called = true; });
        bfh.EncryptFile(dir / "p.txt");
        const auto names = dir.Names();
        // Stops the test here if the count is wrong, because the next check reads names[0].
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(test_kit::IsRandomContainerName(names[0])) << names[0];
        EXPECT_FALSE(called);
    }
}

TEST(EncryptFile, FailuresLeaveTheRightFiles) {
    const std::string plain = test_kit::Pattern(3000);
    const auto plainFile = [&](FileCase& c) {
        WriteWholeFile(c.D("p.txt"), plain);
        return c.D("p.txt");
    };
    const auto plainUnchanged = [&](FileCase& c) { EXPECT_TRUE(ReadWholeFile(c.D("p.txt")) == plain); };
    const auto only = [](std::vector<std::string> names) {
        return [names](FileCase& c) { EXPECT_EQ(c.dir.Names(), names); };
    };
    // 3000 is a multiple of 8, so a full block of padding follows and the container has 3288
    // bytes.
    const size_t containerSize = 280 + plain.size() + 8;
    const std::vector<FailureRow> rows = {
        {"missing file", false, [](FileCase& c) { return c.D("none.txt"); }, "Cannot open file %Dnone.txt",
         only({})},
        {"folder that does not exist", false, [](FileCase& c) { return c.D("none/p.txt"); },
         "Cannot open file %Dnone/p.txt", only({})},
        {"held by another process", false,
         [&](FileCase& c) {
             plainFile(c);
             c.lock = std::make_unique<test_kit::ChildLock>(c.D("p.txt"), LOCK_SH);
             return c.D("p.txt");
         },
         "Cannot open file %Dp.txt", only({"p.txt"})},
        {"held by another process, fast", true,
         [&](FileCase& c) {
             plainFile(c);
             c.lock = std::make_unique<test_kit::ChildLock>(c.D("p.txt"), LOCK_EX);
             return c.D("p.txt");
         },
         "Cannot open file %Dp.txt", only({"p.txt"})},
        {"folder where the work file goes", false,
         [&](FileCase& c) {
             std::filesystem::create_directory(c.D("p.$$$"));
             return plainFile(c);
         },
         "Cannot create file %Dp.$$$", only({"p.$$$", "p.txt"})},
        {"the file's own extension is .$$$", false,
         [&](FileCase& c) {
             // Work file and plain file would be the same file here, and creating the one would
             // empty the other.
             WriteWholeFile(c.D("p.$$$"), plain);
             return c.D("p.$$$");
         },
         "Cannot create file %Dp.$$$",
         [&](FileCase& c) { EXPECT_TRUE(ReadWholeFile(c.D("p.$$$")) == plain); }},
        {"disk full while writing the container", false,
         [&](FileCase& c) {
             faults::FailAt(1, FileOp::Write);
             return plainFile(c);
         },
         "Stream write error", only({"p.$$$", "p.txt"})},
        {"container cannot be flushed: not renamed", false,
         [&](FileCase& c) {
             // This flush comes after the whole container is written, hence the full size below,
             // and before it gets its final name.
             faults::FailAt(1, FileOp::Flush);
             return plainFile(c);
         },
         "Cannot flush file %Dp.$$$",
         [&](FileCase& c) {
             only({"p.$$$", "p.txt"})(c);
             EXPECT_EQ(ReadWholeFile(c.D("p.$$$")).size(), containerSize);
         }},
        {"folder cannot be flushed: plain file kept", false,
         [&](FileCase& c) {
             // The rename is done but may not have reached the disk, so the wipe must not have
             // started: the plain file is still intact.
             faults::FailAt(1, FileOp::FolderFlush);
             return plainFile(c);
         },
         "Cannot flush folder %D",
         [&](FileCase& c) {
             only({"p.BFH", "p.txt"})(c);
             plainUnchanged(c);
         }},
        {"1001 random names refused", false,
         [&](FileCase& c) {
             c.bfh.SetSecureFileName(true);
             // The final true keeps the fault active for later renames. A single refusal would
             // only lead to another random name.
             faults::FailAt(1, FileOp::Rename, true);
             return plainFile(c);
         },
         "Datei %Dp.$$$ kann nicht umbenannt werden",
         [&](FileCase& c) {
             only({"p.$$$", "p.txt"})(c);
             plainUnchanged(c);
             EXPECT_EQ(ReadWholeFile(c.D("p.$$$")).size(), containerSize);
         }},
        {"rename handler raises", false,
         [&](FileCase& c) {
             WriteWholeFile(c.D("p.BFH"), "taken");
             c.bfh.SetOnRenameFile(
                 [](TBFH&, const std::string&, std::string&) { throw Exception("handler says no"); });
             return plainFile(c);
         },
         "handler says no",
         [&](FileCase& c) {
             only({"p.$$$", "p.BFH", "p.txt"})(c);
             plainUnchanged(c);
         }},
        {"disk fails during the wipe", false,
         [&](FileCase& c) {
             faults::FailAt(3, FileOp::Write); // after the container's two writes
             return plainFile(c);
         },
         "Stream write error",
         [&](FileCase& c) {
             only({"p.BFH", "p.txt"})(c);
             const std::string left = ReadWholeFile(c.D("p.txt"));
             // The failing write still puts half of its 3000 bytes on disk. The file starts with
             // 0xFF and not with the mark, so the mark is written after the overwriting.
             EXPECT_EQ(left.substr(0, 1500), std::string(1500, '\xFF'));
             EXPECT_TRUE(left.substr(1500) == plain.substr(1500));
         }},
        // A wipe that may not have reached the disk is reported, with the
        // container safe; so is a deletion that may not have.
        {"wiped bytes cannot be flushed: not cut short", false,
         [&](FileCase& c) {
             faults::FailAt(2, FileOp::Flush); // after the container's
             return plainFile(c);
         },
         "Cannot flush file %Dp.txt",
         [&](FileCase& c) {
             only({"p.BFH", "p.txt"})(c);
             // Still 3000 bytes long: the mark and the overwritten bytes are flushed before the
             // file is cut.
             EXPECT_TRUE(ReadWholeFile(c.D("p.txt")) ==
                         std::string("BFH\0", 4) + std::string(plain.size() - 4, '\xFF'));
         }},
        {"folder cannot be flushed after the deletion", false,
         [&](FileCase& c) {
             // The first folder flush follows the container's rename, the second the plain file's
             // deletion, so p.txt is already gone.
             faults::FailAt(2, FileOp::FolderFlush);
             return plainFile(c);
         },
         "Cannot flush folder %D", only({"p.BFH"})},
        {"disk full in place, fast", true,
         [&](FileCase& c) {
             // In fast mode the first write goes into the plain file itself. There is no work
             // file, and a failure leaves the file changed under its old name.
             faults::FailAt(1, FileOp::Write);
             return plainFile(c);
         },
         "Stream write error",
         [&](FileCase& c) {
             only({"p.txt"})(c);
             EXPECT_FALSE(ReadWholeFile(c.D("p.txt")) == plain);
         }},
    };
    // Each row here expects an exception. The true is there for the runner's signature and would
    // fail a row without a message.
    test_kit::RunFailureRows(rows, [](TBFH& bfh, const std::string& file) {
        bfh.EncryptFile(file);
        return true;
    });
}

} // namespace
} // namespace quorvel
