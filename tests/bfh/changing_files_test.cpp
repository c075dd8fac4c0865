// Files that someone else changes, converts or cuts while a conversion runs,
// and files too large for a container: the data always stays whole in at
// least one form.
#include "bfh/TBFH.h"
#include "tests/bfh/file_fixture.h"
#include "tests/support/container_builder.h"
#include "tests/support/thrown_message.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quorvel {
namespace {

using test_kit::ReadWholeFile;
using test_kit::ScratchFolder;
using test_kit::ThrownMessage;
using test_kit::WriteWholeFile;

void Append(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::app);
    out << bytes;
}

// The plain bytes a container file gives back, or "" when it is refused.
std::string Restored(const std::string& name) {
    TBFH reader;
    TFileStream source(name, fmOpenRead);
    TMemoryStream plain;
    if (!reader.DecryptStream(source, plain) || plain.Size() != reader.OriginalSize())
        return "";
    return std::string(plain.Bytes().begin(), plain.Bytes().end());
}

// Appended once the whole file has been read: the plain file must not be wiped.
TEST(ChangingFiles, PlainFileChangedAfterTheLastReadKeepsItsPlainForm) {
    BlowfishReset();
    for (const size_t length : {size_t{10}, size_t{150000}}) {
        SCOPED_TRACE(length);
        ScratchFolder dir;
        const std::string data = test_kit::Pattern(length);
        WriteWholeFile(dir / "p.txt", data);
        TBFH bfh;
        bfh.SetOnProgress([&](int32_t done, int32_t total) {
            if (done == total)
                Append(dir / "p.txt", "more");
        });
        EXPECT_EQ(ThrownMessage<Exception>([&] { bfh.EncryptFile(dir / "p.txt"); }),
                  "File " + (dir / "p.txt") + " changed during conversion");
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"p.txt"});
        EXPECT_TRUE(ReadWholeFile(dir / "p.txt") == data + "more");
    }
}

// Someone moves the plain file away and puts another under its name after the
// last read: the wipe reaches only the file that was read, and the newcomer
// is neither wiped nor deleted.
TEST(ChangingFiles, WipeNeverReachesAFileSwappedInUnderTheName) {
    BlowfishReset();
    ScratchFolder dir;
    const std::string data = test_kit::Pattern(1000);
    WriteWholeFile(dir / "p.txt", data);
    TBFH bfh;
    bfh.SetOnProgress([&](int32_t done, int32_t total) {
        if (done == total) {
            std::filesystem::rename(dir / "p.txt", dir / "moved.txt");
            WriteWholeFile(dir / "p.txt", "someone else's");
        }
    });
    EXPECT_THROW(bfh.EncryptFile(dir / "p.txt"), EFilerError);
    EXPECT_EQ(ReadWholeFile(dir / "p.txt"), "someone else's");
    EXPECT_EQ(ReadWholeFile(dir / "moved.txt"), std::string("BFH") + '\0');
    EXPECT_TRUE(Restored(dir / "p.BFH") == data);
}

// In place, a file grown past the container's end while it was written is cut
// back to a sound container, and the change is reported.
TEST(ChangingFiles, FastEncryptOfAGrowingFileLeavesASoundContainer) {
    BlowfishReset();
    ScratchFolder dir;
    const std::string data = test_kit::Pattern(200000);
    WriteWholeFile(dir / "p.txt", data);
    TBFH bfh;
    bfh.SetFastFileCrypt(true);
    bool appended = false;
    bfh.SetOnProgress([&](int32_t, int32_t) {
        if (!std::exchange(appended, true))
            Append(dir / "p.txt", test_kit::Pattern(100000, 5));
    });
    EXPECT_EQ(ThrownMessage<Exception>([&] { bfh.EncryptFile(dir / "p.txt"); }),
              "File " + (dir / "p.txt") + " changed during conversion");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"p.txt"});
    EXPECT_TRUE(Restored(dir / "p.txt") == data);
}

