#include "physics/Plane.h"

#include "physics/CollisionDescription.h"
#include "physics/OBB.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace quadrel {

Plane::Plane(const glm::dvec3& n, const glm::dvec3& p) : Plane(n, p, Rule::Normal) {}

Plane::Plane(const glm::dvec3& n, const glm::dvec3& p, Rule rule) : _n(n), _p(p), _rule(rule), _np(distance(p)) {}

template <Plane::Rule R>
double Plane::measure(const glm::dvec3& v) const {
    if constexpr (R == Rule::X) return v.x * _n.x;
    else if constexpr (R == Rule::Y) return v.y * _n.y;
    else if constexpr (R == Rule::Z) return v.z * _n.z;
    else return glm::dot(v, _n);
}

double Plane::distance(const glm::dvec3& v) const {
    switch (_rule) {
    case Rule::X: return measure<Rule::X>(v);
    case Rule::Y: return measure<Rule::Y>(v);
    case Rule::Z: return measure<Rule::Z>(v);
    case Rule::Normal: break;
    }
    return measure<Rule::Normal>(v);
}

void Plane::collisionTest(CollisionDescription& collision) const {
    switch (_rule) {
    case Rule::X: sweep<Rule::X>(collision); return;
    case Rule::Y: sweep<Rule::Y>(collision); return;
    case Rule::Z: sweep<Rule::Z>(collision); return;
    case Rule::Normal: sweep<Rule::Normal>(collision); return;
    }
}

// A corner that ends on or behind the plane reaches it at the part 1 + d/q of its
// move, d its signed distance at the end and q the rule applied to its move
// backwards. A corner already behind that goes deeper gives a part below 0 (it is
// recorded: the box is stuck in the plane); one that comes out gives 1 or more,
// never recorded; one that moves parallel to the plane while behind it gives 0.
template <Plane::Rule R>
void Plane::sweep(CollisionDescription& collision) const {
    const OBB::Corners& from = collision.oldPositions();
    const OBB::Corners& to = collision.destPositions();
    for (int i = 0; i < 8; ++i) {
        const double d = measure<R>(to[i]) - _np;
        if (d > 0.0) continue;
        const double q = measure<R>(from[i] - to[i]);
        const double fraction = q != 0.0 ? 1.0 + d / q : 0.0;
        if (fraction < collision.fraction())
            collision.setCollision(fraction, _n, from[i] + (to[i] - from[i]) * fraction, this);
    }
}

glm::dvec3 Plane::correctPosition(const OBB& box) const {
    double deepest = 0.0;
    for (const glm::dvec3& corner : box.worldVertices()) deepest = std::min(deepest, signedDistance(corner));
    return _n * -deepest;
}

} // namespace quadrel
