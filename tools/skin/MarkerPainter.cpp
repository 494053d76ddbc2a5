/*
 * Draws small game sprites out of filled shapes, each from a design laid out in units of its own.
 * paint() matches the name, divides the canvas width by the width of that design and hands the
 * scale on as Units. The painters then lay their pieces from back to front straight onto the
 * canvas, so the order of calls decides what covers what. As the scale comes from the width alone,
 * the canvas must have the proportions of the design.
 */
#include "skin/MarkerPainter.h"

#include "hud/GFX.h"
#include "skin/Look.h"
#include "skin/SkinFont.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quadrel::skin {

namespace {

using glm::dvec2;
using glm::dvec4;

struct Units {
    double u;
    dvec2 operator()(double x, double y) const { return {x * u, y * u}; }
};

// ------------------------------------------------------- results lines (3:1)

void lineScore(Canvas& c, Units p) {
    const double u = p.u;
    // Painted from right to left, so that each coin lies over the one to its right: the centres
    // are 42 units apart and the radius is 30.
    for (int i = 2; i >= 0; --i) {
        const dvec2 m = p(78 + i * 42, 44 - i * 2);
        const Shape coin = Shape::circle(m, 30 * u);
        Look::glyph(c, coin, Look::GOLD_TOP, Look::GOLD_BOTTOM, u * 0.35);
        c.fill(Shape::ring(m, 22 * u, 2 * u), Look::colour(Look::GOLD_EDGE, 0.7));
        c.fill(Look::starShape(m, 13 * u), Look::colour(0xFFF3B8));
    }
}

void linePads(Canvas& c, Units p) {
    const uint32_t tops[3] = {0xFF8A7A, Look::BLUE_TOP, Look::GREEN_TOP};
    const uint32_t bottoms[3] = {0xD22C3C, Look::BLUE_BOTTOM, Look::GREEN_BOTTOM};
    for (int i = 0; i < 3; ++i) Look::pad(c, p(60 + i * 60, 40), 50 * p.u, tops[i], bottoms[i], 0.6 * p.u);
}

void lineStars(Canvas& c, Units p, int count) {
    // Centres the row on x = 120 for odd and even counts; dividing by 2.0 keeps the half step.
    // Four stars land at 42, 94, 146 and 198.
    for (int i = 0; i < count; ++i)
        Look::star(c, p(120 + (i - (count - 1) / 2.0) * 52, 40), 28 * p.u, Look::StarKind::Gold, p.u);
}

void crown(Canvas& c, dvec2 m, double s, double u) {
    const Shape shape =
        Shape::polygon({m + dvec2(-1, 0.45) * s, m + dvec2(-1.05, -0.55) * s, m + dvec2(-0.45, -0.05) * s,
                        m + dvec2(0, -0.75) * s, m + dvec2(0.45, -0.05) * s, m + dvec2(1.05, -0.55) * s,
                        m + dvec2(1, 0.45) * s})
            .grown(0.06 * s);
    Look::glyph(c, shape, Look::GOLD_TOP, Look::GOLD_BOTTOM, u * 0.4);
    for (double x : {-1.05, 0.0, 1.05})
        c.fill(Shape::circle(m + dvec2(x, x == 0 ? -0.78 : -0.58) * s, 0.13 * s), Look::colour(0xFFF3B8));
    c.fill(Shape::circle(m + dvec2(0, 0.18) * s, 0.12 * s), Look::colour(Look::RED_BOTTOM));
}

void lineGoldStars(Canvas& c, Units p) {
    Look::star(c, p(120, 46), 32 * p.u, Look::StarKind::Gold, p.u);
    // Painted after the big star, so that the crown sits over its top point instead of behind it.
    crown(c, p(120, 13), 16 * p.u, p.u);
    Look::star(c, p(66, 48), 20 * p.u, Look::StarKind::Gold, p.u);
    Look::star(c, p(174, 48), 20 * p.u, Look::StarKind::Gold, p.u);
}

void lineHighscore(Canvas& c, Units p) {
    const double u = p.u;
    // The parts are joined before painting, so that one outline runs round the whole cup instead
    // of one round each part. The two handles are opposite half turns.
    const Shape cup = Shape::ellipse(p(120, 14), dvec2(26, 6) * u) |
                      Shape::polygon({p(94, 14), p(146, 14), p(134, 44), p(106, 44)}).grown(2 * u) |
                      Shape::arc(p(94, 24), 9 * u, 3 * u, 1.0 * M_PI, 2.0 * M_PI) |
                      Shape::arc(p(146, 24), 9 * u, 3 * u, 0, 1.0 * M_PI) |
                      Shape::roundedRect(p(115, 44), p(125, 60), 2 * u) | Shape::roundedRect(p(100, 60), p(140, 72), 4 * u);
    Look::glyph(c, cup, Look::GOLD_TOP, Look::GOLD_BOTTOM, u * 0.35);
    c.fill(Look::starShape(p(120, 28), 10 * u), Look::colour(0xFFF3B8));
    Look::star(c, p(62, 44), 18 * u, Look::StarKind::Gold, u);
    Look::star(c, p(178, 44), 18 * u, Look::StarKind::Gold, u);
}

// ------------------------------------------------------------ game sprites

// The switch icon: a gold ring with four arrows pointing in, round a sparkle.
void switchIcon(Canvas& c, Units p) {
    const double u = p.u;
    const dvec2 m = p(128, 128);
    Look::glow(c, m, 120 * u, dvec4(1, 0.85, 0.35, 0.5));
    Look::glyph(c, Shape::ring(m, 78 * u, 11 * u), Look::GOLD_TOP, Look::GOLD_BOTTOM, u);
    std::vector<Shape> arrows;
    // The tips lie 58 units from the centre and the bases 104, on either side of the ring at 78,
    // so each arrow crosses the ring inwards.
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2 + M_PI / 4;
        const dvec2 base = Shape::polar(m, 104 * u, a), tip = Shape::polar(m, 58 * u, a);
        const dvec2 side = Shape::polar(dvec2(0), 1, a + M_PI / 2);
        arrows.push_back(Shape::triangle(tip, base + side * 22.0 * u, base - side * 22.0 * u).grown(4 * u));
    }
    Look::glyph(c, Shape::unite(arrows), u);
    c.fill(Shape::star(m, 44 * u, 9 * u, 4), dvec4(1, 1, 0.9, 1), 2 * u);
}

