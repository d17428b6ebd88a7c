// The whole-program scripts' helper: seeded noise for damaged assets, pictures and
// sounds that ask for too much (a huge PNG, real or only declared; a WAV at any
// rate), and questions
// about screenshots of the game window (pixels, colour boxes, differences from the
// background picture). Answers go to stdout, one line; usage errors exit 2.
#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// A decoded picture with alpha dropped, so that two pixels are equal when their colours are. at()
// does no range check: callers clip or test the coordinates first.
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB per pixel, row by row

    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * w + x]; }
};

// Reads any format SDL_image can decode into an Image. A picture that can't be read ends the
// program with status 2, so callers never handle a failed load.
Image load(const char* path) {
    SDL_Surface* raw = IMG_Load(path);
    if (raw == nullptr) {
        std::fprintf(stderr, "e2etool: cannot read %s: %s\n", path, IMG_GetError());
        std::exit(2);
    }
    // One fixed format makes each pixel a single 32-bit value with red, green and blue at shifts
    // 16, 8 and 0, whatever the picture file used.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    Image img;
    img.w = s->w;
    img.h = s->h;
    img.rgb.resize(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        // Rows are found through pitch, in bytes, because a surface may pad its rows beyond w * 4.
        // The copy in img.rgb has no padding.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                 y * s->pitch);
        for (int x = 0; x < s->w; ++x) img.rgb[static_cast<std::size_t>(y) * s->w + x] = row[x] & 0xFFFFFFu;
    }
    SDL_FreeSurface(s);
    return img;
}

// ---- made-up assets ---------------------------------------------------------------

void put32be(std::string& s, std::uint32_t v) {
    // Highest byte first, the order PNG uses: 0x01020304 is stored as 01 02 03 04. The
    // little-endian helpers below serve the WAV header.
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFFu));
}
void put32le(std::string& s, std::uint32_t v) {
    for (int shift = 0; shift <= 24; shift += 8) s.push_back(static_cast<char>((v >> shift) & 0xFFu));
}
void put16le(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFFu));
    s.push_back(static_cast<char>((v >> 8) & 0xFFu));
}

// Writes one chunk as length, type, data and checksum. The length counts the data alone, so the
// empty IEND chunk has length 0, while the checksum covers type and data. That is why crc32 starts
// 4 bytes in, after the length.
void pngChunk(std::ofstream& out, const char* type, const std::string& data) {
    std::string chunk;
    put32be(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += type;
    chunk += data;
    put32be(chunk, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4),
                                                    static_cast<uInt>(chunk.size() - 4))));
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}

// A black-and-white PNG of W x H pixels, all black. With `rows` == H it is a valid
// picture that compresses to about a thousandth of its W x H / 8 bytes; with fewer
// rows it only declares that size and breaks off.
bool writeFlatPng(const char* path, std::uint32_t w, std::uint32_t h, std::uint32_t rows) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32be(header, w);
    put32be(header, h);
    // The explicit length 5 keeps the zero bytes, at which a plain C string would end.
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit grey, deflate, no interlace
    pngChunk(out, "IHDR", header);

    // Zeroed allocator fields tell zlib to use its own default allocation functions.
    z_stream z{};
    if (deflateInit(&z, 9) != Z_OK) return false;
    // One packed row serves for the whole picture. Eight pixels share a byte, rounded up: a width
    // of 10 needs 2 bytes, plus the filter byte, so 3.
    const std::vector<unsigned char> row(1 + (w + 7) / 8, 0);  // filter byte 0, then black
    std::vector<unsigned char> buffer(1 << 16);
    std::string idat;
    // One turn more than there are rows. The last turn has no input and only finishes the stream,
    // so even 0 rows give a complete, though empty, compressed stream.
    for (std::uint32_t y = 0; y <= rows; ++y) {
        const bool last = y == rows;
        z.next_in = const_cast<unsigned char*>(row.data());
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A buffer that comes back full may mean more output is waiting, so deflate is called
        // again until it leaves room. Stopping early would lose compressed bytes.
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    pngChunk(out, "IDAT", idat);
    pngChunk(out, "IEND", "");
    // A stream stays failed after an error, so a file that could not be opened at the top is
    // reported here.
    return static_cast<bool>(out);
}

// A 16-bit PCM WAV of silence: FRAMES frames of CHANNELS channels at RATE Hz.
bool writeSilentWav(const char* path, std::uint32_t rate, std::uint32_t channels, std::uint32_t frames) {
    const std::uint32_t data = frames * channels * 2;
    std::string wav = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 for the fmt chunk and 8 for the
    // data chunk's header make 36, plus the samples.
    put32le(wav, 36 + data);
    wav += "WAVEfmt ";
    put32le(wav, 16);
    put16le(wav, 1);
    put16le(wav, channels);
    put32le(wav, rate);
    // Bytes per second, then bytes per frame two lines below. At 44100 Hz with 2 channels these
    // are 176400 and 4.
    put32le(wav, rate * channels * 2);
    put16le(wav, channels * 2);
    put16le(wav, 16);
    wav += "data";
    put32le(wav, data);
    wav.append(data, '\0');
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(wav.data(), static_cast<std::streamsize>(wav.size()));
    return static_cast<bool>(out);
}

