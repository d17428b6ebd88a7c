// The pictures. One palette for everything: deep pond teals and greens,
// lily-pad greens, muddy browns, a bright frog and pale spit.
#include <cmath>
#include <vector>

#include "assets.hpp"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Palette.
const Rgba kInk = rgb(18, 36, 24);           // outlines
const Rgba kFrogLight = rgb(132, 190, 78);
const Rgba kFrogDark = rgb(54, 116, 50);
const Rgba kFrogSpot = rgb(44, 92, 40, 0.85f);
const Rgba kFrogStripe = rgb(186, 214, 120, 0.7f);
const Rgba kBellyLight = rgb(226, 222, 188);
const Rgba kBellyDark = rgb(168, 164, 128);
const Rgba kEyeGold = rgb(222, 176, 58);
const Rgba kMouthRed = rgb(120, 30, 40);
const Rgba kTongue = rgb(232, 108, 128);
const Rgba kSpit = rgb(214, 240, 226);
const Rgba kShadow = rgb(0, 10, 8, 0.35f);
const Rgba kMudLight = rgb(118, 96, 62);
const Rgba kMudDark = rgb(78, 62, 40);
const Rgba kWaterLight = rgb(46, 118, 110);
const Rgba kWaterDeep = rgb(16, 56, 58);
const Rgba kFoam = rgb(190, 230, 218);

// A shape drawn with its own dark rim.
void inked(Canvas& c, const Shape& s, const Shader& fill, float rim = 0.8f) {
    // The grown shape goes down first and the fill then covers all but its outer band, which is
    // what remains as the rim. A translucent fill would let the ink show through.
    paint(c, grow(s, rim), kInk);
    paint(c, s, fill);
}
void inked(Canvas& c, const Shape& s, Rgba fill, float rim = 0.8f) {
    inked(c, s, [fill](float, float) { return fill; }, rim);
}

// A line of tapered segments through the given points, radius r0 -> r1.
Shape limb(const std::vector<float>& xy, float r0, float r1) {
    // xy holds x, y pairs and needs at least one. With a single pair the loop and its division by
    // n - 1 do not run, and the result is just the starting circle.
    size_t n = xy.size() / 2;
    Shape s = circle(xy[0], xy[1], r0);
    for (size_t i = 0; i + 1 < n; ++i) {
        // Neighbouring segments share the radius at their joint, so the outline has no step: three
        // points with 3.6 -> 1.5 get radii 3.6, 2.55 and 1.5.
        float a = r0 + (r1 - r0) * i / (n - 1), b = r0 + (r1 - r0) * (i + 1) / (n - 1);
        s = unite(s, taper(xy[2 * i], xy[2 * i + 1], a, xy[2 * i + 2], xy[2 * i + 3], b));
    }
    return s;
}

// Webbed toes fanning from (x, y) to the given tips.
Shape toes(float x, float y, const std::vector<float>& tips) {
    Shape s = circle(x, y, 1.0f);
    // Each toe narrows from 0.9 to 0.55 and ends in a wider round pad of 1.05. Tips are x, y
    // pairs; an odd value left at the end is ignored.
    for (size_t i = 0; i + 1 < tips.size(); i += 2)
        s = unite(s, unite(taper(x, y, 0.9f, tips[i], tips[i + 1], 0.55f), circle(tips[i], tips[i + 1], 1.05f)));
    return s;
}

// Left-side limb, and the same limb mirrored onto the right side.
Shape bothSides(const Shape& left, float axis) { return unite(left, mirroredX(left, axis)); }

// ---- frog -----------------------------------------------------------------

struct FrogPose {
    float pull;  // how far the body is pulled back (toward -y)
    bool open;   // mouth open with the tongue out
    bool dead;   // on its back
};