// The border marker: a small bright spark.
void border(Canvas& c, Units p) {
    const double u = p.u;
    const dvec2 m = p(64, 64);
    Look::glow(c, m, 62 * u, dvec4(0.55, 0.9, 1, 0.7));
    c.fill(Shape::star(m, 58 * u, 8 * u, 4), dvec4(0.75, 0.95, 1, 0.95), 2 * u);
    c.fill(Shape::star(m, 30 * u, 6 * u, 4, M_PI / 4), dvec4(1, 1, 1, 0.9), 1.5 * u);
    c.fill(Shape::circle(m, 10 * u), dvec4(1, 1, 1, 1), 2 * u);
}

// The score colours from a few points (left) to a hundred and more (right).
void scoreGradient(Canvas& c) {
    const std::vector<Paint::Stop> stops = {{0, Look::colour(0xFFFFFF)}, {0.25, Look::colour(0xFFF07A)},
                                            {0.5, Look::colour(0xFFC23A)}, {0.75, Look::colour(0xFF7A2A)},
                                            {1, Look::colour(0xFF3A6E)}};
    const double w = c.width();
    // Counts from pixel centre to pixel centre, so the first column gets stop 0 and the last stop
    // 1: with w = 101, x = 50.5 gives 0.5. The max keeps a canvas one pixel wide from dividing by
    // zero.
    c.cover([&](dvec2 q) { return Paint::along(stops, (q.x - 0.5) / std::max(w - 1, 1.0)); });
}

// Firework sprites of four kinds: a gold burst, a ring of cyan sparks, a pink
// flower and a green star; soft, so that they read as light when they grow.
void firework(Canvas& c, Units p, int kind) {
    const double u = p.u;
    const dvec2 m = p(128, 128);
    // Indexed by kind, which must be 0 to 3; paint() limits it by GFX::FireworkKinds, so a further
    // kind needs a colour here and a branch below as well.
    const uint32_t colours[4] = {0xFFD04A, 0x5FE3FF, 0xFF6FD0, 0x7CFF6A};
    const dvec4 col = Look::colour(colours[kind]);
    Look::glow(c, m, 120 * u, Paint::fade(col, 0.55));
    if (kind == 0) {
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6, len = i % 2 ? 88 : 116;
            c.fill(Shape::capsule(Shape::polar(m, 26 * u, a), Shape::polar(m, len * u, a), 6 * u), Paint::fade(col, 0.9),
                   3 * u);
        }
    } else if (kind == 1) {
        for (int i = 0; i < 10; ++i) {
            const dvec2 q = Shape::polar(m, 86 * u, i * M_PI / 5);
            c.fill(Shape::circle(q, 15 * u), Paint::fade(col, 0.9), 5 * u);
            c.fill(Shape::circle(q, 6 * u), dvec4(1, 1, 1, 0.95), 2 * u);
        }
    } else if (kind == 2) {
        // The petal is built about the origin, moved to the centre and then turned round it; the
        // turn comes after the move because its pivot is m. Each petal runs from 12 to 112 units
        // out.
        for (int i = 0; i < 6; ++i)
            c.fill(Shape::ellipse(p(0, -62), dvec2(24, 50) * u).moved(m).rotated(i * M_PI / 3, m), Paint::fade(col, 0.75),
                   5 * u);
    } else {
        c.fill(Shape::star(m, 118 * u, 34 * u, 8), Paint::fade(col, 0.85), 5 * u);
    }
    // The white core is common to the four kinds and comes last, so it covers the inner ends of
    // the coloured pieces.
    c.fill(Shape::star(m, 64 * u, 12 * u, 4), dvec4(1, 1, 1, 0.9), 4 * u);
    c.fill(Shape::circle(m, 20 * u), dvec4(1, 1, 1, 1), 8 * u);
}

