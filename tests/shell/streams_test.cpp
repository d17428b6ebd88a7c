// A game started with some of its standard descriptors closed gets /dev/null in
// their place, and only there. Each case runs in a child process, so the runner's
// own descriptors stay as they are.
#include "shell/streams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <initializer_list>
#include <string>

namespace {

// In the child: one bit per descriptor that is not what it should be afterwards.
int wrongDescriptors(std::initializer_list<int> closedAtStart, dev_t devNull) {
    // Every open descriptor is a pipe to begin with, so a filled one can be told apart.
    int ends[2];
    if (pipe(ends) != 0) return 0xFF;
    for (int fd = 0; fd <= 2; ++fd) dup2(fd == 0 ? ends[0] : ends[1], fd);
    close(ends[0]);
    close(ends[1]);
    for (int fd : closedAtStart) close(fd);

    fillClosedStandardStreams();

    int wrong = 0;
    for (int fd = 0; fd <= 2; ++fd) {
        bool wasClosed = false;
        for (int c : closedAtStart) wasClosed |= c == fd;
        struct stat info {};
        const bool open = fstat(fd, &info) == 0;
        const int mode = fcntl(fd, F_GETFL) & O_ACCMODE;
        const bool ok = wasClosed ? open && S_ISCHR(info.st_mode) && info.st_rdev == devNull &&
                                        mode == (fd == 0 ? O_RDONLY : O_WRONLY)
                                  : open && S_ISFIFO(info.st_mode);
        if (!ok) wrong |= 1 << fd;
    }
    // And nothing else was opened: the next free number is 3.
    const int next = dup(0);
    if (next != 3) wrong |= 1 << 3;
    return wrong;
}

TEST(StandardStreams, ClosedOnesAreOpenedOnDevNullAndOpenOnesKept) {
    struct stat null {};
    ASSERT_EQ(stat("/dev/null", &null), 0);
    const std::initializer_list<int> cases[] = {{}, {1}, {0, 2}, {2}, {0, 1, 2}};
    for (const auto& closed : cases) {
        std::string name = "closed:";
        for (int fd : closed) name += " " + std::to_string(fd);
        SCOPED_TRACE(name);
        // Descriptors 3 and up belong to the runner; the child starts from a copy where
        // 3 is free, so "nothing else was opened" can be seen.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int fd = 3; fd < 1024; ++fd) close(fd);
            _exit(wrongDescriptors(closed, null.st_rdev));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "bit n set: descriptor n is wrong (bit 3: something more was opened)";
    }
}

}  // namespace
