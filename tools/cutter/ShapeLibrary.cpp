/*
 * Builds a catalogue of painted solids and the cutter settings that go with them. Small helpers
 * for bands, discs, rods, star outlines and plane-bounded solids feed one builder function per
 * object, which composes Shape primitives and returns the finished solid. The table in all() ties
 * a name and a cell grid to a builder, and find looks an entry up there. No solid is built by the
 * lookup; the caller runs the entry's builder and gets matching settings from optionsFor. Builders
 * put faces and other front details at negative z and paint parts before joining them, because a
 * later paint call would cover them all.
 */
#include "cutter/ShapeLibrary.h"

#include "cutter/PaintAtlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quadrel {

namespace {

using glm::dvec2;
using glm::dvec3;
using P = PaintAtlas;
using S = Shape;

const dvec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);

// A regular star of `points` points in the x-y plane, outer radius ro, inner ri.
std::vector<dvec2> starOutline(int points, double ro, double ri) {
    std::vector<dvec2> out;
    for (int i = 0; i < 2 * points; ++i) {
        // The first point sits at 90 degrees, so a tip points up. Five points give ten vertices 36
        // degrees apart, the even ones on ro and the odd ones on ri.
        const double a = M_PI / 2 + M_PI * i / points;
        const double r = i % 2 ? ri : ro;
        out.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return out;
}

// whole, painted with paint where it lies in the slab y0 < y < y1 on the part of: a band flush with the surface,
// whose edges follow the slab (a band laid over the surface would end in a step finer than the cutter's lattice).
S banded(const S& whole, const S& of, double y0, double y1, int paint) {
    // paintInside repaints only where the region is strictly negative, and a point on the surface
    // of of would read 0. Growing by 0.02 makes it read -0.02 there. The box is 9 in half width so
    // that only its y limits cut; a band from 0.2 to 0.4 becomes half height 0.1 centred at 0.3.
    return whole.paintInside(of.grow(0.02) & S::box({9, (y1 - y0) / 2, 9}).move(0, (y0 + y1) / 2, 0), paint);
}

// shape with a band of paint round it from y0 to y1.
S band(const S& shape, double y0, double y1, int paint) { return banded(shape, shape, y0, y1, paint); }

// A cylinder along z (the x-y face towards the viewer).
S disc(double r, double h, double round = 0) { return S::cylinder(r, h, round).turn(X, 90); }

// A cylinder along x.
S rod(double r, double h, double round = 0) { return S::cylinder(r, h, round).turn(Z, 90); }

// The convex solid below every plane (normal n, offset d): dot(p, n) <= d.
S planes(std::vector<std::pair<dvec3, double>> list) {
    for (auto& [n, d] : list) {
        // The offset must be divided before n is normalized, since afterwards the length would be
        // 1 and the offset would keep the wrong scale. Callers may thus pass normals of any length
        // except zero.
        d /= glm::length(n);
        n = glm::normalize(n);
    }
    return S([list](const dvec3& p) {
        double d = -1e9;
        // The largest plane value rules: inside, it is the negative distance to the nearest plane;
        // outside near an edge it is a lower bound.
        for (const auto& [n, off] : list) d = std::max(d, glm::dot(p, n) - off);
        return Shape::Sample{d, 0};
    });
}

S cube() { return S::box({0.92, 0.92, 0.92}, 0.18).paint(P::ORANGE); }

S ball() {
    const S b = S::sphere(0.96).paint(P::RED);
    // The later band paints over the earlier one, so the white shows only between 0.08 and 0.22 on
    // both sides of the blue.
    return band(band(b, -0.22, 0.22, P::WHITE), -0.08, 0.08, P::BLUE);
}

S dice() {
    const S body = S::box({0.94, 0.94, 0.94}, 0.22).paint(P::WHITE);
    // The centres sit at 1.0, just off the faces at 0.94, so a sphere of 0.16 marks a circle of
    // radius about 0.148 on the face.
    auto pip = [](dvec3 at) { return S::sphere(0.16).move(at); };
    S pips = pip({0, 0, -1.0});
    pips = pips | pip({-0.45, 0.45, 1.0}) | pip({0.45, -0.45, 1.0});
    pips = pips | pip({1.0, 0.45, 0.45}) | pip({1.0, 0, 0}) | pip({1.0, -0.45, -0.45});
    // This loop gives four pips each to the -x and +y faces; the pip added at (0, 1, 0) then makes
    // five on +y. The last loop puts two rows of three on -y.
    for (double a : {-0.45, 0.45})
        for (double b : {-0.45, 0.45}) pips = pips | pip({-1.0, a, b}) | pip({a, 1.0, b});
    pips = pips | pip({0, 1.0, 0});
    for (double a : {-0.45, 0.45})
        for (double b : {-0.45, 0.0, 0.45}) pips = pips | pip({a, -1.0, b});
    // The pips are painted flush with the faces: a dimple far shallower than the cutter's lattice only shows as
    // ragged shading.
    return body.paintInside(pips, P::RED);
}

S egg() {
    // The seam is filleted while both parts are unpainted, and paint then covers the whole body.
    // The bands lie at separate heights, so their order does not matter.
    const S e = S::sphere(0.88).move(0, -0.45, 0).blend(S::ellipsoid({0.66, 1.05, 0.66}).move(0, 0.3, 0), 0.5)
                    .paint(P::PINK);
    return band(band(band(e, -0.55, -0.3, P::TEAL), 0.15, 0.32, P::YELLOW), 0.62, 0.75, P::PURPLE);
}

S pawn() {
    const S body = S::lathe({{0, -1.45}, {0.92, -1.45}, {0.92, -1.22}, {0.72, -1.08}, {0.48, -0.9}, {0.3, 0.25},
                             {0.56, 0.32}, {0.56, 0.46}, {0.3, 0.52}, {0, 0.52}});
    // The head's lowest point is 0.92 - 0.52 = 0.4, below the neck's top at 0.52; the overlap
    // joins them and the blend softens the crease.
    return body.blend(S::sphere(0.52).move(0, 0.92, 0), 0.08).paint(P::NAVY);
}

S hourglass() {
    const S ends = S::cylinder(0.95, 0.12, 0.05).move(0, -1.33, 0) | S::cylinder(0.95, 0.12, 0.05).move(0, 1.33, 0);
    const S glassPart = S::lathe({{0, -1.25}, {0.72, -1.25}, {0.72, -0.95}, {0.55, -0.5}, {0.16, -0.06}, {0.16, 0.06},
                                  {0.55, 0.5}, {0.72, 0.95}, {0.72, 1.25}, {0, 1.25}});
    S posts;
    for (int i = 0; i < 3; ++i) {
        // The posts stand at 90, 210 and 330 degrees. They end at y = ±1.25 while the end plates
        // begin at ±1.21, so they run 0.04 into both plates.
        const double a = i * 2 * M_PI / 3 + M_PI / 2;
        posts = posts | S::cylinder(0.07, 1.25).move(0.82 * std::cos(a), 0, 0.82 * std::sin(a));
    }
    // The box spans y from -1.25 to -0.35, so the sand takes the glass outline below that level.
    const S sand = glassPart & S::box({1, 0.45, 1}).move(0, -0.8, 0);
    // Glass and sand share the outer wall, where both would read distance 0. Growing the sand by
    // 0.01 makes it the nearer part there, so the union picks yellow.
    return ends.paint(P::BROWN) | posts.paint(P::BROWN) | (glassPart - sand).paint(P::TEAL) | sand.grow(0.01).paint(P::YELLOW);
}

S bottle() {
    const S b = S::lathe({{0, -1.9}, {0.78, -1.9}, {0.82, -1.75}, {0.82, 0.2}, {0.6, 0.75}, {0.32, 1.05}, {0.3, 1.55},
                          {0.37, 1.6}, {0.37, 1.72}, {0, 1.72}})
                    .paint(P::GREEN);
    // The cork runs from y = 1.66 to 1.94, which sinks it 0.06 into the bottle's top at 1.72.
    const S cork = S::cylinder(0.25, 0.14).move(0, 1.8, 0).paint(P::TAN);
    return band(band(b, -1.1, -0.1, P::WHITE), -0.75, -0.45, P::RED) | cork;
}

S snowman() {
    const S body = S::sphere(0.88).move(0, -1.1, 0).blend(S::sphere(0.64).move(0, 0.25, 0), 0.12)
                       .blend(S::sphere(0.46).move(0, 1.15, 0), 0.08).paint(P::WHITE);
    // Turning by -90 about x sends the tip from +y to -z. The nose then reaches from z = -0.41,
    // inside the head, to its point at -0.91.
    const S nose = S::cone(0.1, 0.0, 0.25).turn(X, -90).move(0, 1.12, -0.66).paint(P::ORANGE);
    const S eyes = (S::sphere(0.07).move(-0.17, 1.28, -0.4) | S::sphere(0.07).move(0.17, 1.28, -0.4)).paint(P::DARK);
    const S buttons = (S::sphere(0.08).move(0, 0.4, -0.62) | S::sphere(0.08).move(0, 0.12, -0.64)).paint(P::DARK);
    const S hat = (S::cylinder(0.48, 0.04).move(0, 1.52, 0) | S::cylinder(0.3, 0.22).move(0, 1.72, 0)).paint(P::DARK);
    // A torus is made facing z; the quarter turn lays it flat round the neck.
    const S scarf = S::torus(0.5, 0.12).turn(X, 90).move(0, 0.78, 0).paint(P::RED);
    return body | nose | eyes | buttons | hat | scarf;
}

S rocket() {
    const S body = S::lathe({{0, -1.3}, {0.5, -1.3}, {0.56, -0.9}, {0.58, 0.3}, {0.5, 0.85}, {0.3, 1.4}, {0, 1.8}});
    S fins;
    // The fins stand at 45, 135, 225 and 315 degrees, which keeps them off the front where the
    // window sits. Their inner edge at radius 0.3 is buried in the body.
    for (int i = 0; i < 4; ++i)
        fins = fins | S::prism({{0.3, -1.6}, {0.95, -1.75}, {0.95, -1.35}, {0.3, -0.4}}, 0.06, 0.03).turn(Y, 45 + 90 * i);
    const S nozzle = S::cone(0.42, 0.3, 0.18).move(0, -1.45, 0).paint(P::STONE);
    const S window = S::sphere(0.2).move(0, 0.35, -0.5).paint(P::BLUE);
    const S rim = S::torus(0.2, 0.05).move(0, 0.35, -0.53).paint(P::GOLD);
    const S b = body.paint(P::WHITE);
    // The upper limit 2 lies above the tip at 1.8, so the red covers the entire nose.
    return band(b, 0.85, 2, P::RED) | fins.paint(P::RED) | nozzle | window | rim;
}

S tower() {
    S t = S::cylinder(0.78, 1.6).move(0, -0.4, 0);
    // The cylinder taken away starts at y = 1.3 and the top begins at 1.1, which leaves a floor
    // 0.2 thick with a parapet round it.
    S top = S::cylinder(0.95, 0.35).move(0, 1.45, 0) - S::cylinder(0.7, 0.5).move(0, 1.8, 0);
    // Each bar passes through the axis and cuts both sides, so four bars at 45 degree steps leave
    // eight notches.
    for (int i = 0; i < 4; ++i) top = top - S::box({0.16, 0.2, 1.2}).move(0, 1.7, 0).turn(Y, 45 * i);
    const S door = S::box({0.25, 0.4, 0.3}).move(0, -1.65, -0.75) | S::cylinder(0.25, 0.3).turn(X, 90).move(0, -1.25, -0.75);
    const S window = S::box({0.1, 0.2, 0.3}).move(0, 0.5, -0.75);
    t = (t | top) - door - window;
    return t.paint(P::STONE) | door.grow(-0.06).paint(P::BROWN) | window.grow(-0.03).paint(P::DARK) |
           S::cone(0.02, 0.02, 0.3).move(0, 1.95, 0).paint(P::DARK);
}

S lighthouse() {
    const S body = S::cone(0.82, 0.5, 1.75).move(0, -0.7, 0).paint(P::WHITE);
    S striped = body;
    // Starts 0.9 apart with bands 0.45 high give equal red and white stripes. The last one ends at
    // 1.05, the top of the body.
    for (double y : {-2.1, -1.2, -0.3, 0.6}) striped = band(striped, y, y + 0.45, P::RED);
    const S gallery = S::cylinder(0.7, 0.07).move(0, 1.1, 0).paint(P::DARK);
    const S lamp = S::cylinder(0.4, 0.3).move(0, 1.45, 0).paint(P::YELLOW);
    const S roof = S::cone(0.52, 0.05, 0.35).move(0, 2.05, 0).paint(P::RED);
    const S door = S::box({0.2, 0.32, 0.2}).move(0, -2.15, -0.78).paint(P::NAVY);
    return striped | gallery | lamp | roof | door;
}

S heart() {
    std::vector<dvec2> outline;
    for (int i = 0; i < 72; ++i) {
        // Points lie 5 degrees apart, and the first is not repeated because the polygon closes
        // itself. Before the rounded prism is made, i = 0 gives the notch at y = 5 * 0.085 + 0.25
        // = 0.675 and i = 36 the tip at -17 * 0.085 + 0.25 = -1.195.
        const double t = 2 * M_PI * i / 72;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        outline.emplace_back(x * 0.085, y * 0.085 + 0.25);
    }
    const S h = S::prism(outline, 0.75, 0.35) & S::ellipsoid({2.4, 2.4, 0.95});
    return h.paint(P::RED);
}

S star() { return S::prism(starOutline(5, 1.5, 0.62), 0.6, 0.22).move(0, -0.05, 0).paint(P::YELLOW); }

S ring() {
    const S r = S::torus(1.0, 0.42).paint(P::GOLD);
    S gems;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        // The tube's front is at z = -0.42 and a gem reaches -0.55, so it stands 0.13 out of the
        // gold.
        gems = gems | S::sphere(0.15).move(1.0 * std::cos(a), 1.0 * std::sin(a), -0.4);
    }
    return r | gems.paint(P::RED);
}

