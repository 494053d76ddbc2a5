/*
 * Builds signed distance fields as closures: the factories capture their geometry by value, and
 * the operators wrap copies of their operands' fields, so a result doesn't depend on the shapes it
 * came from staying alive. Asking a shape for a distance therefore runs down the whole chain of
 * closures beneath it. Field and box travel together, and an operator that changes where the field
 * is below 0 must keep the box around that region, because unite uses boxes to skip members.
 * Polygons, triangles and stars all end in contours, and the empty shape is handled by a flag
 * before its box or field is used.
 */
#include "skin/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace quadrel::skin {

namespace {

using glm::dvec2;

// Stands in for infinity: it starts the minimum searches, and with its sign flipped it starts a
// box that the first point or merge replaces.
constexpr double FAR = 1e9;

// Projects p onto the line through a and b, then clamps the position h to 0..1 so that points
// beyond an end measure to that end. A segment of zero length takes h = 0, which avoids dividing
// by zero and gives the distance to a.
double segmentDistance(dvec2 p, dvec2 a, dvec2 b) {
    const dvec2 pa = p - a, ba = b - a;
    const double len2 = glm::dot(ba, ba);
    const double h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0, 1.0) : 0.0;
    return glm::length(pa - ba * h);
}

// With no points the box stays inside out (x0 above x1), which merge treats as neutral.
Shape::Box boxOf(const std::vector<dvec2>& points) {
    Shape::Box b{FAR, FAR, -FAR, -FAR};
    for (const dvec2& p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

Shape::Box merge(const Shape::Box& a, const Shape::Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Unsigned distance to the closed contours and their nonzero winding number at p.
double contourField(const std::vector<std::vector<dvec2>>& contours, dvec2 p) {
    double best = FAR;
    int winding = 0;
    for (const auto& c : contours) {
        const size_t n = c.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const dvec2 a = c[j], b = c[i];
            best = std::min(best, segmentDistance(p, a, b));
            // Winding: edges crossing the horizontal ray to the right of p.
            if (a.y <= p.y) {
                // The test is half-open: a vertex exactly at p.y counts as below for one edge and
                // not again for the next, so a contour passing through it is counted once. The
                // cross product tells the side: for a = (10,0), b = (10,10), p = (0,5) it is 100,
                // so the edge lies to the right and counts.
                if (b.y > p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) > 0) ++winding;
            } else if (b.y <= p.y && (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y) < 0) {
                --winding;
            }
        }
    }
    // A hole drawn against the direction of its outer contour brings the sum back to 0, so points
    // in it are outside. Contours that overlap in the same direction sum to 2 and stay filled.
    return winding != 0 ? -best : best;
}

} // namespace

// On each axis at most one of the two differences is positive, and between the sides both are
// negative, so 0 wins.
double Shape::Box::distance(dvec2 p) const {
    const double dx = std::max({x0 - p.x, 0.0, p.x - x1});
    const double dy = std::max({y0 - p.y, 0.0, p.y - y1});
    return std::sqrt(dx * dx + dy * dy);
}

// The box is inside out as well as the field being far, so the flag has to be tested before the
// box is merged with others.
Shape::Shape() : _field([](dvec2) { return FAR; }), _bounds{0, 0, -1, -1}, _empty(true) {}

Shape::Shape(Field field, Box bounds) : _field(std::move(field)), _bounds(bounds) {}

// The y axis points down, hence the minus before the cosine: angle 0 gives (0, -r), straight up,
// and a quarter turn gives (r, 0), to the right.
dvec2 Shape::polar(dvec2 c, double r, double a) { return c + r * dvec2(std::sin(a), -std::cos(a)); }

Shape Shape::circle(dvec2 centre, double radius) {
    return {[=](dvec2 p) { return glm::length(p - centre) - radius; },
            Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}};
}

Shape Shape::ellipse(dvec2 centre, dvec2 radii) {
    return {[=](dvec2 p) {
                const dvec2 q = p - centre;
                const double k0 = glm::length(q / radii);
                const double k1 = glm::length(q / (radii * radii));
                // Dividing by the gradient length k1 turns the scaled radius back into pixels.
                // With radii (20, 10) and q = (30, 0), k0 is 1.5 and k1 is 0.075, giving 10. At
                // the centre k1 is 0, so the smaller radius is returned instead.
                return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
            },
            Box{centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y}};
}

