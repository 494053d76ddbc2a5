#include "physics/CollisionDescription.h"

#include "physics/ICollidable.h"
#include "physics/ObstacleList.h"

#include <algorithm>
#include <cmath>

namespace quadrel {

CollisionDescription::CollisionDescription(const OBB& box) : _box(&box) {}

void CollisionDescription::setDest(const glm::dmat4& dest) {
    _dest = dest;
    _collisionFraction = 1.0;
    _old = _box->worldVertices();
    _new = _box->worldVerticesTransformed(dest);
    _oldCenter = _box->position();
}

double CollisionDescription::testMove(const glm::dmat4& dest, const ObstacleList& obstacles) {
    setDest(dest);
    const glm::dvec3 to = destCenter();
    const auto test = [this](const auto* obstacle) { obstacle->collisionTest(*this); };
    // A box never hits a box whose centre stays (a pure turn): only the other obstacles can.
    if (to == _oldCenter) {
        obstacles.forEachNonBox(test);
        return _collisionFraction;
    }
    // The box test first rejects a box that lies beyond the sum of the radii on one axis at both ends of the
    // move. The same bound, taken once per move with a slack far above rounding (1e-9 of the sizes involved),
    // passes over such boxes without a call, and never over one the box test would not reject.
    const double radius = _box->outerRadius();
    glm::dvec3 lo, hi;
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(_oldCenter[k], to[k]);
        hi[k] = std::max(_oldCenter[k], to[k]);
        const double slack = 1e-9 * (std::max(std::abs(lo[k]), std::abs(hi[k])) + radius + 1.0);
        lo[k] -= radius + slack;
        hi[k] += radius + slack;
    }
    obstacles.forEachInReach(lo, hi, _box, test);
    return _collisionFraction;
}

void CollisionDescription::setCollision(double fraction, const glm::dvec3& normal, const glm::dvec3& position,
                                        const ICollidable* object) {
    if (!(fraction < _collisionFraction)) return;
    _collisionFraction = fraction;
    _collisionNormal = normal;
    _collisionPosition = position;
    _collisionObject = object;
}

void CollisionDescription::dispose() {
    _dest = glm::dmat4(1.0);
    _collisionNormal = glm::dvec3(0.0);
    _collisionPosition = glm::dvec3(0.0);
    _collisionObject = nullptr;
}

} // namespace quadrel