S moon() {
    // The disc taken away has half depth 1 against 0.55, so it cuts right through, and its offset
    // centre leaves the crescent.
    const S m = disc(1.4, 0.55, 0.25) - disc(1.18, 1).move(0.62, 0.32, 0);
    const S eye = S::sphere(0.1).move(-0.62, 0.25, -0.5);
    return (m - eye).paint(P::YELLOW) | eye.grow(-0.03).paint(P::NAVY);
}

S cross() {
    const S c = S::box({0.45, 1.45, 0.45}, 0.12) | S::box({1.45, 0.45, 0.45}, 0.12);
    // The plate spans z from -0.51 to -0.41 across the bar's front at -0.45, so its white face
    // stands 0.06 proud.
    return c.paint(P::RED) | S::box({0.3, 0.3, 0.05}).move(0, 0, -0.46).paint(P::WHITE);
}

S letterA() {
    const S leg = S::box({0.27, 1.55, 0.45}, 0.1);
    // The legs lean towards each other: the left one's axis starts at x = -0.55 and its upper end
    // moves 1.55 * sin(19°), about 0.5, to the right, so the two meet near the middle.
    const S a = leg.turn(Z, -19).move(-0.55, 0, 0) | leg.turn(Z, 19).move(0.55, 0, 0) |
                S::box({0.6, 0.18, 0.42}, 0.08).move(0, -0.35, 0);
    // The legs reach a little past y = ±1.46; the intersection trims apex and feet flat.
    return (a & S::box({1.46, 1.46, 0.46}, 0.1)).paint(P::BLUE);
}

