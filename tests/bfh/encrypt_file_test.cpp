// EncryptFile: the container on disk, both modes, names, the wipe and every failure.
#include "bfh/TBFH.h"
#include "platform/exceptions.h"
#include "platform/faults.h"
#include "tests/bfh/container_builder.h"
#include "tests/bfh/file_fixture.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using testing::FailureRow;
using testing::FileCase;
using testing::kSomeDate;
using testing::ReadFile;
using testing::ScratchDir;
using testing::ScriptedRandom;
using testing::WriteFile;

std::vector<uint32_t> IvAndFiller(uint32_t filler) {
    std::vector<uint32_t> draws = {0x0102, 0x0304, 0x0506, 0x0708};
    draws.insert(draws.end(), 256, filler);
    return draws;
}

TEST(EncryptFile, ContainerMatchesTheLayout) {
    BlowfishReset();
    const struct {
        std::string name;
        std::string data;
    } cases[] = {{"engspa.txt", ""}, {"engspa.txt", "hello\n"}, {std::string(251, 'n') + ".txt", "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        ScratchDir dir;
        WriteFile(dir / c.name, c.data);
        testing::SetDate(dir / c.name, kSomeDate);
        TBFH bfh;
        TMemoryStream earlier(testing::BuildContainer({}));
        ASSERT_TRUE(bfh.ReadHeader(earlier));
        {
            ScriptedRandom random(IvAndFiller(0x33));
            bfh.EncryptFile(dir / c.name);
        }
        testing::Recipe r;
        r.name = c.name;
        r.data = c.data;
        r.date = kSomeDate;
        r.filler = 0x33;
        const std::string bfhName = c.name.substr(0, c.name.size() - 4) + ".BFH";
        EXPECT_EQ(dir.Names(), std::vector<std::string>{bfhName});
        EXPECT_EQ(ReadFile(dir / bfhName), testing::BuildContainer(r));
        EXPECT_EQ(bfh.OriginalName(), c.name);
        EXPECT_EQ(bfh.OriginalSize(), static_cast<int32_t>(c.data.size()));
        EXPECT_EQ(bfh.OriginalDate(), kSomeDate);
        EXPECT_EQ(bfh.IvLeft(), 0x01020304u); // from the ReadHeader before, not from the new container
    }
}

// In place, the file ends exactly as the container a separate output received.
TEST(EncryptFile, FastModeEqualsSeparateOutput) {
    BlowfishReset();
    for (const size_t length : {0u, 1u, 279u, 280u, 281u, 65528u, 65529u, 131056u, 400000u, 1500007u}) {
        SCOPED_TRACE(length);
        const std::string data = testing::Pattern(length, 9);
        ScratchDir normalDir, fastDir;
        std::string containers[2];
        for (const bool fast : {false, true}) {
            const ScratchDir& dir = fast ? fastDir : normalDir;
            WriteFile(dir / "data.txt", data);
            testing::SetDate(dir / "data.txt", kSomeDate);
            ScriptedRandom random({}, 99);
            TBFH bfh;
            bfh.SetFastFileCrypt(fast);
            bfh.EncryptFile(dir / "data.txt");
            EXPECT_EQ(dir.Names(), std::vector<std::string>{"data.BFH"});
            containers[fast] = ReadFile(dir / "data.BFH");
        }
        EXPECT_TRUE(containers[0] == containers[1]);
        EXPECT_EQ(containers[1].size(), 280 + length + (8 - length % 8));

        TBFH back;
        back.SetFastFileCrypt(true);
        ASSERT_TRUE(back.DecryptFile(fastDir / "data.BFH"));
        EXPECT_EQ(fastDir.Names(), std::vector<std::string>{"data.txt"});
        EXPECT_TRUE(ReadFile(fastDir / "data.txt") == data);
    }
}

// The wipe, seen just before the deletion and just before the final cut.
TEST(EncryptFile, WipeOverwritesEveryByteAndLeavesTheMark) {
    for (const size_t length : {0u, 1u, 5u, 16384u, 16385u, 40000u}) {
        for (const FileOp stop : {FileOp::Delete, FileOp::SetSize}) {
            SCOPED_TRACE(::testing::Message() << length << " bytes, " << faults::Name(stop) << " fails");
            ScratchDir dir;
            WriteFile(dir / "p.txt", testing::Pattern(length));
            TBFH bfh;
            testing::FaultsOff off;
            faults::FailAt(1, stop);
            try {
                bfh.EncryptFile(dir / "p.txt");
                ADD_FAILURE() << "no exception";
            } catch (const EFilerError& e) {
                EXPECT_EQ(stop, FileOp::Delete);
                EXPECT_EQ(std::string(e.what()), "Datei " + (dir / "p.txt") + " kann nicht gelöscht werden");
            } catch (const EWriteError&) {
                EXPECT_EQ(stop, FileOp::SetSize);
            }
            std::string expected("BFH\0", 4);
            if (stop == FileOp::SetSize && length > 4)
                expected += std::string(length - 4, '\xFF');
            EXPECT_TRUE(ReadFile(dir / "p.txt") == expected);
            faults::Disarm();
            ASSERT_TRUE(bfh.DecryptFile(dir / "p.BFH")) << "the container is complete";
        }
    }
}

TEST(EncryptFile, ContainerNames) {
    BlowfishReset();
    {
        ScratchDir dir;
        WriteFile(dir / "engspa.txt", "new");
        WriteFile(dir / "engspa.BFH", "older container");
        TBFH bfh;
        bfh.EncryptFile(dir / "engspa.txt");
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"engspa.BFH", "engspa_.BFH"}));
        EXPECT_EQ(ReadFile(dir / "engspa.BFH"), "older container");
    }
    {
        ScratchDir dir;
        std::filesystem::create_directory(dir / "my.dir");
        WriteFile(dir / "my.dir/words", "w");
        TBFH bfh;
        bfh.EncryptFile(dir / "my.dir/words");
        EXPECT_TRUE(testing::Exists(dir / "my.dir/words.BFH"));
        EXPECT_FALSE(testing::Exists(dir / "my.dir/words"));
    }
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast, random name" : "normal, random name");
        ScratchDir dir;
        WriteFile(dir / "p.txt", "secret");
        TBFH bfh;
        bfh.SetFastFileCrypt(fast);
        bfh.SetSecureFileName(true);
        bool called = false;
        bfh.SetOnRenameFile([&](TBFH&, const std::string&, std::string&) { called = true; });
        bfh.EncryptFile(dir / "p.txt");
        const auto names = dir.Names();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(testing::IsRandomContainerName(names[0])) << names[0];
        EXPECT_FALSE(called);
    }
}

