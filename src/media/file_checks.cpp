/*
 * Inspects asset files through an open descriptor and gives either usable facts or a short reason
 * for refusal. openAssetFile judges the file itself and hands over a descriptor only when it
 * passes. The header readers then work by offset on that descriptor, and pictureRefusal and
 * soundRefusal compare what they found with the caps. An empty optional means "not this format"
 * from a reader but "acceptable" from a refusal function.
 */
#include "media/file_checks.h"

#include "platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Copying into a string at once matters because strerror may reuse its buffer on a later call.
std::string systemReason(int error) { return std::strerror(error); }

const char* whatItIs(FileKind kind) {
    switch (kind) {
        case FileKind::namedPipe: return "a named pipe";
        case FileKind::characterDevice: return "a character device";
        case FileKind::blockDevice: return "a block device";
        case FileKind::socket: return "a socket";
        default: return "not a plain file";
    }
}

// Exactly `n` bytes at `offset`, or false (a short file, a read error).
bool readExactly(int fd, std::uint64_t offset, unsigned char* into, std::size_t n) {
    while (n > 0) {
        const long long got = readAt(fd, offset, into, n);
        // A signal that interrupts the read is no failure; the same range is asked for again.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        // A read may return fewer bytes than asked, so all three move on by what came and the loop
        // fetches the rest.
        into += got;
        offset += static_cast<std::uint64_t>(got);
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

std::uint32_t bigEndian32(const unsigned char* p) {
    // Each byte is widened to unsigned before shifting; as a plain int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t littleEndian32(const unsigned char* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}
std::uint32_t littleEndian16(const unsigned char* p) { return (std::uint32_t{p[1]} << 8) | p[0]; }

std::uint64_t fileSize(int fd) {
    const std::optional<FileFacts> facts = inspectOpenFile(fd);
    // A failed inspection counts as size 0, which keeps readWavFormat's chunk loop from starting.
    return facts && facts->bytes > 0 ? static_cast<std::uint64_t>(facts->bytes) : 0;
}

}  // namespace

OpenedFile openAssetFile(const char* path, std::int64_t maxBytes) {
    OpenedFile opened;
    const int fd = openForChecking(path);
    if (fd < 0) {
        // errno must be read before any other call can overwrite it.
        opened.refusal = systemReason(errno);
        return opened;
    }
    const std::optional<FileFacts> facts = inspectOpenFile(fd);
    if (!facts) {
        opened.refusal = systemReason(errno);
    } else if (facts->kind == FileKind::directory) {
        // Opening a folder read-only can succeed, so errno holds no reason here and the system's
        // wording is asked for by code.
        opened.refusal = systemReason(EISDIR);
    } else if (facts->kind != FileKind::regular) {
        opened.refusal = std::string("not a regular file but ") + whatItIs(facts->kind);
    } else if (facts->bytes > maxBytes) {
        opened.refusal = std::to_string(facts->bytes) + " bytes, more than " + std::to_string(maxBytes);
    }
    // Every refusal after a successful open leaves through here, so the descriptor is closed once
    // and opened.fd stays -1.
    if (opened.refusal) {
        closeFile(fd);
        return opened;
    }
    // Blocking mode returns only now that the file is known to be regular; a pipe has already been
    // turned away.
    readAsUsual(fd);
    opened.fd = fd;
    return opened;
}

std::optional<PngSize> readPngSize(int fd) {
    // The signature, then the IHDR chunk, which a PNG must begin with: its length
    // (13), its name, then width and height as big-endian 32-bit numbers.
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 8 bytes of signature, 4 of length, 4 of name, then 4 each for width and height.
    unsigned char head[24];
    if (!readExactly(fd, 0, head, sizeof head)) return std::nullopt;
    if (std::memcmp(head, signature, sizeof signature) != 0) return std::nullopt;
    if (bigEndian32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
    return PngSize{bigEndian32(head + 16), bigEndian32(head + 20)};
}

std::optional<std::string> pictureRefusal(const PngSize& size) {
    if (size.width <= maxPictureSide && size.height <= maxPictureSide) return std::nullopt;
    return "declares " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           " pixels, more than " + std::to_string(maxPictureSide);
}

std::optional<WavFormat> readWavFormat(int fd) {
    const std::uint64_t size = fileSize(fd);
    unsigned char riff[12];
    if (!readExactly(fd, 0, riff, sizeof riff)) return std::nullopt;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return std::nullopt;

    // Chunks follow one another, each an id, a little-endian length and its bytes,
    // padded to an even length; "fmt " and "data" may come in any order among others.
    WavFormat wav;
    bool haveFormat = false, haveData = false;
    std::uint64_t at = sizeof riff;
    unsigned char chunk[8];
    // The size test guarantees that body is at most size, so the subtraction for dataBytes below
    // can't wrap. The walk stops as soon as both chunks are found.
    while (!(haveFormat && haveData) && at + sizeof chunk <= size && readExactly(fd, at, chunk, sizeof chunk)) {
        const std::uint64_t length = littleEndian32(chunk + 4);
        const std::uint64_t body = at + sizeof chunk;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            // A longer format chunk is fine, since only its first 16 bytes are needed; a shorter
            // one rejects the file.
            if (length < sizeof fmt || !readExactly(fd, body, fmt, sizeof fmt)) return std::nullopt;
            wav.channels = littleEndian16(fmt + 2);
            wav.rate = littleEndian32(fmt + 4);
            wav.bitsPerSample = littleEndian16(fmt + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The declared length may exceed what the file holds, so it is cut to the bytes left
            // after the chunk header.
            wav.dataBytes = std::min(length, size - body);
            haveData = true;
        }
        // An odd length is followed by one pad byte: a chunk at 12 with length 5 has its body at
        // 20 and the next chunk at 26. The sum is 64-bit, so a length near 4 GB can't wrap it back
        // to an earlier offset.
        at = body + length + (length & 1);
    }
    if (!haveFormat || !haveData) return std::nullopt;
    return wav;
}

std::uint64_t decodedSoundBytes(const WavFormat& wav, int mixerRate, int mixerChannels, int mixerSampleBytes) {
    // Both are divisors below.
    if (wav.rate == 0 || wav.channels == 0) return 0;
    // Compressed formats (ADPCM) pack a sample into as little as 4 bits, and so
    // decode to the most frames per byte; counting at least that bounds them too.
    const std::uint64_t bits = std::max<std::uint64_t>(wav.bitsPerSample, 4);
    const std::uint64_t frames = wav.dataBytes * 8 / (bits * wav.channels);
    // Rounds up to a whole frame. For example, 1000 bytes of 16-bit mono at 22050 Hz are 500
    // frames, which become 1000 at 44100 Hz, or 4000 bytes as 16-bit stereo.
    const std::uint64_t mixerFrames = (frames * static_cast<std::uint64_t>(mixerRate) + wav.rate - 1) / wav.rate;
    return mixerFrames * static_cast<std::uint64_t>(mixerChannels) * static_cast<std::uint64_t>(mixerSampleBytes);
}

std::optional<std::string> soundRefusal(const WavFormat& wav, int mixerRate, int mixerChannels,
                                        int mixerSampleBytes) {
    // Rate and channels are checked before the size is computed, so a zero in either is refused
    // here rather than passing as a sound of 0 bytes.
    if (wav.rate < minSoundRate || wav.rate > maxSoundRate) {
        return std::to_string(wav.rate) + " Hz, outside " + std::to_string(minSoundRate) + " to " +
               std::to_string(maxSoundRate) + " Hz";
    }
    if (wav.channels < 1 || wav.channels > maxSoundChannels) {
        return std::to_string(wav.channels) + " channels, outside 1 to " + std::to_string(maxSoundChannels);
    }
    const std::uint64_t decoded = decodedSoundBytes(wav, mixerRate, mixerChannels, mixerSampleBytes);
    if (decoded > maxDecodedSoundBytes) {
        return "would take " + std::to_string(decoded) + " bytes once converted, more than " +
               std::to_string(maxDecodedSoundBytes);
    }
    return std::nullopt;
}
