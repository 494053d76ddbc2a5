/*
 * Gives pictures a common style by stacking fills from back to front: usually shadow, a grown ink
 * silhouette as rim, a gradient face, then bevel and gloss. Shapes arrive already in pixels; u
 * scales only the thicknesses of the style. Later layers cover earlier ones, so the order of the
 * calls is part of the look.
 */
#include "skin/Look.h"

#include <algorithm>
#include <cmath>

namespace quadrel::skin {

using glm::dvec2;
using glm::dvec4;

dvec4 Look::colour(uint32_t hex, double a) { return Paint::rgb(hex, a); }

// The gradient spans the bounds of the shape given here, so pass the face itself and not its grown
// rim.
Paint::Fn Look::vertical(const Shape& shape, uint32_t top, uint32_t bottom) {
    const Shape::Box& b = shape.bounds();
    return Paint::linear({0, b.y0}, {0, b.y1}, {{0, colour(top)}, {1, colour(bottom)}});
}

void Look::body(Canvas& c, const Shape& shape, uint32_t top, uint32_t bottom, double u, double edge, double gloss) {
    c.shadow(shape, {0, 4 * u}, 7 * u, colour(INK, 0.5));
    c.fill(shape.grown(edge * u), colour(INK, 0.92));
    c.fill(shape, vertical(shape, top, bottom));
    c.bevel(shape, 9 * u, 0.6);
    // The gloss: a bright band over the upper part, kept inside the rim.
    // On a tall shape the gloss covers only its head, as deep as the shape is wide.
    const Shape::Box& b = shape.bounds();
    const double w = b.x1 - b.x0, h = std::min(b.y1 - b.y0, w);
    const Shape inner = shape.grown(-3 * u);
    // The ellipse's centre lies 0.05 h above the top and its radius is 0.5 h, so the band ends
    // 0.45 h down, just where the gradient below ends.
    const Shape band = inner & Shape::ellipse({(b.x0 + b.x1) / 2, b.y0 - h * 0.05}, {w * 0.62, h * 0.5});
    c.fill(band, Paint::linear({0, b.y0}, {0, b.y0 + h * 0.45}, {{0, dvec4(1, 1, 1, gloss)}, {1, dvec4(1, 1, 1, gloss * 0.1)}}));
}

void Look::inlay(Canvas& c, const Shape& shape, uint32_t top, uint32_t bottom, double u) {
    c.fill(shape.grown(1.5 * u), colour(INK, 0.8));
    c.fill(shape, vertical(shape, top, bottom));
    c.bevel(shape, 5 * u, 0.5);
}

// Reads as sunken through a light rim round a dark face. Taking away a copy moved down by 4 * u
// leaves only a strip at the top for the inner shadow.
void Look::groove(Canvas& c, const Shape& shape, double u, double alpha) {
    const Shape::Box& b = shape.bounds();
    c.fill(shape.grown(1.5 * u), dvec4(1, 1, 1, 0.18));
    c.fill(shape, Paint::linear({0, b.y0}, {0, b.y1}, {{0, colour(INK, alpha)}, {1, colour(NAVY, alpha * 0.8)}}));
    // Inner shadow along the top edge.
    c.fill(shape - shape.moved({0, 4 * u}), colour(INK, 0.5), 1.5 * u);
}

void Look::glyph(Canvas& c, const Shape& shape, double u) { glyph(c, shape, 0xFFFFFF, 0xCFDDF7, u); }

// The shadow reaches about 16 * u below the shape: 5 grown, 5 offset and 6 blur. Icons need that
// much margin.
void Look::glyph(Canvas& c, const Shape& shape, uint32_t top, uint32_t bottom, double u) {
    c.shadow(shape.grown(5 * u), {0, 5 * u}, 6 * u, colour(INK, 0.45));
    c.fill(shape.grown(6 * u), colour(INK, 0.95));
    c.fill(shape, vertical(shape, top, bottom));
    c.bevel(shape, 5 * u, 0.35);
}

Shape Look::starShape(dvec2 centre, double r) {
    // Shrinking the star first and growing it by the same amount rounds the tips but keeps the
    // radius: r = 50 gives 44 + 6.
    const double round = r * 0.12;
    return Shape::star(centre + dvec2(0, r * 0.06), r - round, (r - round) * 0.5, 5).grown(round);
}

void Look::star(Canvas& c, dvec2 centre, double r, StarKind kind, double u) {
    // Gold is the default, so its case below changes nothing.
    uint32_t top = GOLD_TOP, bottom = GOLD_BOTTOM, edge = GOLD_EDGE;
    switch (kind) {
    case StarKind::Grey: top = GREY_TOP, bottom = GREY_BOTTOM, edge = GREY_EDGE; break;
    case StarKind::Red: top = RED_TOP, bottom = RED_BOTTOM, edge = RED_EDGE; break;
    case StarKind::Green: top = GREEN_TOP, bottom = GREEN_BOTTOM, edge = GREEN_EDGE; break;
    case StarKind::Gold: break;
    }
    const Shape s = starShape(centre, r);
    if (kind == StarKind::Gold) glow(c, centre, r * 1.25, dvec4(1, 0.85, 0.3, 0.35));
    c.shadow(s, {0, 0.05 * r}, 0.06 * r, colour(INK, 0.5));
    c.fill(s.grown(0.055 * r), colour(edge));
    c.fill(s, Paint::radial(centre - dvec2(0.15 * r, 0.3 * r), dvec2(1.3 * r),
                            {{0, Paint::tint(colour(top), 0.35)}, {0.45, colour(top)}, {1, colour(bottom)}}));
    c.bevel(s, 0.22 * r, 0.55);
    // Gloss on the upper arms.
    const Shape band = s.grown(-0.06 * r) & Shape::ellipse(centre - dvec2(0, 0.42 * r), dvec2(0.75 * r, 0.5 * r));
    c.fill(band, Paint::linear(centre - dvec2(0, r), centre, {{0, dvec4(1, 1, 1, 0.6)}, {1, dvec4(1, 1, 1, 0.05)}}));
    if (kind == StarKind::Gold) {
        const dvec2 p = centre + dvec2(0.32 * r, -0.38 * r);
        const Shape spark = Shape::star(p, 0.2 * r, 0.045 * r, 4);
        // The 0.5 * u part keeps the spark's edge soft on small stars.
        c.fill(spark, dvec4(1, 1, 1, 0.95), 0.01 * r + 0.5 * u);
    }
}

void Look::title(Canvas& c, const Shape& text, uint32_t top, uint32_t bottom, double u) {
    c.shadow(text.grown(6 * u), {0, 6 * u}, 8 * u, colour(INK, 0.55));
    c.fill(text.grown(6 * u), colour(INK));
    // Covers the inner 2 of the 6 ink units, leaving a 4-unit dark rim outside a white one.
    c.fill(text.grown(2 * u), dvec4(1, 1, 1, 0.9));
    c.fill(text, vertical(text, top, bottom));
    c.bevel(text, 4 * u, 0.45);
    const Shape::Box& b = text.bounds();
    c.fill(text & Shape::roundedRect({b.x0 - 10, b.y0 - 10}, {b.x1 + 10, (b.y0 + b.y1) / 2}, 0),
           dvec4(1, 1, 1, 0.28));
}

void Look::label(Canvas& c, const Shape& text, dvec4 fill, double u) {
    c.fill(text.grown(2.5 * u), colour(INK, 0.9));
    c.fill(text, fill);
}

void Look::glow(Canvas& c, dvec2 centre, double radius, dvec4 col) {
    c.fill(Shape::circle(centre, radius), [=](dvec2 p) {
        // Squaring makes the light fall off quickly: a quarter is left at half the radius. Without
        // the clamp, t would be negative past the edge and its square would brighten again. The
        // radius must not be zero.
        const double t = std::clamp(1 - glm::length(p - centre) / radius, 0.0, 1.0);
        return Paint::fade(col, t * t);
    });
}

void Look::pad(Canvas& c, dvec2 centre, double side, uint32_t top, uint32_t bottom, double u) {
    const Shape s = Shape::roundedRect(centre - side / 2, centre + side / 2, side * 0.2);
    body(c, s, top, bottom, u, 2);
}

void Look::emblem(Canvas& c, dvec2 centre, double side, double u) {
    // The pads fill the side exactly: 0.265 + 0.47 / 2 = 0.5. For a side of 100 they are 47 wide
    // with a gap of 6.
    const double cell = side * 0.47, step = side * 0.265;
    pad(c, centre + dvec2(-step, -step), cell, 0xFF8A7A, 0xD22C3C, u);
    pad(c, centre + dvec2(step, -step), cell, BLUE_TOP, BLUE_BOTTOM, u);
    pad(c, centre + dvec2(-step, step), cell, GREEN_TOP, GREEN_BOTTOM, u);
    pad(c, centre + dvec2(step, step), cell, GOLD_TOP, GOLD_BOTTOM, u);
}

} // namespace quadrel::skin