Shape Shape::roundedRect(dvec2 min, dvec2 max, double radius) {
    const dvec2 centre = (min + max) * 0.5, half = (max - min) * 0.5;
    // A radius above half the shorter side is cut down to it, which gives a pill shape instead of
    // corners that overlap.
    radius = std::min({radius, half.x, half.y});
    return {[=](dvec2 p) {
                const dvec2 q = glm::abs(p - centre) - half + radius;
                // The first term measures outside the corner circles' inner rectangle, the second
                // inside it. For half sizes 50 and 20 with radius 5, the centre has q = (-45,
                // -15), so the result is 0 - 15 - 5 = -20, the depth to the nearest long side.
                return glm::length(glm::max(q, 0.0)) + std::min(std::max(q.x, q.y), 0.0) - radius;
            },
            Box{min.x, min.y, max.x, max.y}};
}

Shape Shape::capsule(dvec2 a, dvec2 b, double radius) {
    return {[=](dvec2 p) { return segmentDistance(p, a, b) - radius; },
            Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.grown(radius)};
}

Shape Shape::polyline(const std::vector<dvec2>& points, double radius) {
    // The points sit behind a shared pointer, so copying the field, as the operators do, doesn't
    // copy the list.
    const auto pts = std::make_shared<const std::vector<dvec2>>(points);
    return {[=](dvec2 p) {
                double best = FAR;
                for (size_t i = 1; i < pts->size(); ++i) best = std::min(best, segmentDistance(p, (*pts)[i - 1], (*pts)[i]));
                // A single point has no segment, so it is measured directly and becomes a disc.
                if (pts->size() == 1) best = glm::length(p - pts->front());
                return best - radius;
            },
            boxOf(points).grown(radius)};
}

Shape Shape::polygon(const std::vector<dvec2>& points) { return contours({points}); }

Shape Shape::contours(std::vector<std::vector<dvec2>> contours) {
    // A contour with fewer than two points has no edge to measure.
    std::erase_if(contours, [](const auto& c) { return c.size() < 2; });
    if (contours.empty()) return {};
    Box box{FAR, FAR, -FAR, -FAR};
    for (const auto& c : contours) box = merge(box, boxOf(c));
    const auto shared = std::make_shared<const std::vector<std::vector<dvec2>>>(std::move(contours));
    return {[shared](dvec2 p) { return contourField(*shared, p); }, box};
}

Shape Shape::star(dvec2 centre, double outer, double inner, int points, double angle) {
    std::vector<dvec2> pts;
    // Even steps are tips and odd steps notches, half a tip spacing apart: with 5 points, one
    // vertex every 36 degrees.
    for (int i = 0; i < points * 2; ++i)
        pts.push_back(polar(centre, i % 2 ? inner : outer, angle + i * M_PI / points));
    return polygon(pts);
}

Shape Shape::ring(dvec2 centre, double radius, double halfWidth) {
    return {[=](dvec2 p) { return std::abs(glm::length(p - centre) - radius) - halfWidth; },
            Box{centre.x, centre.y, centre.x, centre.y}.grown(radius + halfWidth)};
}

Shape Shape::arc(dvec2 centre, double radius, double halfWidth, double a0, double a1) {
    // The sweep test below needs a0 to be the smaller angle.
    if (a1 < a0) std::swap(a0, a1);
    const dvec2 e0 = polar(centre, radius, a0), e1 = polar(centre, radius, a1);
    return {[=](dvec2 p) {
                const dvec2 q = p - centre;
                double a = std::atan2(q.x, -q.y); // 0 up, clockwise
                // Bring a into [a0, a0 + 2 pi).
                a = a0 + std::fmod(std::fmod(a - a0, 2 * M_PI) + 2 * M_PI, 2 * M_PI);
                // Within the sweep the arc is a plain ring; elsewhere the nearer end cap counts. A
                // sweep of a full turn or more passes this test at all angles.
                if (a <= a1) return std::abs(glm::length(q) - radius) - halfWidth;
                return std::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
            },
            Box{centre.x, centre.y, centre.x, centre.y}.grown(radius + halfWidth)};
}

Shape Shape::triangle(dvec2 a, dvec2 b, dvec2 c) { return polygon({a, b, c}); }