S letterE() {
    const S e = S::box({0.3, 1.42, 0.45}, 0.1).move(-0.95, 0, 0) | S::box({1.2, 0.27, 0.45}, 0.1).move(-0.15, 1.15, 0) |
                S::box({0.95, 0.25, 0.45}, 0.1).move(-0.35, 0, 0) | S::box({1.2, 0.27, 0.45}, 0.1).move(-0.15, -1.15, 0);
    return e.paint(P::GREEN);
}

S letterS() {
    const double R = 0.68, r = 0.27;
    // The box removes the ring's lower right quarter, x > 0 and y < 0.7. The lower ring loses its
    // upper left quarter in turn. The cuts must come before the union, or each box would also bite
    // into the other ring.
    const S upper = S::torus(R, r).move(0, 0.7, 0) - S::box({1, 0.8, 1}).move(1.0, -0.1, 0);
    const S lower = S::torus(R, r).move(0, -0.7, 0) - S::box({1, 0.8, 1}).move(-1.0, 0.1, 0);
    return (upper | lower).paint(P::ORANGE);
}

S key() {
    // The hole is cut before the shaft is added. The shaft begins at x = -0.75, between the hole's
    // edge at -0.95 and the bow's rim at -0.63, so it joins the bow without entering the hole.
    const S bow = disc(0.62, 0.22, 0.08).move(-1.25, 0, 0) - disc(0.3, 1).move(-1.25, 0, 0);
    const S shaft = S::box({1.25, 0.15, 0.16}, 0.05).move(0.5, 0, 0);
    const S bit = S::box({0.14, 0.32, 0.16}, 0.04).move(1.35, -0.35, 0) | S::box({0.12, 0.22, 0.16}, 0.04).move(1.0, -0.3, 0) |
                  S::box({0.1, 0.16, 0.16}, 0.04).move(1.68, -0.25, 0);
    return (bow | shaft | bit).paint(P::GOLD);
}

S dumbbell() {
    const S bar = rod(0.17, 1.5).paint(P::STONE);
    const S weights = (rod(0.88, 0.22, 0.08).move(-1.15, 0, 0) | rod(0.88, 0.22, 0.08).move(1.15, 0, 0) |
                       rod(0.7, 0.12, 0.05).move(-1.5, 0, 0) | rod(0.7, 0.12, 0.05).move(1.5, 0, 0))
                          .paint(P::DARK);
    return bar | weights | (rod(0.3, 0.06).move(-1.82, 0, 0) | rod(0.3, 0.06).move(1.82, 0, 0)).paint(P::RED);
}

S fish() {
    const S body = S::ellipsoid({1.3, 0.85, 0.5}).move(0.3, 0, 0).paint(P::ORANGE);
    // Bands run along y only, so the body is turned until its x axis lies on y, banded and turned
    // back. The stripe from -0.1 to 0.2 therefore ends up between those values of x.
    const S striped = band(body.turn(Z, 90), -0.1, 0.2, P::WHITE).turn(Z, -90);
    const S tail = S::prism({{-0.8, 0}, {-1.95, 0.85}, {-1.75, 0}, {-1.95, -0.85}}, 0.12, 0.06).paint(P::YELLOW);
    const S fin = S::prism({{-0.1, 0.6}, {0.7, 0.75}, {0.3, 1.3}}, 0.08, 0.04).paint(P::YELLOW);
    const S eye = (S::sphere(0.16).move(1.05, 0.25, -0.33) | S::sphere(0.16).move(1.05, 0.25, 0.33)).paint(P::WHITE);
    // A pupil reaches z = ±0.53 and the eye only ±0.49, so the dark part shows through the white.
    const S pupil = (S::sphere(0.08).move(1.12, 0.27, -0.45) | S::sphere(0.08).move(1.12, 0.27, 0.45)).paint(P::DARK);
    return striped | tail | fin | eye | pupil;
}