// A second in-place conversion of a file that one is converting is refused at
// once; the first finishes with a container that restores the data.
TEST(ChangingFiles, InPlaceConversionsOfOneFileAreExclusive) {
    BlowfishReset();
    const std::string data = test_kit::Pattern(200000);
    for (const bool decrypt : {false, true}) {
        SCOPED_TRACE(decrypt ? "decrypt" : "encrypt");
        ScratchFolder dir;
        WriteWholeFile(dir / "p.txt", data);
        TBFH bfh;
        bfh.SetFastFileCrypt(true);
        if (decrypt)
            bfh.EncryptFile(dir / "p.txt");
        const std::string file = dir / (decrypt ? "p.BFH" : "p.txt");
        std::string second;
        bfh.SetOnProgress([&](int32_t, int32_t) {
            if (!second.empty())
                return;
            TBFH other;
            other.SetFastFileCrypt(true);
            try {
                decrypt ? (void)other.DecryptFile(file) : other.EncryptFile(file);
                second = "converted";
            } catch (const Exception& e) {
                second = e.what();
            }
        });
        if (decrypt) {
            ASSERT_TRUE(bfh.DecryptFile(file));
            EXPECT_TRUE(ReadWholeFile(dir / "p.txt") == data);
        } else {
            bfh.EncryptFile(file);
            EXPECT_TRUE(Restored(dir / "p.BFH") == data);
        }
        EXPECT_EQ(second, "Cannot open file " + file);
        EXPECT_EQ(dir.Names().size(), 1u);
    }
}

// Another program holding the file (even only for reading) keeps in-place
// conversions away, as it keeps normal ones away.
TEST(ChangingFiles, FileHeldByAnotherProcessIsNotConvertedInPlace) {
    BlowfishReset();
    ScratchFolder dir;
    WriteWholeFile(dir / "p.txt", "plain");
    test_kit::ChildLock reader(dir / "p.txt", LOCK_SH);
    TBFH bfh;
    bfh.SetFastFileCrypt(true);
    EXPECT_THROW(bfh.EncryptFile(dir / "p.txt"), EFOpenError);
    EXPECT_EQ(ReadWholeFile(dir / "p.txt"), "plain");
}

// Cut or damaged at its end, a container is refused before a byte is written,
// in place too.
TEST(ChangingFiles, DamagedDataAreaIsRefusedUntouched) {
    BlowfishReset();
    test_kit::ContainerRecipe r;
    r.name = "c.txt";
    r.data = test_kit::Pattern(300);
    const std::string whole = test_kit::BuildContainer(r); // 584 bytes
    std::vector<std::string> damaged;
    for (const size_t length : {280u, 281u, 287u, 288u, 300u, 576u, 583u})
        damaged.push_back(whole.substr(0, length));
    damaged.push_back(whole + std::string(8, 'x'));
    std::string lastBlock = whole;
    lastBlock[whole.size() - 1] ^= 0x40;
    damaged.push_back(lastBlock);
    test_kit::ContainerRecipe wrongPadding = r;
    wrongPadding.area = r.data + std::string("\1\2\3\4", 4); // claims 4, has 4 of 8
    wrongPadding.area->back() = 9;
    damaged.push_back(test_kit::BuildContainer(wrongPadding));
    for (const bool fast : {false, true}) {
        for (size_t i = 0; i < damaged.size(); ++i) {
            SCOPED_TRACE(testing::Message() << (fast ? "fast " : "normal ") << i);
            ScratchFolder dir;
            WriteWholeFile(dir / "c.BFH", damaged[i]);
            TBFH bfh;
            bfh.SetFastFileCrypt(fast);
            EXPECT_FALSE(bfh.DecryptFile(dir / "c.BFH"));
            EXPECT_EQ(dir.Names(), std::vector<std::string>{"c.BFH"});
            EXPECT_TRUE(ReadWholeFile(dir / "c.BFH") == damaged[i]);
        }
    }
}

// A container must fit 32-bit sizes with its header and padding; a plain file
// too large for that is refused before any file is touched.
TEST(ChangingFiles, FileTooLargeForAContainerIsRefusedFirst) {
    BlowfishReset();
    const int64_t largestPlain = INT32_MAX - 288; // one byte of padding: exactly 2^31 - 8 bytes
    for (const bool fast : {false, true}) {
        for (const int64_t size : {largestPlain + 1, int64_t{INT32_MAX} - 100, int64_t{INT32_MAX}}) {
            SCOPED_TRACE(testing::Message() << (fast ? "fast " : "normal ") << size);
            ScratchFolder dir;
            WriteWholeFile(dir / "big.txt", "head");
            ASSERT_EQ(::truncate((dir / "big.txt").c_str(), size), 0); // sparse
            TBFH bfh;
            bfh.SetFastFileCrypt(fast);
            EXPECT_EQ(ThrownMessage<Exception>([&] { bfh.EncryptFile(dir / "big.txt"); }),
                      "File " + (dir / "big.txt") + " is too large");
            EXPECT_EQ(dir.Names(), std::vector<std::string>{"big.txt"});
            EXPECT_EQ(std::filesystem::file_size(dir / "big.txt"), static_cast<uintmax_t>(size));
            std::ifstream in(dir / "big.txt", std::ios::binary);
            char head[4];
            in.read(head, 4);
            EXPECT_EQ(std::string(head, 4), "head");
        }
    }
}

} // namespace
} // namespace quorvel
