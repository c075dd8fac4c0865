/*
 * Spawns a program, optionally swallows its output, waits for it and turns the kernel's accounting
 * into a ChildRun. The order matters: the parent drops its own write end of the pipe, reads to end
 * of file, and only then waits. A child that cannot be started yields a default ChildRun, with ok
 * false.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace quorvel::bench {

namespace {

// Reads the peak the runner wrote, in KiB; 0 when there is none.
double ReadPeakMiB(const std::string& path) {
    long kib = 0;
    if (FILE* in = std::fopen(path.c_str(), "r")) {
        if (std::fscanf(in, "%ld", &kib) != 1)
            kib = 0;
        std::fclose(in);
    }
    return static_cast<double>(kib) / 1024.0;
}

} // namespace

ChildRun RunChild(const std::vector<std::string>& command, ChildOutput output, int okStatus, ChildPeak peak) {
    ChildRun run;
    // A program spawned from here would be charged our own peak as well (see
    // runner/peak_rss_runner.cpp), so its peak comes from the runner.
    std::vector<std::string> args;
    std::string peakFile;
#ifdef QUORVEL_BENCH_RUNNER
    // Without a runner built in, or when no temporary file can be made, the command runs directly
    // and the peak stays 0.
    if (peak == ChildPeak::Measure) {
        char name[] = "/tmp/quorvel-bench-peak-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0) {
            ::close(fd);
            peakFile = name;
            args = {QUORVEL_BENCH_RUNNER, peakFile};
        }
    }
#endif
    args.insert(args.end(), command.begin(), command.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change until the spawn is
    // done.
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    // Close-on-exec keeps the child from inheriting the pipe's own descriptors; the duplicate made
    // on descriptor 1 does not carry the flag and survives.
    if (output == ChildOutput::Drain && ::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == ChildOutput::Drain)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent still held the write end, the read loop would never see end of file.
    // Waiting before draining could hang too: a child blocks once the pipe is full.
    if (output == ChildOutput::Drain) {
        ::close(pipeEnds[1]);
        if (rc == 0) {
            static char sink[1 << 16];
            for (ssize_t got; (got = ::read(pipeEnds[0], sink, sizeof sink)) != 0;) {
                if (got > 0)
                    run.outputBytes += got;
                else if (errno != EINTR)
                    break;
            }
        }
        ::close(pipeEnds[0]);
    }
    if (rc != 0) {
        if (!peakFile.empty())
            ::unlink(peakFile.c_str());
        return run;
    }

    int status = 0;
    rusage usage{};
    // A signal may interrupt the wait, which is then simply repeated.
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    if (!peakFile.empty()) {
        run.peakRssMiB = ReadPeakMiB(peakFile);
        ::unlink(peakFile.c_str());
    }
    // Death by a signal is a failure whatever okStatus is. With okStatus 1, exits 0 and 1 pass and
    // 2 fails.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) <= okStatus;
    return run;
}

// Blowfish sits in OpenSSL 3's legacy provider, and naming any provider stops the default one from
// loading by itself, so both are listed. The raw key and IV (16 and 8 bytes in hex) avoid password
// derivation and a salt header.
std::vector<std::string> OpenSslBlowfishCbc(const std::vector<std::string>& extra) {
    std::vector<std::string> command{"openssl",
                                     "enc",
                                     "-provider",
                                     "legacy",
                                     "-provider",
                                     "default",
                                     "-bf-cbc",
                                     "-K",
                                     "0123456789abcdeff0e1d2c3b4a59687",
                                     "-iv",
                                     "0011223344556677"};
    command.insert(command.end(), extra.begin(), extra.end());
    return command;
}

} // namespace quorvel::bench