S arch() {
    const S block = S::box({1.9, 1.4, 0.6}, 0.05).move(0, -0.05, 0);
    // The box carries the round opening down past the block's base at -1.45, so the arch is open
    // at the bottom.
    const S opening = disc(0.95, 1).move(0, -0.3, 0) | S::box({0.95, 0.8, 1}).move(0, -1.1, 0);
    const S keystone = S::prism({{-0.22, 0.62}, {0.22, 0.62}, {0.3, 1.33}, {-0.3, 1.33}}, 0.64, 0.03);
    // The keystone's space is taken out of the block first, so stone and gold do not compete for
    // the same surface. Cutting the opening from the keystone as well makes its lower end follow
    // the curve. Its half depth of 0.64 against 0.6 lets it stand out by 0.04.
    return (block - opening - keystone).paint(P::STONE) | (keystone - opening).paint(P::GOLD);
}

S anchor() {
    // Stretching z alone deepens the tube from 0.13 to 0.234 and leaves the outline seen from the
    // front as it was.
    const S ring = S::torus(0.3, 0.13).stretch({1, 1, 1.8}).move(0, 1.55, 0);
    const S shaft = S::box({0.17, 1.35, 0.3}, 0.07).move(0, 0.05, 0);
    const S stock = S::box({0.8, 0.14, 0.32}, 0.07).move(0, 1.0, 0);
    // The box keeps the part of the ring below y = 0, and the move comes after the cut, so the
    // arms end at y = -0.28.
    const S arc = (S::torus(1.0, 0.2).stretch({1, 1, 1.5}) & S::box({2, 1, 1}).move(0, -1.0, 0)).move(0, -0.28, 0);
    const S flukes = S::prism({{-1.4, -0.2}, {-0.75, -0.6}, {-1.05, -0.85}}, 0.28, 0.06) |
                     S::prism({{1.4, -0.2}, {0.75, -0.6}, {1.05, -0.85}}, 0.28, 0.06);
    return (ring | shaft | stock | arc | flukes).paint(P::NAVY);
}

S cactus() {
    const S trunk = S::capsule({0, -1.3, 0}, {0, 1.3, 0}, 0.45);
    // The two capsules share the point (0.95, -0.2, 0), which gives the elbow a round joint
    // without a gap.
    const S right = S::capsule({0.3, -0.2, 0}, {0.95, -0.2, 0}, 0.25) | S::capsule({0.95, -0.2, 0}, {0.95, 0.85, 0}, 0.25);
    const S left = S::capsule({-0.3, -0.6, 0}, {-0.9, -0.6, 0}, 0.24) | S::capsule({-0.9, -0.6, 0}, {-0.9, 0.3, 0}, 0.24);
    const S plant = trunk.blend(right, 0.1).blend(left, 0.1).paint(P::GREEN);
    const S pot = S::cone(0.55, 0.8, 0.38).move(0, -1.6, 0).paint(P::ORANGE);
    const S flower = S::sphere(0.18).move(0, 1.75, 0).paint(P::PINK);
    return plant | pot | flower;
}

S boat() {
    const S hull = S::prism({{-1.95, -0.55}, {1.95, -0.55}, {1.4, -1.35}, {-1.5, -1.35}}, 0.62, 0.15).paint(P::BROWN);
    const S striped = band(hull, -0.78, -0.66, P::WHITE);
    const S mast = S::cylinder(0.1, 1.05).move(0.05, 0.45, -0.35).paint(P::TAN);
    const S sail = S::prism({{0.2, -0.45}, {0.97, -0.45}, {0.2, 1.45}}, 0.22, 0.08).move(0, 0, -0.35).paint(P::WHITE);
    const S jib = S::prism({{-0.1, -0.45}, {-0.97, -0.45}, {-0.1, 1.3}}, 0.22, 0.08).move(0, 0, -0.35).paint(P::RED);
    const S flag = S::prism({{0.05, 1.25}, {0.5, 1.38}, {0.05, 1.5}}, 0.06, 0.02).move(0, 0, -0.35).paint(P::BLUE);
    return striped | mast | sail | jib | flag;
}

S car() {
    const S body = S::box({1.9, 0.38, 1.05}, 0.22).move(0, -0.3, 0).paint(P::RED);
    const S cabin = S::box({1.0, 0.38, 0.92}, 0.2).move(-0.15, 0.38, 0).paint(P::BLUE);
    const S roof = S::box({0.92, 0.08, 0.85}, 0.06).move(-0.15, 0.75, 0).paint(P::WHITE);
    S wheels;
    for (double x : {-1.15, 1.15})
        for (double z : {-1.0, 1.0}) wheels = wheels | disc(0.42, 0.14, 0.06).move(x, -0.55, z);
    S hubs;
    // The hubs end at z = ±1.18 and the wheels at ±1.14, so they show as raised discs.
    for (double x : {-1.15, 1.15})
        for (double z : {-1.12, 1.12}) hubs = hubs | disc(0.17, 0.06).move(x, -0.55, z);
    const S lights = (S::sphere(0.13).move(-1.9, -0.22, -0.65) | S::sphere(0.13).move(-1.9, -0.22, 0.65)).paint(P::YELLOW);
    // The wheel arches come from the wheels grown by 0.06, so changing a wheel moves its arch too.
    // Their paint is irrelevant, as a difference keeps the paint of the body.
    return (body - wheels.grow(0.06)) | cabin | roof | wheels.paint(P::DARK) | hubs.paint(P::STONE) | lights;
}

S crown() {
    // The inner cylinder runs from y = -1.3 to 0.7, beyond both ends of the band, so the crown is
    // an open hoop with a wall of 0.22.
    S c = S::cylinder(1.3, 0.42).move(0, -0.5, 0) - S::cylinder(1.08, 1).move(0, -0.3, 0);
    S spikes, gems;
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const dvec3 at(1.2 * std::cos(a), 0, 1.2 * std::sin(a));
        spikes = spikes | S::cone(0.32, 0.06, 0.42).move(at + dvec3(0, 0.3, 0));
        // One gem sits on the spike's tip. The other is pushed out from radius 1.2 to 1.272, so it
        // bulges through the hoop's outer wall at 1.3.
        gems = gems | S::sphere(0.13).move(at + dvec3(0, 0.78, 0)) | S::sphere(0.12).move(at * 1.06 + dvec3(0, -0.5, 0));
    }
    // The spikes' bases are wider than the wall, so the part inside radius 1.08 is removed to keep
    // the opening clear.
    c = (c | (spikes - S::cylinder(1.08, 1).move(0, 0.3, 0))).paint(P::GOLD);
    return c | gems.paint(P::RED);
}

