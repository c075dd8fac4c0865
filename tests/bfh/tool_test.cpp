// quorvel-bfh as a user runs it: exit status, messages, keyword files, info.
#include "cipher/blowfish.h"
#include "tests/support/child_process.h"
#include "tests/support/container_builder.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <filesystem>
#include <set>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvel {
namespace {

using test_kit::ReadWholeFile;
using test_kit::ScratchFolder;
using test_kit::WriteWholeFile;

// Runs the tool inside dir; a tool that hangs ends as killed, not as a stuck test.
test_kit::ProcessResult RunTool(const ScratchFolder& dir, std::vector<std::string> args) {
    test_kit::ProcessCall call;
    call.program = QUORVEL_BFH_TOOL;
    call.arguments = std::move(args);
    call.workingFolder = dir.Path();
    call.timeLimitSeconds = 60;
    return test_kit::RunProcess(call);
}

TEST(Tool, HelpVersionAndBadCommandLines) {
    ScratchFolder dir;
    // Status 2 with text on stderr marks a command line that cannot be carried out. Options are
    // checked per command: --fast is known to decrypt yet refused by info, and --random-name is
    // known to encrypt yet refused by decrypt.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* text; // in stdout for 0, in stderr otherwise
    } cases[] = {
        {{"--version"}, 0, "quorvel-bfh " QUORVEL_VERSION},
        {{"--help"}, 0, "quorvel-bfh info [--keyword-file F] FILE..."},
        {{}, 2, "missing command"},
        {{"shred", "x"}, 2, "unknown command: shred"},
        {{"encrypt"}, 2, "no FILE given"},
        {{"info", "--fast", "x"}, 2, "unknown option for info: --fast"},
        {{"decrypt", "--random-name", "x"}, 2, "unknown option for decrypt: --random-name"},
        {{"encrypt", "--keyword-file"}, 2, "--keyword-file needs a file name"},
        {{"encrypt", "--keyword", "secret", "x"}, 2, "unknown option for encrypt: --keyword"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const test_kit::ProcessResult o = RunTool(dir, c.args);
        EXPECT_EQ(o.exitCode, c.status);
        EXPECT_NE((c.status == 0 ? o.output : o.errorOutput).find(c.text), std::string::npos)
            << o.output << o.errorOutput;
    }
}

TEST(Tool, KeywordFilesRoundTripsAndInfo) {
    ScratchFolder dir;
    WriteWholeFile(dir / "words.txt", "apple\nbanana\n");
    WriteWholeFile(dir / "lf.key", "Kennwort\n");
    // This file and lf.key must give the same keyword: the container is written with one and read
    // with the other, so the line end cannot be part of the key.
    WriteWholeFile(dir / "crlf.key", "Kennwort\r\n");
    WriteWholeFile(dir / "other.key", "Kennwort2");
    WriteWholeFile(dir / "empty.key", "");
    WriteWholeFile(dir / "newline.key", "\n");

    EXPECT_EQ(RunTool(dir, {"encrypt", "--keyword-file", "lf.key", "words.txt"}).exitCode, 0);
    EXPECT_FALSE(test_kit::Exists(dir / "words.txt"));

    const test_kit::ProcessResult info = RunTool(dir, {"info", "--keyword-file", "crlf.key", "words.BFH"});
    EXPECT_EQ(info.exitCode, 0);
    // The two words with their line ends are 5 + 1 + 6 + 1 = 13 bytes. Of the date just the
    // leading 2 is matched, since the rest is not fixed by the test.
    for (const char* line : {"version: 1", "name:    words.txt", "size:    13", "date:    2"})
        EXPECT_NE(info.output.find(line), std::string::npos) << info.output;

    // Status 1 stands for a container that was refused, 2 for a keyword file that could not be
    // used. A wrong keyword fails the same header check as a foreign file, so one message has to
    // name both.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* err;
    } refusals[] = {
        {{"decrypt", "words.BFH"}, 1, "words.BFH: not a container, or written with another keyword"},
        {{"decrypt", "--keyword-file", "other.key", "words.BFH"}, 1, "not a container"},
        {{"info", "words.BFH"}, 1, "not a container"},
        {{"decrypt", "--keyword-file", "empty.key", "words.BFH"}, 2, "keyword file empty.key is empty"},
        {{"decrypt", "--keyword-file", "newline.key", "words.BFH"}, 2, "is empty"},
        {{"decrypt", "--keyword-file", "none.key", "words.BFH"}, 2, "cannot read keyword file none.key"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.err);
        const test_kit::ProcessResult o = RunTool(dir, r.args);
        EXPECT_EQ(o.exitCode, r.status);
        EXPECT_NE(o.errorOutput.find(r.err), std::string::npos) << o.errorOutput;
        // A refused call must leave the container in place; the later cases and the final decrypt
        // need it too.
        EXPECT_TRUE(test_kit::Exists(dir / "words.BFH"));
    }

