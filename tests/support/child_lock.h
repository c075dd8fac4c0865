// A lock held by another process, for tests that need a file another program
// has open: tests run as root, whom file permissions do not stop.
#pragma once

#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvel::test_kit {

// Another process holds an flock on a file until this object goes.
class ChildLock {
public:
    explicit ChildLock(const std::string& name, int operation = LOCK_EX) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(FRelease) != 0)
            throw std::runtime_error("pipe failed");
        FChild = ::fork();
        if (FChild == 0) {
            ::close(ready[0]);
            ::close(FRelease[1]);
            const int fd = ::open(name.c_str(), O_RDONLY);
            const char ok = fd >= 0 && ::flock(fd, operation) == 0 ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            char dummy;
            (void)!::read(FRelease[0], &dummy, 1); // until the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(FRelease[0]);
        char ok = '0';
        (void)!::read(ready[0], &ok, 1);
        ::close(ready[0]);
        if (ok != '1')
            throw std::runtime_error("child could not lock " + name);
    }
    ~ChildLock() {
        ::close(FRelease[1]);
        int status;
        ::waitpid(FChild, &status, 0);
    }
    ChildLock(const ChildLock&) = delete;
    ChildLock& operator=(const ChildLock&) = delete;

private:
    pid_t FChild = -1;
    int FRelease[2] = {-1, -1};
};

} // namespace quorvel::test_kit
