/*
 * Builds pictures from distance functions and writes them out as PNG. Shape makers return a
 * closure giving the signed distance at a point, together with a box that limits where it is
 * evaluated; the combinators wrap those closures into new ones. Painting walks the pixels of that
 * box, maps each pixel centre back through the canvas's view, turns distance into coverage and
 * blends the shader's colour over what is there. Order therefore matters: later paint covers
 * earlier paint, and a view must be set before the shapes it should place. Saving encodes into
 * memory first and then hands the bytes to writeFile.
 */
#include "canvas.hpp"

#include "file_out.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// A stream that collects what the PNG encoder writes, so the file itself is written
// in one checked step (SDL_image does not report a failed write to a file).
Sint64 sinkSize(SDL_RWops* rw) {
    // data1 holds the address of savePng's byte vector, so the size is what has been written so
    // far.
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only asked where it stands or to stay at the end: anything else is refused.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return sinkSize(rw);
    return SDL_SetError("the PNG sink cannot seek");
}
size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* from = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    // SDL expects the number of items written here, not the number of bytes.
    return count;
}
// Frees only the stream; the vector belongs to savePng, which reads it afterwards.
int sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

float len(float x, float y) { return std::sqrt(x * x + y * y); }

Box merge(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes that lie apart give an inverted result, with x0 > x1 or y0 > y1, and the loops in
// rasterise then find few pixels or none.
Box overlap(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Box padded(const Box& b, float by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

// Unsigned arithmetic wraps, so negative cells are fine and the same inputs give the same value on
// every run.
uint32_t hash2(int x, int y, unsigned seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

}  // namespace

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The edges must differ, since their distance is the divisor. Halfway between them t = 0.5 gives
// 0.25 * 2 = 0.5.
float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

Rgba rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

Rgba shade(Rgba c, float f) { return {clamp01(c.r * f), clamp01(c.g * f), clamp01(c.b * f), c.a}; }

// ---- shapes ---------------------------------------------------------------

Shape circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return len(x - cx, y - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}};
}

Shape ellipse(float cx, float cy, float rx, float ry, float angleDeg) {
    float a = angleDeg * kPi / 180.0f, ca = std::cos(a), sa = std::sin(a);
    // The larger radius on both axes keeps the box valid for any rotation.
    float ext = std::max(rx, ry);
    return {[=](float x, float y) {
                // Rotate into the ellipse's frame, then the usual first-order estimate.
                float dx = x - cx, dy = y - cy;
                float px = dx * ca + dy * sa, py = -dx * sa + dy * ca;
                float k0 = len(px / rx, py / ry), k1 = len(px / (rx * rx), py / (ry * ry));
                // At the centre the estimate becomes 0 / 0, so the depth there is given directly:
                // the smaller radius.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            },
            {cx - ext, cy - ext, cx + ext, cy + ext}};
}

Shape taper(float ax, float ay, float ra, float bx, float by, float rb) {
    float ux = bx - ax, uy = by - ay, h = ux * ux + uy * uy;
    Box box = merge({ax - ra, ay - ra, ax + ra, ay + ra}, {bx - rb, by - rb, bx + rb, by + rb});
    // With both ends at one point there is no axis to divide by, so the larger circle stands in
    // for the capsule.
    if (h < 1e-6f) return circle(ax, ay, std::max(ra, rb));
    // When one end circle swallows the other, b * b exceeds h; the max keeps the square root real.
    float b = ra - rb, cx = std::sqrt(std::max(h - b * b, 0.0f)), cy = b;
    return {[=](float x, float y) {
                float px = x - ax, py = y - ay;
                // Works in units of the axis length: qy runs from 0 at a to 1 at b, and fabs folds
                // both sides into one. k then picks the nearest part: the cap at a, the cap at b,
                // or the slanted side. With equal radii cy is 0, so the caps begin exactly at qy <
                // 0 and qy > 1.
                float qx = std::fabs(px * uy - py * ux) / h, qy = (px * ux + py * uy) / h;
                float k = cx * qy - cy * qx, m = cx * qx + cy * qy, n = qx * qx + qy * qy;
                if (k < 0.0f) return std::sqrt(h * n) - ra;
                if (k > cx) return std::sqrt(h * (qx * qx + (qy - 1.0f) * (qy - 1.0f))) - rb;
                return m - ra;
            },
            box};
}

Shape line(float ax, float ay, float bx, float by, float width) {
    return taper(ax, ay, width * 0.5f, bx, by, width * 0.5f);
}

Shape blob(float cx, float cy, float r, float sx, float sy, unsigned seed, float roughness) {
    float amp[5], phase[5];
    for (int k = 0; k < 5; ++k) {
        uint32_t h = hash2(k, 17, seed);
        // The low 16 bits of the hash set the strength and the high 16 the phase; higher harmonics
        // are weakened so the outline stays rounded.
        amp[k] = roughness * ((h & 0xffff) / 65535.0f) / (1.0f + 0.5f * k);
        phase[k] = 2.0f * kPi * ((h >> 16) / 65535.0f);
    }
    float ext = r * (1.0f + 2.0f * roughness) * std::max(sx, sy);
    return {[=](float x, float y) {
                float dx = (x - cx) / sx, dy = (y - cy) / sy;
                float th = std::atan2(dy, dx), rr = r;
                // k + 2 is a whole number, so the wave meets itself where atan2 jumps from pi to
                // -pi; a fractional factor would leave a notch there.
                for (int k = 0; k < 5; ++k) rr += r * amp[k] * std::sin((k + 2) * th + phase[k]);
                // Scales back by the narrower axis. With sx = 2 and sy = 1, a point 2 beyond the
                // edge along x reports only 1, so that edge comes out softer.
                return (len(dx, dy) - rr) * std::min(sx, sy);
            },
            {cx - ext, cy - ext, cx + ext, cy + ext}};
}

Shape unite(const Shape& a, const Shape& b) {
    // The distance functions are copied into the closure, so the result does not depend on a and b
    // staying alive.
    return {[da = a.dist, db = b.dist](float x, float y) { return std::min(da(x, y), db(x, y)); }, merge(a.box, b.box)};
}

Shape uniteSmooth(const Shape& a, const Shape& b, float k) {
    return {[da = a.dist, db = b.dist, k](float x, float y) {
                float d1 = da(x, y), d2 = db(x, y);
                // Where the distances differ by k or more, h clamps to 0 or 1 and this is a plain
                // minimum. Where they are equal, h = 0.5 and the surface swells by k / 4, which is
                // why the box is padded. k must not be 0.
                float h = clamp01(0.5f + 0.5f * (d2 - d1) / k);
                return d2 + (d1 - d2) * h - k * h * (1.0f - h);
            },
            padded(merge(a.box, b.box), k)};
}

Shape subtract(const Shape& a, const Shape& cut) {
    // Negating the cut turns its outside into the inside; removing material cannot enlarge a, so
    // its box still fits.
    return {[da = a.dist, dc = cut.dist](float x, float y) { return std::max(da(x, y), -dc(x, y)); }, a.box};
}

Shape intersect(const Shape& a, const Shape& b) {
    return {[da = a.dist, db = b.dist](float x, float y) { return std::max(da(x, y), db(x, y)); }, overlap(a.box, b.box)};
}

Shape grow(const Shape& s, float by) {
    // A negative amount shrinks the shape but leaves the box as it was, which is larger than
    // needed but still covers it.
    return {[d = s.dist, by](float x, float y) { return d(x, y) - by; }, padded(s.box, std::max(by, 0.0f))};
}

Shape moved(const Shape& s, float dx, float dy) {
    return {[d = s.dist, dx, dy](float x, float y) { return d(x - dx, y - dy); },
            {s.box.x0 + dx, s.box.y0 + dy, s.box.x1 + dx, s.box.y1 + dy}};
}

Shape mirroredX(const Shape& s, float axisX) {
    // Mirroring swaps left and right, so the new x0 comes from the old x1: around axis 25, a box
    // from 30 to 40 becomes 10 to 20.
    return {[d = s.dist, axisX](float x, float y) { return d(2.0f * axisX - x, y); },
            {2.0f * axisX - s.box.x1, s.box.y0, 2.0f * axisX - s.box.x0, s.box.y1}};
}

// ---- canvas ---------------------------------------------------------------

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

// Affects only later painting. The scale must not be 0, because rasterise divides by it.
void Canvas::setView(float scale, float originX, float originY) {
    scale_ = scale;
    originX_ = originX;
    originY_ = originY;
}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float sa = clamp01(c.a * coverage);
    // Leaving here also guarantees that oa, the divisor below, is above 0.
    if (sa <= 0.0f) return;
    Rgba& d = at(x, y);
    float oa = sa + d.a * (1.0f - sa);
    // Colours are stored unmultiplied, so the weighted sum is divided by the new alpha.
    // Half-covering white over opaque black gives oa = 1 and 0.5 per channel; over an empty pixel
    // the colour stays c's own.
    auto ch = [&](float s, float dst) { return (s * sa + dst * d.a * (1.0f - sa)) / oa; };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), oa};
}

