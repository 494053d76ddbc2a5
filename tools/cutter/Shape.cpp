/*
 * Evaluates solids as functions from a point to a signed distance and a paint index. Primitives
 * close over their sizes, and combinators return a new closure that holds the operands' shared
 * field pointers, so a Shape is a tree of immutable functions that outlives the Shape objects it
 * was built from. A query runs down that tree: transforms change the point on the way in, and some
 * rescale the distance on the way out. Paint depends on call order, since paint() overwrites
 * whatever its operand carried; parts must get their own paints before they are joined.
 */
#include "cutter/Shape.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quadrel {

namespace {

// Signed distance to a closed polygon in the plane (negative inside), by the
// even-odd rule so either winding works.
double polygonDistance(const std::vector<glm::dvec2>& v, glm::dvec2 p) {
    // The polygon needs at least one point, as v[0] is read here and size() - 1 would wrap below.
    // d stays a squared distance until the single root at the end.
    double d = glm::dot(p - v[0], p - v[0]);
    double s = 1.0;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::dvec2 e = v[j] - v[i];
        const glm::dvec2 w = p - v[i];
        const glm::dvec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0, 1.0);
        d = std::min(d, glm::dot(b, b));
        // The sign flips for each edge that a ray from p towards +x crosses. The height test is
        // half open (>= at one end, < at the other), so a vertex level with p is not counted
        // twice. For the unit square and p = (0.5, 0.5) only the edge at x = 1 flips it, giving
        // -0.5.
        const bool c0 = p.y >= v[i].y, c1 = p.y < v[j].y, c2 = e.x * w.y > e.y * w.x;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
    }
    return s * std::sqrt(d);
}

// Distance from p to triangle abc.
double triangleDistance(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c) {
    const glm::dvec3 ba = b - a, pa = p - a, cb = c - b, pb = p - b, ac = a - c, pc = p - c;
    const glm::dvec3 n = glm::cross(ba, ac);
    auto sign = [](double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); };
    // Each sign tells whether p lies on the inner side of the plane raised on one edge. A sum of 2
    // or 3 means p projects into the triangle, so the plane distance holds; otherwise the nearest
    // edge decides. A triangle without area has n = 0 and a sum of 0, so it takes the edge branch
    // and avoids dividing by dot(n, n).
    const bool outsideEdge = sign(glm::dot(glm::cross(ba, n), pa)) + sign(glm::dot(glm::cross(cb, n), pb)) +
                                 sign(glm::dot(glm::cross(ac, n), pc)) < 2.0;
    auto edge = [](const glm::dvec3& e, const glm::dvec3& q) {
        const glm::dvec3 d = e * std::clamp(glm::dot(e, q) / glm::dot(e, e), 0.0, 1.0) - q;
        return glm::dot(d, d);
    };
    const double d2 = outsideEdge ? std::min({edge(ba, pa), edge(cb, pb), edge(ac, pc)})
                                  : glm::dot(n, pa) * glm::dot(n, pa) / glm::dot(n, n);
    return std::sqrt(d2);
}

// Extrudes a plane distance d2 along z by half depth h.
double extrude(double d2, double z, double h) {
    // w holds the overshoot past the side and past the cap. Outside both, the length gives the
    // distance to the rim (3 and 4 give 5); inside, the larger negative value names the nearer
    // face.
    const glm::dvec2 w(d2, std::abs(z) - h);
    return std::min(std::max(w.x, w.y), 0.0) + glm::length(glm::max(w, glm::dvec2(0)));
}

} // namespace

// The default Sample lies 1e9 outside, so in a union any real part wins. Loops can therefore start
// from an empty Shape and add to it.
Shape::Shape() : Shape([](const glm::dvec3&) { return Sample{}; }) {}

Shape::Shape(Field field) : _field(std::make_shared<const Field>(std::move(field))) {}

glm::dvec3 Shape::normal(const glm::dvec3& p) const {
    constexpr double e = 1e-4;
    // The differences are not divided by the step 2e, because normalizing cancels it. Where they
    // vanish, as at the centre of a sphere, the result falls back to +y instead of dividing by
    // zero.
    const glm::dvec3 g(distance(p + glm::dvec3(e, 0, 0)) - distance(p - glm::dvec3(e, 0, 0)),
                       distance(p + glm::dvec3(0, e, 0)) - distance(p - glm::dvec3(0, e, 0)),
                       distance(p + glm::dvec3(0, 0, e)) - distance(p - glm::dvec3(0, 0, e)));
    const double len = glm::length(g);
    return len > 1e-12 ? g / len : glm::dvec3(0, 1, 0);
}