// Paints from the bottom layer up: shadow, outline, legs, body, markings, eyes, then mouth and
// tongue. Coordinates are absolute for a 50 by 50 picture with the snout pointing to larger y, so
// changing the order or the canvas size changes what is covered or cut off.
void drawFrog(Canvas& c, const FrogPose& p) {
    // by shifts the body and head, while the feet stay planted. With pull 2 the hip of the back
    // leg goes from y 18 to 16, the knee moves half as far, 14.5 to 13.5, and the foot stays at
    // 6.5.
    const float ax = 25.0f, by = -p.pull;
    Shape backLeg, frontLeg;
    if (!p.dead) {
        backLeg = unite(limb({19.5f, 18.0f + by, 9.5f, 14.5f + by * 0.5f, 14.5f, 6.5f}, 3.6f, 1.5f),
                        toes(14.5f, 6.5f, {10.0f, 3.0f, 13.8f, 2.0f, 17.6f, 3.0f}));
        frontLeg = unite(limb({18.0f, 32.0f + by, 12.0f, 36.5f + by * 0.5f, 13.0f, 42.0f}, 2.4f, 1.4f),
                         toes(13.0f, 42.0f, {9.8f, 44.6f, 12.6f, 46.0f, 15.6f, 45.4f}));
    } else {
        // Limp and splayed.
        backLeg = unite(limb({19.5f, 17.0f, 12.0f, 10.5f, 7.5f, 5.5f}, 3.4f, 1.5f),
                        toes(7.5f, 5.5f, {4.0f, 4.5f, 5.0f, 2.2f, 8.0f, 1.8f}));
        // The limp limbs do not use by, though the body still does, so the dead pose has to come
        // with pull 0 or the limbs would part from the hips and shoulders.
        frontLeg = unite(limb({18.0f, 32.0f, 10.5f, 34.0f, 6.5f, 38.5f}, 2.4f, 1.4f),
                         toes(6.5f, 38.5f, {3.6f, 38.8f, 4.2f, 41.6f, 7.0f, 42.4f}));
    }
    // The two ellipses overlap and together span y 9 to 43 before the pull; the snout position
    // further down relies on that 43.
    Shape body = uniteSmooth(ellipse(ax, 23.0f + by, 12.0f, 14.0f), ellipse(ax, 34.0f + by, 11.0f, 9.0f), 3.0f);
    Shape eyes = bothSides(circle(17.8f, 35.5f + by, 4.2f), ax);
    // One silhouette serves the shadow and the outer outline, so overlapping parts do not cast
    // shadows or draw heavy outlines on each other.
    Shape whole = unite(unite(bothSides(backLeg, ax), bothSides(frontLeg, ax)), unite(body, eyes));

    paintSoft(c, moved(whole, 1.2f, 1.6f), kShadow, 1.2f);
    paint(c, grow(whole, 0.9f), kInk);

    // A frog on its back shows its underside, so the dead pose takes the belly colours for legs
    // and eye bulges too.
    Rgba legLight = p.dead ? kBellyLight : shade(kFrogLight, 0.92f);
    Rgba legDark = p.dead ? kBellyDark : kFrogDark;
    // Legs go down before the body, which then hides their upper ends and the thin rims there.
    inked(c, bothSides(backLeg, ax), radialGradient(ax, 14.0f, 16.0f, legLight, legDark), 0.6f);
    inked(c, bothSides(frontLeg, ax), radialGradient(ax, 36.0f, 14.0f, legLight, legDark), 0.6f);

    if (!p.dead) {
        paint(c, body, radialGradient(ax, 21.0f + by, 19.0f, kFrogLight, kFrogDark));
        // Dark blotches on the back, a pale stripe down the spine and two side ridges.
        const float spots[][4] = {{20.0f, 15.0f, 2.6f, 1.8f}, {30.5f, 16.5f, 2.2f, 1.6f}, {23.0f, 24.0f, 2.0f, 1.5f},
                                  {29.0f, 27.0f, 2.4f, 1.7f}, {18.5f, 25.5f, 1.6f, 1.3f}, {31.5f, 9.5f, 1.5f, 1.1f},
                                  {19.0f, 8.8f, 1.5f, 1.2f}};
        // The table is laid out for an unpulled body, so only y gets the shift; the blotches then
        // travel with the back.
        for (const auto& s : spots) paint(c, ellipse(s[0], s[1] + by, s[2], s[3], 25.0f), kFrogSpot);
        paint(c, taper(ax, 10.0f + by, 0.5f, ax, 30.0f + by, 0.9f), kFrogStripe);
        paint(c, bothSides(taper(19.0f, 12.0f + by, 0.5f, 17.5f, 30.0f + by, 0.8f), ax), withAlpha(kFrogStripe, 0.45f));
    } else {
        paint(c, body, radialGradient(ax, 24.0f, 20.0f, kBellyLight, kBellyDark));
        // Soft folds of the belly skin.
        paint(c, bothSides(taper(19.0f, 16.0f, 0.4f, 21.0f, 30.0f, 0.4f), ax), withAlpha(kBellyDark, 0.7f));
    }

    // Eyes: bulges at the back corners of the head.
    inked(c, eyes, radialGradient(16.5f, 34.0f + by, 6.0f, shade(legLight, 1.1f), legDark), 0.5f);
    for (float side : {1.0f, -1.0f}) {
        // Side 1 is the eye at x 17.8, side -1 its mirror image about ax at 32.2.
        float ex = side > 0 ? 17.8f : 2 * ax - 17.8f, ey = 35.5f + by;
        if (p.dead) {
            paint(c, circle(ex, ey, 2.9f), rgb(200, 196, 170));
            paint(c, line(ex - 1.8f, ey - 1.8f, ex + 1.8f, ey + 1.8f, 1.0f), kInk);
            paint(c, line(ex - 1.8f, ey + 1.8f, ex + 1.8f, ey - 1.8f, 1.0f), kInk);
        } else {
            paint(c, circle(ex, ey, 2.9f), kEyeGold);
            // The pupil is taller while the mouth is open, 1.4 against 1.0.
            paint(c, ellipse(ex, ey + 0.3f, 1.9f, p.open ? 1.4f : 1.0f), kInk);
            // Multiplying by side mirrors the highlight as well: it sits at x 16.9 in one eye and
            // 33.1 in the other, on the outer side of both.
            paint(c, circle(ex - 0.9f * side, ey - 1.0f, 0.7f), rgb(250, 250, 240, 0.9f));
        }
    }

    // Nostrils and mouth at the snout (the bottom of the picture).
    const float snout = 43.0f + by;
    for (float nx : {23.2f, 26.8f}) paint(c, circle(nx, snout - 3.6f, 0.55f), kInk);
    if (p.open) {
        inked(c, ellipse(ax, snout - 0.6f, 6.0f, 2.4f), radialGradient(ax, snout - 0.6f, 6.0f, shade(kMouthRed, 1.4f), kMouthRed), 0.5f);
        // The tongue lashes out with a flash of spit at its tip.
        const float tip = 45.6f;
        paintSoft(c, circle(ax, tip + 0.4f, 2.6f), rgb(255, 248, 200, 0.85f), 1.2f);
        // y grows downward, so angles between 0 and 180 degrees have a positive sine and the rays
        // fan out ahead of the tongue, away from the mouth.
        for (float a : {20.0f, 55.0f, 90.0f, 125.0f, 160.0f}) {
            float r = a * kPi / 180.0f;
            paint(c, taper(ax + 2.2f * std::cos(r), tip + 2.2f * std::sin(r), 0.55f, ax + 4.0f * std::cos(r),
                           tip + 4.0f * std::sin(r), 0.15f),
                  rgb(255, 252, 225, 0.95f));
        }
        // Drawn after the flash and rays so that the tongue lies over their inner ends.
        inked(c, unite(taper(ax, snout - 1.0f, 1.6f, ax, tip - 0.4f, 1.3f), circle(ax, tip, 2.0f)), kTongue, 0.5f);
        paint(c, circle(ax - 0.6f, tip - 0.6f, 0.6f), rgb(255, 200, 210, 0.9f));
    } else {
        // A circle of radius zero is only a starting value for the unions in the loop.
        Shape mouth = circle(0, 0, 0);
        // Eight short lines follow a parabola. u runs from -1 to 1 over x 17.5 to 32.5, so with
        // the snout at 43 the corners lie at y 40.4 and the middle at 42, bowed toward the snout.
        for (int i = 0; i < 8; ++i) {
            float x0 = 17.5f + 15.0f * i / 8, x1 = 17.5f + 15.0f * (i + 1) / 8;
            auto y = [&](float x) { float u = (x - ax) / 7.5f; return snout - 2.6f + 1.6f * (1 - u * u); };
            mouth = unite(mouth, line(x0, y(x0), x1, y(x1), 0.8f));
        }
        paint(c, mouth, withAlpha(kInk, 0.9f));
        if (p.dead)  // the tongue lolls out of one corner
            inked(c, unite(taper(27.5f, snout - 1.0f, 1.2f, 29.5f, snout + 2.5f, 1.0f), circle(29.7f, snout + 2.8f, 1.5f)), kTongue, 0.5f);
    }
}