bool Canvas::savePng(const std::string& path, std::string* error) const {
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    // A picture with no see-through pixel (the pond) is written without an alpha
    // channel: the renderer then makes it an opaque texture and copies it straight,
    // instead of blending a million pixels every frame to the same result.
    bool opaque = true;
    // Judged after rounding to 8 bits, so an alpha of 0.999 still counts as opaque.
    for (const Rgba& p : px_) opaque = opaque && to8(p.a) == 255;
    const int channels = opaque ? 3 : 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 8 * channels,
                                                    opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h_; ++y) {
        // Rows are found by pitch because SDL may pad them beyond the pixel data.
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < w_; ++x) {
            const Rgba& p = at(x, y);
            bool clear = to8(p.a) == 0;  // fully clear pixels get one canonical value
            uint8_t* out = row + channels * x;
            out[0] = clear ? 0 : to8(p.r);
            out[1] = clear ? 0 : to8(p.g);
            out[2] = clear ? 0 : to8(p.b);
            if (!opaque) out[3] = to8(p.a);
        }
    }
    std::vector<std::uint8_t> png;
    SDL_RWops* sink = SDL_AllocRW();
    if (sink == nullptr) {
        SDL_FreeSurface(s);
        return false;
    }
    sink->size = sinkSize;
    sink->seek = sinkSeek;
    sink->read = sinkRead;
    sink->write = sinkWrite;
    sink->close = sinkClose;
    sink->hidden.unknown.data1 = &png;
    const bool encoded = IMG_SavePNG_RW(s, sink, 1) == 0;  // closes the sink
    SDL_FreeSurface(s);
    if (!encoded) {
        if (error != nullptr) *error = SDL_GetError();
        return false;
    }
    return writeFile(path, png, error);
}