Shape Shape::sphere(double r) {
    return Shape([r](const glm::dvec3& p) { return Sample{glm::length(p) - r, 0}; });
}

Shape Shape::box(glm::dvec3 h, double round) {
    // The core shrinks by round and the distance is then lowered by round, so flat faces stay at h
    // and only edges and corners are cut back. round must not exceed the smallest half size.
    const glm::dvec3 inner = h - glm::dvec3(round);
    return Shape([inner, round](const glm::dvec3& p) {
        const glm::dvec3 q = glm::abs(p) - inner;
        const double d = glm::length(glm::max(q, glm::dvec3(0))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0);
        return Sample{d - round, 0};
    });
}

Shape Shape::ellipsoid(glm::dvec3 r) {
    return Shape([r](const glm::dvec3& p) {
        const double k0 = glm::length(p / r);
        const double k1 = glm::length(p / (r * r));
        // A bound built from the scaled length k0 and its gradient: radii (2, 1, 1) at (4, 0, 0)
        // give k0 = 2, k1 = 1 and distance 2. At the centre k1 is 0, so the smallest radius stands
        // in.
        return Sample{k1 > 1e-12 ? k0 * (k0 - 1.0) / k1 : -std::min(r.x, std::min(r.y, r.z)), 0};
    });
}

Shape Shape::cylinder(double r, double h, double round) {
    return Shape([r, h, round](const glm::dvec3& p) {
        const glm::dvec2 d = glm::abs(glm::dvec2(glm::length(glm::dvec2(p.x, p.z)), p.y)) -
                             glm::dvec2(r - round, h - round);
        return Sample{std::min(std::max(d.x, d.y), 0.0) + glm::length(glm::max(d, glm::dvec2(0))) - round, 0};
    });
}

Shape Shape::cone(double r0, double r1, double h) {
    return lathe({{0, -h}, {r0, -h}, {r1, h}, {0, h}});
}

Shape Shape::torus(double R, double r) {
    return Shape([R, r](const glm::dvec3& p) {
        const glm::dvec2 q(glm::length(glm::dvec2(p.x, p.y)) - R, p.z);
        return Sample{glm::length(q) - r, 0};
    });
}

Shape Shape::capsule(glm::dvec3 a, glm::dvec3 b, double r) {
    return Shape([a, b, r](const glm::dvec3& p) {
        const glm::dvec3 pa = p - a, ba = b - a;
        const double t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0, 1.0);
        return Sample{glm::length(pa - ba * t) - r, 0};
    });
}

Shape Shape::prism(std::vector<glm::dvec2> polygon, double h, double round) {
    return Shape([polygon = std::move(polygon), h, round](const glm::dvec3& p) {
        const double d2 = polygonDistance(polygon, glm::dvec2(p.x, p.y));
        // Insetting outline and depth by round before growing back keeps the caps at z = ±h and
        // the sides on the polygon.
        return Sample{extrude(d2 + round, p.z, h - round) - round, 0};
    });
}

Shape Shape::mesh(std::vector<glm::dvec3> points, std::vector<std::array<int, 3>> triangles) {
    return Shape([points = std::move(points), triangles = std::move(triangles)](const glm::dvec3& p) {
        double nearest = 1e18, winding = 0;
        for (const auto& t : triangles) {
            const glm::dvec3 a = points[size_t(t[0])], b = points[size_t(t[1])], c = points[size_t(t[2])];
            nearest = std::min(nearest, triangleDistance(p, a, b, c));
            // Solid angle of the triangle seen from p (Van Oosterom and Strackee).
            const glm::dvec3 ra = a - p, rb = b - p, rc = c - p;
            const double la = glm::length(ra), lb = glm::length(rb), lc = glm::length(rc);
            const double num = glm::dot(ra, glm::cross(rb, rc));
            const double den = la * lb * lc + glm::dot(ra, rb) * lc + glm::dot(rb, rc) * la + glm::dot(rc, ra) * lb;
            // atan2 yields half the solid angle, and copes with a negative den for wide triangles.
            // Around a closed, consistently wound mesh the sum is ±4π inside and 0 outside, so 2π
            // separates the two and abs accepts either orientation.
            winding += 2 * std::atan2(num, den);
        }
        const bool inside = std::abs(winding) > 2 * M_PI;
        return Sample{inside ? -nearest : nearest, 0};
    });
}