// ---- screenshots ---------------------------------------------------------------------

int channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFFu); }

// The largest difference in any one channel, from 0 to 255, not the sum. Colours (10, 20, 30) and
// (12, 15, 30) are 5 apart, so a tolerance limits each channel separately.
int distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) d = std::max(d, std::abs(channel(a, shift) - channel(b, shift)));
    return d;
}

struct Rect {
    int x0, y0, x1, y1;  // x1, y1 exclusive, clipped to the image
};

// Takes X Y W H from four arguments. The far edges come from the unclipped corner, so clipping
// trims the box without shifting it: X = -5 with W = 20 gives 0 to 15. A box wholly outside the
// image leaves nothing to loop over.
Rect rectArg(const Image& img, char** a) {
    Rect r{std::atoi(a[0]), std::atoi(a[1]), std::atoi(a[0]) + std::atoi(a[2]), std::atoi(a[1]) + std::atoi(a[3])};
    r.x0 = std::max(r.x0, 0);
    r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, img.w);
    r.y1 = std::min(r.y1, img.h);
    return r;
}

// Packs R G B, each from 0 to 255, in the layout of Image: 0 50 255 becomes 0x0032FF.
std::uint32_t colourArg(char** a) {
    return (static_cast<std::uint32_t>(std::atoi(a[0])) << 16) | (static_cast<std::uint32_t>(std::atoi(a[1])) << 8) |
           static_cast<std::uint32_t>(std::atoi(a[2]));
}

// Bounding box (inclusive corners) and count of the pixels of r that satisfy pick.
template <class Pick>
void printBox(const Rect& r, Pick&& pick) {
    // The minimums start above and the maximums below any real coordinate, so the first picked
    // pixel sets all four. Pixels (3, 4) and (7, 5) print as 3 4 7 5 2.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    long n = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            if (!pick(x, y)) continue;
            ++n;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    if (n == 0) {
        std::printf("none\n");
    } else {
        std::printf("%d %d %d %d %ld\n", minX, minY, maxX, maxY, n);
    }
}

int usage() {
    std::fprintf(stderr,
                 "usage: e2etool noise OUT SIZE SEED\n"
                 "       e2etool flatpng OUT W H ROWS              (ROWS < H: declares more than it holds)\n"
                 "       e2etool wav OUT RATE CHANNELS FRAMES      (16-bit silence)\n"
                 "       e2etool size IMG\n"
                 "       e2etool pixel IMG X Y\n"
                 "       e2etool colourbox IMG X Y W H R G B     (exact colour)\n"
                 "       e2etool diffbox IMG REF X Y W H TOL     (differs from REF by more than TOL)\n"
                 "       e2etool samecount IMG REF X Y W H TOL   (within TOL of REF)\n"
                 "       e2etool findsprite FROM REF X Y W H IMG SX SY SW SH\n"
                 "               (where the sprite at X Y W H of FROM, less REF, stands in IMG)\n"
                 "       e2etool scale IMG OUT W H               (nearest pixel, to a PNG)\n");
    return 2;
}

}  // namespace

