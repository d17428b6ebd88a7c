#include "platform/platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

// Windows opens files in text mode unless told otherwise (a PNG would lose its
// carriage returns); it has no non-blocking open, and a pipe or device opened by
// name answers at once; not handing the file to child processes is _O_NOINHERIT.
int openForChecking(const char* path) {
    const int fd = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0 && errno == EACCES) {
        // A folder cannot be opened as a file at all; say what it is, as elsewhere.
        const DWORD attributes = GetFileAttributesA(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) errno = EISDIR;
    }
    return fd;
}

std::optional<FileFacts> inspectOpenFile(int fd) {
    struct _stati64 info {};
    if (_fstati64(fd, &info) != 0) return std::nullopt;
    FileFacts facts;
    facts.bytes = info.st_size;
    switch (info.st_mode & _S_IFMT) {
        case _S_IFREG: facts.kind = FileKind::regular; break;
        case _S_IFDIR: facts.kind = FileKind::directory; break;
        case _S_IFIFO: facts.kind = FileKind::namedPipe; break;
        case _S_IFCHR: facts.kind = FileKind::characterDevice; break;  // NUL, CON, COM1...
        default: break;
    }
    return facts;
}

void readAsUsual(int) {}

// No pread: move, read, and put the position back where it was.
long long readAt(int fd, std::uint64_t offset, unsigned char* into, std::size_t n) {
    const long long was = _lseeki64(fd, 0, SEEK_CUR);
    if (was < 0 || _lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) return -1;
    const unsigned chunk = n > 0x40000000u ? 0x40000000u : static_cast<unsigned>(n);
    const int got = _read(fd, into, chunk);
    const int error = errno;
    _lseeki64(fd, was, SEEK_SET);
    errno = error;
    return got;
}

void closeFile(int fd) { _close(fd); }

std::FILE* streamForReading(int fd) { return _fdopen(fd, "rb"); }

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// Sleep waits in whole ticks of the system's clock (15.6 ms unless some program asks
// for finer); a high-resolution waitable timer (Windows 10 from 1803 on) wakes within
// a fraction of a millisecond. Wine is the other way round: its waitable timers wake
// on whole milliseconds (0.3 ms asked, 1.1 ms slept, measured under Wine 8), while its
// NtDelayExecution, the call beneath Sleep, sleeps to within a tenth of one.
using DelayExecution = LONG(NTAPI*)(BOOLEAN alertable, PLARGE_INTEGER interval);
struct FineSleep {
    HANDLE timer = nullptr;
    DelayExecution delay = nullptr;
};

FineSleep findFineSleep() {
    FineSleep fine;
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr) {
        fine.delay = reinterpret_cast<DelayExecution>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "NtDelayExecution")));
        if (fine.delay != nullptr) return fine;
    }
    fine.timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                        TIMER_ALL_ACCESS);
    return fine;
}

}  // namespace

// Where there is no fine sleep at all, none: the caller's clock waits out the moment.
void sleepPrecisely(double seconds) {
    static const FineSleep fine = findFineSleep();
    if (!(seconds > 0)) return;
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>(seconds * 1e7);  // relative, in 100 ns units
    if (fine.delay != nullptr) {
        fine.delay(FALSE, &due);
    } else if (fine.timer != nullptr && SetWaitableTimer(fine.timer, &due, 0, nullptr, nullptr, FALSE)) {
        WaitForSingleObject(fine.timer, INFINITE);
    }
}

namespace {

// Standard descriptor `fd` and the C runtime's stream over it put on the device
// `name` (CONOUT$, NUL). Reopening the stream itself, not only the descriptor, is
// what reaches every C runtime: msvcrt and the UCRT each keep their own idea of
// where stdout writes, and a stream freopen'ed by name writes there in either. The
// descriptor is then made to match, for whatever writes to 1 or 2 directly.
void reopenStandard(int fd, const char* name) {
    std::FILE* stream = fd == 0 ? stdin : fd == 1 ? stdout : stderr;
    if (std::freopen(name, fd == 0 ? "r" : "w", stream) == nullptr) return;
    const int opened = _fileno(stream);
    if (opened >= 0 && opened != fd) _dup2(opened, fd);
    if (fd == 2) std::setvbuf(stream, nullptr, _IONBF, 0);  // errors unbuffered, as ever
    const DWORD which = fd == 0 ? STD_INPUT_HANDLE : fd == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    SetStdHandle(which, reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
}

}  // namespace

// A windowed program gets standard handles only when they were redirected (to a
// file, a pipe); started from a console it has none, and attaches to that console.
// Each stream reopened takes the lowest free descriptor, so they go in order from 0:
// then each gets its own number whenever the ones below it are open.
void useParentConsole() {
    const bool inMissing = !standardStreamOpen(0);
    const bool outMissing = !standardStreamOpen(1);
    const bool errMissing = !standardStreamOpen(2);
    if (!outMissing && !errMissing) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // double-clicked: no console
    if (inMissing) reopenStandard(0, "CONIN$");
    if (outMissing) reopenStandard(1, "CONOUT$");
    if (errMissing) reopenStandard(2, "CONOUT$");
}

bool standardStreamOpen(int fd) {
    // -1: not open; -2: a windowed program's stream with no handle behind it.
    const intptr_t handle = _get_osfhandle(fd);
    return handle != -1 && handle != -2 && handle != 0;
}

void openNullDeviceAs(int fd) { reopenStandard(fd, "NUL"); }