S pyramid() {
    // Sides rise from a base 2.9 wide at y = -1.42 to the apex at y = 1.4.
    const double k = 2.82 / 1.45;
    // At the base the first plane gives k * x <= 1.4 + 1.42 = 2.82, so x <= 1.45; at x = 0 it
    // gives y <= 1.4. The four sides thus meet in one apex, and the last plane is the floor.
    const S p = planes({{{k, 1, 0}, 1.4}, {{-k, 1, 0}, 1.4}, {{0, 1, k}, 1.4}, {{0, 1, -k}, 1.4}, {{0, -1, 0}, 1.42}});
    return p.paint(P::TAN) | S::box({0.2, 0.28, 0.2}).move(0, -1.2, -0.95).paint(P::DARK);
}

S house() {
    const S walls = S::box({1.25, 0.8, 1.2}).move(0, -0.65, 0).paint(P::WHITE);
    // The roof starts at y = 0.1 while the walls end at 0.15, so they overlap. Its half depth of
    // 1.4 against 1.2 makes the eaves.
    const S roof = S::prism({{-1.5, 0.1}, {1.5, 0.1}, {0, 1.45}}, 1.4).paint(P::RED);
    const S door = S::box({0.28, 0.45, 0.2}).move(0, -1.05, -1.2).paint(P::BROWN);
    const S window = S::box({0.22, 0.2, 0.2});
    const S windows = (window.move(-0.75, -0.45, -1.2) | window.move(0.75, -0.45, -1.2) | window.move(1.25, -0.45, 0) |
                       window.move(-1.25, -0.45, 0)).paint(P::BLUE);
    const S chimney = S::box({0.18, 0.4, 0.18}).move(0.75, 0.95, 0.4).paint(P::STONE);
    return (walls - door - windows) | door.grow(-0.08) | windows.grow(-0.1) | roof | chimney;
}

S mushroom() {
    const S stem = S::lathe({{0, -1.45}, {0.5, -1.45}, {0.42, -0.6}, {0.4, 0.3}, {0, 0.3}}).paint(P::WHITE);
    // The box keeps the ellipsoid above y = 0.05, which gives the cap a flat underside; the stem
    // ends at 0.3, inside the cap.
    const S cap = (S::ellipsoid({1.45, 0.95, 1.45}).move(0, 0.1, 0) & S::box({2, 1, 2}).move(0, 1.05, 0)).paint(P::RED);
    S spots;
    const dvec3 dirs[] = {{0, 1, 0}, {0.7, 0.55, -0.45}, {-0.6, 0.6, -0.5}, {0.1, 0.45, -0.9}, {-0.9, 0.4, 0.1},
                          {0.85, 0.45, 0.3}, {-0.3, 0.5, 0.8}, {0.4, 0.5, 0.75}};
    for (dvec3 d : dirs) {
        // A unit direction scaled by the cap's radii and shifted by its centre lands exactly on
        // the ellipsoid, so the spots are centred on the surface. The loop variable is a copy and
        // leaves dirs unchanged.
        d = glm::normalize(d);
        spots = spots | S::sphere(0.2).move(dvec3(d.x * 1.45, d.y * 0.95 + 0.1, d.z * 1.45));
    }
    // Cutting the spots with an ellipsoid 0.05 larger than the cap turns the balls into patches
    // that stand about 0.05 proud and follow its curve.
    return stem | cap | (spots & S::ellipsoid({1.5, 1.0, 1.5}).move(0, 0.1, 0) & S::box({2, 1, 2}).move(0, 1.08, 0)).paint(P::WHITE);
}

S cup() {
    const S outer = S::cylinder(1.0, 1.1, 0.12).move(0, -0.35, 0);
    // The cavity starts at y = -1.2 above a base at -1.45, which leaves a floor 0.25 thick; it
    // ends above the rim, so the mug is open.
    const S mug = outer - S::cylinder(0.84, 1.2).move(0, 0.0, 0);
    // Removing radius 0.95 stops the handle inside the wall, between 0.84 and 1.0, so it joins the
    // mug without poking into the cavity.
    const S handle = S::torus(0.52, 0.14).move(1.05, -0.3, 0) - S::cylinder(0.95, 2);
    // The radius exceeds the cavity's 0.84 by 0.02, so the coffee reaches into the wall and leaves
    // no gap.
    const S coffee = S::cylinder(0.86, 0.05).move(0, 0.3, 0).paint(P::BROWN);
    const S m = (mug | handle).paint(P::BLUE);
    // The band follows the mug alone. The handle rises to y = 0.36, inside the band's range, and
    // would turn white if m were used for both arguments.
    return banded(m, mug, 0.2, 0.4, P::WHITE) | coffee;
}

S bell() {
    const S outer = S::lathe({{0, 1.05}, {0.42, 1.05}, {0.62, 0.75}, {0.72, 0.0}, {0.95, -0.75}, {1.38, -1.1},
                              {1.4, -1.28}, {0, -1.28}});
    // The wall is about two lattice steps thick: a thinner one breaks up in the cut.
    const S inner = S::lathe({{0, 0.72}, {0.32, 0.72}, {0.48, 0.0}, {0.68, -0.75}, {1.1, -1.14}, {1.18, -1.5}, {0, -1.5}});
    const S loop = S::torus(0.25, 0.09).move(0, 1.25, 0);
    // The rod's upper end reaches 0.6 + 0.13 = 0.73 and the hollow ends at 0.72. That slight
    // overlap is what ties the clapper to the bell, so keep it when changing either.
    const S clapper = S::sphere(0.3).move(0, -0.95, 0) | S::capsule({0, -1.0, 0}, {0, 0.6, 0}, 0.13);
    const S b = (outer - inner).paint(P::GOLD);
    return band(b, -0.98, -0.82, P::BROWN) | loop.paint(P::GOLD) | clapper.paint(P::BROWN);
}