    EXPECT_EQ(RunTool(dir, {"decrypt", "--fast", "--keyword-file", "crlf.key", "words.BFH"}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(dir / "words.txt"), "apple\nbanana\n");
}

TEST(Tool, WorstOutcomeDecidesTheStatusAndEveryFileIsTried) {
    ScratchFolder dir;
    WriteWholeFile(dir / "a.txt", "a");
    WriteWholeFile(dir / "b.txt", "b");
    WriteWholeFile(dir / "junk.BFH", "no container");
    ASSERT_EQ(RunTool(dir, {"encrypt", "--random-name", "a.txt"}).exitCode, 0);
    ASSERT_EQ(RunTool(dir, {"encrypt", "b.txt"}).exitCode, 0);

    // The junk comes first, so b.txt can only reappear if the tool went on after the refusal; the
    // 1 outlasts the success that follows it.
    test_kit::ProcessResult o = RunTool(dir, {"decrypt", "junk.BFH", "b.BFH"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(ReadWholeFile(dir / "b.txt"), "b");

    o = RunTool(dir, {"encrypt", "missing.txt", "b.txt"});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.errorOutput.find("missing.txt: Cannot open file missing.txt"), std::string::npos)
        << o.errorOutput;
    EXPECT_TRUE(test_kit::Exists(dir / "b.BFH"));
}

// Keywords come only from regular files short enough for the cipher's one-byte
// key length; anything else is refused by name before a file is converted.
TEST(Tool, KeywordFilesMustBeShortRegularFiles) {
    ScratchFolder dir;
    WriteWholeFile(dir / "words.txt", "apple\n");
    // 256 bytes in the file but 255 in the keyword: the limit counts what is left after the line
    // end is taken off, so this one is accepted below.
    WriteWholeFile(dir / "255.key", std::string(255, 'k') + "\n");
    WriteWholeFile(dir / "256.key", std::string(256, 'k'));
    WriteWholeFile(dir / "300.key", std::string(300, 'k') + "\n");
    // Cut to one byte, the lengths 256 and 512 would both become 0 and 300 would become 44, so the
    // refusal has to come before the length reaches the cipher.
    WriteWholeFile(dir / "512.key", std::string(512, 'k'));
    std::filesystem::create_directory(dir / "folder.key");
    // A plain open of a FIFO for reading waits for a writer, and none comes here, so a tool that
    // did so would run into RunTool's time limit.
    ASSERT_EQ(::mkfifo((dir / "fifo.key").c_str(), 0600), 0);
    const struct {
        const char* key;
        const char* err;
    } refusals[] = {
        {"256.key", "keyword file 256.key holds more than 255 bytes"},
        {"300.key", "keyword file 300.key holds more than 255 bytes"},
        {"512.key", "keyword file 512.key holds more than 255 bytes"},
        {"folder.key", "keyword file folder.key is not a regular file"},
        {"fifo.key", "keyword file fifo.key is not a regular file"},
        {"/dev/zero", "keyword file /dev/zero is not a regular file"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.key);
        const test_kit::ProcessResult o = RunTool(dir, {"encrypt", "--keyword-file", r.key, "words.txt"});
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_NE(o.errorOutput.find(r.err), std::string::npos) << o.errorOutput;
        EXPECT_EQ(ReadWholeFile(dir / "words.txt"), "apple\n");
    }
    ASSERT_EQ(RunTool(dir, {"encrypt", "--keyword-file", "255.key", "words.txt"}).exitCode, 0);
    EXPECT_EQ(RunTool(dir, {"decrypt", "--keyword-file", "255.key", "words.BFH"}).exitCode, 0);
    EXPECT_EQ(ReadWholeFile(dir / "words.txt"), "apple\n");
}

// A header that passes its check with a data area that does not fit is called
// damaged; a file the header check refuses may be foreign or keyed otherwise.
TEST(Tool, RefusalsSayWhetherTheContainerIsDamaged) {
    ScratchFolder dir;
    // BuildContainer encrypts in this process, while the tool runs with a cipher state of its own,
    // so any keyword left by another test has to go first.
    BlowfishReset();
    test_kit::ContainerRecipe r;
    r.name = "c.txt";
    r.data = "some words";
    const std::string whole = test_kit::BuildContainer(r);
    // 10 bytes of text and 6 of padding make an area of 16. Cutting 8 leaves a whole block, so it
    // is the size recorded in the header, not a ragged end, that gives the damage away.
    WriteWholeFile(dir / "cut.BFH", whole.substr(0, whole.size() - 8));
    WriteWholeFile(dir / "junk.BFH", "no container at all");
    // The bare -- merely ends the options, so the second pass is a decrypt without --fast; both
    // ways must report alike.
    for (const char* mode : {"--fast", "--"}) {
        SCOPED_TRACE(mode);
        test_kit::ProcessResult o = RunTool(dir, {"decrypt", mode, "cut.BFH"});
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_EQ(o.errorOutput, "cut.BFH: damaged (its size does not match)\n");
        o = RunTool(dir, {"decrypt", mode, "junk.BFH"});
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_EQ(o.errorOutput, "junk.BFH: not a container, or written with another keyword\n");
    }
    EXPECT_TRUE(ReadWholeFile(dir / "cut.BFH") == whole.substr(0, whole.size() - 8));
}

// Recorded names may carry any byte; none that a terminal takes as a control reaches it.
TEST(Tool, InfoEscapesEveryControlByteOfTheRecordedName) {
    ScratchFolder dir;
    BlowfishReset();
    test_kit::ContainerRecipe r;
    // The literal is split because a hex escape takes every hex digit after it: \x9b31 would be
    // read as one value. 0xE9 is not treated as a control byte and must come out unchanged.
    r.name = std::string("a\x1b[2Jb\x9b"
                         "31mc\x85\x7f\xe9.txt");
    WriteWholeFile(dir / "c.BFH", test_kit::BuildContainer(r));
    const test_kit::ProcessResult o = RunTool(dir, {"info", "c.BFH"});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_NE(o.output.find("name:    a\\x1B[2Jb\\x9B31mc\\x85\\x7F\xe9.txt\n"), std::string::npos)
        << o.output;
}

// Containers made at the same moment by separate processes still get IVs of their own.
TEST(Tool, ProcessesStartedTogetherDrawDistinctIvs) {
    ScratchFolder dir;
    constexpr int kProcesses = 48;
    // Every child waits at the gate until all are there, so they start at once.
    int gate[2];
    // Nothing is ever written to the pipe: each child blocks in read until the last write end is
    // closed. That is why a child closes its own copy first; if it kept one open, the end of file
    // would never come and the children would hang.
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const std::string name = dir / ("f" + std::to_string(i) + ".txt");
        WriteWholeFile(name, "same words");
        const pid_t child = ::fork();
        // If exec fails, the child leaves through _exit with 122, so it never runs the rest of the
        // test and the status check below reports it.
        if (child == 0) {
            ::close(gate[1]);
            char ignored;
            (void)!::read(gate[0], &ignored, 1);
            ::execl(QUORVEL_BFH_TOOL, QUORVEL_BFH_TOOL, "encrypt", name.c_str(), static_cast<char*>(nullptr));
            ::_exit(122);
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Bytes 8 to 15 hold both IV halves. Equal values fall together in the set, so a single repeat
    // would leave fewer than 48 entries.
    std::set<std::string> ivs;
    for (int i = 0; i < kProcesses; ++i)
        ivs.insert(ReadWholeFile(dir / ("f" + std::to_string(i) + ".BFH")).substr(8, 8));
    EXPECT_EQ(ivs.size(), static_cast<size_t>(kProcesses));
}

} // namespace
} // namespace quorvel