// ---- pool helpers ------------------------------------------------------------

float frac(float v) { return v - std::floor(v); }

Shape ring(float cx, float cy, float r, float width) {
    // r is the middle of the band, with half the width on either side. When r is less than half
    // the width the inner radius stops at 0 and the ring becomes a full disc.
    return subtract(circle(cx, cy, r + width * 0.5f), circle(cx, cy, std::max(r - width * 0.5f, 0.0f)));
}

}  // namespace

// ---- the pictures -------------------------------------------------------------

void paintPlayer(Canvas& c, int frame) {
    // A frame other than 1, 2 or 3 matches none of the tests and leaves the canvas as it was.
    if (frame == 1) drawFrog(c, {0.0f, false, false});
    if (frame == 2) drawFrog(c, {2.0f, true, false});
    if (frame == 3) {
        drawFrog(c, {0.0f, false, true});
        // This has to follow the drawing, since it works on the pixels of the canvas and not on a
        // shape or a colour.
        desaturate(c, 0.15f, {0.95f, 1.0f, 0.97f, 1.0f});
    }
}

Canvas playerPicture(int frame) {
    Canvas c(50, 50);
    paintPlayer(c, frame);
    return c;
}

Canvas bulletPicture() {
    Canvas c(10, 10);
    // A spit drop: round at the back (top), drawn out to a tip at the front (bottom).
    Shape drop = unite(circle(5.0f, 4.0f, 3.0f), taper(5.0f, 4.0f, 3.0f, 5.0f, 8.6f, 0.6f));
    // The rim just fits the 10 by 10 picture: it runs from y 4 - 3 - 0.7 = 0.3 to 8.6 + 0.6 + 0.7
    // = 9.9.
    paint(c, grow(drop, 0.7f), rgb(20, 60, 50));
    paint(c, drop, radialGradient(4.2f, 3.2f, 5.0f, rgb(250, 255, 250), kSpit));
    paint(c, circle(3.9f, 3.0f, 0.9f), rgb(255, 255, 255, 0.9f));
    return c;
}

