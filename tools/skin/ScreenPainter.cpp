/*
 * Paints whole screens and the layers laid over them. paint() picks a function by name; each reads
 * the canvas size, derives its measures from the height or width and adds its pieces from back to
 * front. Pictures with a ground of their own begin with sky(), directly or through another
 * backdrop, since it covers the whole canvas with opaque colour; the others leave what lies
 * outside their pieces as it was. Scattered pads, stars and sparkles take their places from Noise
 * by index and a fixed seed.
 */
#include "skin/ScreenPainter.h"

#include "pictures/Noise.h"
#include "skin/Look.h"
#include "skin/SkinFont.h"

#include <algorithm>
#include <cmath>

namespace quadrel::skin {

namespace {

using glm::dvec2;
using glm::dvec4;

// Filled by brace lists in this order, so moving a field changes what the numbers at the calls
// mean.
struct Sky {
    uint32_t top, bottom;   // vertical gradient
    dvec2 glowAt;           // centre of the soft light, as parts of width and height
    uint32_t glow;          // its colour
    double glowStrength;
    uint32_t seed;
};

// A backdrop's ground: a vertical gradient, a soft light, a vignette and a
// fine grain that keeps the gradient from banding.
void sky(Canvas& c, const Sky& s) {
    const double w = c.width(), h = c.height();
    const dvec4 top = Look::colour(s.top), bottom = Look::colour(s.bottom), glow = Look::colour(s.glow);
    c.cover([&](dvec2 p) {
        const double t = p.y / h;
        dvec4 col = glm::mix(top, bottom, t);
        // Offset from the light's centre in parts of the picture, with x stretched by 1.4 so that
        // the light fades sooner across the width. Half the height away from the centre, exp(-0.25
        // * 3.2) leaves about 45 percent of the strength.
        const dvec2 q((p.x - s.glowAt.x * w) / w * 1.4, (p.y - s.glowAt.y * h) / h);
        const double light = std::exp(-glm::dot(q, q) * 3.2) * s.glowStrength;
        col = glm::mix(col, glow, light);
        // Clouds of light, large and faint.
        const double cloud = Noise::fractal(p.x / w * 3, p.y / h * 2, 4, s.seed);
        col = Paint::tint(col, (cloud - 0.5) * 0.16);
        const dvec2 v((p.x / w - 0.5) * 2, (p.y / h - 0.5) * 2);
        // Darkens towards the edges: v has length 1 at the middle of an edge and about 1.41 in a
        // corner, which gives roughly 17 and 36 percent black.
        col = Paint::tint(col, -0.38 * std::pow(std::min(1.0, glm::length(v) / 1.45), 2.2));
        col = Paint::tint(col, (Noise::unit(int(p.x), int(p.y), s.seed + 7) - 0.5) * 0.025);
        return dvec4(glm::dvec3(col), 1);
    });
}

// Soft pads floating in the distance, kept away from the middle band where
// the screens put their controls; the far ones are blurred.
void floatingPads(Canvas& c, int count, uint32_t seed, double alpha) {
    const double w = c.width(), h = c.height();
    const uint32_t colours[4] = {0xFF6F7A, Look::BLUE_TOP, Look::GREEN_TOP, Look::GOLD_TOP};
    for (int i = 0; i < count; ++i) {
        // One number sets size, blur and strength together, so that a pad reads as near or far. At
        // a height of 1080, depth 1 gives a side of 200, a blur of 1 and the full alpha; depth 0
        // gives 50, 11 and 35 percent. The second argument of Noise::unit differs for each
        // property, here and in the other scattering functions, so that they vary apart.
        const double depth = Noise::unit(i, 1, seed);
        const double side = (50 + 150 * depth) * h / 1080;
        double x = Noise::unit(i, 2, seed) * w;
        const double y = Noise::unit(i, 3, seed) * h;
        // Push them to the sides.
        const double fromMiddle = x / w - 0.5;
        // Maps the distance from the middle, 0 to 0.5, onto 0.22 to 0.5 on the same side, so the
        // centres stay out of the middle 44 percent. A pad at 0.6 of the width moves to 0.776.
        x = (0.5 + (fromMiddle < 0 ? -1 : 1) * (0.22 + std::abs(fromMiddle) * 0.56)) * w;
        const double turn = (Noise::unit(i, 4, seed) - 0.5) * 1.2;
        const dvec2 m(x, y);
        const Shape pad = Shape::roundedRect(m - side / 2, m + side / 2, side * 0.2).rotated(turn, m);
        const dvec4 col = Look::colour(colours[i % 4]);
        const double blur = (1 - depth) * 10 * h / 1080 + 1;
        const double a = alpha * (0.35 + 0.65 * depth);
        c.fill(pad, [&](dvec2 p) {
            // Measured in the upright picture rather than in the turned pad, so the light falls
            // from above whatever the turn; the clamp covers corners that turning lifts beyond the
            // box.
            const double t = std::clamp((p.y - (m.y - side / 2)) / side, 0.0, 1.0);
            return Paint::fade(Paint::tint(col, 0.25 - 0.5 * t), a);
        }, blur);
        c.fill(pad.outline(side * 0.02), dvec4(1, 1, 1, a * 0.6), blur);
    }
}

void sparkles(Canvas& c, int count, uint32_t seed, double alpha) {
    const double w = c.width(), h = c.height(), k = h / 1080;
    for (int i = 0; i < count; ++i) {
        const dvec2 m(Noise::unit(i, 5, seed) * w, Noise::unit(i, 6, seed) * h);
        const double r = (4 + 14 * Noise::unit(i, 7, seed)) * k;
        const double a = alpha * (0.3 + 0.7 * Noise::unit(i, 8, seed));
        Look::glow(c, m, r * 2.5, dvec4(0.8, 0.9, 1, a * 0.5));
        c.fill(Shape::star(m, r, r * 0.18, 4), dvec4(1, 1, 1, a), 0.8 * k);
    }
}

// A faint floor of converging lines below the middle of the game backdrop.
void floor(Canvas& c) {
    const double w = c.width(), h = c.height(), k = h / 1080;
    const dvec2 vanish(w / 2, h * 0.42);
    std::vector<Shape> lines;
    // The lines begin 35 percent of the way from the vanishing point, before which they would
    // crowd together, and end below the bottom edge, where their ends are out of sight.
    for (int i = -14; i <= 14; ++i) {
        const dvec2 end(w / 2 + i * w * 0.09, h * 1.05);
        lines.push_back(Shape::capsule(vanish + (end - vanish) * 0.35, end, 1.1 * k));
    }
    for (int j = 0; j < 7; ++j) {
        // The power spaces the cross lines wider towards the viewer: the first lies at about 0.54
        // of the height and the last just below the picture.
        const double t = std::pow(0.35 + j * 0.11, 1.6);
        const double y = vanish.y + (h * 1.05 - vanish.y) * t;
        lines.push_back(Shape::capsule({0, y}, {w, y}, 1.1 * k));
    }
    const Shape grid = Shape::unite(lines);
    // The lines are united first, so that crossings are not painted twice and brighter. The alpha
    // rises from 0 at 0.55 of the height to 0.16 at the bottom, and falls to 0 at the left and
    // right edges.
    c.fill(grid, [&](dvec2 p) {
        const double t = std::clamp((p.y - h * 0.55) / (h * 0.45), 0.0, 1.0);
        const double side = 1 - std::pow(std::abs(p.x / w - 0.5) * 2, 2);
        return dvec4(0.55, 0.7, 1, 0.16 * t * side);
    }, 0.8 * k);
}

// ----------------------------------------------------------------- screens

void backdropFirst(Canvas& c) {
    sky(c, {0x23306E, 0x0B1030, {0.5, 0.42}, 0x4C63C0, 0.55, 11});
    floatingPads(c, 18, 21, 0.22);
    sparkles(c, 40, 31, 0.7);
}

void backdropGame(Canvas& c) {
    sky(c, {0x1A2550, 0x080C20, {0.5, 0.45}, 0x3E5390, 0.6, 12});
    floor(c);
    sparkles(c, 16, 32, 0.45);
}

void backdropSelection(Canvas& c) {
    sky(c, {0x1D2360, 0x0C3850, {0.5, 0.25}, 0x3F7FC0, 0.5, 13});
    // Light falling from the top middle.
    const double w = c.width(), h = c.height();
    // Nine rays start above the picture and fan out: neighbours are 0.02 of the width apart at the
    // top and 0.16 at the bottom. Each fades to nothing along its own length, so its lower end
    // does not show.
    for (int i = -4; i <= 4; ++i) {
        const dvec2 top(w / 2 + i * w * 0.02, -h * 0.1);
        const dvec2 bottom(w / 2 + i * w * 0.16, h * 1.1);
        const Shape ray = Shape::polygon({top, top + dvec2(w * 0.012, 0), bottom + dvec2(w * 0.05, 0), bottom});
        c.fill(ray, Paint::linear(top, bottom, {{0, dvec4(0.7, 0.85, 1, 0.09)}, {1, dvec4(0.7, 0.85, 1, 0)}}), 12);
    }
    floatingPads(c, 16, 23, 0.18);
    sparkles(c, 44, 33, 0.7);
}

void backdropChoice(Canvas& c) {
    sky(c, {0x2B1A5C, 0x0E0A2A, {0.5, 0.45}, 0x7A4FC8, 0.5, 14});
    const double w = c.width(), h = c.height(), k = h / 1080;
    for (int i = 0; i < 18; ++i) {
        const dvec2 m(Noise::unit(i, 9, 44) * w, Noise::unit(i, 10, 44) * h);
        const double fromMiddle = std::abs(m.x / w - 0.5);
        // Stars near the middle are dropped, not pushed aside like the pads, so fewer than 18 may
        // appear.
        if (fromMiddle < 0.18) continue;
        const double r = (30 + 70 * Noise::unit(i, 11, 44)) * k;
        c.fill(Look::starShape(m, r).rotated((Noise::unit(i, 12, 44) - 0.5), m), dvec4(1, 0.85, 0.4, 0.12),
               (2 + 6 * Noise::unit(i, 13, 44)) * k);
    }
    sparkles(c, 44, 34, 0.7);
}

void start(Canvas& c) {
    backdropFirst(c);
    const double w = c.width(), h = c.height(), u = h / 1080;
    Look::glow(c, {w / 2, h * 0.38}, 420 * u, dvec4(0.45, 0.6, 1, 0.45));
    Look::emblem(c, {w / 2, h * 0.37}, 330 * u, 1.6 * u);
    const Shape title = SkinFont::Default().centred("QUADREL", 190 * u, {w / 2, h * 0.73}).grown(5 * u);
    Look::title(c, title, Look::GOLD_TOP, Look::GOLD_BOTTOM, 1.8 * u);
}

void continueLayer(Canvas& c) {
    sky(c, {0x2E1034, 0x0C0612, {0.5, 0.64}, 0x8A3A50, 0.6, 15});
    const double w = c.width(), h = c.height(), u = h / 1080;
    sparkles(c, 30, 35, 0.6);
    // Sits at the same 0.64 of the height as the light of the sky, so the two have to be moved
    // together.
    Look::glow(c, {w / 2, h * 0.64}, 420 * u, dvec4(1, 0.75, 0.35, 0.35));
    const Shape title = SkinFont::Default().centred("Continue?", 150 * u, {w / 2, h * 0.2}).grown(4 * u);
    Look::title(c, title, 0xFFFFFF, 0xFFD2A0, 1.6 * u);
}

// Built-in picture 2: a tall scale of stars against the right edge, shown
// beside folder pictures that ask for it.
void backdropScala(Canvas& c) {
    const double w = c.width(), h = c.height(), u = h / 1080;
    // Column, strip and stars are measured back from the right edge and share the axis 90 units in
    // from it, so they stay aligned at any width.
    const Shape column = Shape::roundedRect({w - 150 * u, 40 * u}, {w - 30 * u, h - 40 * u}, 60 * u);
    c.shadow(column, {0, 6 * u}, 14 * u, Look::colour(Look::INK, 0.5));
    c.fill(column, Paint::linear({0, 0}, {0, h}, {{0, Look::colour(Look::PANEL_TOP, 0.8)}, {1, Look::colour(Look::PANEL_BOTTOM, 0.8)}}));
    c.fill(column.outline(2 * u), dvec4(0.8, 0.88, 1, 0.45));
    const Shape strip = Shape::roundedRect({w - 104 * u, 260 * u}, {w - 76 * u, h - 160 * u}, 14 * u);
    Look::groove(c, strip.grown(6 * u), u);
    c.fill(strip, Paint::linear({0, 260 * u}, {0, h - 160 * u},
                                {{0, Look::colour(0x5BE06A)}, {0.45, Look::colour(0xFFD84A)}, {0.75, Look::colour(0xFF9A2E)},
                                 {1, Look::colour(0xE8283C)}}));
    c.gloss(strip, 0.4);
    for (int i = 0; i < 3; ++i) Look::star(c, {w - 90 * u, (100 + i * 58) * u}, (34 - i * 5) * u, Look::StarKind::Gold, u);
    Look::star(c, {w - 90 * u, h - 100 * u}, 30 * u, Look::StarKind::Red, u);
}

void pauseLayer(Canvas& c) {
    const double w = c.width(), h = c.height(), u = h / 720;
    const Shape card = Shape::roundedRect({40 * u, 40 * u}, {w - 40 * u, h - 40 * u}, 70 * u);
    c.shadow(card, {0, 10 * u}, 24 * u, Look::colour(Look::INK, 0.6));
    // A full, slightly larger card in ink rather than an outline: the fill above it is a little
    // transparent, so the ink deepens the whole card and also shows as its edge.
    c.fill(card.grown(3 * u), Look::colour(Look::INK, 0.9));
    c.fill(card, Paint::linear({0, 40 * u}, {0, h - 40 * u}, {{0, Look::colour(0x3B4A82, 0.94)}, {1, Look::colour(0x18204A, 0.94)}}));
    c.bevel(card, 12 * u, 0.5);
    c.fill(card.grown(-8 * u).outline(1.5 * u), dvec4(0.8, 0.88, 1, 0.35));
    const dvec2 m(w / 2, 300 * u);
    const Shape disc = Shape::circle(m, 150 * u);
    Look::body(c, disc, Look::BLUE_TOP, Look::BLUE_BOTTOM, 2 * u, 3);
    Look::glyph(c, Shape::roundedRect(m + dvec2(-64, -80) * u, m + dvec2(-18, 80) * u, 14 * u) |
                       Shape::roundedRect(m + dvec2(18, -80) * u, m + dvec2(64, 80) * u, 14 * u),
                1.6 * u);
    Look::title(c, SkinFont::Default().centred("Paused", 120 * u, {w / 2, 565 * u}).grown(3 * u), 0xFFFFFF, 0xCFDDF7,
                1.4 * u);
}

void gameOver(Canvas& c) {
    // The scale follows the width, yet the rows at 250, 520 and 680 count downwards in the same
    // units, so the canvas has to be clearly taller than wide to hold the lower word.
    const double w = c.width(), h = c.height(), u = w / 500;
    const Shape card = Shape::roundedRect({24 * u, 24 * u}, {w - 24 * u, h - 24 * u}, 70 * u);
    c.shadow(card, {0, 10 * u}, 22 * u, Look::colour(Look::INK, 0.6));
    c.fill(card.grown(3 * u), Look::colour(Look::INK, 0.9));
    c.fill(card, Paint::linear({0, 0}, {0, h}, {{0, Look::colour(0x6A1226, 0.9)}, {1, Look::colour(0x24060F, 0.9)}}));
    c.bevel(card, 12 * u, 0.45);
    c.fill(card.grown(-9 * u).outline(2 * u), Look::colour(0xFF6B6B, 0.55));
    // The skull.
    const dvec2 m(w / 2, 250 * u);
    const double r = 120 * u;
    // Circle and jaw are joined so that one outline runs round both. Eyes, nose and teeth are dark
    // fills laid on top, not holes, so they must come after the glyph.
    const Shape head = Shape::circle(m - dvec2(0, 0.15 * r), r) |
                       Shape::roundedRect(m + dvec2(-0.55 * r, 0.2 * r), m + dvec2(0.55 * r, 0.98 * r), 0.25 * r);
    Look::glyph(c, head, 0xFFFFFF, 0xC9D2E6, 2 * u);
    c.fill(Shape::ellipse(m + dvec2(-0.4 * r, -0.08 * r), dvec2(0.27, 0.31) * r) |
               Shape::ellipse(m + dvec2(0.4 * r, -0.08 * r), dvec2(0.27, 0.31) * r),
           Look::colour(0x3A0610));
    c.fill(Shape::triangle(m + dvec2(0, 0.22 * r), m + dvec2(-0.13 * r, 0.44 * r), m + dvec2(0.13 * r, 0.44 * r)),
           Look::colour(0x3A0610));
    for (double x : {-0.27, -0.09, 0.09, 0.27})
        c.fill(Shape::capsule(m + dvec2(x * r, 0.64 * r), m + dvec2(x * r, 0.94 * r), 0.045 * r), Look::colour(0x3A0610, 0.85));
    const SkinFont& font = SkinFont::Default();
    Look::title(c, font.centred("GAME", 128 * u, {w / 2, 520 * u}).grown(4 * u), 0xFFB0A8, 0xE0203A, 1.6 * u);
    Look::title(c, font.centred("OVER", 128 * u, {w / 2, 680 * u}).grown(4 * u), 0xFFB0A8, 0xE0203A, 1.6 * u);
}

void loading(Canvas& c) {
    // Lays out in units of 1/768 of the width and paints no ground, so the canvas keeps its
    // content round the emblem and the text.
    const double w = c.width(), u = w / 768;
    Look::glow(c, {w / 2, 150 * u}, 190 * u, dvec4(0.45, 0.6, 1, 0.45));
    Look::emblem(c, {w / 2, 150 * u}, 210 * u, u);
    Look::title(c, SkinFont::Default().centred("Loading...", 72 * u, {w / 2, 322 * u}).grown(2 * u), 0xFFFFFF, 0xCFDDF7, u);
}

void credits(Canvas& c) {
    const double w = c.width(), u = w / 1024;
    Look::glow(c, {230 * u, 256 * u}, 240 * u, dvec4(0.45, 0.6, 1, 0.45));
    Look::emblem(c, {230 * u, 256 * u}, 300 * u, 1.4 * u);
    const SkinFont& font = SkinFont::Default();
    Look::title(c, font.centred("Quadrel", 150 * u, {660 * u, 220 * u}).grown(4 * u), Look::GOLD_TOP, Look::GOLD_BOTTOM,
                1.5 * u);
    Look::label(c, font.centred("a 3D puzzle game", 52 * u, {660 * u, 350 * u}), Look::colour(0xE3ECFF), 1.2 * u);
}

// A picture of the trailer screen: a backdrop of its own colours with the emblem and a caption.
void trailerPicture(Canvas& c, int index) {
    // Colours and caption are picked by the same index, which callers must keep within 0 to 2; a
    // further picture needs an entry in both tables and a name in paint().
    static const Sky SKIES[3] = {{0x1E3A6E, 0x0A1430, {0.3, 0.4}, 0x4C8FE0, 0.6, 21},
                                      {0x5A2A14, 0x1C0A06, {0.7, 0.4}, 0xE08A3C, 0.6, 22},
                                      {0x1E5A36, 0x08200F, {0.5, 0.3}, 0x5CD08A, 0.6, 23}};
    static constexpr const char* CAPTIONS[3] = {"More puzzles", "New figures", "Coming soon"};
    sky(c, SKIES[index]);
    const double w = c.width(), h = c.height(), u = w / 1318;
    floatingPads(c, 10, 30 + uint32_t(index), 0.5);
    Look::glow(c, {w / 2, 330 * u}, 260 * u, dvec4(1, 1, 1, 0.25));
    Look::emblem(c, {w / 2, 330 * u}, 320 * u, 1.4 * u);
    Look::title(c, SkinFont::Default().centred(CAPTIONS[index], 110 * u, {w / 2, 640 * u}).grown(3 * u), Look::GOLD_TOP,
                Look::GOLD_BOTTOM, 1.5 * u);
    // The frame comes last, so that it lies over pads that reach the edge.
    c.fill(Shape::roundedRect({6 * u, 6 * u}, {w - 6 * u, h - 6 * u}, 30 * u).outline(6 * u), Look::colour(0xFFFFFF, 0.6));
}

} // namespace

// Matches whole names; each trailer name passes its index as a constant, which keeps
// trailerPicture() within its tables. An unknown name gives false before anything is painted.
bool ScreenPainter::paint(std::string_view name, Canvas& c) {
    if (name == "backdrop-first") backdropFirst(c);
    else if (name == "backdrop-game") backdropGame(c);
    else if (name == "backdrop-selection") backdropSelection(c);
    else if (name == "backdrop-choice") backdropChoice(c);
    else if (name == "start") start(c);
    else if (name == "continue-layer") continueLayer(c);
    else if (name == "backdrop-scala") backdropScala(c);
    else if (name == "pause-layer") pauseLayer(c);
    else if (name == "gameover") gameOver(c);
    else if (name == "loading") loading(c);
    else if (name == "credits") credits(c);
    else if (name == "trailer0") trailerPicture(c, 0);
    else if (name == "trailer1") trailerPicture(c, 1);
    else if (name == "trailer2") trailerPicture(c, 2);
    else return false;
    return true;
}

} // namespace quadrel::skin
