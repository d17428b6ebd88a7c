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
#include <cstring>

int openForChecking(const char* path) { return open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }

std::optional<FileFacts> inspectOpenFile(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return std::nullopt;
    FileFacts facts;
    facts.bytes = info.st_size;
    // The kind comes from the opened descriptor, not the path; a mode matching none of these stays
    // FileKind::other.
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
    // pread may return a short count or fail with EINTR; readExactly's loop copes with both.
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

// Only EBADF means closed; any other failure still counts as open.
bool standardStreamOpen(int fd) { return !(fcntl(fd, F_GETFD) == -1 && errno == EBADF); }

void openNullDeviceAs(int fd) {
    // open takes the lowest free number, which is fd when the ones below are open.
    const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    // If open already landed on fd, closing it would undo the work. Otherwise, say 0 came back for
    // fd 2, dup2 copies it and the spare is closed.
    if (null >= 0 && null != fd) {
        dup2(null, fd);
        close(null);
    }
}

KeptFileRead readKeptFile(const std::string& path, std::size_t limit) {
    KeptFileRead read;
    const int fd = openForChecking(path.c_str());
    if (fd < 0) {
        if (errno != ENOENT) {
            read.state = KeptFileState::unreadable;
            read.error = std::strerror(errno);
        }
        return read;
    }
    const std::optional<FileFacts> facts = inspectOpenFile(fd);
    if (!facts || facts->kind != FileKind::regular) {
        read.state = KeptFileState::unreadable;
        read.error = facts ? "not a regular file" : std::strerror(errno);
        close(fd);
        return read;
    }
    read.state = KeptFileState::read;
    read.bytes.resize(limit + 1);
    std::size_t got = 0;
    while (got < read.bytes.size()) {
        const ssize_t n = pread(fd, read.bytes.data() + got, read.bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            read.state = KeptFileState::unreadable;
            read.error = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    read.bytes.resize(read.state == KeptFileState::read ? got : 0);
    close(fd);
    return read;
}

bool replaceKeptFile(const std::string& path, const std::string& bytes, std::string& error) {
    // The new file's name is the old one's with the process's number: two games
    // keeping settings at once each write their own, and the last rename wins whole.
    const std::string temporary = path + ".new-" + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    const auto fail = [&](const char* what) {
        error = std::string(what) + " " + temporary + ": " + std::strerror(errno);
        close(fd);
        unlink(temporary.c_str());
        return false;
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write");
        written += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0) return fail("cannot flush");
    if (close(fd) != 0) {
        error = "cannot close " + temporary + ": " + std::strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + path + ": " + std::strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with its folder.
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dir = open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}