Canvas flyPicture() {
    Canvas c(39, 23);
    // The axis is half the picture's width of 39, so what bothSides mirrors stays centred.
    const float ax = 19.5f;
    Shape wing = ellipse(11.0f, 12.0f, 8.8f, 3.9f, 18.0f);
    Shape wings = bothSides(wing, ax);
    Shape legs = circle(0, 0, 0);
    const float legPts[][4] = {{17.5f, 9.0f, 13.5f, 6.0f}, {17.5f, 11.0f, 12.5f, 12.0f}, {18.0f, 12.5f, 14.5f, 17.0f}};
    for (const auto& l : legPts) legs = unite(legs, line(l[0], l[1], l[2], l[3], 0.8f));
    legs = bothSides(legs, ax);
    Shape thorax = ellipse(ax, 9.8f, 3.7f, 3.4f);
    Shape abdomen = ellipse(ax, 15.4f, 3.3f, 5.0f);
    Shape head = ellipse(ax, 5.0f, 3.4f, 2.6f);
    Shape eyes = bothSides(circle(17.4f, 4.3f, 2.3f), ax);
    // Joined so that the body gets one shadow and one rim; the parts are then coloured separately
    // on top without dark lines between them.
    Shape bodyAll = unite(unite(thorax, abdomen), unite(head, eyes));

    paintSoft(c, moved(unite(bodyAll, wings), 1.0f, 1.4f), withAlpha(kShadow, 0.25f), 1.0f);
    // Legs go first, so the wings and body cover their roots.
    paint(c, legs, rgb(24, 26, 24));
    // Wings: pale, see-through, with a darker edge and a few veins.
    paint(c, grow(wings, 0.6f), rgb(70, 90, 96, 0.7f));
    // Both wing colours are translucent, so the darker layer painted just before tints the whole
    // wing and not only its edge.
    paint(c, wings, linearGradient(ax, 9.0f, 2.0f, 16.0f, rgb(230, 244, 250, 0.75f), rgb(190, 214, 226, 0.5f)));
    Shape veins = unite(line(17.0f, 10.5f, 4.0f, 14.5f, 0.5f), line(17.0f, 10.5f, 6.0f, 9.6f, 0.5f));
    paint(c, bothSides(veins, ax), rgb(90, 110, 120, 0.45f));
    // Body: dark with a metallic green sheen, banded abdomen.
    paint(c, grow(bodyAll, 0.7f), rgb(12, 14, 12));
    paint(c, unite(thorax, abdomen), radialGradient(18.5f, 9.0f, 10.0f, rgb(96, 128, 104), rgb(34, 44, 40)));
    // The bands are drawn wider than the abdomen, x 14 to 25 against about 16.2 to 22.8, and the
    // intersection trims them to its curve.
    for (float y : {13.2f, 15.8f, 18.4f}) paint(c, intersect(abdomen, line(14.0f, y, 25.0f, y, 0.8f)), rgb(20, 24, 22, 0.8f));
    paint(c, head, rgb(40, 46, 42));
    paint(c, eyes, radialGradient(16.8f, 3.6f, 3.2f, rgb(240, 90, 70), rgb(150, 20, 24)));
    paint(c, bothSides(circle(16.8f, 3.6f, 0.6f), ax), rgb(255, 210, 200, 0.9f));
    return c;
}

