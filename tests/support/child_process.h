// Runs a program as a child process, with no shell between: the arguments reach
// it as given, and its output comes back whole.
#pragma once

#include "tests/support/scratch_folder.h"

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace quorvel::test_kit {

struct ProcessCall {
    // A path, or a bare name looked up on PATH.
    std::string program;
    std::vector<std::string> arguments;
    // Added to the inherited environment, or replacing a variable of the same name.
    std::vector<std::pair<std::string, std::string>> environment;
    // Empty: the current working folder.
    std::string workingFolder;
    // Fed on standard input.
    std::string input;
    // When above 0, a child still running after this many seconds gets SIGALRM,
    // so a program that hangs ends as killed rather than as a stuck test.
    unsigned timeLimitSeconds = 0;
};

struct ProcessResult {
    int exitCode = -1; // -1 when it did not end normally
    int signal = 0;    // the signal that ended it, if one did
    std::string output;
    std::string errorOutput;
};

// Starts the program and waits for its end.
ProcessResult RunProcess(const ProcessCall& call);

// A child that runs while the test goes on, for tests that signal it midway.
// Its output goes to files of its own, so it never blocks on a full pipe.
class StartedProcess {
public:
    explicit StartedProcess(const ProcessCall& call);
    // Kills the child if it is still running, and waits for it.
    ~StartedProcess();
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    pid_t Id() const { return FId; }
    void Send(int signal) const;
    // Waits for the end; the output is all the child wrote before it.
    ProcessResult Wait();

private:
    ScratchFolder FCapture;
    pid_t FId = -1;
};

} // namespace quorvel::test_kit