S apple() {
    const S body = (S::sphere(1.3).stretch({1, 0.92, 1}).move(0, -0.15, 0) - S::sphere(0.45).move(0, 1.12, 0))
                       .blend(S::sphere(0.01).move(0, 0, 0), 0.01)
                       .paint(P::RED);
    // The dimple's lowest point is 1.12 - 0.45 = 0.67; the stem starts at 0.6 and is therefore
    // rooted in the flesh.
    const S stem = S::capsule({0, 0.6, 0}, {0.12, 1.3, 0}, 0.07).paint(P::BROWN);
    const S leaf = S::ellipsoid({0.4, 0.05, 0.2}).turn(Z, 25).move(0.42, 1.15, 0).paint(P::GREEN);
    return body | stem | leaf;
}

S duck() {
    const S body = S::ellipsoid({1.3, 0.75, 0.95}).move(0.1, -0.6, 0).blend(
                       S::ellipsoid({0.5, 0.3, 0.4}).turn(Z, -35).move(1.2, -0.2, 0), 0.2);
    const S head = S::sphere(0.58).move(-0.65, 0.62, 0);
    const S b = body.blend(head, 0.3).paint(P::YELLOW);
    const S beak = S::ellipsoid({0.42, 0.13, 0.3}).move(-1.22, 0.52, 0).paint(P::ORANGE);
    const S eyes = (S::sphere(0.1).move(-0.98, 0.78, -0.32) | S::sphere(0.1).move(-0.98, 0.78, 0.32)).paint(P::DARK);
    const S wing = S::ellipsoid({0.6, 0.35, 0.12}).turn(Z, -10).move(0.2, -0.45, -0.9).paint(P::ORANGE);
    // The half turn takes the wing's centre from (0.2, -0.45, -0.9) to (-0.2, -0.45, 0.9), and the
    // move by 0.4 brings x back to 0.2 on the other side.
    return b | beak | eyes | wing | wing.turn(Y, 180).move(0.4, 0, 0);
}

S gem() {
    // A brilliant: a table, eight crown facets, a girdle and eight pavilion facets down to the point.
    const double R = 1.42, table = 0.8, top = 0.75, girdle = 0.12, point = -1.35;
    std::vector<std::pair<dvec3, double>> list = {{{0, 1, 0}, top}};
    for (int i = 0; i < 8; ++i) {
        // a steps by 45 degrees and b lies 22.5 degrees further on, so the crown facets are
        // staggered against the pavilion facets.
        const double a = i * M_PI / 4, b = a + M_PI / 8;
        const dvec3 d(std::cos(a), 0, std::sin(a)), e(std::cos(b), 0, std::sin(b));
        // Crown facet through the girdle's rim and the table's rim.
        const dvec2 crown = glm::normalize(dvec2(top - girdle, R - table));
        list.push_back({d * crown.x + dvec3(0, crown.y, 0), glm::dot(dvec2(R, girdle), crown)});
        // Pavilion facet through the girdle's rim and the point.
        const dvec2 pavilion = glm::normalize(dvec2(-point, -R));
        list.push_back({e * pavilion.x + dvec3(0, pavilion.y, 0), R * pavilion.x});
        // An upright plane at distance R forms the girdle above the pavilion facet that shares its
        // direction e.
        list.push_back({e, R});
    }
    return planes(list).move(0, 0.25, 0).paint(P::TEAL);
}

S stairs() {
    S s;
    for (int i = 0; i < 4; ++i) {
        const double h = 0.72;
        // Each block fills the space from the floor up to its tread and from its front to the back
        // at z = 1.45, so higher steps rest on lower ones without gaps. For i = 3 the tread is at
        // 1.43 and z runs from 0.71 to 1.45.
        const double top = -1.45 + h * (i + 1);
        const double front = -1.45 + 0.72 * i;
        s = s | S::box({1.4, (top + 1.45) / 2, (1.45 - front) / 2}, 0.04).move(0, (top - 1.45) / 2, (front + 1.45) / 2);
    }
    const S rail = S::capsule({1.25, -0.35, -1.3}, {1.25, 1.75, 1.25}, 0.06) | S::capsule({1.25, -1.2, -1.3}, {1.25, -0.35, -1.3}, 0.06);
    return s.paint(P::BROWN) | rail.paint(P::DARK);
}

S chair() {
    const S seat = S::box({1.2, 0.12, 1.2}, 0.05).move(0, -0.25, 0);
    S legs;
    for (double x : {-1.02, 1.02})
        for (double z : {-1.02, 1.02}) legs = legs | S::box({0.15, 0.62, 0.15}, 0.04).move(x, -0.95, z);
    S back = S::box({1.2, 0.78, 0.14}, 0.06).move(0, 0.62, 1.05);
    // Three slots through the back leave four uprights between a top and a bottom rail; the slots
    // are 0.6 in depth against the back's 0.28.
    for (double x : {-0.6, 0.0, 0.6}) back = back - S::box({0.16, 0.5, 0.3}, 0.05).move(x, 0.55, 1.05);
    // The cushion spans y from -0.15 to -0.05 over a seat top at -0.13, so it overlaps the seat
    // and still shows above it.
    return (seat | legs | back).paint(P::BROWN) | S::box({1.0, 0.05, 1.0}, 0.04).move(0, -0.1, 0).paint(P::RED);
}

S barrel() {
    std::vector<dvec2> profile = {{0, -1.4}};
    for (int i = 0; i <= 12; ++i) {
        const double y = -1.4 + 2.8 * i / 12;
        // The cosine is 0 at both ends and 1 in the middle, so the radius grows from 1.05 to 1.37.
        // The points on the axis added before and after the loop close the two lids.
        profile.emplace_back(1.05 + 0.32 * std::cos(y / 1.4 * M_PI / 2), y);
    }
    profile.emplace_back(0, 1.4);
    const S b = S::lathe(profile).paint(P::BROWN);
    S hooped = b;
    // The stripes go on one after another, each call keeping the paint laid down before. They
    // mirror each other about y = 0.
    for (const auto& [y0, y1] : {std::pair{-1.15, -0.95}, {0.95, 1.15}, {-0.35, -0.2}, {0.2, 0.35}})
        hooped = band(hooped, y0, y1, P::DARK);
    return hooped;
}

S top() {
    const S t = S::lathe({{0, -1.45}, {0.15, -1.3}, {1.35, -0.1}, {1.4, 0.05}, {1.1, 0.45}, {0.25, 0.6}, {0.18, 1.35},
                          {0, 1.35}})
                    .paint(P::RED);
    const S striped = band(band(band(t, -0.6, -0.3, P::YELLOW), -0.05, 0.12, P::WHITE), 0.3, 0.5, P::BLUE);
    // The shift comes last, so the band heights above are in the same coordinates as the profile.
    return striped.move(0, -0.14, 0);
}