Canvas deathPicture() {
    // Same size as the fly picture, and the burst is centred in it.
    Canvas c(39, 23);
    const float cx = 19.5f, cy = 11.5f;
    // A burst of goo: a ragged blob with droplets flung around it.
    Shape splat = blob(cx, cy, 6.2f, 1.45f, 1.0f, 7u, 0.32f);
    // The fixed seed gives the same droplets on each run. Each pass draws angle, distance and
    // radius in that order; adding or swapping a draw changes all that follow.
    Rng rng(1234u);
    for (int i = 0; i < 9; ++i) {
        // Each droplet has its own 40 degree sector and strays at most 20 degrees into it, so two
        // of them never share a direction.
        float a = 2.0f * kPi * (i + 0.5f * static_cast<float>(rng.uniform())) / 9.0f;
        float d = 9.0f + 4.0f * static_cast<float>(rng.uniform());
        float r = 0.8f + 1.0f * static_cast<float>(rng.uniform());
        // The unequal factors stretch the burst to the wide picture. At the largest d, 13, centres
        // stay within 18.85 of the middle in x and 9.75 in y, inside 39 by 23.
        float x = cx + 1.45f * d * std::cos(a), y = cy + 0.75f * d * std::sin(a);
        // The hair-thin line back to the centre ties each droplet to the blob, and the smooth
        // union thickens the place where they meet.
        splat = unite(splat, uniteSmooth(circle(x, y, r), line(cx, cy, x, y, 0.2f), 1.2f));
    }
    paint(c, grow(splat, 0.8f), rgb(40, 44, 14));
    paint(c, splat, radialGradient(cx - 1.0f, cy - 1.0f, 11.0f, rgb(226, 226, 120), rgb(142, 150, 46)));
    // What is left of the fly: a torn wing, a dark smear and its red eyes.
    paint(c, ellipse(cx + 6.0f, cy - 3.0f, 4.0f, 1.8f, -30.0f), rgb(225, 240, 245, 0.6f));
    paint(c, blob(cx, cy + 0.5f, 2.6f, 1.3f, 1.0f, 3u, 0.25f), rgb(40, 44, 30));
    paint(c, circle(cx - 2.2f, cy - 1.0f, 1.4f), rgb(200, 30, 30));
    paint(c, circle(cx + 1.2f, cy + 2.4f, 1.1f), rgb(180, 24, 24));
    return c;
}