// The four-star indicator: four stars on a badge inside a gold timer ring
// that runs out over the nine stages.
void fourStars(Canvas& c, Units p, int stage) {
    const double u = p.u;
    const dvec2 m = p(67, 67);
    Look::body(c, Shape::circle(m, 52 * u), Look::PANEL_TOP, Look::PANEL_BOTTOM, u, 2, 0.35);
    // The share of time still left: stage 0 gives a full ring, and the last stage still a sliver,
    // as stage stays below the number of stages. With nine stages, stage 3 leaves 2/3 of a turn,
    // in a colour between orange and yellow.
    const double left = 1 - stage / double(GFX::FourStarsStages);
    const dvec4 ring = Paint::along({{0, Look::colour(0xFF3B3B)}, {0.4, Look::colour(0xFF9A2E)}, {1, Look::colour(0xFFD84A)}},
                                    left);
    // The dark track is a full ring and wider than the coloured arc, so it shows as an edge beside
    // the arc and as the part that has run out.
    c.fill(Shape::ring(m, 59 * u, 6 * u), Look::colour(Look::INK, 0.85));
    c.fill(Shape::arc(m, 59 * u, 4.5 * u, 0, 2 * M_PI * left), ring);
    const dvec2 places[4] = {p(67, 42), p(42, 67), p(92, 67), p(67, 92)};
    for (const dvec2& q : places) Look::star(c, q, 17 * u, Look::StarKind::Gold, u * 0.5);
}

void fourStarsSuccess(Canvas& c, Units p) {
    const double u = p.u;
    const dvec2 m = p(67, 67);
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        c.fill(Shape::triangle(m, Shape::polar(m, 70 * u, a - 0.09), Shape::polar(m, 70 * u, a + 0.09)),
               dvec4(1, 0.9, 0.5, i % 2 ? 0.35 : 0.6), 2 * u);
    }
    Look::glow(c, m, 66 * u, dvec4(1, 0.85, 0.35, 0.6));
    Look::star(c, m, 50 * u, Look::StarKind::Gold, u);
    const Shape four = SkinFont::Default().centred("4", 50 * u, m + dvec2(0, 5 * u)).grown(2 * u);
    // The same digit, 3 units fatter, serves as the ink outline and so has to be filled first.
    c.fill(four.grown(3 * u), Look::colour(Look::INK));
    c.fill(four, Look::vertical(four, 0xFFFFFF, 0xFFE2A0));
    for (const dvec2 q : {p(26, 24), p(112, 30), p(104, 112)})
        c.fill(Shape::star(q, 12 * u, 2.5 * u, 4), dvec4(1, 1, 1, 0.95), 1 * u);
}

