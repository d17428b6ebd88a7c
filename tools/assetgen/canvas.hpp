// Small 2D drawing kit for the generator: shapes are signed distance
// functions (negative inside, in pixels), so every edge gets one pixel of
// anti-aliasing for free.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // straight (not premultiplied) alpha, 0..1
};

Rgba rgb(int r, int g, int b, float a = 1.0f);
Rgba mix(Rgba a, Rgba b, float t);
Rgba withAlpha(Rgba c, float a);
Rgba shade(Rgba c, float factor);  // darker (<1) or lighter (>1), alpha kept

float clamp01(float v);
float smoothstep(float e0, float e1, float x);

struct Box {
    float x0, y0, x1, y1;
};

struct Shape {
    std::function<float(float, float)> dist;
    Box box;
};

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry, float angleDeg = 0.0f);
// A capsule whose radius runs from ra at (ax, ay) to rb at (bx, by).
Shape taper(float ax, float ay, float ra, float bx, float by, float rb);
Shape line(float ax, float ay, float bx, float by, float width);
// A ragged blob: radius r * (1 + wobble) where the wobble is a sum of a few
// seeded sine harmonics; sx/sy stretch it into an oval.
Shape blob(float cx, float cy, float r, float sx, float sy, unsigned seed, float roughness);

Shape unite(const Shape& a, const Shape& b);
Shape uniteSmooth(const Shape& a, const Shape& b, float k);
Shape subtract(const Shape& a, const Shape& cut);
Shape intersect(const Shape& a, const Shape& b);
Shape grow(const Shape& s, float by);
Shape moved(const Shape& s, float dx, float dy);
Shape mirroredX(const Shape& s, float axisX);

class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    // Where shapes land: the point (x, y) of a drawing is the pixel position
    // (originX + scale * x, originY + scale * y). Edges stay one pixel soft at any
    // scale, so a drawing made for a 50 px sprite is just as crisp at 256 px.
    void setView(float scale, float originX, float originY);
    float scale() const { return scale_; }
    float originX() const { return originX_; }
    float originY() const { return originY_; }
    Rgba& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Rgba& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    // Source-over compositing of c, weighted by coverage (0..1).
    void blend(int x, int y, Rgba c, float coverage);
    // On failure returns false and, when error is given, sets it to the reason.
    bool savePng(const std::string& path, std::string* error = nullptr) const;

private:
    int w_, h_;
    float scale_ = 1.0f, originX_ = 0.0f, originY_ = 0.0f;
    std::vector<Rgba> px_;
};

using Shader = std::function<Rgba(float, float)>;

void paint(Canvas& c, const Shape& s, const Shader& shader);
void paint(Canvas& c, const Shape& s, Rgba colour);
// A soft-edged fill: fades out over `soft` pixels around the edge (shadows, glows).
void paintSoft(Canvas& c, const Shape& s, Rgba colour, float soft);
// Turns everything already drawn toward grey, keeping `keep` of the colour.
void desaturate(Canvas& c, float keep, Rgba tint);

Shader radialGradient(float cx, float cy, float r, Rgba inner, Rgba outer);
Shader linearGradient(float ax, float ay, float bx, float by, Rgba from, Rgba to);

// Smooth value noise in 0..1 with features about `cell` pixels across.
float valueNoise(float x, float y, float cell, unsigned seed);

}  // namespace assetgen