Canvas poolPicture(int frame) {
    Canvas c(40, 40);
    // Frames 1, 2 and 3 give phases 0, 1/3 and 2/3. A fourth would be phase 1, the same as frame
    // 1, so everything driven by phase must repeat over a whole unit.
    const float cx = 20.0f, cy = 20.0f, phase = (frame - 1) / 3.0f;
    // Bank and water do not depend on phase, so they hold still while ripples, eggs and bubbles
    // move over them.
    Shape bank = blob(cx, cy, 18.4f, 1.0f, 1.0f, 11u, 0.06f);
    Shape water = blob(cx, cy, 15.0f, 1.0f, 1.0f, 5u, 0.05f);
    paintSoft(c, moved(bank, 0.8f, 1.0f), withAlpha(kShadow, 0.3f), 0.8f);
    paint(c, grow(bank, 0.6f), rgb(44, 34, 22));
    paint(c, bank, radialGradient(cx - 3.0f, cy - 3.0f, 22.0f, kMudLight, kMudDark));
    // Tufts of grass and pebbles on the bank.
    const float tufts[][2] = {{5.5f, 13.0f}, {30.5f, 5.5f}, {35.0f, 25.5f}, {13.0f, 35.0f}, {8.0f, 28.0f}};
    // Three blades share a root: the middle one rises 2.6, the outer two lean 1.6 to the sides and
    // rise only 1.8.
    for (const auto& t : tufts)
        for (int k = -1; k <= 1; ++k)
            paint(c, taper(t[0], t[1], 0.7f, t[0] + 1.6f * k, t[1] - 2.6f + std::fabs(k) * 0.8f, 0.2f), rgb(92, 120, 56));
    const float pebbles[][3] = {{24.0f, 3.0f, 0.9f}, {36.5f, 16.0f, 1.0f}, {27.0f, 36.5f, 0.8f}, {3.5f, 21.0f, 0.9f}};
    for (const auto& p : pebbles) paint(c, circle(p[0], p[1], p[2]), rgb(150, 132, 100, 0.9f));
    paint(c, grow(water, 0.5f), rgb(40, 30, 20));
    paint(c, water, radialGradient(cx - 2.0f, cy - 2.0f, 16.0f, kWaterLight, kWaterDeep));

    // Ripples spread from the spawn: each ring fades in and out, so the loop has no seam.
    for (int i = 0; i < 2; ++i) {
        // The second ring runs half a cycle from the first: frame 1 has u at 0 and 0.5, frame 2 at
        // 1/3 and 5/6, frame 3 at 2/3 and 1/6.
        float u = frac(phase + i / 2.0f);
        float r = 5.5f + 9.0f * u;
        // The sine is zero at u 0 and 1, which hides the jump from radius 14.5 back to 5.5. At u
        // 0.5 the ring has radius 10 and its full opacity of 0.5. The intersection keeps foam off
        // the uneven bank.
        paint(c, intersect(ring(cx, cy, r, 1.0f), water), withAlpha(kFoam, 0.5f * std::sin(kPi * u)));
    }
    // Frogspawn in the middle: a clump of jelly eggs with dark cores, gently bobbing.
    const float eggs[][2] = {{20.0f, 20.0f}, {16.8f, 19.2f}, {23.2f, 19.0f}, {18.2f, 22.8f}, {21.9f, 23.0f},
                             {18.6f, 16.6f}, {22.0f, 16.0f}, {25.6f, 22.2f}, {15.0f, 22.6f}};
    paint(c, blob(cx, cy + 0.2f, 5.6f, 1.1f, 0.95f, 21u, 0.12f), rgb(170, 204, 176, 0.35f));
    // The count has to match the rows of eggs.
    for (int k = 0; k < 9; ++k) {
        // One full sine per unit of phase brings each egg back to its start when the loop wraps.
        // Steps of 4/9 put neighbouring entries almost half a cycle apart, so the clump does not
        // sway as one.
        float bob = 0.3f * std::sin(2.0f * kPi * (phase + k * 4.0f / 9.0f));
        float x = eggs[k][0] + bob, y = eggs[k][1] - 0.5f * bob;
        paint(c, circle(x, y, 1.7f), rgb(214, 232, 208, 0.55f));
        paint(c, circle(x + 0.2f, y + 0.2f, 0.65f), rgb(20, 26, 20, 0.95f));
    }
    // Bubbles rise around the clump, swell and pop.
    const float bubbles[][3] = {{12.0f, 14.5f, 0.0f}, {27.5f, 13.0f, 0.2f}, {26.0f, 27.5f, 0.45f}, {11.5f, 25.5f, 0.6f}, {20.5f, 10.5f, 0.8f}};
    for (const auto& b : bubbles) {
        // The third column staggers the bubbles. The one at 0.8 has u 0.8 in frame 1, then wraps
        // to about 0.13 and goes on to 0.47; its opacity is zero at the wrap, so the drop back to
        // the start is not seen.
        float u = frac(phase + b[2]);
        float r = 0.6f + 1.5f * u, a = std::sin(kPi * u);
        paint(c, ring(b[0], b[1] - 1.5f * u, r, 0.7f), withAlpha(kFoam, 0.85f * a));
        // The glint is offset by a share of r, so it keeps its place up and to the left as the
        // bubble swells.
        paint(c, circle(b[0] - 0.35f * r, b[1] - 1.5f * u - 0.35f * r, 0.45f), rgb(255, 255, 255, 0.8f * a));
    }
    return c;
}