S tree() {
    const S trunk = S::cylinder(0.28, 0.45).move(0, -1.55, 0).paint(P::BROWN);
    const S pot = S::cylinder(0.55, 0.27, 0.05).move(0, -1.75, 0).paint(P::RED);
    const S leaves = (S::cone(1.45, 0.25, 0.55).move(0, -0.82, 0) | S::cone(1.15, 0.2, 0.5).move(0, 0.1, 0) |
                      S::cone(0.85, 0.05, 0.55).move(0, 0.95, 0))
                         .paint(P::GREEN);
    S balls;
    const dvec3 at[] = {{0.9, -1.0, -0.7}, {-0.8, -0.95, -0.8}, {0.1, -0.6, -1.25}, {0.6, -0.05, -0.7},
                        {-0.55, 0.05, -0.75}, {0.0, 0.85, -0.55}, {1.1, -1.1, 0.4}, {-1.1, -1.05, 0.3}};
    // The bound must match the number of positions in at; change both together.
    for (int i = 0; i < 8; ++i) balls = balls | S::sphere(0.13).move(at[i]);
    const S topStar = S::prism(starOutline(5, 0.35, 0.15), 0.08, 0.03).move(0, 1.6, 0).paint(P::GOLD);
    return trunk | pot | leaves | balls.paint(P::RED) | topStar;
}

S teapot() {
    // The box cuts the ellipsoid at y = -1.3, just above its lowest point at -1.35, which gives
    // the base a flat contact.
    const S body = S::ellipsoid({1.15, 0.9, 1.15}).move(0, -0.45, 0) & S::box({2, 1, 2}).move(0, -0.3, 0);
    const S base = S::cylinder(0.75, 0.08).move(0, -1.3, 0);
    const S lid = S::ellipsoid({0.62, 0.3, 0.62}).move(0, 0.38, 0) | S::sphere(0.16).move(0, 0.75, 0);
    // Both capsules share (-1.45, 0.15, 0), where the spout bends and narrows from 0.17 to 0.12.
    const S spout = S::capsule({-0.8, -0.55, 0}, {-1.45, 0.15, 0}, 0.17) | S::capsule({-1.45, 0.15, 0}, {-1.75, 0.3, 0}, 0.12);
    // Removing an ellipsoid 0.05 smaller than the body ends the handle just inside the body's
    // skin, so the two join.
    const S handle = S::torus(0.5, 0.11).move(1.15, -0.4, 0) - S::ellipsoid({1.1, 0.85, 1.1}).move(0, -0.45, 0);
    const S pot = (body | base).blend(spout, 0.12) | handle;
    const S p = pot.paint(P::TEAL);
    // The stripe is confined to the body; spout and handle also pass through y from -0.5 to -0.3
    // and keep their teal.
    return banded(p, body, -0.5, -0.3, P::WHITE) | lid.paint(P::WHITE);
}

S robot() {
    const S body = S::box({0.75, 0.6, 0.5}, 0.1).move(0, -0.2, 0).paint(P::STONE);
    const S head = S::box({0.55, 0.42, 0.45}, 0.12).move(0, 0.9, 0).paint(P::STONE);
    const S eyes = (S::sphere(0.11).move(-0.22, 0.95, -0.42) | S::sphere(0.11).move(0.22, 0.95, -0.42)).paint(P::YELLOW);
    const S mouth = S::box({0.25, 0.04, 0.05}).move(0, 0.7, -0.45).paint(P::DARK);
    const S antenna = (S::capsule({0, 1.3, 0}, {0, 1.65, 0}, 0.05) | S::sphere(0.12).move(0, 1.72, 0)).paint(P::RED);
    const S arms = (S::capsule({-0.95, 0.2, 0}, {-1.2, -0.7, 0}, 0.16) | S::capsule({0.95, 0.2, 0}, {1.2, -0.7, 0}, 0.16)).paint(P::RED);
    const S legs = (S::box({0.2, 0.55, 0.25}, 0.06).move(-0.38, -1.3, 0) | S::box({0.2, 0.55, 0.25}, 0.06).move(0.38, -1.3, 0)).paint(P::DARK);
    // The panel is centred on the chest's front face at z = -0.5, so half of its 0.1 thickness
    // shows.
    const S panel = S::box({0.4, 0.25, 0.05}, 0.03).move(0, -0.1, -0.5).paint(P::BLUE);
    return body | head | eyes | mouth | antenna | arms | legs | panel;
}

S plane() {
    const S fuselage = S::capsule({-1.6, 0, 0}, {1.45, 0, 0}, 0.34).stretch({1, 1.1, 1}).paint(P::WHITE);
    const S wings = S::box({0.42, 0.06, 1.9}, 0.05).move(0.2, -0.05, 0).paint(P::RED);
    const S tailFin = S::prism({{-1.9, 0.1}, {-1.3, 0.1}, {-1.85, 0.95}}, 0.1, 0.04).paint(P::RED);
    const S tailWing = S::box({0.25, 0.08, 0.75}, 0.04).move(-1.6, 0.08, 0).paint(P::RED);
    const S cockpit = S::ellipsoid({0.4, 0.2, 0.22}).move(0.75, 0.3, 0).paint(P::BLUE);
    // The hub starts at x = 1.69, inside the fuselage, which ends at 1.79. It also holds the
    // blades, whose near face is at 1.80, so the hub is what connects them.
    const S prop = (S::box({0.05, 0.7, 0.08}, 0.02).move(1.85, 0, 0) | S::sphere(0.13).move(1.82, 0, 0)).paint(P::DARK);
    return fuselage | wings | tailFin | tailWing | cockpit | prop;
}