Shape Shape::unite(std::vector<Shape> shapes) {
    // Empty members must go before the boxes are merged, since their box would pull the union's
    // towards the origin.
    std::erase_if(shapes, [](const Shape& s) { return s.empty(); });
    if (shapes.empty()) return {};
    if (shapes.size() == 1) return shapes.front();
    Box box = shapes.front().bounds();
    for (const Shape& s : shapes) box = merge(box, s.bounds());
    const auto shared = std::make_shared<const std::vector<Shape>>(std::move(shapes));
    return {[shared](dvec2 p) {
                double best = FAR;
                // A box's distance is taken as a lower bound on its member's field, so a member
                // whose box is no nearer than best can't improve it. Once best is 0 or less, the
                // remaining members are skipped too.
                for (const Shape& s : *shared)
                    if (s.bounds().distance(p) < best) best = std::min(best, s(p));
                return best;
            },
            box};
}

Shape Shape::operator|(const Shape& other) const { return unite({*this, other}); }

Shape Shape::operator&(const Shape& other) const {
    if (_empty || other._empty) return {};
    const Field a = _field, b = other._field;
    const Box box{std::max(_bounds.x0, other._bounds.x0), std::max(_bounds.y0, other._bounds.y0),
                  std::min(_bounds.x1, other._bounds.x1), std::min(_bounds.y1, other._bounds.y1)};
    return {[a, b](dvec2 p) { return std::max(a(p), b(p)); }, box};
}

Shape Shape::operator-(const Shape& other) const {
    if (_empty || other._empty) return *this;
    const Field a = _field, b = other._field;
    // Negating other's field turns it inside out, and max keeps what lies in both. At depth -5 in
    // this shape and -3 in other, max(-5, 3) = 3, so the point is cut away. Cutting can't extend
    // the shape, so its box still holds.
    return {[a, b](dvec2 p) { return std::max(a(p), -b(p)); }, _bounds};
}

Shape Shape::grown(double r) const {
    if (_empty) return *this;
    const Field a = _field;
    // Shrinking keeps the old box, which is larger than needed but still holds the shape.
    return {[a, r](dvec2 p) { return a(p) - r; }, _bounds.grown(std::max(r, 0.0))};
}

Shape Shape::outline(double halfWidth) const {
    if (_empty) return *this;
    const Field a = _field;
    return {[a, halfWidth](dvec2 p) { return std::abs(a(p)) - halfWidth; }, _bounds.grown(halfWidth)};
}

Shape Shape::moved(dvec2 offset) const {
    if (_empty) return *this;
    const Field a = _field;
    // The field is asked at the point moved back, while the box moves forward.
    return {[a, offset](dvec2 p) { return a(p - offset); },
            Box{_bounds.x0 + offset.x, _bounds.y0 + offset.y, _bounds.x1 + offset.x, _bounds.y1 + offset.y}};
}

Shape Shape::rotated(double radians, dvec2 centre) const {
    if (_empty) return *this;
    const Field a = _field;
    const double c = std::cos(radians), s = std::sin(radians);
    auto turn = [=](dvec2 p, double sign) {
        const dvec2 q = p - centre;
        return centre + dvec2(c * q.x - sign * s * q.y, sign * s * q.x + c * q.y);
    };
    const Box& b = _bounds;
    // All four corners are turned, as any of them may become an extreme. A square of side 100
    // turned by 45 degrees gets a box about 141 wide.
    const Box box = boxOf({turn({b.x0, b.y0}, 1), turn({b.x1, b.y0}, 1), turn({b.x0, b.y1}, 1), turn({b.x1, b.y1}, 1)});
    return {[a, turn](dvec2 p) { return a(turn(p, -1)); }, box};
}

Shape Shape::scaled(double factor, dvec2 centre) const {
    if (_empty) return *this;
    const Field a = _field;
    const Box& b = _bounds;
    const Box box{centre.x + (b.x0 - centre.x) * factor, centre.y + (b.y0 - centre.y) * factor,
                  centre.x + (b.x1 - centre.x) * factor, centre.y + (b.y1 - centre.y) * factor};
    // The result is multiplied by factor to stay in pixels. A disc of radius 10 scaled by 2 about
    // its centre, asked 30 away, is looked up at 15, gives 5 and returns 10, which is 30 - 20.
    return {[a, factor, centre](dvec2 p) { return a((p - centre) / factor + centre) * factor; }, box};
}

Shape Shape::mirroredX(double x) const {
    if (_empty) return *this;
    const Field a = _field;
    // Mirroring swaps left and right, so the new x0 comes from the old x1.
    return {[a, x](dvec2 p) { return a({2 * x - p.x, p.y}); },
            Box{2 * x - _bounds.x1, _bounds.y0, 2 * x - _bounds.x0, _bounds.y1}};
}

} // namespace quadrel::skin