Canvas spawnPicture(int frame) {
    Canvas c(20, 20);
    // Frame 1 gives -1 and any other frame 1. Besides the tail, side moves the budding feet: at -1
    // they sit at x 5.1 and 14.9, at 1 they draw in to 6.1 and 13.9.
    const float ax = 10.0f, side = frame == 1 ? -1.0f : 1.0f;
    // Tail: bends one way at the root and sweeps the other way at the tip;
    // the two frames mirror the bend.
    std::vector<float> pts;
    for (int i = 0; i <= 8; ++i) {
        float s = i / 8.0f;
        // s goes from 0 at the root to 1 at the tip. The sine wins early and the square later:
        // with side 1, x is about 9.56 at s 0.25, close to the axis at 0.5 and 14.2 at the tip.
        pts.push_back(ax + side * (4.2f * s * s - 1.0f * std::sin(kPi * s)));
        pts.push_back(10.5f + 8.4f * s);
    }
    Shape tail = limb(pts, 1.9f, 0.35f);
    // The same points with larger radii, so the fin follows the tail exactly and shows as an even
    // fringe around it.
    Shape fin = limb(pts, 2.7f, 1.1f);
    Shape body = ellipse(ax, 7.0f, 4.6f, 4.9f);
    // Froglet back legs just budding.
    Shape legs = bothSides(unite(taper(7.2f, 10.2f, 0.8f, 5.6f + 0.5f * side, 12.2f, 0.45f), circle(5.6f + 0.5f * side, 12.4f, 0.65f)), ax);
    Shape whole = unite(unite(body, tail), legs);

    paintSoft(c, moved(whole, 0.8f, 1.0f), withAlpha(kShadow, 0.3f), 0.8f);
    // The fin is left out of whole and painted before the rim, so it has no outline and only its
    // edges stay visible beside the tail.
    paint(c, fin, rgb(196, 196, 136, 0.45f));
    paint(c, grow(whole, 0.8f), rgb(24, 26, 12));
    Rgba olive = rgb(122, 118, 56), oliveDark = rgb(72, 68, 30);
    paint(c, legs, oliveDark);
    paint(c, tail, linearGradient(ax, 10.0f, ax, 19.0f, olive, oliveDark));
    paint(c, body, radialGradient(ax - 1.0f, 5.5f, 6.0f, rgb(170, 164, 86), oliveDark));
    paint(c, circle(ax + 1.4f, 8.5f, 0.9f), rgb(200, 190, 120, 0.7f));
    for (float ex : {7.6f, 12.4f}) {
        paint(c, circle(ex, 4.6f, 1.35f), rgb(14, 16, 10));
        paint(c, circle(ex - 0.4f, 4.2f, 0.45f), rgb(255, 255, 230, 0.9f));
    }
    return c;
}

