/*
 * Chooses a drawing function by picture name and paints onto the given canvas from back to front.
 * The functions work in design units and get the factor u from the canvas width, so a canvas of
 * other proportions cuts off the lower part or leaves it bare. The scale, its warning and its bar
 * share the tube's coordinates, and the first two also share pointerPlace, which keeps them
 * aligned when laid over each other.
 */
#include "skin/HudPainter.h"

#include "hud/GFX.h"
#include "skin/Look.h"

#include <algorithm>
#include <cmath>

namespace quadrel::skin {

namespace {

using glm::dvec2;
using glm::dvec4;

// Pictures are drawn in design units times u pixels.
struct Units {
    double u;
    dvec2 operator()(double x, double y) const { return {x * u, y * u}; }
    Shape rect(double x0, double y0, double x1, double y1, double r) const {
        return Shape::roundedRect({x0 * u, y0 * u}, {x1 * u, y1 * u}, r * u);
    }
};

// ------------------------------------------------------------- star scale

// Where the pointer of value v stands below the scale's top, in design units.
double pointerPlace(int v) {
    // The top stands for 25 and the bottom for -25, so 0 lies midway. Values beyond that stay at
    // the ends: -30 makes the inner max 0 and gives the bottom, while 40 would land above the top
    // and the outer max holds it there.
    const double span = GFX::ScalaPointerBottom - GFX::ScalaPointerTop;
    return std::max(double(GFX::ScalaPointerTop), GFX::ScalaPointerBottom - span * std::max(0, v + 25) / 50.0);
}

// The tube runs from just above the top pointer to the lower edge of the bottom pointer.
constexpr double TUBE_X0 = 34, TUBE_X1 = 74, TUBE_TOP = 70;
// pointerPlace leaves out ScalaPointerY and the pointer's height, so both are added here to reach
// the lower edge of a pointer at -25, plus 2 units of margin.
const double TUBE_BOTTOM = GFX::ScalaPointerBottom + GFX::ScalaPointerY + GFX::ScalaPointerHeight + 2;

// The crown ellipse spans y 12 to 104 and the rail starts at 58, so they overlap and unite without
// a gap. scalaWarning outlines this same shape, which puts its glow on the case's rim.
Shape scaleCase(Units p) {
    return Shape::ellipse(p(54, 58), dvec2(53, 46) * p.u) | p.rect(17, 58, 91, 1018, 36);
}

Shape tube(Units p) { return p.rect(TUBE_X0, TUBE_TOP, TUBE_X1, TUBE_BOTTOM, 20); }

// The colour of the scale at value v: green at the top, gold in the middle, red in the warning zone.
dvec4 zoneColour(double v) {
    return Paint::along({{-25, Look::colour(0xE8283C)},
                         {-15, Look::colour(0xFF4B3A)},
                         {-8, Look::colour(0xFF9A2E)},
                         {3, Look::colour(0xFFD84A)},
                         {25, Look::colour(0x5BE06A)}},
                        v);
}

void skull(Canvas& c, dvec2 centre, double r, dvec4 eyes, double u) {
    const Shape head = Shape::circle(centre - dvec2(0, 0.15 * r), r) |
                       Shape::roundedRect(centre + dvec2(-0.55 * r, 0.2 * r), centre + dvec2(0.55 * r, 0.95 * r), 0.25 * r);
    c.fill(head.grown(1.6 * u), Look::colour(Look::INK));
    c.fill(head, Look::vertical(head, 0xFFFFFF, 0xC9D2E6));
    const Shape eyeHoles = Shape::circle(centre + dvec2(-0.4 * r, -0.1 * r), 0.28 * r) |
                           Shape::circle(centre + dvec2(0.4 * r, -0.1 * r), 0.28 * r);
    c.fill(eyeHoles, eyes);
    c.fill(Shape::triangle(centre + dvec2(0, 0.18 * r), centre + dvec2(-0.12 * r, 0.38 * r), centre + dvec2(0.12 * r, 0.38 * r)),
           Look::colour(Look::INK));
    for (double x : {-0.22, 0.0, 0.22})
        c.fill(Shape::capsule(centre + dvec2(x * r, 0.62 * r), centre + dvec2(x * r, 0.92 * r), 0.05 * r + 0.3 * u),
               Look::colour(Look::INK, 0.8));
}

void scala(Canvas& c) {
    const Units p{c.width() / double(GFX::ScalaWidth)};
    const double u = p.u;
    const Shape body = scaleCase(p);
    const Shape glass = tube(p);
    // The tube is cut out of the case, so it gets only the thin tints below instead of opaque
    // slate.
    Look::body(c, body - glass, Look::SLATE_TOP, Look::SLATE_BOTTOM, u, 2, 0.35);
    // Gold trim round the crown plaque.
    c.fill(Shape::ellipse(p(54, 58), dvec2(53, 46) * u).outline(1.2 * u) & p.rect(0, 0, 108, 70, 0),
           Paint::fade(Look::colour(Look::GOLD_TOP), 0.9));
    // The glass: a dark tint with a highlight, the bar shows through it.
    c.fill(glass, Look::colour(Look::INK, 0.32));
    c.fill(p.rect(TUBE_X0 + 5, TUBE_TOP + 10, TUBE_X0 + 10, TUBE_BOTTOM - 10, 3), dvec4(1, 1, 1, 0.22));
    c.fill(glass.outline(1.2 * u), dvec4(0.8, 0.88, 1, 0.5));
    // The zone strip on the right rail and the ticks on the left one.
    c.fill(p.rect(78, pointerPlace(25), 86, pointerPlace(-25), 4).grown(1.2 * u), Look::colour(Look::INK, 0.85));
    // Inverts pointerPlace. The paint receives q in pixels, so q.y / u first returns to design
    // units; v is then 25 at the strip's top, 0 halfway down and -25 at its bottom.
    c.fill(p.rect(78, pointerPlace(25), 86, pointerPlace(-25), 4), [&](dvec2 q) {
        const double v = 25 - 50 * (q.y / u - pointerPlace(25)) / (pointerPlace(-25) - pointerPlace(25));
        return zoneColour(v);
    });
    for (int v = 25; v >= -25; v -= 5) {
        const double y = pointerPlace(v) + 1;
        // The remainder is 0 for 25, 0 and -25, so these three ticks are 11 units long and the
        // others 7.
        const double x0 = v % 25 == 0 ? 20 : 24;
        c.fill(Shape::capsule(p(x0, y), p(31, y), 1.4 * u), zoneColour(v));
    }
    // The bottom cap with a skull: falling below the bottom ends the game.
    skull(c, p(54, 986), 15 * u, Look::colour(0xE8283C), u);
}

void scalaWarning(Canvas& c) {
    const Units p{c.width() / double(GFX::ScalaWidth)};
    const double u = p.u;
    const dvec4 red = Look::colour(0xFF2A3A);
    c.fill(scaleCase(p).outline(3 * u), Paint::fade(red, 0.9), 5 * u);
    c.fill(tube(p), Paint::linear(p(0, pointerPlace(-5)), p(0, pointerPlace(-25)),
                                  {{0, Paint::fade(red, 0.12)}, {1, Paint::fade(red, 0.6)}}));
    c.fill(p.rect(77, pointerPlace(-15), 87, pointerPlace(-25), 4).grown(2 * u), Paint::fade(red, 0.8), 3 * u);
}

void scalaBar(Canvas& c) {
    const Units p{c.width() / double(GFX::ScalaWidth)};
    const double u = p.u, h = c.height() / u;
    // Inset 3 units from the tube's walls, leaving x 37 to 71. The height follows the canvas, not
    // the tube.
    const Shape liquid = p.rect(TUBE_X0 + 3, 0, TUBE_X1 - 3, h, 4);
    c.fill(liquid, [&](dvec2 q) {
        const double x = (q.x / u - TUBE_X0 - 3) / (TUBE_X1 - TUBE_X0 - 6); // 0..1 across
        // At x = 0.5 round is 1 and the tint below is +0.35; at the sides round is 0 and the tint
        // -0.25. The clamp covers edge pixels just outside the shape, where the sine would turn
        // negative.
        const double round = std::sin(std::clamp(x, 0.0, 1.0) * M_PI);     // a lit cylinder
        // The last stop lies 700 units below the top whatever the canvas height, so a taller bar
        // does not stretch the gradient.
        const dvec4 deep = Paint::along({{0, Look::colour(0x7CF2FF)}, {0.3, Look::colour(0x2BB6F0)},
                                         {1, Look::colour(0x1548B8)}},
                                        q.y / u / 700);
        return Paint::tint(deep, 0.35 * round * round - 0.25 * (1 - round));
    });
    c.fill(p.rect(TUBE_X0 + 3, 0, TUBE_X1 - 3, 5, 2), dvec4(0.9, 1, 1, 0.9));
}

// Two columns (normal, blink) and five rows (from the top band down) of pointer frames.
void skullSheet(Canvas& c) {
    const double cellW = c.width() / double(GFX::SkullColumns), cellH = c.height() / double(GFX::SkullRows);
    // The factor comes from the cell's width alone; the cell's height only spaces the rows.
    const double u = cellW / GFX::ScalaPointerWidth;
    const uint32_t bands[GFX::SkullRows] = {0x4BD86A, 0xA9DD38, 0xFFD23F, 0xFF8C2E, 0xFF3B3B};
    for (int row = 0; row < GFX::SkullRows; ++row)
        for (int column = 0; column < GFX::SkullColumns; ++column) {
            const bool blink = column == 1;
            const dvec2 o(column * cellW, row * cellH);
            auto at = [&](double x, double y) { return o + dvec2(x, y) * u; };
            const dvec4 band = Look::colour(bands[row]);
            const Shape tab = Shape::roundedRect(at(7, 4), at(61, 26), 11 * u);
            const Shape tips = Shape::triangle(at(1, 15), at(8, 9), at(8, 21)).grown(0.6 * u) |
                               Shape::triangle(at(67, 15), at(60, 9), at(60, 21)).grown(0.6 * u);
            // The halo goes under the ink rim, so only its part outside the rim shows.
            if (blink) c.fill(tab.grown(1 * u), Paint::fade(Paint::tint(band, 0.4), 0.8), 1.5 * u);
            c.fill((tab | tips).grown(1.2 * u), Look::colour(Look::INK));
            c.fill(tips, Paint::tint(band, -0.15));
            c.fill(tab, Paint::linear(at(0, 4), at(0, 26),
                                      {{0, Paint::tint(band, blink ? 0.55 : 0.3)}, {1, Paint::tint(band, blink ? 0 : -0.3)}}));
            c.bevel(tab, 3 * u, 0.5);
            skull(c, at(34, 14), 7.5 * u, blink ? Look::colour(0xFFF5A0) : Look::colour(Look::INK), u * 0.6);
        }
}

// ------------------------------------------------------------- info panel

void panel(Canvas& c, double designWidth, bool big) {
    const Units p{c.width() / designWidth};
    const double w = designWidth, h = 140;
    Look::body(c, p.rect(4, 4, w - 4, h - 6, 28), Look::PANEL_TOP, Look::PANEL_BOTTOM, p.u, 2, 0.22);
    c.fill(p.rect(7, 7, w - 7, h - 9, 25).outline(1 * p.u), dvec4(0.8, 0.88, 1, 0.35));
    // The left edge is fixed at 588, which suits the 750-unit panel but lies beyond the 310-unit
    // one.
    if (big) Look::groove(c, p.rect(588, 22, w - 16, h - 24, 20), p.u, 0.55);
}

void barBackground(Canvas& c) {
    const Units p{c.width() / double(GFX::InfoAchievementBarW)};
    // Both places are relative to the background's own left edge, hence the subtraction of
    // InfoAchievementBarX.
    const double fill0 = GFX::InfoAchievementBarX2 - GFX::InfoAchievementBarX;
    const double fill1 = fill0 + GFX::InfoAchievementBarW2;
    Look::groove(c, p.rect(2, 14, 598, 76, 31), p.u, 0.8);
    c.fill(p.rect(fill0 - 2, 20, fill1 + 2, 70, 25).outline(0.8 * p.u), dvec4(0.8, 0.88, 1, 0.2));
    Look::star(c, p(25, 45), 19 * p.u, Look::StarKind::Gold, p.u);
}

// Shared by the bar's fill and its mask, so the two silhouettes agree at equal canvas size.
Shape barShape(Units p) { return p.rect(0, 20, GFX::InfoAchievementBarW2, 70, 25); }

void barFill(Canvas& c) {
    const Units p{c.width() / double(GFX::InfoAchievementBarW2)};
    const double u = p.u;
    const Shape bar = barShape(p);
    c.fill(bar, Look::vertical(bar, 0xFFE67A, 0xF0890F));
    // Soft diagonal stripes.
    c.fill(bar, [u](dvec2 q) {
        // Lines of equal x + y are diagonals, and dividing by 9 * u repeats them about every 56.5
        // units across at any size. The clamp drops the negative half of the wave and levels off
        // from s = 1/3, which gives flat stripes with soft edges.
        const double s = std::sin((q.x + q.y) / (9 * u));
        return dvec4(1, 1, 1, 0.14 * std::clamp(s * 3, 0.0, 1.0));
    });
    c.bevel(bar, 7 * u, 0.5);
    c.fill(bar.grown(-3 * u) & p.rect(0, 0, GFX::InfoAchievementBarW2, 40, 0),
           Paint::linear(p(0, 22), p(0, 42), {{0, dvec4(1, 1, 1, 0.55)}, {1, dvec4(1, 1, 1, 0.05)}}));
}

void barEnd(Canvas& c) {
    const Units p{c.width() / double(GFX::InfoAchievementBarW3)};
    c.fill(p.rect(0, 16, 10, 74, 5), dvec4(1, 0.9, 0.45, 0.7), 1.5 * p.u);
    c.fill(p.rect(3, 20, 7, 70, 2), dvec4(1, 1, 0.95, 1));
}

void record(Canvas& c) {
    const Units p{c.width() / 100.0};
    const double u = p.u;
    Look::glow(c, p(50, 46), 50 * u, dvec4(1, 0.85, 0.3, 0.45));
    // Arc angles start at the top and run clockwise, so pi to 2 pi is the left handle and 0 to pi
    // the right one.
    const Shape cup = (Shape::ellipse(p(50, 30), dvec2(28, 8) * u) |
                       Shape::polygon({p(22, 30), p(78, 30), p(66, 58), p(34, 58)}).grown(2 * u) |
                       Shape::circle(p(50, 48), 17 * u)) |
                      Shape::arc(p(23, 40), 10 * u, 3.2 * u, 1.0 * M_PI, 2.0 * M_PI) |
                      Shape::arc(p(77, 40), 10 * u, 3.2 * u, 0, 1.0 * M_PI) | p.rect(45, 58, 55, 74, 2) |
                      p.rect(32, 74, 68, 86, 4);
    Look::glyph(c, cup, Look::GOLD_TOP, Look::GOLD_BOTTOM, u * 0.4);
    c.fill(Look::starShape(p(50, 44), 11 * u), Look::colour(0xFFF6C8));
}

// ----------------------------------------------------------- HUD controls

void floorPad(Canvas& c) {
    // The half-size style factor keeps the shadow inside the picture: the pad ends at 57 of 64
    // units, and 2 of offset plus 3.5 of blur reach 62.5.
    const double u = c.width() / 64.0;
    Look::pad(c, {32 * u, 32 * u}, 50 * u, Look::BLUE_TOP, Look::BLUE_BOTTOM, 0.5 * u);
}

void sliderTrack(Canvas& c) {
    const Units p{c.width() / 146.0};
    Look::body(c, p.rect(10, 4, 136, 412, 54), Look::PANEL_TOP, Look::PANEL_BOTTOM, p.u, 2, 0.3);
    Look::groove(c, p.rect(60, 28, 86, 388, 13), p.u, 0.85);
    for (int i = 0; i <= 8; ++i) {
        // Nine ticks from 40 to 376, 12 units inside either end of the groove.
        const double y = 40 + i * 42;
        c.fill(Shape::capsule(p(32, y), p(46, y), 2 * p.u), dvec4(0.8, 0.88, 1, 0.55));
        c.fill(Shape::capsule(p(100, y), p(114, y), 2 * p.u), dvec4(0.8, 0.88, 1, 0.55));
    }
}

void sliderKnob(Canvas& c) {
    const Units p{c.width() / 93.0};
    const Shape knob = p.rect(4, 5, 89, 45, 19);
    Look::body(c, knob, Look::BLUE_TOP, Look::BLUE_BOTTOM, p.u * 0.8, 2);
    // The white line lies 1 unit to the right and is drawn first, so the dark one covers most of
    // it and the grip looks engraved.
    for (double x : {37.0, 46.5, 56.0}) {
        c.fill(Shape::capsule(p(x + 1, 16), p(x + 1, 34), 2 * p.u), dvec4(1, 1, 1, 0.45));
        c.fill(Shape::capsule(p(x, 16), p(x, 34), 2 * p.u), Look::colour(Look::INK, 0.6));
    }
}

} // namespace

// Names must match exactly. An unknown one returns false before anything is painted, so the caller
// can try another painter on the same canvas.
bool HudPainter::paint(std::string_view name, Canvas& c) {
    if (name == "scala") scala(c);
    else if (name == "scala-warning") scalaWarning(c);
    else if (name == "scala-bar") scalaBar(c);
    else if (name == "skull-sheet") skullSheet(c);
    else if (name == "panel") panel(c, 310, false);
    else if (name == "panel-big") panel(c, 750, true);
    else if (name == "bar-background") barBackground(c);
    else if (name == "bar-fill") barFill(c);
    else if (name == "bar-mask") c.fill(barShape({c.width() / double(GFX::InfoAchievementBarW2)}), dvec4(1));
    else if (name == "bar-end") barEnd(c);
    else if (name == "record") record(c);
    else if (name == "floor-pad") floorPad(c);
    else if (name == "slider-track") sliderTrack(c);
    else if (name == "slider-knob") sliderKnob(c);
    else return false;
    return true;
}

} // namespace quadrel::skin