// The tutorial finger: a white glove pointing up and left, its fingertip at
// design point (30, 90) of its 512 box, where the pad stages aim it. The hand
// is drawn pointing straight up with the tip at the origin, then turned.
void finger(Canvas& c, Units p) {
    const double u = p.u;
    const dvec2 tip = p(30, 90);
    const double turn = -0.24 * M_PI;
    // Turns a part about the origin and then moves it, so the origin of the upright drawing lands
    // on tip; moving first would swing the fingertip away from its place.
    auto place = [&](const Shape& s) { return s.rotated(turn, dvec2(0)).moved(tip); };
    auto at = [&](double x, double y) { return dvec2(x, y) * u; };
    // The upper end is centred 30 units below the origin with a radius of 30, so it just touches
    // the origin, which becomes the fingertip.
    const Shape index = place(Shape::capsule(at(0, 30), at(0, 200), 30 * u));
    const Shape fist = place(Shape::roundedRect(at(-34, 170), at(150, 350), 64 * u));
    std::vector<Shape> knuckles;
    for (int i = 0; i < 3; ++i)
        knuckles.push_back(place(Shape::capsule(at(58 + i * 42, 186 + i * 16), at(58 + i * 42, 250 + i * 16), 25 * u)));
    const Shape thumb = place(Shape::capsule(at(-20, 300), at(-62, 222), 27 * u));
    const Shape cuff = place(Shape::roundedRect(at(-44, 332), at(164, 400), 22 * u));
    const Shape hand = Shape::unite({index, fist, thumb, Shape::unite(knuckles)});
    // Taps: two short arcs round the fingertip.
    const Shape taps = Shape::arc(tip, 38 * u, 5 * u, 1.5 * M_PI, 2.05 * M_PI) |
                       Shape::arc(tip, 60 * u, 5 * u, 1.56 * M_PI, 2.0 * M_PI);
    Look::glyph(c, taps, 0xFFFFFF, 0xFFF0B0, 0.8 * u);
    // One shadow for hand and cuff together, cast before either is painted, so that neither
    // darkens the other. The hand follows the cuff because it overlaps the cuff's upper edge.
    c.shadow(hand | cuff, dvec2(10, 14) * u, 14 * u, Look::colour(Look::INK, 0.45));
    Look::glyph(c, cuff, Look::BLUE_TOP, Look::BLUE_BOTTOM, 1.4 * u);
    Look::glyph(c, hand, 0xFFFFFF, 0xD5DEF0, 1.4 * u);
    // Creases between the curled fingers, and where the thumb lies on the fist.
    std::vector<Shape> creases;
    // The knuckles are centred at 58, 100 and 142, so the creases at 79 and 121 fall midway
    // between them and the one at 37 beside the first.
    for (int i = 0; i < 3; ++i)
        creases.push_back(place(Shape::capsule(at(37 + i * 42, 214 + i * 16), at(37 + i * 42, 246 + i * 16), 2.4 * u)));
    creases.push_back(place(Shape::arc(at(-20, 300), 27 * u, 2.4 * u, 0.05 * M_PI, 0.45 * M_PI)));
    c.fill(Shape::unite(creases), Look::colour(Look::INK, 0.5));
}

// The second-finger hint: two finger touches and a turning arrow.
void touchHint(Canvas& c, Units p) {
    const double u = p.u;
    const dvec2 m = p(100, 100);
    const double a0 = 0.15 * M_PI, a1 = 0.85 * M_PI, b0 = 1.15 * M_PI, b1 = 1.85 * M_PI;
    // An arrow head with its base centred on the arc at angle a and its point 26 units along (cos
    // a, sin a). It is called for the end angle of each arc, so both arrows turn the same way.
    auto head = [&](double a) {
        const dvec2 base = Shape::polar(m, 66 * u, a);
        const dvec2 dir(std::cos(a), std::sin(a));
        const dvec2 side(-dir.y, dir.x);
        return Shape::triangle(base + dir * 26.0 * u, base + side * 20.0 * u, base - side * 20.0 * u).grown(2 * u);
    };
    Look::glyph(c, Shape::arc(m, 66 * u, 8 * u, a0, a1) | head(a1) | Shape::arc(m, 66 * u, 8 * u, b0, b1) | head(b1), u);
    for (const dvec2 q : {p(62, 100), p(138, 100)}) {
        c.fill(Shape::circle(q, 30 * u), dvec4(1, 1, 1, 0.35), 4 * u);
        Look::glyph(c, Shape::circle(q, 19 * u), Look::GOLD_TOP, Look::GOLD_BOTTOM, u);
    }
}

} // namespace

// Compares the name with fixed names; the numbered sprites take their index from one digit at the
// end. The exact length is tested before that digit is read, so a short name is not read past its
// end and "firework12" is refused. An unknown name leaves the canvas untouched.
bool MarkerPainter::paint(std::string_view name, Canvas& c) {
    const double line = c.width() / 240.0;
    if (name == "line-score") lineScore(c, {line});
    else if (name == "line-pads") linePads(c, {line});
    else if (name == "line-stars4") lineStars(c, {line}, 4);
    else if (name == "line-gstars") lineGoldStars(c, {line});
    else if (name == "line-highscore") lineHighscore(c, {line});
    else if (name == "switch") switchIcon(c, {c.width() / 256.0});
    else if (name == "border") border(c, {c.width() / 128.0});
    else if (name == "score-gradient") scoreGradient(c);
    else if (name.starts_with("firework") && name.size() == 9 && name[8] >= '0' && name[8] < '0' + GFX::FireworkKinds)
        firework(c, {c.width() / 256.0}, name[8] - '0');
    else if (name == "fourstars-success") fourStarsSuccess(c, {c.width() / 134.0});
    else if (name.starts_with("fourstars") && name.size() == 10 && name[9] >= '0' && name[9] < '0' + GFX::FourStarsStages)
        fourStars(c, {c.width() / 134.0}, name[9] - '0');
    else if (name == "finger") finger(c, {c.width() / 512.0});
    else if (name == "touch-hint") touchHint(c, {c.width() / 200.0});
    else return false;
    return true;
}

} // namespace quadrel::skin