Canvas backPicture() {
    // The positions of pads, lily and reeds below are pixels of a 1000 by 1000 picture and do not
    // scale with size.
    const int size = 1000;
    Canvas c(size, size);
    // Deep water: lighter toward the middle, a slow mottling that fades out under the HUD bands.
    const Rgba deep = rgb(14, 38, 38), shallow = rgb(30, 72, 64), murk = rgb(20, 50, 36);
    for (int y = 0; y < size; ++y) {
        // Despite its name, calm is the strength of the mottling: 0 above y 40 and below 945, 1
        // between 140 and 860, with smooth ramps between. It depends on y alone, so once per row
        // is enough.
        float calm = smoothstep(40.0f, 140.0f, y + 0.5f) * (1.0f - smoothstep(860.0f, 945.0f, y + 0.5f));
        for (int x = 0; x < size; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float dx = (fx - 500.0f) / 560.0f, dy = (fy - 480.0f) / 620.0f;
            // The distance from (500, 480) is measured in units of 560 across and 620 down. It
            // reaches about 1.22 at the bottom right corner, so the clamp is needed to hold the
            // mix at deep.
            Rgba base = mix(shallow, deep, clamp01(std::sqrt(dx * dx + dy * dy)));
            // The weights add up to 1, so n keeps the range of the noise and the thresholds in the
            // next step still fit.
            float n = 0.65f * valueNoise(fx, fy, 230.0f, 1u) + 0.35f * valueNoise(fx, fy, 95.0f, 2u);
            base = mix(base, murk, 0.6f * calm * smoothstep(0.3f, 0.85f, n));
            // Subtracting 0.5 centres the change on no change: noise from 0 to 1 gives a
            // brightness factor of 0.92 to 1.08.
            c.at(x, y) = shade(base, 1.0f + 0.16f * calm * (valueNoise(fx, fy, 140.0f, 3u) - 0.5f));
        }
    }

    // Lily pads near the banks: a notched disc with veins, a soft shadow beneath.
    const float pads[][4] = {{58, 190, 50, 40},   {138, 272, 30, 200}, {952, 430, 58, 150}, {874, 540, 31, 300},
                             {64, 724, 44, 320},  {948, 836, 38, 250}, {156, 868, 25, 80},  {872, 166, 36, 110},
                             {30, 470, 34, 10}};
    for (const auto& p : pads) {
        // Columns are centre x, centre y, radius and the direction of the notch in degrees. Some
        // pads hang over the border: the one at x 30 with radius 34 starts at -4.
        float x = p[0], y = p[1], r = p[2], a = p[3] * kPi / 180.0f;
        // The wedge ends at 1.15 r, beyond the rim, so the notch is open at the edge instead of
        // leaving a sliver of pad.
        Shape notch = taper(x, y, 0.6f, x + 1.15f * r * std::cos(a), y + 1.15f * r * std::sin(a), 0.3f * r);
        Shape pad = subtract(circle(x, y, r), notch);
        paintSoft(c, moved(pad, 5.0f, 6.0f), rgb(4, 16, 14, 0.35f), 5.0f);
        paint(c, grow(pad, 1.2f), rgb(30, 58, 34));
        paint(c, pad, radialGradient(x - 0.2f * r, y - 0.2f * r, 1.2f * r, rgb(62, 100, 56), rgb(44, 80, 44)));
        // Ten directions 36 degrees apart, starting at 1 because direction 0 runs down the middle
        // of the notch.
        for (int k = 1; k < 10; ++k) {
            float va = a + 2.0f * kPi * k / 10.0f;
            paint(c, taper(x, y, 1.0f, x + 0.92f * r * std::cos(va), y + 0.92f * r * std::sin(va), 0.4f), rgb(76, 114, 64, 0.4f));
        }
    }
    // One pale water lily, kept small.
    for (int k = 0; k < 8; ++k) {
        // Petals ring the point (938, 420), on the pad centred at (952, 430). Each is turned by
        // its own angle to point outward; ellipse takes degrees, so the radians are converted.
        float a = 2.0f * kPi * k / 8.0f;
        paint(c, ellipse(952.0f + 7.0f * std::cos(a) - 14.0f, 430.0f + 7.0f * std::sin(a) - 10.0f, 6.0f, 3.0f, a * 180.0f / kPi),
              rgb(196, 176, 186, 0.85f));
    }
    // Painted last to cover the inner ends of the petals, which come within 1 of the centre.
    paint(c, circle(938.0f, 420.0f, 3.2f), rgb(200, 170, 80));

    // Reed clumps in the shallows, leaning with the wind; a few carry brown heads.
    const float clumps[][4] = {{70, 895, 5, -60}, {935, 150, 9, -130}, {975, 640, 13, -150}};
    for (const auto& cl : clumps) {
        // The third column is the seed, so each clump has its own arrangement and a change to one
        // leaves the others as they are.
        Rng rng(static_cast<uint32_t>(cl[2]));
        // With y pointing down, the negative angles in the table lean the reeds up the picture.
        const float lean = cl[3] * kPi / 180.0f;
        for (int k = 0; k < 9; ++k) {
            // Spreads the blades by up to 0.55 radians, about 31 degrees, to either side of the
            // lean.
            float a = lean + 1.1f * (static_cast<float>(rng.uniform()) - 0.5f);
            float l = 26.0f + 30.0f * static_cast<float>(rng.uniform());
            float bx = cl[0] + 6.0f * static_cast<float>(rng.bipolar()), by = cl[1] + 6.0f * static_cast<float>(rng.bipolar());
            float ex = bx + l * std::cos(a), ey = by + l * std::sin(a);
            Shape blade = taper(bx, by, 2.0f, ex, ey, 0.5f);
            paintSoft(c, moved(blade, 4.0f, 5.0f), rgb(4, 16, 14, 0.3f), 2.0f);
            paint(c, blade, rgb(88, 98, 56, 0.9f));
            // Blades 0, 3 and 6 carry a head, set at four fifths of the length and turned along
            // the blade.
            if (k % 3 == 0) {
                float hx = bx + 0.8f * l * std::cos(a), hy = by + 0.8f * l * std::sin(a);
                paint(c, ellipse(hx, hy, 6.0f, 2.6f, a * 180.0f / kPi), rgb(92, 62, 36));
            }
        }
    }
    return c;
}

}  // namespace assetgen
