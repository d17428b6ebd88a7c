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

namespace {

std::wstring wide(const std::string& utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string systemError(DWORD code) {
    char text[256] = {};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                   text, sizeof text, nullptr);
    std::string said(text, n);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' ')) said.pop_back();
    return said.empty() ? "error " + std::to_string(code) : said;
}

}  // namespace

KeptFileRead readKeptFile(const std::string& path, std::size_t limit) {
    KeptFileRead read;
    const HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
            read.state = KeptFileState::unreadable;
            read.error = systemError(code);
        }
        return read;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        read.state = KeptFileState::unreadable;
        read.error = "not a regular file";
        CloseHandle(file);
        return read;
    }
    read.state = KeptFileState::read;
    read.bytes.resize(limit + 1);
    std::size_t got = 0;
    while (got < read.bytes.size()) {
        DWORD n = 0;
        const DWORD ask = static_cast<DWORD>(read.bytes.size() - got);
        if (!ReadFile(file, read.bytes.data() + got, ask, &n, nullptr)) {
            read.state = KeptFileState::unreadable;
            read.error = systemError(GetLastError());
            break;
        }
        if (n == 0) break;
        got += n;
    }
    read.bytes.resize(read.state == KeptFileState::read ? got : 0);
    CloseHandle(file);
    return read;
}

bool replaceKeptFile(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string temporary = path + ".new-" + std::to_string(GetCurrentProcessId());
    const std::wstring wideTemporary = wide(temporary);
    const HANDLE file = CreateFileW(wideTemporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = "cannot create " + temporary + ": " + systemError(GetLastError());
        return false;
    }
    std::size_t written = 0;
    bool good = true;
    while (good && written < bytes.size()) {
        DWORD n = 0;
        good = WriteFile(file, bytes.data() + written, static_cast<DWORD>(bytes.size() - written), &n, nullptr) && n > 0;
        written += n;
    }
    if (!good || !FlushFileBuffers(file)) {
        error = "cannot write " + temporary + ": " + systemError(GetLastError());
        CloseHandle(file);
        DeleteFileW(wideTemporary.c_str());
        return false;
    }
    CloseHandle(file);
    if (!MoveFileExW(wideTemporary.c_str(), wide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = "cannot rename " + temporary + " to " + path + ": " + systemError(GetLastError());
        DeleteFileW(wideTemporary.c_str());
        return false;
    }
    return true;
}
