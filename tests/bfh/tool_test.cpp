// quorvel-bfh as a user runs it: exit status, messages, keyword files, info.
#include "tests/bfh/container_builder.h"
#include "tests/platform/test_support.h"

#include <set>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvel {
namespace {

using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool inside dir, its output captured in files there.
Outcome RunTool(const ScratchDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), QUORVEL_BFH_TOOL);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(dir.Path().c_str()) != 0)
            ::_exit(120);
        FILE* out = std::freopen(".out", "w", stdout);
        FILE* err = std::freopen(".err", "w", stderr);
        if (out == nullptr || err == nullptr)
            ::_exit(121);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::alarm(60); // a tool that hangs ends as killed, not as a stuck test
        ::execv(argv[0], argv.data());
        ::_exit(122);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome o{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / ".out"), ReadFile(dir / ".err")};
    std::filesystem::remove(dir / ".out");
    std::filesystem::remove(dir / ".err");
    return o;
}

TEST(Tool, HelpVersionAndBadCommandLines) {
    ScratchDir dir;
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
        const Outcome o = RunTool(dir, c.args);
        EXPECT_EQ(o.status, c.status);
        EXPECT_NE((c.status == 0 ? o.out : o.err).find(c.text), std::string::npos) << o.out << o.err;
    }
}

TEST(Tool, KeywordFilesRoundTripsAndInfo) {
    ScratchDir dir;
    WriteFile(dir / "words.txt", "apple\nbanana\n");
    WriteFile(dir / "lf.key", "Kennwort\n");
    WriteFile(dir / "crlf.key", "Kennwort\r\n");
    WriteFile(dir / "other.key", "Kennwort2");
    WriteFile(dir / "empty.key", "");
    WriteFile(dir / "newline.key", "\n");

    EXPECT_EQ(RunTool(dir, {"encrypt", "--keyword-file", "lf.key", "words.txt"}).status, 0);
    EXPECT_FALSE(testing::Exists(dir / "words.txt"));

    const Outcome info = RunTool(dir, {"info", "--keyword-file", "crlf.key", "words.BFH"});
    EXPECT_EQ(info.status, 0);
    for (const char* line : {"version: 1", "name:    words.txt", "size:    13", "date:    2"})
        EXPECT_NE(info.out.find(line), std::string::npos) << info.out;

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
        const Outcome o = RunTool(dir, r.args);
        EXPECT_EQ(o.status, r.status);
        EXPECT_NE(o.err.find(r.err), std::string::npos) << o.err;
        EXPECT_TRUE(testing::Exists(dir / "words.BFH"));
    }

    EXPECT_EQ(RunTool(dir, {"decrypt", "--fast", "--keyword-file", "crlf.key", "words.BFH"}).status, 0);
    EXPECT_EQ(ReadFile(dir / "words.txt"), "apple\nbanana\n");
}

TEST(Tool, WorstOutcomeDecidesTheStatusAndEveryFileIsTried) {
    ScratchDir dir;
    WriteFile(dir / "a.txt", "a");
    WriteFile(dir / "b.txt", "b");
    WriteFile(dir / "junk.BFH", "no container");
    ASSERT_EQ(RunTool(dir, {"encrypt", "--random-name", "a.txt"}).status, 0);
    ASSERT_EQ(RunTool(dir, {"encrypt", "b.txt"}).status, 0);

    Outcome o = RunTool(dir, {"decrypt", "junk.BFH", "b.BFH"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(ReadFile(dir / "b.txt"), "b");

    o = RunTool(dir, {"encrypt", "missing.txt", "b.txt"});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("missing.txt: Cannot open file missing.txt"), std::string::npos) << o.err;
    EXPECT_TRUE(testing::Exists(dir / "b.BFH"));
}

// Keywords come only from regular files short enough for the cipher's one-byte
// key length; anything else is refused by name before a file is converted.
TEST(Tool, KeywordFilesMustBeShortRegularFiles) {
    ScratchDir dir;
    WriteFile(dir / "words.txt", "apple\n");
    WriteFile(dir / "255.key", std::string(255, 'k') + "\n");
    WriteFile(dir / "256.key", std::string(256, 'k'));
    WriteFile(dir / "300.key", std::string(300, 'k') + "\n");
    WriteFile(dir / "512.key", std::string(512, 'k'));
    std::filesystem::create_directory(dir / "folder.key");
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
        const Outcome o = RunTool(dir, {"encrypt", "--keyword-file", r.key, "words.txt"});
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.err.find(r.err), std::string::npos) << o.err;
        EXPECT_EQ(ReadFile(dir / "words.txt"), "apple\n");
    }
    ASSERT_EQ(RunTool(dir, {"encrypt", "--keyword-file", "255.key", "words.txt"}).status, 0);
    EXPECT_EQ(RunTool(dir, {"decrypt", "--keyword-file", "255.key", "words.BFH"}).status, 0);
    EXPECT_EQ(ReadFile(dir / "words.txt"), "apple\n");
}

// A header that passes its check with a data area that does not fit is called
// damaged; a file the header check refuses may be foreign or keyed otherwise.
TEST(Tool, RefusalsSayWhetherTheContainerIsDamaged) {
    ScratchDir dir;
    BlowfishReset();
    testing::Recipe r;
    r.name = "c.txt";
    r.data = "some words";
    const std::string whole = testing::BuildContainer(r);
    WriteFile(dir / "cut.BFH", whole.substr(0, whole.size() - 8));
    WriteFile(dir / "junk.BFH", "no container at all");
    for (const char* mode : {"--fast", "--"}) {
        SCOPED_TRACE(mode);
        Outcome o = RunTool(dir, {"decrypt", mode, "cut.BFH"});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "cut.BFH: damaged (its size does not match)\n");
        o = RunTool(dir, {"decrypt", mode, "junk.BFH"});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "junk.BFH: not a container, or written with another keyword\n");
    }
    EXPECT_TRUE(ReadFile(dir / "cut.BFH") == whole.substr(0, whole.size() - 8));
}

// Recorded names may carry any byte; none that a terminal takes as a control reaches it.
TEST(Tool, InfoEscapesEveryControlByteOfTheRecordedName) {
    ScratchDir dir;
    BlowfishReset();
    testing::Recipe r;
    r.name = std::string("a\x1b[2Jb\x9b" "31mc\x85\x7f\xe9.txt");
    WriteFile(dir / "c.BFH", testing::BuildContainer(r));
    const Outcome o = RunTool(dir, {"info", "c.BFH"});
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("name:    a\\x1B[2Jb\\x9B31mc\\x85\\x7F\xe9.txt\n"), std::string::npos) << o.out;
}

// Containers made at the same moment by separate processes still get IVs of their own.
TEST(Tool, ProcessesStartedTogetherDrawDistinctIvs) {
    ScratchDir dir;
    constexpr int kProcesses = 48;
    // Every child waits at the gate until all are there, so they start at once.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const std::string name = dir / ("f" + std::to_string(i) + ".txt");
        WriteFile(name, "same words");
        const pid_t child = ::fork();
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
    std::set<std::string> ivs;
    for (int i = 0; i < kProcesses; ++i)
        ivs.insert(ReadFile(dir / ("f" + std::to_string(i) + ".BFH")).substr(8, 8));
    EXPECT_EQ(ivs.size(), static_cast<size_t>(kProcesses));
}

} // namespace
} // namespace quorvel
