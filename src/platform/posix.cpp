#include "platform/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <cmath>

int openForChecking(const char* path) { return open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }

std::optional<FileFacts> inspectOpenFile(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return std::nullopt;
    FileFacts facts;
    facts.bytes = info.st_size;
    if (S_ISREG(info.st_mode)) facts.kind = FileKind::regular;
    else if (S_ISDIR(info.st_mode)) facts.kind = FileKind::directory;
    else if (S_ISFIFO(info.st_mode)) facts.kind = FileKind::namedPipe;
    else if (S_ISCHR(info.st_mode)) facts.kind = FileKind::characterDevice;
    else if (S_ISBLK(info.st_mode)) facts.kind = FileKind::blockDevice;
    else if (S_ISSOCK(info.st_mode)) facts.kind = FileKind::socket;
    return facts;
}

// Reading a regular file never blocks anyway.
void readAsUsual(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK); }

long long readAt(int fd, std::uint64_t offset, unsigned char* into, std::size_t n) {
    return pread(fd, into, n, static_cast<off_t>(offset));
}

void closeFile(int fd) { close(fd); }

std::FILE* streamForReading(int fd) { return fdopen(fd, "rb"); }

void sleepPrecisely(double seconds) {
#ifdef __linux__
    // Linux lets every sleep run up to its timer slack (50 us unless asked) past its
    // end; a game that sleeps a thousand times a second asks for the least.
    static const bool slackAsked = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    (void)slackAsked;
#endif
    if (!(seconds > 0)) return;
    const double whole = std::floor(seconds);
    timespec left{static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
    // A signal (Ctrl+C) cuts the sleep short; the rest is slept, and the frame that
    // follows sees the quit.
    while (nanosleep(&left, &left) == -1 && errno == EINTR) {
    }
}

void useParentConsole() {}

bool standardStreamOpen(int fd) { return !(fcntl(fd, F_GETFD) == -1 && errno == EBADF); }

void openNullDeviceAs(int fd) {
    // open takes the lowest free number, which is fd when the ones below are open.
    const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
        dup2(null, fd);
        close(null);
    }
}
