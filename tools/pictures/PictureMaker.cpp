/*
 * Paints by evaluating a colour function at every pixel: paint looks a painter up by name, fill
 * calls it once per pixel centre, and pack turns the result into bytes. The solid texture takes
 * another route, with paintTile writing its own square of one shared bitmap for each paint. The
 * painters keep nothing between pixels; irregular detail comes from Noise with fixed seeds, so
 * neighbouring pixels agree on each shape. Within a painter later layers cover or tint earlier
 * ones, so the order of the steps is the depth order.
 */
#include "pictures/PictureMaker.h"

#include "cutter/PaintAtlas.h"
#include "pictures/Noise.h"

#include <glm/glm.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace quadrel {

namespace {

using glm::dvec2;
using glm::dvec3;

dvec3 rgb(uint32_t hex) { return dvec3((hex >> 16) & 255, (hex >> 8) & 255, hex & 255) / 255.0; }

// Packs red into the top byte and an opaque alpha into the lowest. The clamp matters because
// painters add light and scale shades past 1: a green of 1.2 would round to 306 and spill into the
// red bits.
uint32_t pack(dvec3 c) {
    c = glm::clamp(c, 0.0, 1.0);
    return uint32_t(std::lround(c.r * 255)) << 24 | uint32_t(std::lround(c.g * 255)) << 16 |
           uint32_t(std::lround(c.b * 255)) << 8 | 0xFFu;
}

dvec3 hsv(double h, double s, double v) {
    // Hue counts in turns and wraps, so callers may pass negative or large sums: -0.25 becomes
    // 0.75.
    h = h - std::floor(h);
    // Each channel follows the same clipped triangle wave, shifted by a third of a turn. Hue 0
    // gives distances 3, 1, 1 from the midpoint, which become 1, 0, 0, that is pure red; s then
    // blends from white towards it.
    const dvec3 k = glm::clamp(glm::abs(glm::mod(h * 6.0 + dvec3(0, 4, 2), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return v * glm::mix(dvec3(1), k, s);
}

// Fills the picture by calling shade with coordinates in [0, 1) (y down) and the aspect w / h.
platform::Bitmap fill(int w, int h, const std::function<dvec3(dvec2, double)>& shade) {
    platform::Bitmap out(w, h, 0);
    // The painters multiply p.x by this, so that one unit is the same length both ways and circles
    // stay round in a 2:1 picture.
    const double aspect = double(w) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.setPixel(x, y, pack(shade(dvec2((x + 0.5) / w, (y + 0.5) / h), aspect)));
    return out;
}

// An eased ramp from 0 at e0 to 1 at e1. Many callers pass e0 greater than e1 to get a falling
// ramp: smooth(0.09, 0.05, d) is 1 up to d = 0.05 and 0 from 0.09 on. The two edges must differ,
// since their difference is the divisor.
double smooth(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// ------------------------------------------------------------------ pictures

// Mountains above a lake at sunrise, ridge behind ridge, with a forest shore.
dvec3 valley(dvec2 p, double aspect) {
    const double x = p.x * aspect, y = p.y;
    const double horizon = 0.62;
    auto sky = [&](double yy, double xx) {
        dvec3 c = glm::mix(rgb(0x3A5BA8), rgb(0xF7B267), smooth(0.0, 0.6, yy));
        const double sun = glm::length(dvec2(xx - 1.35, yy - 0.36));
        c = glm::mix(c, rgb(0xFFF1C1), smooth(0.09, 0.05, sun));
        c += rgb(0xFF9E5E) * 0.35 * std::exp(-sun * 5);
        const double cloud = Noise::fractal(xx * 3, yy * 12, 5, 7);
        c = glm::mix(c, rgb(0xFFD9C9), smooth(0.58, 0.75, cloud) * 0.7 * smooth(0.55, 0.1, yy));
        return c;
    };
    auto scene = [&](double yy, double xx, bool reflected) {
        dvec3 c = sky(yy, xx);
        const uint32_t ridgeColours[5] = {0x8C7BB5, 0x6D6AA8, 0x4F5E94, 0x3B4F75, 0x2C3F4E};
        // Ridges go from far to near. Their base lines sink from 0.32 to 0.58, and each nearer
        // ridge overwrites what lies behind it, so reversing the loop would hide the near ones.
        for (int r = 0; r < 5; ++r) {
            const double base = 0.32 + r * 0.065;
            const double height = base - 0.22 * Noise::fractal(xx * (1.2 + r * 0.5) + r * 13, r * 3.1, 6, 11 + r) +
                                  0.05 * r * 0.2;
            if (yy > height) {
                dvec3 rc = rgb(ridgeColours[r]);
                // Haze in the sky's low colour is strongest at the crest and gone 0.1 below it.
                // Its weight falls from 0.25 on the farthest ridge to 0 on the nearest, which
                // gives the sense of distance.
                rc = glm::mix(rc, rgb(0xF7B267), 0.25 * (4 - r) / 4.0 * smooth(height + 0.1, height, yy));
                if (r < 2 && yy < height + 0.03 * Noise::value(xx * 20, r, 3)) rc = glm::mix(rc, dvec3(1), 0.7);
                c = rc * (0.93 + 0.07 * Noise::value(xx * 12, yy * 12, 5 + r));
            }
        }
        // The mirrored call leaves out the shore and its trees, so the lake shows only sky and
        // ridges.
        if (!reflected) {
            // Forest shore: little fir trees on the nearest hill.
            const double shore = horizon - 0.02 - 0.04 * Noise::fractal(xx * 2, 9, 4, 21);
            if (yy > shore) c = glm::mix(rgb(0x23502F), rgb(0x3F7A3A), Noise::value(xx * 60, yy * 60, 2));
            const double spacing = 0.018;
            // Each strip 0.018 wide holds one tree. Its offset, height and colour are drawn from
            // the strip's index, so all pixels of a strip agree on the same tree without any list
            // of trees.
            const double cell = std::floor(xx / spacing);
            const double jitter = Noise::unit(int(cell), 0, 31);
            const double tx = (cell + 0.5) * spacing + (jitter - 0.5) * spacing * 0.5;
            const double th = 0.03 + 0.05 * Noise::unit(int(cell), 1, 31);
            const double top = shore - th;
            if (yy > top && yy < shore + 0.01) {
                // The half width grows evenly from nothing at the tip to 0.55 of the spacing at
                // the shore line, which makes a triangle; a tree is cut off where it would cross
                // into the next strip.
                const double widthAt = (yy - top) / th * spacing * 0.55;
                if (std::abs(xx - tx) < widthAt)
                    c = glm::mix(rgb(0x14361F), rgb(0x2E6B35), Noise::unit(int(cell), 2, 31) * 0.6);
            }
        }
        return c;
    };
    if (y < horizon) return scene(y, x, false);
    // The lake mirrors the scene, rippled and darkened.
    const double depth = y - horizon;
    const double ripple = 0.004 * std::sin(x * 180 + depth * 900) * (0.3 + depth * 3);
    // Greater depth samples higher up, 1.4 times as fast, so the reflection is squeezed. At the
    // bottom edge depth is 0.38 and the sample lies near 0.62 - 0.532 = 0.088, still inside the
    // picture's sky.
    dvec3 c = scene(horizon - depth * 1.4 + ripple, x + ripple * 2, true);
    c = glm::mix(c, rgb(0x1D3A5C), 0.35 + depth * 0.8);
    c += dvec3(0.08) * smooth(0.7, 0.95, Noise::value(x * 90, y * 400, 9));
    return c;
}

// Voronoi cells of jewel colours held in dark leading, lit from the middle.
dvec3 glass(dvec2 p, double aspect) {
    const dvec2 q(p.x * aspect, p.y);
    const double scale = 11;
    const dvec2 g = q * scale;
    const int gx = int(std::floor(g.x)), gy = int(std::floor(g.y));
    double best = 1e9, second = 1e9;
    dvec2 bestCell(0);
    uint32_t bestHash = 0;
    // A point can be closer to a site in a neighbouring square than to the one in its own, so the
    // surrounding eight squares are searched too.
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int cx = gx + i, cy = gy + j;
            const dvec2 site(cx + 0.15 + 0.7 * Noise::unit(cx, cy, 41), cy + 0.15 + 0.7 * Noise::unit(cx, cy, 42));
            const double d = glm::length(g - site);
            if (d < best) {
                // The old best has to move down before it is replaced; otherwise second would miss
                // the runner-up and the leading would be drawn in the wrong places.
                second = best;
                best = d;
                bestCell = site;
                bestHash = Noise::hash(cx, cy, 43);
            } else if (d < second) {
                second = d;
            }
        }
    const double leadWidth = 0.07;
    // On the border between two panes both distances are equal, so this is 0 there and grows
    // towards the inside of a pane.
    const double edge = second - best;
    // A rose window: hue by angle and ring around the centre.
    const dvec2 centre(aspect * 0.5, 0.5);
    const dvec2 rel = bestCell / scale - centre;
    const double angle = std::atan2(rel.y, rel.x) / (2 * M_PI);
    const double ring = glm::length(rel);
    // Measured from the pane's site, not the pixel, so a pane has a single hue. Twelve sectors and
    // rings 1/8 wide set it: a site 0.3 straight below the centre has angle 0.25 and ring 2,
    // giving 0.25 + 0.26 = 0.51 before the small shift from the hash.
    const double hue = std::floor(angle * 12) / 12 + std::floor(ring * 8) * 0.13 + (bestHash % 7) * 0.015;
    dvec3 c = hsv(hue, 0.75 + 0.2 * ((bestHash >> 8) % 3) / 2.0, 0.75 + 0.25 * ((bestHash >> 4) % 5) / 4.0);
    c *= 0.8 + 0.35 * Noise::fractal(q.x * 14, q.y * 14, 2, bestHash % 97);
    c *= 0.75 + 0.45 * std::exp(-glm::length(q - centre) * 1.6);
    // Reversed edges: solid lead up to 0.035 and none from 0.07 on.
    const double lead = smooth(leadWidth, leadWidth * 0.5, edge);
    return glm::mix(c, rgb(0x1A1614), lead);
}

// Square tesserae in rings around rosettes, with light grout.
dvec3 mosaic(dvec2 p, double aspect) {
    const dvec2 q(p.x * aspect, p.y);
    const double tiles = 64;
    const dvec2 g = q * tiles;
    const dvec2 cell = glm::floor(g);
    const dvec2 f = g - cell;
    const double grout = std::min({f.x, f.y, 1 - f.x, 1 - f.y});
    // Pattern choices use the tile's centre instead of the pixel, so a tile never changes colour
    // halfway across.
    const dvec2 centre = (cell + 0.5) / tiles;
    // Four rosettes and a border band.
    const dvec2 roses[5] = {{0.25 * aspect, 0.25}, {0.75 * aspect, 0.25}, {0.25 * aspect, 0.75}, {0.75 * aspect, 0.75},
                            {0.5 * aspect, 0.5}};
    double nearest = 1e9;
    int which = 0;
    for (int r = 0; r < 5; ++r) {
        const double d = glm::length(centre - roses[r]);
        if (d < nearest) nearest = d, which = r;
    }
    const dvec2 rel = centre - roses[which];
    const double angle = std::atan2(rel.y, rel.x);
    // Added to the distance below, this wave scallops the rings: 6 lobes on the first rosette,
    // rising by two to 14 on the middle one.
    const double petal = std::cos(angle * (6 + which * 2)) * 0.035;
    const int band = int((nearest + petal) * 38);
    const uint32_t palette[8] = {0xC0392B, 0xF1C40F, 0x1F7A8C, 0xE67E22, 0x2C3E50, 0x27AE60, 0x8E44AD, 0xECF0F1};
    dvec3 c = rgb(palette[(band + which * 3) % 8]);
    const double border = std::min({centre.x, centre.y, aspect - centre.x, 1 - centre.y});
    // Tile centres lie at (k + 0.5) / 64, so on the left and top the test holds for k = 0, 1 and
    // 2: a chequered band three tiles wide.
    if (border < 0.05) c = rgb(((int(cell.x) + int(cell.y)) % 2) ? 0x7B3F00 : 0xD4A017);
    // Tests the plain distance without the petal wave, so the rosettes end in a round outline.
    // Excluding the border keeps the background from painting over the band just laid.
    if (nearest > 0.24 && border >= 0.05) c = glm::mix(rgb(0x0E4D64), rgb(0x137C8B), Noise::value(cell.x * 0.3, cell.y * 0.3, 5));
    c *= 0.82 + 0.3 * Noise::unit(int(cell.x), int(cell.y), 61);
    c *= 0.92 + 0.08 * (1 - glm::length(f - 0.35));
    // Works in fractions of a tile: pure grout within 0.03 of an edge, pure tile from 0.09
    // inwards.
    return glm::mix(rgb(0xD8D0C0), c, smooth(0.03, 0.09, grout));
}

// The sea at dusk: a low sun, layered clouds, islands and sailing boats.
dvec3 harbour(dvec2 p, double aspect) {
    const double x = p.x * aspect, y = p.y;
    const double horizon = 0.55;
    if (y < horizon) {
        dvec3 c = glm::mix(rgb(0x2B1B55), rgb(0xFF7A45), smooth(0.0, horizon, y));
        const double sun = glm::length(dvec2(x - 0.6, y - 0.47));
        c = glm::mix(c, rgb(0xFFE08A), smooth(0.075, 0.065, sun));
        for (int layer = 0; layer < 3; ++layer) {
            // The three cloud layers centre on heights 0.12, 0.23 and 0.34; the bell curve in mask
            // fades each one to about a third at 1/9 above or below its centre.
            const double band = 0.12 + layer * 0.11;
            const double n = Noise::fractal(x * (2 + layer), y * 14 + layer * 5, 5, 70 + layer);
            const double mask = smooth(0.5, 0.62, n) * std::exp(-std::pow((y - band) * 9, 2));
            c = glm::mix(c, glm::mix(rgb(0x6B2D5C), rgb(0xFFB48A), y / horizon), mask * 0.85);
        }
        // Islands.
        for (int i = 0; i < 3; ++i) {
            const double ix = 0.25 + i * 0.65 + 0.1 * Noise::unit(i, 0, 3);
            // Each island is a bell-shaped bump on the horizon with a little noise on its outline.
            // Peaks drop from 0.1 to 0.05 as the islands go right, and higher i also makes them
            // narrower.
            const double top = horizon - (0.1 - i * 0.025) * std::exp(-std::pow((x - ix) * (3 + i), 2)) -
                               0.012 * Noise::fractal(x * 20, i, 3, 9);
            if (y > top) c = glm::mix(rgb(0x2A1E3A), rgb(0x46305A), Noise::value(x * 50, y * 50, i));
        }
        // Sailing boats: a hull and a triangular sail each.
        for (int b = 0; b < 4; ++b) {
            const double bx = 0.3 + b * 0.45 + 0.12 * Noise::unit(b, 1, 5), by = horizon + 0.002;
            const double hs = 0.018 + 0.006 * b;
            // The hull narrows upwards, to a half width of 0.7 hs at its top edge, 0.5 hs above
            // by.
            if (y < by && y > by - hs * 0.5 && std::abs(x - bx) < hs * (1.2 - (by - y) / hs)) c = rgb(0x20142A);
            const double mastTop = by - hs * 3.2;
            // The sail is a right-angled triangle on the right of the mast: over its height of 2.7
            // hs the width grows from 0 to 1.4 hs.
            if (y > mastTop && y < by - hs * 0.5 && x > bx && x - bx < (y - mastTop) / (hs * 2.7) * hs * 1.4)
                c = glm::mix(rgb(0xF3E6D8), rgb(0xFFC89A), 0.5);
        }
        return c;
    }
    const double depth = y - horizon;
    dvec3 c = glm::mix(rgb(0x5A3A6E), rgb(0x0F1E45), smooth(0.0, 0.45, depth));
    // The quotient flattens out with depth, which gives perspective: noise cells are about 1/14000
    // high at the horizon and 1/140 at the bottom edge, so the glints are finest far away.
    const double glitter = Noise::value(x * 120, depth * 700 / (depth + 0.05), 13);
    // Centred on the same x = 0.6 as the sun above, so the two must move together. The width
    // parameter grows from 0.05 at the horizon to 0.32 at the bottom.
    const double path = std::exp(-std::pow((x - 0.6) / (0.05 + depth * 0.6), 2));
    c += rgb(0xFFB060) * path * smooth(0.55, 0.8, glitter) * 0.9;
    c += dvec3(0.06) * smooth(0.75, 0.9, Noise::value(x * 40, depth * 300, 17));
    return c;
}

// A patchwork quilt: squares of stripes, dots, checks and chevrons in many hues.
dvec3 quilt(dvec2 p, double aspect) {
    const dvec2 q(p.x * aspect, p.y);
    const double n = 8;
    const dvec2 g = q * n;
    const dvec2 cell = glm::floor(g);
    const dvec2 f = g - cell;
    // One hash per patch decides hue, second colour and pattern. The latter two use shifted bits,
    // so that they don't simply follow the hue.
    const uint32_t h = Noise::hash(int(cell.x), int(cell.y), 91);
    const double hue = (h % 360) / 360.0;
    const dvec3 a = hsv(hue, 0.7, 0.9), b = hsv(hue + 0.45, 0.55, 0.55 + 0.3 * ((h >> 9) % 2));
    const int kind = int((h >> 12) % 5);
    double t = 0;
    switch (kind) {
    case 0: t = std::fmod(std::floor((f.x + f.y) * 8), 2.0); break;
    case 1: t = glm::length(glm::fract(f * 5.0) - 0.5) < 0.28 ? 1 : 0; break;
    case 2: t = (int(std::floor(f.x * 6)) + int(std::floor(f.y * 6))) % 2; break;
    case 3: t = std::fmod(std::floor((f.y + std::abs(glm::fract(f.x * 4) - 0.5)) * 7), 2.0); break;
    // The product of a rising and a falling ramp leaves a ring, full between radii 0.32 and 0.42
    // from the patch's centre.
    default: t = smooth(0.3, 0.32, glm::length(f - 0.5)) * (1 - smooth(0.42, 0.44, glm::length(f - 0.5))); break;
    }
    dvec3 c = glm::mix(a, b, t);
    // Stitching along the seams and a little cloth texture.
    const double seam = std::min({f.x, f.y, 1 - f.x, 1 - f.y});
    // Overrides the pattern near the patch's edge: a solid seam up to 0.035, then dashes up to
    // 0.06. Since f.x + f.y changes along all four sides, one formula dashes them all, with 20
    // dashes to a side.
    if (seam < 0.035) c = rgb(0xF4EBDD) * 0.9;
    else if (seam < 0.06 && std::fmod(std::floor((f.x + f.y) * 40), 2.0) == 0) c = glm::mix(c, dvec3(1), 0.6);
    return c * (0.92 + 0.08 * Noise::value(q.x * 30, q.y * 30, 3));
}

// A coral reef: light rays through blue water, corals, fish and bubbles.
dvec3 reef(dvec2 p, double aspect) {
    const double x = p.x * aspect, y = p.y;
    dvec3 c = glm::mix(rgb(0x4FC3E8), rgb(0x06315A), smooth(0.0, 1.0, y));
    // The high power thins the wave into narrow shafts: a sine of 0.8 drops to about 0.07.
    // Negative halves are cut first, because an even power would turn them into extra rays.
    const double ray = std::pow(std::max(0.0, std::sin(x * 9 + y * 3 + Noise::value(x * 2, 0, 4) * 3)), 12);
    c += dvec3(0.12, 0.16, 0.14) * ray * (1 - y);
    // Sand and corals along the bottom.
    const double sand = 0.84 + 0.04 * Noise::fractal(x * 3, 1, 4, 8);
    if (y > sand) c = glm::mix(rgb(0xE3C888), rgb(0xC9A15D), Noise::fractal(x * 40, y * 40, 3, 6));
    for (int k = 0; k < 14; ++k) {
        const double cx = (k + 0.5) / 14 * aspect + 0.05 * (Noise::unit(k, 0, 2) - 0.5);
        // Corals are rooted slightly below the sand line, so no gap shows at the foot; d.y is
        // measured upwards from there.
        const double cy = sand + 0.02;
        const double size = 0.12 + 0.1 * Noise::unit(k, 1, 2);
        const dvec2 d(x - cx, cy - y);
        if (d.y < 0 || d.y > size) continue;
        // Folding the sine over the angle from the root gives lobes that spread like a fan. The
        // 0.03 keeps the angle from swinging abruptly right at the root.
        const double branches = std::abs(std::sin(std::atan2(d.x, d.y + 0.03) * (5 + k % 4)));
        const double reach = size * (0.55 + 0.45 * branches);
        if (glm::length(d) < reach && std::abs(d.x) < size * 0.7) {
            const uint32_t colours[5] = {0xFF6F61, 0xFFB347, 0xB565D8, 0xF76FA0, 0x5ED39A};
            c = rgb(colours[k % 5]) * (0.7 + 0.4 * Noise::value(x * 90, y * 90, k));
        }
    }
    // Fish: bodies, tails, eyes and stripes.
    for (int k = 0; k < 18; ++k) {
        const double fx = Noise::unit(k, 5, 12) * aspect, fy = 0.12 + 0.6 * Noise::unit(k, 6, 12);
        const double s = 0.025 + 0.03 * Noise::unit(k, 7, 12);
        const double dir = k % 2 ? 1 : -1;
        // Moves the pixel into the fish's own frame, scaled by its size and mirrored by dir so
        // that the head is always at positive d.x. There the body is an ellipse reaching 2 along
        // and 1 across, and the eye sits at (1.2, -0.2).
        const dvec2 d((x - fx) * dir / s, (y - fy) / s);
        const bool body = d.x * d.x / 4 + d.y * d.y < 1;
        // The tail starts from a point inside the body's rear at -1.6 and widens to a half height
        // of 1.26 at -3, so it joins on without a gap.
        const bool tail = d.x < -1.6 && d.x > -3.0 && std::abs(d.y) < (-1.6 - d.x) * 0.9;
        if (body || tail) {
            const uint32_t colours[6] = {0xFFD23F, 0xFF8C42, 0x3BCEAC, 0xEE4266, 0x540D6E, 0xFFFFFF};
            dvec3 fc = rgb(colours[k % 6]);
            if (body && std::fmod(std::floor(d.x * 2 + 8), 2.0) == 0) fc = glm::mix(fc, rgb(0x1B1B3A), 0.45);
            if (glm::length(d - dvec2(1.2, -0.2)) < 0.25) fc = rgb(0x101010);
            c = fc;
        }
    }
    // Bubbles.
    for (int k = 0; k < 40; ++k) {
        const dvec2 b(Noise::unit(k, 9, 21) * aspect, Noise::unit(k, 10, 21) * 0.8);
        const double r = 0.004 + 0.01 * Noise::unit(k, 11, 21);
        const double d = glm::length(dvec2(x, y) - b);
        // The white is weakest in the middle, 0.25, and rises to 0.85 at the rim, which makes the
        // bubble look hollow.
        if (d < r) c = glm::mix(c, dvec3(1), 0.25 + 0.6 * smooth(r * 0.6, r, d));
    }
    return c;
}

// A city by night: towers with lit windows, a moon, stars and the river's reflection.
dvec3 city(dvec2 p, double aspect) {
    const double x = p.x * aspect, y = p.y;
    const double river = 0.78;
    auto skyline = [&](double xx, double yy) {
        dvec3 c = glm::mix(rgb(0x0B1026), rgb(0x3B2C6B), smooth(0.0, river, yy));
        // Truncating to a 1/700 grid gives all pixels of a small square the same draw, and about 3
        // squares in 1000 pass. Stars come first, so the moon and the towers cover them.
        if (Noise::unit(int(xx * 700), int(yy * 700), 5) > 0.997 && yy < 0.5) c = dvec3(1);
        const double moon = glm::length(dvec2(xx - 1.6, yy - 0.18));
        c = glm::mix(c, rgb(0xFFF4D6), smooth(0.06, 0.055, moon));
        c += rgb(0x6B5FA8) * 0.3 * std::exp(-moon * 6);
        // Layer 0 is the far row of narrow towers, up to 0.35 high; layer 1 is wider, at most 0.22
        // high, and is painted over it.
        for (int layer = 0; layer < 2; ++layer) {
            const double width = layer ? 0.06 : 0.035;
            const double column = std::floor(xx / width + layer * 0.5);
            const double top = river - (layer ? 0.22 : 0.35) * (0.35 + 0.65 * Noise::unit(int(column), layer, 77));
            if (yy > top) {
                const uint32_t hash = Noise::hash(int(column), layer, 78);
                dvec3 wall = layer ? rgb(0x141833) : rgb(0x262A4F);
                wall *= 0.85 + 0.3 * ((hash % 5) / 4.0);
                // Uses the same half-column shift as column above, so lx runs from 0 to 1 across
                // exactly one tower and the windows stay off its side walls.
                const double lx = glm::fract(xx / width + layer * 0.5), ly = (yy - top) / 0.012;
                const bool windowSpot = lx > 0.15 && lx < 0.85 && glm::fract(lx * 4) > 0.35 && glm::fract(ly) > 0.4;
                // The arguments are whole numbers within one window, so it is lit or dark as a
                // unit; a bit over half of them are lit.
                if (windowSpot && Noise::unit(int(xx / width * 4 + layer * 9), int(ly), 79 + hash % 13) > 0.45) {
                    const uint32_t warm[3] = {0xFFD36E, 0xFFF0B3, 0x9FE3FF};
                    wall = rgb(warm[(hash >> 3) % 3]);
                }
                c = wall;
            }
        }
        return c;
    };
    if (y < river) return skyline(x, y);
    const double depth = y - river;
    const double wobble = 0.004 * std::sin(y * 600 + Noise::value(x * 8, y * 30, 3) * 6);
    // Depth reaches 0.22 at the bottom edge, which samples height 0.78 - 0.352 = 0.428. The moon's
    // disc at 0.18 is therefore never mirrored.
    dvec3 c = skyline(x + wobble, river - depth * 1.6);
    return glm::mix(c * 0.6, rgb(0x0A0F24), 0.25 + depth);
}

// ------------------------------------------------------------------ solid texture

void paintTile(platform::Bitmap& out, int paint, int size) {
    // Indexed by paint number, so the order must match the constants in PaintAtlas.
    static const uint32_t base[PaintAtlas::PAINTS] = {0xD83A34, 0xF08A24, 0xF5D03A, 0x9BD23C, 0x2E8B3E, 0x22A6A0,
                                                       0x2F6FD6, 0x24346E, 0x7C4DC4, 0xEE7FB4, 0x8A5530, 0xD9B98A,
                                                       0xEDEDE6, 0x33343A, 0xE0B040, 0x9A9890};
    const int tile = size / PaintAtlas::TILES;
    const int column = paint % PaintAtlas::TILES, row = paint / PaintAtlas::TILES;
    // Paint rows count up from the bottom of the bitmap: row 0 gets the largest y0.
    const int x0 = column * tile, y0 = (PaintAtlas::TILES - 1 - row) * tile;
    const dvec3 colour = rgb(base[paint]);
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x) {
            const double s = (x + 0.5) / tile, t = (y + 0.5) / tile;
            // Soft, large-scale variation only: the tile spans a whole object, and fine stripes or specks turn to
            // noise where neighbouring faces take the texture along different axes, or where it is drawn small.
            double shade = 0.93 + 0.09 * Noise::fractal(s * 4, t * 4, 3, 100 + paint);
            dvec3 c = colour;
            switch (paint) {
            case PaintAtlas::BROWN: // wood grain
                // The sine runs through 20 cycles over the tile's height, and the noise added to
                // its phase bends the straight bands into grain.
                shade *= 0.85 + 0.2 * std::sin((t * 40 + 6 * Noise::fractal(s * 3, t * 3, 3, 7)) * M_PI);
                break;
            case PaintAtlas::STONE: { // blocks
                // Ten courses of blocks, six to a course. Odd courses shift by half a block, so at
                // by = 3.2 the joints fall between those of course 2.
                const double by = t * 10, bx = s * 6 + (int(by) % 2) * 0.5;
                if (glm::fract(by) < 0.08 || glm::fract(bx) < 0.05) shade *= 0.7;
                shade *= 0.9 + 0.2 * Noise::unit(int(bx), int(by), 3);
                break;
            }
            case PaintAtlas::GREEN: // leaves
                shade *= 0.88 + 0.18 * Noise::value(s * 10, t * 10, 11);
                break;
            case PaintAtlas::GOLD: // sheen
                // The sine is moved into 0..1 and squared to narrow the highlights; the factor
                // stays between 0.85 and 1.15.
                shade *= 0.85 + 0.3 * std::pow(std::sin((s + t) * 7) * 0.5 + 0.5, 2);
                break;
            case PaintAtlas::WHITE:
            case PaintAtlas::TAN:
                shade *= 0.98 + 0.02 * Noise::value(s * 12, t * 12, 13);
                break;
            default: { // a faint broad sheen
                shade *= 0.97 + 0.03 * std::sin((s + t) * 9);
                break;
            }
            }
            out.setPixel(x0 + x, y0 + y, pack(c * shade));
        }
}

} // namespace

const std::vector<PictureMaker::Picture>& PictureMaker::pictures() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. Each name here needs an entry in the table in paint, or its picture comes out empty.
    static const std::vector<Picture> list = {
        {"valley", 2048, 1024}, {"glass", 1024, 1024}, {"mosaic", 1024, 1024}, {"harbour", 2048, 1024},
        {"quilt", 1024, 1024},  {"reef", 2048, 1024},  {"city", 2048, 1024},
    };
    return list;
}

platform::Bitmap PictureMaker::paint(const std::string& name, int width, int height) {
    using Painter = dvec3 (*)(dvec2, double);
    static const std::pair<const char*, Painter> painters[] = {
        {"valley", valley}, {"glass", glass}, {"mosaic", mosaic}, {"harbour", harbour},
        {"quilt", quilt},   {"reef", reef},   {"city", city},
    };
    for (const auto& [n, painter] : painters)
        if (name == n) return fill(width, height, painter);
    return {};
}

platform::Bitmap PictureMaker::solidTexture(int size) {
    // The tile side is rounded down, so a size that isn't a multiple of PaintAtlas::TILES leaves a
    // white strip at the right and bottom.
    platform::Bitmap out(size, size, 0xFFFFFFFF);
    for (int p = 0; p < PaintAtlas::PAINTS; ++p) paintTile(out, p, size);
    return out;
}

std::vector<uint8_t> PictureMaker::encodeJpeg(const platform::Bitmap& picture, int quality) {
    std::vector<uint8_t> bytes;
    if (picture.empty()) return bytes;
    // The writer hands over its output in pieces, so the sink appends. It captures nothing, as a C
    // callback requires, and receives the vector through context.
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    // The pixels go in with four channels, but JPEG stores no alpha. On failure the pieces already
    // gathered are thrown away, so a caller never gets a truncated file.
    if (!stbi_write_jpg_to_func(sink, &bytes, picture.width(), picture.height(), 4, picture.data(), quality))
        bytes.clear();
    return bytes;
}

} // namespace quadrel