S castle() {
    // The courtyard is cut down to y = -1.6 and the outer box ends at -2, which leaves a floor 0.4
    // thick and walls of 0.3.
    const S wall = S::box({1.9, 0.75, 1.5}).move(0, -1.25, 0) - S::box({1.6, 1, 1.2}).move(0, -0.6, 0);
    S battlements;
    for (int i = -4; i <= 4; ++i) {
        // These bars cross the entire castle in both directions; only their ends over the walls
        // are meant to remain.
        battlements = battlements | S::box({0.12, 0.12, 1.55}).move(i * 0.42, -0.4, 0) |
                      S::box({1.95, 0.12, 0.12}).move(0, -0.4, i * 0.36);
    }
    // Clearing the middle leaves the merlons on the walls. The box is 0.02 wider than the
    // courtyard on each side, so they start just behind its inner edge.
    battlements = battlements - S::box({1.62, 1, 1.22}).move(0, 0, 0);
    S towers, roofs;
    for (double x : {-1.9, 1.9})
        for (double z : {-1.5, 1.5}) {
            // The factors 0.95 and 0.92 draw the towers in to (±1.805, ±1.38). The roofs use the
            // same factors and begin at y = 0.35, exactly where the towers end.
            towers = towers | S::cylinder(0.5, 1.2).move(x * 0.95, -0.85, z * 0.92);
            roofs = roofs | S::cone(0.62, 0.02, 0.5).move(x * 0.95, 0.85, z * 0.92);
        }
    const S keep = S::box({0.75, 1.2, 0.7}).move(0, -0.6, 0.2);
    const S keepRoof = S::prism({{-0.9, 0.6}, {0.9, 0.6}, {0, 1.6}}, 0.85).move(0, 0, 0.2);
    const S gate = S::box({0.35, 0.45, 0.3}).move(0, -1.55, -1.5) | disc(0.35, 0.3).move(0, -1.1, -1.5);
    const S stone = ((wall | battlements | towers | keep) - gate).paint(P::STONE);
    return stone | (roofs | keepRoof).paint(P::BLUE) | gate.grow(-0.06).paint(P::BROWN) |
           S::box({0.02, 0.25, 0.02}).move(0, 1.8, 0.2).paint(P::DARK) |
           S::prism({{0.02, 1.85}, {0.4, 1.92}, {0.02, 2.0}}, 0.02).move(0, 0, 0.2).paint(P::RED);
}

} // namespace

// A shape whose lattice would lose a thin contact between cells, or leave a sliver where a seam or a face runs
// just beside the lattice, takes steps of its own, and a few let their seams round onto the lattice.
const std::vector<ShapeLibrary::Entry>& ShapeLibrary::all() {
    // Built on the first call and kept for the rest of the program, so references and pointers to
    // entries stay valid. A lambda fits a solid to its grid: the barrel, modelled 2.8 high,
    // becomes about 3.73 high for four cells. Names should stay unique, as find returns the first
    // match. The number after a builder is its step count, with 0 leaving the choice to stepsFor.
    static const std::vector<Entry> entries = {
        {"cube", {2, 2, 2}, cube},
        {"ball", {2, 2, 2}, ball},
        {"dice", {2, 2, 2}, dice},
        {"egg", {2, 3, 2}, egg, 8},
        {"pawn", {2, 3, 2}, pawn},
        {"hourglass", {2, 3, 2}, hourglass},
        {"bottle", {2, 4, 2}, bottle},
        {"snowman", {2, 4, 2}, snowman, 7},
        {"rocket", {2, 4, 2}, rocket, 4},
        {"tower", {2, 4, 2}, tower, 7},
        {"heart", {3, 3, 2}, heart},
        {"star", {3, 3, 2}, star},
        {"ring", {3, 3, 2}, ring, 5},
        {"moon", {3, 3, 2}, moon},
        {"cross", {3, 3, 2}, cross},
        {"letter-a", {3, 3, 2}, letterA},
        {"letter-e", {3, 3, 2}, letterE},
        {"letter-s", {3, 3, 2}, letterS},
        {"lighthouse", {2, 5, 2}, lighthouse},
        {"key", {4, 2, 2}, key},
        {"dumbbell", {4, 2, 2}, dumbbell},
        {"crown", {3, 2, 3}, crown},
        {"fish", {4, 3, 2}, fish},
        {"arch", {4, 3, 2}, arch},
        {"boat", {4, 3, 2}, boat, 5},
        {"anchor", {3, 4, 2}, anchor},
        {"cactus", {3, 4, 2}, cactus},
        {"robot", {3, 4, 2}, robot},
        {"car", {4, 2, 3}, car, 0, 0.2, 0.2},
        {"plane", {4, 2, 4}, plane},
        {"pyramid", {3, 3, 3}, pyramid},
        {"mushroom", {3, 3, 3}, mushroom, 6},
        {"cup", {3, 3, 3}, cup, 8},
        {"bell", {3, 3, 3}, bell, 0, 0.3, 0.2},
        {"apple", {3, 3, 3}, apple},
        {"duck", {3, 3, 3}, duck, 9},
        {"gem", {3, 3, 3}, [] { return gem().scale(0.97); }},
        {"stairs", {3, 3, 3}, stairs, 6},
        {"chair", {3, 3, 3}, chair},
        {"barrel", {3, 4, 3}, [] { return barrel().stretch({1, 4.0 / 3.0, 1}); }},
        {"top", {3, 3, 3}, top},
        {"tree", {4, 5, 4}, [] { return tree().stretch({4.0 / 3.0, 1.25, 4.0 / 3.0}); }, 8, 0.3, 0.2},
        {"house", {4, 4, 4}, [] { return house().scale(4.0 / 3.0); }},
        {"teapot", {5, 4, 4}, [] { return teapot().stretch({1.25, 4.0 / 3.0, 4.0 / 3.0}); }},
        {"castle", {5, 4, 4}, [] { return castle().stretch({1.25, 1, 4.0 / 3.0}); }},
    };
    return entries;
}

// Compares names exactly, including case, and returns null for an unknown one, so callers must
// test the result. The pointer refers into the static table and is not to be deleted.
const ShapeLibrary::Entry* ShapeLibrary::find(const std::string& name) {
    for (const Entry& e : all())
        if (e.name == name) return &e;
    return nullptr;
}

Cutter::Options ShapeLibrary::optionsFor(const Entry& entry) {
    Cutter::Options options;
    options.steps = stepsFor(entry);
    options.seamSnap = entry.seamSnap;
    // A value of 0 keeps the cutter's own defaults for both settings. Otherwise the merge distance
    // follows at half the snap, so 0.3 gives 0.15.
    if (entry.latticeSnap > 0) {
        options.latticeSnap = entry.latticeSnap;
        options.crossingMerge = entry.latticeSnap / 2;
    }
    return options;
}

int ShapeLibrary::stepsFor(const Entry& entry) {
    // A positive count in the entry wins as it stands, without the limits applied below.
    if (entry.steps > 0) return entry.steps;
    const int side = std::max(entry.grid[0], std::max(entry.grid[1], entry.grid[2]));
    // Aims at about 20 steps along the longest side: 3 cells give 7 each, 4 give 5 and 5 give 4.
    // Two cells would give 10, which the upper limit lowers to 9.
    return std::clamp(int(std::lround(20.0 / side)), 4, 9);
}

} // namespace quadrel
