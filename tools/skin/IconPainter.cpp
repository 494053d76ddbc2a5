/*
 * Builds icons as united and subtracted shapes and hands them, mostly in one piece, to
 * Look::glyph, which adds shadow, outline, gradient and bevel. Icons with several colours or
 * layers have their own function that paints the details after the glyph. Positions are in 256ths
 * of the canvas width, while radii and thicknesses must be multiplied by u by hand. Angles start
 * at the top and run clockwise, which arcs, Shape::polar and tangent have to agree on.
 */
#include "skin/IconPainter.h"

#include "skin/Look.h"
#include "skin/SkinFont.h"

#include <cmath>

namespace quadrel::skin {

namespace {

using glm::dvec2;
using glm::dvec4;

// Icons are drawn in units of a 256-unit square.
struct Units {
    double u;
    dvec2 operator()(double x, double y) const { return {x * u, y * u}; }
};

// An arrowhead with its base centred on base, pointing along dir.
Shape arrowHead(dvec2 base, dvec2 dir, double length, double halfWidth) {
    // dir may have any length but not zero, which cannot be normalized. side is dir turned by a
    // right angle, so the base stays square to the direction.
    dir = glm::normalize(dir);
    const dvec2 side(-dir.y, dir.x);
    return Shape::triangle(base + dir * length, base + side * halfWidth, base - side * halfWidth);
}

// The clockwise tangent of an arc at angle a (0 up).
dvec2 tangent(double a) { return {std::cos(a), std::sin(a)}; }

Shape backArrow(Units p) {
    const double u = p.u;
    // The shaft begins at x 104, inside the head that ends at 120, so no gap shows. The icon for
    // continue is this shape mirrored about x 128, which moves the tip from 56 to 200.
    return (Shape::triangle(p(56, 128), p(120, 70), p(120, 186)).grown(6 * u) |
            Shape::roundedRect(p(104, 108), p(204, 148), 12 * u));
}

Shape retry(Units p) {
    const double u = p.u;
    const dvec2 c = p(128, 134);
    // The arc's end, the head's place and its direction all depend on a1, so they have to change
    // together. The ring stays open from 1.82 pi over the top to 0.3 pi, about 86 degrees, and the
    // head points into that opening.
    const double a1 = 1.82 * M_PI;
    const dvec2 end = Shape::polar(c, 62 * u, a1);
    return Shape::arc(c, 62 * u, 15 * u, 0.3 * M_PI, a1) | arrowHead(end, tangent(a1), 40 * u, 36 * u).grown(3 * u);
}

Shape gear(Units p) {
    const double u = p.u;
    const dvec2 c = p(128, 128);
    std::vector<Shape> parts{Shape::circle(c, 58 * u)};
    // One tooth above the hub is turned in steps of 45 degrees. It reaches from 84 to 40 units off
    // the centre, so it overlaps the hub of radius 58 yet stays clear of the hole of radius 24.
    for (int i = 0; i < 8; ++i)
        parts.push_back(
            Shape::roundedRect(c + dvec2(-15, -84) * u, c + dvec2(15, -40) * u, 7 * u).rotated(i * M_PI / 4, c));
    return Shape::unite(parts) - Shape::circle(c, 24 * u);
}

Shape bulb(Units p) {
    // The gaps of 8 and 6 units between the parts are narrower than two 6-unit glyph outlines, so
    // ink fills them and they show as dark lines.
    const double u = p.u;
    return Shape::circle(p(128, 104), 52 * u) | Shape::roundedRect(p(102, 120), p(154, 166), 10 * u) |
           Shape::roundedRect(p(100, 174), p(156, 188), 7 * u) | Shape::roundedRect(p(108, 194), p(148, 208), 7 * u);
}

Shape power(Units p) {
    const double u = p.u;
    // The ring's opening is centred on the top, 0.22 pi to either side, and leaves room for the
    // stem.
    return Shape::arc(p(128, 136), 60 * u, 14 * u, 0.22 * M_PI, 1.78 * M_PI) |
           Shape::capsule(p(128, 52), p(128, 124), 14 * u);
}

Shape info(Units p) {
    const double u = p.u;
    return Shape::circle(p(132, 66), 20 * u) | Shape::roundedRect(p(112, 100), p(150, 200), 8 * u) |
           Shape::roundedRect(p(94, 100), p(150, 122), 8 * u) | Shape::roundedRect(p(94, 180), p(168, 204), 8 * u);
}

Shape notes(Units p) {
    const double u = p.u;
    // The head is built at the origin, so the rotation turns it about its own centre before it is
    // moved into place.
    const Shape head1 = Shape::ellipse(p(0, 0), dvec2(30, 22) * u).rotated(-0.35, p(0, 0)).moved(p(88, 178));
    const Shape head2 = Shape::ellipse(p(0, 0), dvec2(30, 22) * u).rotated(-0.35, p(0, 0)).moved(p(174, 158));
    // The beam runs from 101 to 205, the outer sides of the two stems: 110 - 9 and 196 + 9.
    return head1 | head2 | Shape::capsule(p(110, 172), p(110, 70), 9 * u) |
           Shape::capsule(p(196, 152), p(196, 50), 9 * u) |
           Shape::polygon({p(101, 60), p(205, 36), p(205, 74), p(101, 98)});
}

Shape speaker(Units p) {
    const double u = p.u;
    // Both waves are centred on 0.5 pi, which is straight to the right, and share the cone's mouth
    // as their centre.
    return Shape::polygon({p(50, 102), p(88, 102), p(132, 62), p(132, 194), p(88, 154), p(50, 154)}).grown(5 * u) |
           Shape::arc(p(132, 128), 42 * u, 10 * u, 0.3 * M_PI, 0.7 * M_PI) |
           Shape::arc(p(132, 128), 76 * u, 10 * u, 0.28 * M_PI, 0.72 * M_PI);
}

Shape hand(Units p) {
    const double u = p.u;
    return Shape::unite({Shape::roundedRect(p(82, 112), p(172, 208), 32 * u),
                         Shape::capsule(p(96, 130), p(96, 66), 12 * u), Shape::capsule(p(120, 120), p(120, 46), 12 * u),
                         Shape::capsule(p(144, 120), p(144, 52), 12 * u), Shape::capsule(p(166, 128), p(166, 78), 11 * u),
                         Shape::capsule(p(166, 176), p(208, 128), 13 * u)});
}

void handIcon(Canvas& c, Units p, bool left) {
    Shape h = hand(p);
    // Only the hand is mirrored; the letter is added afterwards so that it stays readable. Its x
    // of 132 is 124 mirrored about 128.
    if (!left) h = h.mirroredX(128 * p.u);
    Look::glyph(c, h, p.u);
    c.fill(SkinFont::Default().centred(left ? "L" : "R", 64 * p.u, p(left ? 124 : 132, 166)).grown(1.5 * p.u),
           Look::colour(Look::BLUE_BOTTOM));
}

Shape corners(Units p) {
    const double u = p.u, r = 12 * u;
    return Shape::unite({Shape::polyline({p(56, 104), p(56, 56), p(104, 56)}, r),
                         Shape::polyline({p(152, 56), p(200, 56), p(200, 104)}, r),
                         Shape::polyline({p(200, 152), p(200, 200), p(152, 200)}, r),
                         Shape::polyline({p(104, 200), p(56, 200), p(56, 152)}, r)});
}

Shape window(Units p) {
    const double u = p.u;
    // The opening leaves 16 units of frame at the sides and bottom but 42 at the top, which forms
    // the title bar.
    return Shape::roundedRect(p(46, 62), p(210, 194), 18 * u) - Shape::roundedRect(p(62, 104), p(194, 178), 6 * u);
}

void cube(Canvas& c, Units p) {
    const double u = p.u;
    const dvec2 t = p(128, 76), ur = p(178, 104), lr = p(178, 160), b = p(128, 188), ll = p(78, 160), ul = p(78, 104),
                m = p(128, 132);
    const Shape hex = Shape::polygon({t, ur, lr, b, ll, ul}).grown(3 * u);
    const double a0 = 0.62 * M_PI, a1 = 1.88 * M_PI;
    const Shape loop = Shape::arc(p(128, 132), 92 * u, 10 * u, a0, a1) |
                       arrowHead(Shape::polar(p(128, 132), 92 * u, a1), tangent(a1), 30 * u, 27 * u).grown(2 * u);
    Look::glyph(c, loop, u);
    // Shadow and rim are painted here instead of by Look::glyph because the three faces need flat
    // colours of their own, not one gradient.
    c.shadow(hex.grown(5 * u), {0, 5 * u}, 6 * u, Look::colour(Look::INK, 0.45));
    c.fill(hex.grown(6 * u), Look::colour(Look::INK));
    c.fill(Shape::polygon({t, ur, m, ul}), Look::colour(0xFFFFFF));
    c.fill(Shape::polygon({ul, m, b, ll}), Look::colour(0xC9D8F5));
    c.fill(Shape::polygon({m, ur, lr, b}), Look::colour(0x8FA8E0));
    // Drawn last, so the ink lines cover the joins between the faces.
    c.fill(Shape::polyline({ul, m, ur}, 2.5 * u) | Shape::capsule(m, b, 2.5 * u), Look::colour(Look::INK));
}

void flip(Canvas& c, Units p) {
    const double u = p.u;
    const Shape left = Shape::triangle(p(112, 84), p(112, 196), p(44, 196)).grown(5 * u);
    const Shape right = Shape::triangle(p(144, 84), p(144, 196), p(212, 196)).grown(5 * u);
    Look::glyph(c, left, u);
    Look::glyph(c, right.outline(5 * u), u);
    std::vector<Shape> dashes;
    // Five dashes at y 70 to 190. With round ends the gaps are 10 units; the half-size outline
    // takes 3 from either side, whereas a full one of 6 would close them.
    for (int y = 70; y < 210; y += 30) dashes.push_back(Shape::capsule(p(128, y), p(128, y + 12), 4 * u));
    Look::glyph(c, Shape::unite(dashes), 0xFFFFFF, 0xCFDDF7, u * 0.5);
    const double a0 = -0.32 * M_PI, a1 = 0.32 * M_PI;
    const dvec2 c0 = p(128, 132);
    const Shape arrow = Shape::arc(c0, 86 * u, 8 * u, a0, a1) |
                        arrowHead(Shape::polar(c0, 86 * u, a1), tangent(a1), 26 * u, 22 * u).grown(2 * u);
    Look::glyph(c, arrow, u);
}

void mouse(Canvas& c, Units p) {
    const double u = p.u;
    Look::glyph(c, Shape::roundedRect(p(78, 48), p(178, 208), 50 * u), u);
    c.fill(Shape::capsule(p(128, 52), p(128, 112), 3 * u) | Shape::capsule(p(82, 114), p(174, 114), 3 * u),
           Look::colour(Look::INK));
    // The wheel is painted over the line between the buttons and hides its middle.
    c.fill(Shape::roundedRect(p(118, 70), p(138, 104), 10 * u), Look::colour(Look::BLUE_BOTTOM));
}

void video(Canvas& c, Units p) {
    const double u = p.u;
    const Shape screen = Shape::roundedRect(p(40, 70), p(200, 192), 24 * u);
    Look::glyph(c, screen, u);
    c.fill(Shape::triangle(p(100, 100), p(100, 162), p(152, 131)).grown(4 * u), Look::colour(Look::BLUE_BOTTOM));
    Look::star(c, p(194, 76), 38 * u, Look::StarKind::Gold, u);
}

// A strip of film with a play triangle: the trailers of other titles.
void trailer(Canvas& c, Units p) {
    const double u = p.u;
    Shape film = Shape::roundedRect(p(36, 64), p(220, 192), 16 * u);
    // The holes are cut before the glyph is drawn, so the outline grows into them and they appear
    // mainly as ink.
    for (int i = 0; i < 5; ++i) {
        const double x = 52 + i * 38;
        film = film - Shape::roundedRect(p(x, 72), p(x + 18, 86), 3 * u) - Shape::roundedRect(p(x, 170), p(x + 18, 184), 3 * u);
    }
    Look::glyph(c, film, u);
    c.fill(Shape::triangle(p(108, 100), p(108, 156), p(156, 128)).grown(4 * u), Look::colour(Look::BLUE_BOTTOM));
}

// A cup with a star: the achievements.
void trophy(Canvas& c, Units p) {
    const double u = p.u;
    const Shape cup = Shape::polygon({p(70, 48), p(186, 48), p(172, 120), p(84, 120)}) | Shape::circle(p(128, 112), 46 * u) |
                      Shape::arc(p(70, 84), 28 * u, 10 * u, M_PI, 2 * M_PI) | Shape::arc(p(186, 84), 28 * u, 10 * u, 0, M_PI) |
                      Shape::roundedRect(p(118, 150), p(138, 184), 4 * u) | Shape::roundedRect(p(84, 184), p(172, 208), 8 * u);
    Look::glyph(c, cup, Look::GOLD_TOP, Look::GOLD_BOTTOM, u);
    Look::star(c, p(128, 100), 30 * u, Look::StarKind::Grey, u);
}

// A globe crossed out: no connection.
void noInternet(Canvas& c, Units p) {
    const double u = p.u;
    const dvec2 m = p(128, 128);
    // Subtracting an ellipse 10 units smaller in both radii leaves a 10-unit line for the
    // meridian.
    const Shape globe = Shape::arc(m, 80 * u, 12 * u, 0, 2 * M_PI) | Shape::capsule(p(52, 128), p(204, 128), 6 * u) |
                        (Shape::ellipse(m, dvec2(34, 80) * u) - Shape::ellipse(m, dvec2(24, 70) * u));
    Look::glyph(c, globe, u);
    const Shape cross = Shape::capsule(p(60, 60), p(196, 196), 14 * u);
    // The white rim separates the red bar from the globe's lines, so it must come between the two.
    c.fill(cross.grown(6 * u), Look::colour(0xFFFFFF));
    c.fill(cross, Look::vertical(cross, Look::RED_TOP, Look::RED_BOTTOM));
}

} // namespace

// Only the width sets the scale, so the canvas should be square. A name without a branch returns
// false and leaves the canvas as it was.
bool IconPainter::paint(std::string_view name, Canvas& c) {
    const Units p{c.width() / 256.0};
    const double u = p.u;
    if (name == "icon-back") Look::glyph(c, backArrow(p), u);
    else if (name == "icon-continue") Look::glyph(c, backArrow(p).mirroredX(128 * u), u);
    else if (name == "icon-retry") Look::glyph(c, retry(p), u);
    else if (name == "icon-pause")
        Look::glyph(c, Shape::roundedRect(p(74, 60), p(114, 196), 12 * u) | Shape::roundedRect(p(142, 60), p(182, 196), 12 * u), u);
    else if (name == "icon-options") Look::glyph(c, gear(p), u);
    else if (name == "icon-flip") flip(c, p);
    else if (name == "icon-help") Look::glyph(c, bulb(p), u);
    else if (name == "icon-reset-view") cube(c, p);
    else if (name == "icon-exit") Look::glyph(c, power(p), u);
    else if (name == "icon-credits") Look::glyph(c, info(p), u);
    else if (name == "icon-music") Look::glyph(c, notes(p), u);
    else if (name == "icon-sound") Look::glyph(c, speaker(p), u);
    else if (name == "icon-mouse") mouse(c, p);
    else if (name == "icon-left-hand") handIcon(c, p, true);
    else if (name == "icon-right-hand") handIcon(c, p, false);
    else if (name == "icon-fullscreen") Look::glyph(c, corners(p), u);
    else if (name == "icon-window") Look::glyph(c, window(p), u);
    else if (name == "icon-video") video(c, p);
    else if (name == "icon-unknown") Look::glyph(c, SkinFont::Default().centred("?", 200 * u, p(128, 128)).grown(5 * u), u);
    else if (name == "icon-trailer") trailer(c, p);
    else if (name == "icon-achievements") trophy(c, p);
    else if (name == "no-internet") noInternet(c, p);
    else return false;
    return true;
}

} // namespace quadrel::skin