Shape Shape::lathe(std::vector<glm::dvec2> profile) {
    return Shape([profile = std::move(profile)](const glm::dvec3& p) {
        return Sample{polygonDistance(profile, glm::dvec2(glm::length(glm::dvec2(p.x, p.z)), p.y)), 0};
    });
}

Shape Shape::operator|(const Shape& other) const {
    return Shape([a = _field, b = other._field](const glm::dvec3& p) {
        const Sample sa = (*a)(p), sb = (*b)(p);
        // On equal distances the left operand's paint wins, so operand order decides coincident
        // surfaces.
        return sa.distance <= sb.distance ? sa : sb;
    });
}

Shape Shape::operator-(const Shape& other) const {
    return Shape([a = _field, b = other._field](const glm::dvec3& p) {
        const Sample sa = (*a)(p), sb = (*b)(p);
        // The carved faces take the paint of the body they are carved from.
        return Sample{std::max(sa.distance, -sb.distance), sa.paint};
    });
}

Shape Shape::operator&(const Shape& other) const {
    return Shape([a = _field, b = other._field](const glm::dvec3& p) {
        const Sample sa = (*a)(p), sb = (*b)(p);
        return sa.distance >= sb.distance ? sa : sb;
    });
}

Shape Shape::blend(const Shape& other, double k) const {
    return Shape([a = _field, b = other._field, k](const glm::dvec3& p) {
        const Sample sa = (*a)(p), sb = (*b)(p);
        // h is 1 where this shape is nearer by k or more and 0 where other is, leaving both
        // untouched there. At equal distances h is 0.5 and the surface swells by k / 4: 0.1 and
        // 0.1 with k = 0.5 give -0.025. k must not be 0.
        const double h = std::clamp(0.5 + 0.5 * (sb.distance - sa.distance) / k, 0.0, 1.0);
        const double d = sb.distance * (1 - h) + sa.distance * h - k * h * (1 - h);
        return Sample{d, h >= 0.5 ? sa.paint : sb.paint};
    });
}

Shape Shape::move(glm::dvec3 offset) const {
    return Shape([a = _field, offset](const glm::dvec3& p) { return (*a)(p - offset); });
}

Shape Shape::turn(glm::dvec3 axis, double degrees) const {
    // Rotating the shape by R samples the field at R^-1 p.
    const glm::dmat3 inverse(glm::rotate(glm::dmat4(1), glm::radians(-degrees), glm::normalize(axis)));
    return Shape([a = _field, inverse](const glm::dvec3& p) { return (*a)(inverse * p); });
}

Shape Shape::scale(double s) const {
    return Shape([a = _field, s](const glm::dvec3& p) {
        Sample sample = (*a)(p / s);
        sample.distance *= s;
        return sample;
    });
}

Shape Shape::stretch(glm::dvec3 s) const {
    // Multiplying by the smallest factor keeps the value from overstating the true distance: a
    // unit sphere stretched by (1, 1, 2) reports 1 at (0, 0, 4), where the gap is 2.
    const double least = std::min(s.x, std::min(s.y, s.z));
    return Shape([a = _field, s, least](const glm::dvec3& p) {
        Sample sample = (*a)(p / s);
        sample.distance *= least;
        return sample;
    });
}

Shape Shape::grow(double r) const {
    return Shape([a = _field, r](const glm::dvec3& p) {
        Sample sample = (*a)(p);
        sample.distance -= r;
        return sample;
    });
}

Shape Shape::shell(double t) const {
    return Shape([a = _field, t](const glm::dvec3& p) {
        Sample sample = (*a)(p);
        // With t = 0.1, a depth of 0.05 stays inside (-0.05), while a depth of 0.3 becomes 0.2,
        // outside in the cavity.
        sample.distance = std::max(sample.distance, -sample.distance - t);
        return sample;
    });
}

Shape Shape::mirrorX() const {
    return Shape([a = _field](const glm::dvec3& p) { return (*a)(glm::dvec3(std::abs(p.x), p.y, p.z)); });
}

Shape Shape::paint(int paint) const {
    return Shape([a = _field, paint](const glm::dvec3& p) {
        Sample sample = (*a)(p);
        sample.paint = paint;
        return sample;
    });
}

Shape Shape::paintInside(const Shape& region, int paint) const {
    return Shape([a = _field, r = region._field, paint](const glm::dvec3& p) {
        Sample sample = (*a)(p);
        if ((*r)(p).distance < 0) sample.paint = paint;
        return sample;
    });
}

} // namespace quadrel
