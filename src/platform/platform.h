// The little the game asks of the operating system, in one place. posix.cpp holds
// the answers for Linux and its kin, windows.cpp those for Windows; the build picks
// one. Nothing above this folder calls the system's own file or console functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// --- asset files -----------------------------------------------------------------

// Opens `path` once, read-only and in binary, for the checks an asset passes before
// a loader reads it: without waiting (a named pipe with no writer would otherwise
// block for ever), without becoming the controlling terminal, and not handed on to
// child processes. The descriptor, or -1 with errno saying why (EISDIR for a folder).
int openForChecking(const char* path);

// What an open file is, as far as the checks care.
enum class FileKind { regular, directory, namedPipe, characterDevice, blockDevice, socket, other };
struct FileFacts {
    FileKind kind = FileKind::other;
    std::int64_t bytes = 0;
};
// Facts about the open file `fd`, or nothing with errno saying why.
std::optional<FileFacts> inspectOpenFile(int fd);

// From here on `fd` (which passed the checks) is read as usual, blocking.
void readAsUsual(int fd);

// Up to `n` bytes at `offset` of the open file `fd`, without moving its read
// position: the count read, 0 at its end, -1 with errno on an error.
long long readAt(int fd, std::uint64_t offset, unsigned char* into, std::size_t n);

// Closes a file opened above that no stream has taken over.
void closeFile(int fd);

// The open file `fd` as a C stream for reading in binary, which from then on owns
// the descriptor (closing the stream closes it); null with errno on failure, and
// `fd` is still the caller's to close.
std::FILE* streamForReading(int fd);

// --- time ------------------------------------------------------------------------

// Sleeps for about `seconds` (nothing when it is 0 or less), more finely than a
// millisecond where the system can: Linux and its kin with a timer slack of a
// nanosecond, Windows with a high-resolution waitable timer. It may wake a little
// late, and where the system has no fine sleep it returns at once: whoever waits for
// a moment reads its own clock afterwards.
void sleepPrecisely(double seconds);

// --- standard streams ------------------------------------------------------------

// On Windows a game started from a console (cmd, PowerShell) writes its standard
// output and error there, when they were not redirected elsewhere; the game itself is
// a windowed program, so a double-click opens no console window. Elsewhere nothing.
void useParentConsole();

// Whether standard descriptor `fd` (0, 1 or 2) is open.
bool standardStreamOpen(int fd);

// Opens the null device (/dev/null, NUL) as standard descriptor `fd`: for reading
// when it is 0, for writing otherwise.
void openNullDeviceAs(int fd);

// --- files the game keeps (its settings) ---------------------------------------------

// What reading a kept file found. `path` is UTF-8, as SDL gives folders.
enum class KeptFileState { read, missing, unreadable };
struct KeptFileRead {
    KeptFileState state = KeptFileState::missing;
    std::string bytes;  // at most limit + 1 of them: more shows the file is too large
    std::string error;  // why, when unreadable
};
// The start of the file at `path`: a regular file's first limit + 1 bytes, read
// without waiting on a pipe or a device (which are unreadable, as a folder is).
KeptFileRead readKeptFile(const std::string& path, std::size_t limit);

// Writes `bytes` as the file at `path`, whole or not at all: a new file beside it in
// the same folder, flushed to the disk, then renamed over the old one in one step
// (POSIX rename; MoveFileExW replacing it, written through, on Windows). False with
// `error` saying why, and then the old file, if any, is as it was and no temporary
// file is left behind.
bool replaceKeptFile(const std::string& path, const std::string& bytes, std::string& error);
