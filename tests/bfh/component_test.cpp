// Keyword, random names, the stream pair and the renaming rule.
#include "bfh/TBFH.h"
#include "cipher/blowfish.h"
#include "platform/exceptions.h"
#include "platform/faults.h"
#include "tests/bfh/bfh_checks.h"
#include "tests/support/byte_patterns.h"
#include "tests/support/platform_seams.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/thrown_message.h"
#include "tests/support/whole_files.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using test_kit::ScratchFolder;
using test_kit::ScriptedRandom;
using test_kit::ThrownMessage;

// Pins the component's results to fixed ciphertext, names, folder contents and exception texts.
// The key state lives in the cipher routines, outside the TBFH objects, so the fixture resets it
// before and after each test to keep one test's keyword out of the next. The keyword tests go
// through in-memory streams; the file tests work in a scratch folder and judge by what is left
// there. Random draws and failing renames are scripted where a result must be repeatable.
class ComponentTest : public testing::Test {
protected:
    void SetUp() override { BlowfishReset(); }
    void TearDown() override { BlowfishReset(); }
};

std::string WriteVersionTwo(TBFH& bfh, const std::string& data) {
    TMemoryStream source(data), dest;
    bfh.EncryptStream(source, dest);
    return std::string(dest.Bytes().begin(), dest.Bytes().end());
}

// The header check depends on the keyword, so an intact container gives false here when the
// current key differs from the writer's.
bool Readable(TBFH& bfh, const std::string& container) {
    TMemoryStream s(container);
    return bfh.ReadHeader(s);
}

TEST_F(ComponentTest, EmptyKeywordRestoresTheInitialState) {
    TBFH bfh;
    bfh.SetKeyword("Schluessel");
    bfh.SetKeyword("");
    // Fixed draws make the ciphertext repeatable, and substr(16) skips the header. Three data
    // bytes and five of padding give one 8-byte block, which would differ if traces of the first
    // keyword remained.
    ScriptedRandom random({0x0102, 0x0304, 0x0506, 0x0708});
    EXPECT_EQ(test_kit::Hex(WriteVersionTwo(bfh, "abc").substr(16)), "5a 9a b3 dd 40 f6 bf 3c");
}

TEST_F(ComponentTest, KeywordLengthsCountModulo256) {
    TBFH bfh;
    const std::string text300 = test_kit::Pattern(300, 3);
    bfh.SetKeyword(text300);
    const std::string container = WriteVersionTwo(bfh, std::string(300, 'd'));
    // 300 mod 256 is 44, so the first 44 characters give the same key as all 300, while 43 give
    // another.
    bfh.SetKeyword(text300.substr(0, 44));
    EXPECT_TRUE(Readable(bfh, container));
    bfh.SetKeyword(text300.substr(0, 43));
    EXPECT_FALSE(Readable(bfh, container));

    // A multiple of 256 would reach the key setup as length 0: refused as weak.
    for (const size_t length : {256u, 512u}) {
        try {
            bfh.SetKeyword(std::string(length, 'w'));
            ADD_FAILURE() << length << " accepted";
        } catch (const EWeakKey& e) {
            EXPECT_STREQ(e.what(), "Das Kennwort wurde als \"unsicher\" bewertet und abgelehnt.");
        }
    }
}

TEST_F(ComponentTest, RandomFileNameIsEightHexDigitsAndBfh) {
    const struct {
        // Each draw supplies four hex digits, the first draw the upper ones, with leading zeros
        // kept: 0 and 5 give 00000005.
        std::vector<uint32_t> draws;
        const char* name;
    } cases[] = {
        {{0x0ABC, 0xDEF1}, "0ABCDEF1.BFH"}, {{0, 5}, "00000005.BFH"}, {{0xFFFF, 0xFFFF}, "FFFFFFFF.BFH"}};
    for (const auto& c : cases) {
        ScriptedRandom random(c.draws);
        EXPECT_EQ(TBFH::RandomFileName(), c.name);
    }
    Randomize();
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(test_kit::IsRandomContainerName(TBFH::RandomFileName()));
}

struct RenameCase {
    const char* what;
    std::vector<std::string> taken;
    const char* first;
    std::vector<std::string> answers; // handler's answers in turn; none: no handler
    const char* lands;
    size_t handlerCalls;
};

