// What an asset file must be before a library is let near it. The libraries read
// whatever they are given to its end and allocate whatever a header asks for, so a
// pipe, a device, or a picture or sound that only claims to be huge would hang or
// sink the game at start-up. Each check names, in a few words, why a file is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Caps on the files themselves: far above anything the game ships (its largest
// picture is 160 KB, its largest sound 530 KB, its font 710 KB), far below a size
// whose reading would take seconds.
inline constexpr std::int64_t maxPictureFileBytes = 16 << 20;
inline constexpr std::int64_t maxSoundFileBytes = 16 << 20;
inline constexpr std::int64_t maxFontFileBytes = 32 << 20;

// A picture is decoded whole into memory, four bytes a pixel: 4096 on a side is at
// most 64 MB (the game's pictures are 1000 across at most); a side of 30000 would
// ask for gigabytes and crash the decoder.
inline constexpr std::uint32_t maxPictureSide = 4096;

// Sample rates from telephone to studio sound. The mixer converts every sound to
// its own rate when loading, so a rate of a few Hz multiplies the sound's size by
// thousands.
inline constexpr std::uint32_t minSoundRate = 8000;
inline constexpr std::uint32_t maxSoundRate = 192000;
inline constexpr std::uint32_t maxSoundChannels = 8;  // 7.1, the most SDL mixes
// What one sound may take once converted to the mixer's format: six minutes of
// CD-quality stereo, where the game's longest sound is six seconds. It also keeps
// the loaded length far from where the mixer's 32-bit length would wrap.
inline constexpr std::uint64_t maxDecodedSoundBytes = 64 << 20;

// An asset opened for reading (descriptor `fd`), or the reason it was not: the
// system's word for why it could not be opened, or what it is instead of a regular
// file of at most maxBytes. Symlinks are followed; the file is opened without
// blocking (a named pipe with no writer would otherwise wait forever) and then
// inspected through the opened descriptor, so what is checked is what is read.
struct OpenedFile {
    int fd = -1;
    std::optional<std::string> refusal;
};
OpenedFile openAssetFile(const char* path, std::int64_t maxBytes);

// The size a PNG file declares in its header, read from the start of the open
// file `fd` without moving its read position; nothing when it is not a PNG.
struct PngSize {
    std::uint32_t width = 0, height = 0;
};
std::optional<PngSize> readPngSize(int fd);

// Why a picture of this declared size is refused, or nothing.
std::optional<std::string> pictureRefusal(const PngSize& size);

// The sound format and length a WAV file declares, read from the open file `fd`
// without moving its read position; nothing when it is not a RIFF WAVE file with
// a format and a data chunk.
struct WavFormat {
    std::uint32_t rate = 0;
    std::uint32_t channels = 0;
    std::uint32_t bitsPerSample = 0;
    std::uint64_t dataBytes = 0;  // as much of the data chunk as the file holds
};
std::optional<WavFormat> readWavFormat(int fd);

// How many bytes the sound takes once converted to a mixer playing `mixerRate`
// frames a second of `mixerChannels` channels of `mixerSampleBytes` bytes.
std::uint64_t decodedSoundBytes(const WavFormat& wav, int mixerRate, int mixerChannels, int mixerSampleBytes);

// Why a sound of this format is refused for that mixer, or nothing.
std::optional<std::string> soundRefusal(const WavFormat& wav, int mixerRate, int mixerChannels,
                                        int mixerSampleBytes);
