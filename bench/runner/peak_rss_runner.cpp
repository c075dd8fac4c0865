// quorvel-bench-runner OUT COMMAND [ARG...]: runs COMMAND, writes its peak
// resident set in KiB to the file OUT, and exits with its status.
//
// The benchmarks start programs through this small process because a program
// spawned straight from the large benchmark process is charged that process's
// peak: the kernel counts the memory image an exec replaces.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3)
        return 125;
    const pid_t pid = fork();
    if (pid < 0)
        return 126;
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            return 126;
    }
    if (FILE* out = std::fopen(argv[1], "w")) {
        std::fprintf(out, "%ld\n", usage.ru_maxrss);
        std::fclose(out);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