TEST(EncryptFile, FailuresLeaveTheRightFiles) {
    const std::string plain = testing::Pattern(3000);
    const auto plainFile = [&](FileCase& c) {
        WriteFile(c.D("p.txt"), plain);
        return c.D("p.txt");
    };
    const auto plainUnchanged = [&](FileCase& c) { EXPECT_TRUE(ReadFile(c.D("p.txt")) == plain); };
    const auto only = [](std::vector<std::string> names) {
        return [names](FileCase& c) { EXPECT_EQ(c.dir.Names(), names); };
    };
    const size_t containerSize = 280 + plain.size() + 8;
    const std::vector<FailureRow> rows = {
        {"missing file", false, [](FileCase& c) { return c.D("none.txt"); }, "Cannot open file %Dnone.txt", only({})},
        {"folder that does not exist", false, [](FileCase& c) { return c.D("none/p.txt"); },
         "Cannot open file %Dnone/p.txt", only({})},
        {"held by another process", false,
         [&](FileCase& c) {
             plainFile(c);
             c.lock = std::make_unique<testing::ChildLock>(c.D("p.txt"), LOCK_SH);
             return c.D("p.txt");
         },
         "Cannot open file %Dp.txt", only({"p.txt"})},
        {"held by another process, fast", true,
         [&](FileCase& c) {
             plainFile(c);
             c.lock = std::make_unique<testing::ChildLock>(c.D("p.txt"), LOCK_EX);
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
             WriteFile(c.D("p.$$$"), plain);
             return c.D("p.$$$");
         },
         "Cannot create file %Dp.$$$",
         [&](FileCase& c) { EXPECT_TRUE(ReadFile(c.D("p.$$$")) == plain); }},
        {"disk full while writing the container", false,
         [&](FileCase& c) {
             faults::FailAt(1, FileOp::Write);
             return plainFile(c);
         },
         "Stream write error", only({"p.$$$", "p.txt"})},
        {"container cannot be flushed: not renamed", false,
         [&](FileCase& c) {
             faults::FailAt(1, FileOp::Flush);
             return plainFile(c);
         },
         "Cannot flush file %Dp.$$$",
         [&](FileCase& c) {
             only({"p.$$$", "p.txt"})(c);
             EXPECT_EQ(ReadFile(c.D("p.$$$")).size(), containerSize);
         }},
        {"folder cannot be flushed: plain file kept", false,
         [&](FileCase& c) {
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
             faults::FailAt(1, FileOp::Rename, true);
             return plainFile(c);
         },
         "Datei %Dp.$$$ kann nicht umbenannt werden",
         [&](FileCase& c) {
             only({"p.$$$", "p.txt"})(c);
             plainUnchanged(c);
             EXPECT_EQ(ReadFile(c.D("p.$$$")).size(), containerSize);
         }},
        {"rename handler raises", false,
         [&](FileCase& c) {
             WriteFile(c.D("p.BFH"), "taken");
             c.bfh.SetOnRenameFile([](TBFH&, const std::string&, std::string&) { throw Exception("handler says no"); });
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
             const std::string left = ReadFile(c.D("p.txt"));
             EXPECT_EQ(left.substr(0, 1500), std::string(1500, '\xFF'));
             EXPECT_TRUE(left.substr(1500) == plain.substr(1500));
         }},
        {"disk full in place, fast", true,
         [&](FileCase& c) {
             faults::FailAt(1, FileOp::Write);
             return plainFile(c);
         },
         "Stream write error",
         [&](FileCase& c) {
             only({"p.txt"})(c);
             EXPECT_FALSE(ReadFile(c.D("p.txt")) == plain);
         }},
    };
    testing::RunFailureRows(rows, [](TBFH& bfh, const std::string& file) {
        bfh.EncryptFile(file);
        return true;
    });
}

} // namespace
} // namespace quorvel
