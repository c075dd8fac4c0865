// quorvel-bfh as a user runs it: exit status, messages, keyword files, info.
#include "tests/platform/test_support.h"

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
        {{"--version"}, 0, "quorvel-bfh 2.0.2"},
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

} // namespace
} // namespace quorvel
