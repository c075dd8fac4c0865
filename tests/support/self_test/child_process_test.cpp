// Children run as given: arguments reach the program untouched by any shell,
// both output streams come back whole, and every way of ending is told apart.
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvel::test_kit {
namespace {

// Everything else keeps its default: no input, no added variables, no time limit.
ProcessCall Call(std::string program, std::vector<std::string> arguments) {
    ProcessCall call;
    call.program = std::move(program);
    call.arguments = std::move(arguments);
    return call;
}

TEST(ChildProcess, ArgumentsReachTheProgramAsGiven) {
    // Each of these would be split, expanded, unquoted or dropped if a shell read it unquoted.
    const std::vector<std::string> arguments = {"two words", "'quoted'", "\"double\"",  "$HOME",      "*",
                                                "",          "a;b|c",    "back\\slash", "line\nbreak"};
    // printf repeats its format until the arguments run out, so every argument comes back with a
    // bar behind it. The empty one shows as a bar of its own: "*||a;b|c|".
    std::vector<std::string> printed = {"%s|"};
    printed.insert(printed.end(), arguments.begin(), arguments.end());
    const ProcessResult result = RunProcess(Call("printf", printed));
    EXPECT_EQ(result.exitCode, 0);
    std::string expected;
    for (const std::string& argument : arguments)
        expected += argument + "|";
    EXPECT_EQ(result.output, expected);
}

TEST(ChildProcess, InputFolderAndEnvironmentAreTheCallers) {
    ScratchFolder folder;
    // The three commands print in turn the input, the physical working folder, and one added and
    // one replaced variable.
    ProcessCall call = Call("sh", {"-c", "cat; pwd -P; echo \"$QUORVEL_ADDED/$HOME\""});
    // The length is given because of the zero byte inside: 9 + 1 + 4 = 14 bytes. Without it the
    // string would end after the first line.
    call.input = std::string("line one\n\0two\n", 14);
    call.workingFolder = folder.Path();
    call.environment = {{"QUORVEL_ADDED", "added"}, {"HOME", "replaced"}};
    const ProcessResult result = RunProcess(call);
    EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
    // pwd -P resolves symbolic links, so the expected path has to be resolved too.
    const std::string folderName = std::filesystem::canonical(folder.Path()).string();
    EXPECT_EQ(result.output, call.input + folderName + "\nadded/replaced\n");
}

TEST(ChildProcess, LargeOutputOnBothStreamsComesBackWhole) {
    // Far more than a pipe holds, on both streams at once.
    const ProcessResult result = RunProcess(
        Call("sh", {"-c", "i=0; while [ $i -lt 20000 ]; do echo out$i; echo err$i >&2; i=$((i+1)); done"}));
    // Each stream comes to 168890 bytes: 20000 lines of 4 fixed characters plus 88890 digits.
    std::string out, err;
    for (int i = 0; i < 20000; ++i) {
        out += "out" + std::to_string(i) + "\n";
        err += "err" + std::to_string(i) + "\n";
    }
    EXPECT_EQ(result.exitCode, 0);
    // Compared inside EXPECT_TRUE so that a failure prints a size and not the whole text.
    EXPECT_TRUE(result.output == out) << result.output.size() << " bytes";
    EXPECT_TRUE(result.errorOutput == err) << result.errorOutput.size() << " bytes";
}

TEST(ChildProcess, EndingsAreToldApart) {
    const struct {
        const char* what;
        ProcessCall call;
        int exitCode;
        int signal;
    } cases[] = {
        {"success", Call("true", {}), 0, 0},
        {"exit status", Call("sh", {"-c", "echo why >&2; exit 3"}), 3, 0},
        {"signal", Call("sh", {"-c", "kill -TERM $$"}), -1, SIGTERM},
        {"missing program", Call("/nonexistent/program", {}), 127, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult result = RunProcess(c.call);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.signal, c.signal);
    }
    // The index picks the missing program, so the order of the table matters here.
    EXPECT_NE(RunProcess(cases[3].call).errorOutput.find("cannot run /nonexistent/program"),
              std::string::npos);
}

TEST(ChildProcess, AHangingChildEndsAtItsTimeLimit) {
    // The sleep is far longer than the limit, so only the alarm can end it with this result.
    ProcessCall call = Call("sleep", {"30"});
    call.timeLimitSeconds = 1;
    const ProcessResult result = RunProcess(call);
    EXPECT_EQ(result.exitCode, -1);
    EXPECT_EQ(result.signal, SIGALRM);
}

TEST(ChildProcess, AStartedChildCanBeKilledMidway) {
    StartedProcess child(Call("sleep", {"30"}));
    // The signal may arrive before the child has reached execve. The result is the same, since
    // SIGKILL cannot be caught or blocked.
    child.Send(SIGKILL);
    const ProcessResult result = child.Wait();
    EXPECT_EQ(result.signal, SIGKILL);
    EXPECT_EQ(result.exitCode, -1);
    // The first Wait reaped the child and cleared its id, so a second one is a logic error.
    EXPECT_THROW(child.Wait(), std::logic_error);
}

} // namespace
} // namespace quorvel::test_kit
