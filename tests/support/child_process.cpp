/*
 * Starts a program with fork and execve, its three standard streams tied to files in a scratch
 * folder of its own. The constructor does all the work that allocates memory (program path,
 * argument and environment arrays, failure text) before fork, so the child makes little but system
 * calls. Wait reaps the child, splits its status into exit code or signal, and reads the captured
 * files. It clears the id that Send and the destructor also go by, so it works once per object.
 */
#include "tests/support/child_process.h"

#include "tests/support/whole_files.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorvel::test_kit {
namespace {

std::string FindProgram(const std::string& program) {
    // execve does no PATH search, so this function does it beforehand; a name with a slash is a
    // path already.
    if (program.empty() || program.find('/') != std::string::npos)
        return program;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    // The bound is <= so that an empty last entry counts, and an empty entry means the current
    // folder. For "/bin:" start goes 0, 5, 6: "/bin" is tried, then ".", and 6 ends the loop.
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return program;
}

std::vector<std::string> EnvironmentFor(const ProcessCall& call) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // For an entry without '=' find gives npos, and the whole entry is taken as the name.
        const std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const auto& [added, value] : call.environment)
            replaced = replaced || added == name;
        if (!replaced)
            variables.push_back(variable);
    }
    for (const auto& [name, value] : call.environment)
        variables.push_back(name + "=" + value);
    return variables;
}

// The pointers lead into the strings' own buffers, so the vector must outlive them and stay
// unchanged until execve. The closing null marks the end of the array for execve.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Only async-signal-safe calls between fork and exec: the test may have threads.
[[noreturn]] void BecomeChild(const char* input, const char* output, const char* errors, const char* folder,
                              unsigned timeLimit, const char* program, char* const* argv, char* const* envp,
                              const std::string& failure) {
    const int in = ::open(input, O_RDONLY);
    const int out = ::open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errors, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Standard error may not be redirected yet, so this exit writes no message.
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
        ::_exit(127);
    if (*folder != '\0' && ::chdir(folder) != 0) {
        (void)!::write(2, failure.data(), failure.size());
        ::_exit(127);
    }
    // A pending alarm survives execve, so the limit runs on against the program itself.
    if (timeLimit > 0)
        ::alarm(timeLimit);
    ::execve(program, argv, envp);
    (void)!::write(2, failure.data(), failure.size());
    ::_exit(127);
}

} // namespace

StartedProcess::StartedProcess(const ProcessCall& call) {
    const std::string input = FCapture / "in", output = FCapture / "out", errors = FCapture / "err";
    WriteWholeFile(input, call.input);
    // There even when the child cannot open them, so Wait always finds them.
    WriteWholeFile(output, "");
    WriteWholeFile(errors, "");
    const std::string program = FindProgram(call.program);
    // The program sees the name as the caller gave it as argv[0], not the path found.
    std::vector<std::string> arguments{call.program};
    arguments.insert(arguments.end(), call.arguments.begin(), call.arguments.end());
    std::vector<std::string> variables = EnvironmentFor(call);
    const std::vector<char*> argv = Pointers(arguments);
    const std::vector<char*> envp = Pointers(variables);
    const std::string failure = "cannot run " + call.program + " in \"" + call.workingFolder + "\"\n";

    FId = ::fork();
    if (FId < 0)
        throw std::runtime_error("cannot start " + call.program + ": " + std::strerror(errno));
    // BecomeChild never returns, so the child cannot run the destructor of FCapture and delete the
    // folder under the parent.
    if (FId == 0)
        BecomeChild(input.c_str(), output.c_str(), errors.c_str(), call.workingFolder.c_str(),
                    call.timeLimitSeconds, program.c_str(), argv.data(), envp.data(), failure);
}

StartedProcess::~StartedProcess() {
    // The id is -1 after Wait, and then there is nothing to kill. FCapture goes after this body,
    // so the folder is removed once the child is reaped.
    if (FId > 0) {
        ::kill(FId, SIGKILL);
        int status;
        while (::waitpid(FId, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void StartedProcess::Send(int signal) const {
    // The check matters: kill with -1 would signal every process the test may signal.
    if (FId > 0)
        ::kill(FId, signal);
}

ProcessResult StartedProcess::Wait() {
    if (FId <= 0)
        throw std::logic_error("the process was already waited for");
    int status = 0;
    while (::waitpid(FId, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error(std::string("cannot wait for a child: ") + std::strerror(errno));
    }
    // Once reaped, the id may be given to another process, so it is dropped before anything below
    // can throw.
    FId = -1;
    ProcessResult result;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    result.output = ReadWholeFile(FCapture / "out");
    result.errorOutput = ReadWholeFile(FCapture / "err");
    return result;
}

// The result is a value of its own, so it outlasts the temporary process and its capture folder.
ProcessResult RunProcess(const ProcessCall& call) { return StartedProcess(call).Wait(); }

} // namespace quorvel::test_kit