TEST_F(ComponentTest, RenameToFreeNameRule) {
    // Without a handler an underscore goes in before the first occurrence of the extension, or in
    // front when there is none. A handler's answer loses its folder part, so ../../y.txt still
    // lands in the target folder as y.txt. The first case installs a handler that must stay
    // uncalled because the name is free.
    const RenameCase cases[] = {
        {"free at once", {}, "engspa.BFH", {"never.txt"}, "engspa.BFH", 0},
        {"taken once", {"engspa.BFH"}, "engspa.BFH", {}, "engspa_.BFH", 0},
        {"taken twice", {"engspa.BFH", "engspa_.BFH"}, "engspa.BFH", {}, "engspa__.BFH", 0},
        {"no extension", {"engspa"}, "engspa", {}, "_engspa", 0},
        {"first occurrence of the extension", {"a.txt.txt"}, "a.txt.txt", {}, "a_.txt.txt", 0},
        {"handler with backslash folder", {"x.BFH"}, "x.BFH", {"sub\\x.txt"}, "x.txt", 1},
        {"handler with slash folder", {"x.BFH"}, "x.BFH", {"sub/x.txt"}, "x.txt", 1},
        {"handler climbing out", {"x.BFH"}, "x.BFH", {"../../y.txt"}, "y.txt", 1},
        {"handler repeating itself", {"x.BFH"}, "x.BFH", {"x.BFH", "z.BFH"}, "z.BFH", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        test_kit::WriteWholeFile(dir / "work.$$$", "payload");
        for (const auto& name : c.taken)
            test_kit::WriteWholeFile(dir / name, "taken");
        TBFH bfh;
        size_t calls = 0;
        if (!c.answers.empty()) {
            bfh.SetOnRenameFile([&](TBFH& sender, const std::string& path, std::string& name) {
                EXPECT_EQ(&sender, &bfh);
                EXPECT_EQ(path, dir.Path());
                // Once the answers run out the last one repeats, so an unexpected extra call shows
                // up in the count instead of reading past the vector.
                name = c.answers[std::min(calls++, c.answers.size() - 1)];
            });
        }
        bfh.RenameToFreeName(dir / "work.$$$", dir.Path(), c.first);
        EXPECT_EQ(test_kit::ReadWholeFile(dir / c.lands), "payload");
        EXPECT_FALSE(test_kit::Exists(dir / "work.$$$"));
        // A plain POSIX rename replaces an existing target silently, so the files in the way are
        // checked for their old content.
        for (const auto& name : c.taken)
            EXPECT_EQ(test_kit::ReadWholeFile(dir / name), "taken");
        EXPECT_EQ(calls, c.handlerCalls);
    }
}

// A rename that keeps failing for another reason ends after 1001 attempts.
TEST_F(ComponentTest, RenameGivesUpAfter1001Attempts) {
    for (const bool withHandler : {false, true}) {
        SCOPED_TRACE(withHandler ? "handler" : "no handler");
        ScratchFolder dir;
        test_kit::WriteWholeFile(dir / "w.$$$", "x");
        TBFH bfh;
        int calls = 0;
        if (withHandler)
            bfh.SetOnRenameFile([&](TBFH&, const std::string&, std::string&) { ++calls; });
        test_kit::FaultsOff off;
        faults::FailAt(1, FileOp::Rename, /*sticky=*/true);
        EXPECT_EQ(
            ThrownMessage<EFilerError>([&] { bfh.RenameToFreeName(dir / "w.$$$", dir.Path(), "w.BFH"); }),
            "Datei " + (dir / "w.$$$") + " kann nicht umbenannt werden");
        // The first attempt and 1000 retries; the handler is asked between attempts and not after
        // the last one, hence 1000 calls.
        EXPECT_EQ(faults::Count(), 1001u);
        EXPECT_EQ(calls, withHandler ? 1000 : 0);
        EXPECT_TRUE(test_kit::Exists(dir / "w.$$$"));
    }
}

TEST_F(ComponentTest, HandlerExceptionPassesThrough) {
    ScratchFolder dir;
    test_kit::WriteWholeFile(dir / "w.$$$", "x");
    test_kit::WriteWholeFile(dir / "w.BFH", "taken");
    TBFH bfh;
    bfh.SetOnRenameFile([](TBFH&, const std::string&, std::string&) { throw Exception("stop"); });
    EXPECT_THROW(bfh.RenameToFreeName(dir / "w.$$$", dir.Path(), "w.BFH"), Exception);
    EXPECT_TRUE(test_kit::Exists(dir / "w.$$$"));
}

TEST_F(ComponentTest, StreamPairClosesTheInputWhenTheOutputFails) {
    ScratchFolder dir;
    test_kit::WriteWholeFile(dir / "x.txt", "plain");
    // A folder under the work file's name makes creating that file fail, while the input itself
    // can be opened.
    std::filesystem::create_directory(dir / "x.$$$");
    TBFH bfh;
    try {
        bfh.OpenStreamPair(dir / "x.txt");
        FAIL() << "opened";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + (dir / "x.$$$"));
    }
    EXPECT_NO_THROW(TFileStream(dir / "x.txt", fmOpenReadWrite | fmShareExclusive));

    // In fast mode the source is its own work file, so the folder at x.$$$ no longer matters. The
    // pair must stay alive to the end: its open stream is what makes the exclusive open fail.
    bfh.SetFastFileCrypt(true);
    const auto pair = bfh.OpenStreamPair(dir / "x.txt");
    EXPECT_EQ(pair.workFile, dir / "x.txt");
    EXPECT_THROW(TFileStream(dir / "x.txt", fmOpenReadWrite | fmShareExclusive), EFOpenError);
}

} // namespace
} // namespace quorvel