// The three commands that make files come first, because their second argument is an output path.
// Everything after them loads it as a picture. A wrong number of arguments falls through the
// branches and ends with status 2, either from load or from usage.
int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string cmd = argv[1];

    if (cmd == "noise" && argc == 5) {
        // The same seed gives the same bytes on every machine: mt19937 is fully specified.
        std::mt19937 gen(static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10)));
        const long size = std::atol(argv[3]);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        // Each byte uses one draw from the generator, so with the same seed a shorter file is the
        // beginning of a longer one.
        for (long i = 0; i < size; ++i) out.put(static_cast<char>(gen() & 0xFFu));
        return out ? 0 : 1;
    }

    auto number = [](const char* text) { return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)); };
    if (cmd == "flatpng" && argc == 6) {
        return writeFlatPng(argv[2], number(argv[3]), number(argv[4]), number(argv[5])) ? 0 : 1;
    }
    if (cmd == "wav" && argc == 6) {
        return writeSilentWav(argv[2], number(argv[3]), number(argv[4]), number(argv[5])) ? 0 : 1;
    }

    const Image img = load(argv[2]);
    if (cmd == "size" && argc == 3) {
        std::printf("%d %d\n", img.w, img.h);
    } else if (cmd == "pixel" && argc == 5) {
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        // at() would read outside the pixels, so a point off the picture is refused as a usage
        // error.
        if (x < 0 || y < 0 || x >= img.w || y >= img.h) return usage();
        const std::uint32_t c = img.at(x, y);
        std::printf("%d %d %d\n", channel(c, 16), channel(c, 8), channel(c, 0));
    } else if (cmd == "colourbox" && argc == 10) {
        const Rect r = rectArg(img, argv + 3);
        const std::uint32_t want = colourArg(argv + 7);
        printBox(r, [&](int x, int y) { return img.at(x, y) == want; });
    } else if ((cmd == "diffbox" || cmd == "samecount") && argc == 9) {
        const Image ref = load(argv[3]);
        // The rectangle is clipped to the first picture only and then used on both, so their sizes
        // must agree.
        if (ref.w != img.w || ref.h != img.h) {
            std::fprintf(stderr, "e2etool: %s is %dx%d, %s is %dx%d\n", argv[2], img.w, img.h, argv[3], ref.w, ref.h);
            return 2;
        }
        const Rect r = rectArg(img, argv + 4);
        const int tol = std::atoi(argv[8]);
        if (cmd == "diffbox") {
            // Strictly more than TOL here and at most TOL in samecount, so for the same arguments
            // the two counts add up to the area of the clipped rectangle.
            printBox(r, [&](int x, int y) { return distance(img.at(x, y), ref.at(x, y)) > tol; });
        } else {
            long n = 0;
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) n += distance(img.at(x, y), ref.at(x, y)) <= tol;
            std::printf("%ld\n", n);
        }
    } else if (cmd == "findsprite" && argc == 13) {
        // The sprite is what FROM shows over the background REF inside the rectangle,
        // leaving out the rally marker's blue, which stays behind when the sprite moves.
        const Image ref = load(argv[3]);
        const Image shot = load(argv[8]);
        const Rect t = rectArg(img, argv + 4);
        const Rect area = rectArg(shot, argv + 9);
        // Offsets are relative to the rectangle's corner, so the same list can be laid over any
        // position in the screenshot.
        struct Px { int dx, dy; std::uint32_t c; };
        std::vector<Px> sprite;
        for (int y = t.y0; y < t.y1; ++y)
            for (int x = t.x0; x < t.x1; ++x)
                if (distance(img.at(x, y), ref.at(x, y)) > 24 && img.at(x, y) != 0x0032FFu)
                    sprite.push_back({x - t.x0, y - t.y0, img.at(x, y)});
        if (sprite.size() < 50) {
            std::fprintf(stderr, "e2etool: only %zu sprite pixels at the given place\n", sprite.size());
            return 1;
        }
        double best = 1e18;
        int bestX = -1, bestY = -1;
        // Only positions where the whole rectangle fits in the search area are tried: a 30 wide
        // sprite in a 100 wide area has 71 places across. As the area is clipped to the
        // screenshot, no read leaves it.
        for (int y = area.y0; y + (t.y1 - t.y0) <= area.y1; ++y) {
            for (int x = area.x0; x + (t.x1 - t.x0) <= area.x1; ++x) {
                double sum = 0;
                for (const Px& p : sprite) {
                    sum += distance(p.c, shot.at(x + p.dx, y + p.dy));
                    // The sum can only grow, so a position that has reached the best so far is
                    // given up at once. An equal sum doesn't replace the best, so the topmost and
                    // then leftmost match wins.
                    if (sum >= best) break;
                }
                if (sum < best) {
                    best = sum;
                    bestX = x;
                    bestY = y;
                }
            }
        }
        // Dividing by the pixel count makes the limit below independent of sprite size. If no
        // position fitted, best is still 1e18, so -1 -1 is printed and the poor match test ends
        // with status 1.
        const double mean = best / static_cast<double>(sprite.size());
        std::printf("%d %d %.1f\n", bestX, bestY, mean);
        if (mean > 40.0) {
            std::fprintf(stderr, "e2etool: best match at %d %d is poor (mean difference %.1f)\n", bestX, bestY, mean);
            return 1;
        }
    } else if (cmd == "scale" && argc == 6) {
        // What a window showing the picture scaled should show: each pixel takes the
        // source pixel under its centre.
        const int w = std::atoi(argv[4]), h = std::atoi(argv[5]);
        if (w <= 0 || h <= 0) return usage();
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
            // The centre y + 0.5 scaled to the source, in whole numbers: from 100 rows to 50, row
            // 0 takes 1 * 100 / 100 = 1 and row 49 takes row 99. The result stays below img.h, and
            // 2LL makes the products 64-bit.
            const int sy = static_cast<int>((2LL * y + 1) * img.h / (2LL * h));
            for (int x = 0; x < w; ++x) {
                const int sx = static_cast<int>((2LL * x + 1) * img.w / (2LL * w));
                // Image holds no alpha, so full opacity is put back; without it the saved picture
                // would be transparent.
                row[x] = 0xFF000000u | img.at(sx, sy);
            }
        }
        const int saved = IMG_SavePNG(out, argv[3]);
        SDL_FreeSurface(out);
        if (saved != 0) {
            std::fprintf(stderr, "e2etool: cannot write %s: %s\n", argv[3], IMG_GetError());
            return 1;
        }
    } else {
        return usage();
    }
    return 0;
}