// ---- painting -------------------------------------------------------------

namespace {

// Coverage and shader both take drawing coordinates; `cover` also gets the view's
// scale, to turn distances in the drawing into pixels. With the identity view every
// step below is exact, so the game's sprites come out exactly as drawn.
template <typename Coverage>
void rasterise(Canvas& c, const Box& b, const Coverage& cover, const Shader& shader) {
    const float s = c.scale(), ox = c.originX(), oy = c.originY();
    // The extra pixel on each side leaves room for the soft edge, and the clamp to the canvas lets
    // shapes hang over its border.
    int x0 = std::max(0, static_cast<int>(std::floor(ox + s * b.x0)) - 1), x1 = std::min(c.width() - 1, static_cast<int>(std::ceil(ox + s * b.x1)) + 1);
    int y0 = std::max(0, static_cast<int>(std::floor(oy + s * b.y0)) - 1), y1 = std::min(c.height() - 1, static_cast<int>(std::ceil(oy + s * b.y1)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Samples the pixel's centre, taken back from canvas to drawing coordinates.
            float fx = (x + 0.5f - ox) / s, fy = (y + 0.5f - oy) / s;
            float k = cover(fx, fy, s);
            if (k > 0.0f) c.blend(x, y, shader(fx, fy), k);
        }
}

}  // namespace

void paint(Canvas& c, const Shape& s, const Shader& shader) {
    // A pixel centre on the outline gets half coverage, and half a pixel in or out gives full or
    // none. Multiplying by the scale keeps that ramp one pixel wide at any size.
    rasterise(c, s.box, [&](float x, float y, float scale) { return clamp01(0.5f - s.dist(x, y) * scale); }, shader);
}

void paint(Canvas& c, const Shape& s, Rgba colour) {
    paint(c, s, [colour](float, float) { return colour; });
}

// The fade runs from soft inside the edge to soft outside it, in drawing units, so it widens with
// the view's scale. The box is padded to reach its outer end.
void paintSoft(Canvas& c, const Shape& s, Rgba colour, float soft) {
    rasterise(
        c, padded(s.box, soft), [&](float x, float y, float) { return 1.0f - smoothstep(-soft, soft, s.dist(x, y)); },
        [colour](float, float) { return colour; });
}

void desaturate(Canvas& c, float keep, Rgba tint) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgba& p = c.at(x, y);
            // The weights add up to 1, so a neutral grey keeps its brightness before the tint.
            float l = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            Rgba grey{l * tint.r, l * tint.g, l * tint.b, p.a};
            p = mix(grey, p, keep);
            p.a = grey.a;
        }
}

Shader radialGradient(float cx, float cy, float r, Rgba inner, Rgba outer) {
    return [=](float x, float y) { return mix(inner, outer, clamp01(len(x - cx, y - cy) / r)); };
}

Shader linearGradient(float ax, float ay, float bx, float by, Rgba from, Rgba to) {
    float dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    // Projects the point onto the line from a to b as a fraction of its length, clamped beyond the
    // ends. The two points must differ.
    return [=](float x, float y) { return mix(from, to, clamp01(((x - ax) * dx + (y - ay) * dy) / l2)); };
}

float valueNoise(float x, float y, float cell, unsigned seed) {
    float gx = x / cell, gy = y / cell;
    // floor, unlike a plain cast, keeps cells the same size across zero.
    int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    float fx = gx - ix, fy = gy - iy;
    auto v = [&](int i, int j) { return (hash2(ix + i, iy + j, seed) & 0xffff) / 65535.0f; };
    // The curve is flat at 0 and 1, and neighbouring cells hash the same corners, so no seams
    // show. For x = 25 and cell = 10, ix = 2, fx = 0.5 and the fade gives 0.5: the mean of the two
    // corners.
    auto fade = [](float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };
    float u = fade(fx), w = fade(fy);
    float top = v(0, 0) + (v(1, 0) - v(0, 0)) * u;
    float bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * u;
    return top + (bottom - top) * w;
}

}  // namespace assetgen
