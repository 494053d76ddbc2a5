#include "physics/OBB.h"

#include "physics/CollisionDescription.h"
#include "physics/ITransformListener.h"
#include "physics/ObstacleList.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace quadrel {

OBB::OBB(const glm::dvec3& halfSize) : _halfSize(halfSize), _outerRadius(glm::length(halfSize)) {}

OBB::OBB(const OBB& other)
    : ICollidable(other), _halfSize(other._halfSize), _outerRadius(other._outerRadius), _transform(other._transform),
      _listener(other._listener) {}

OBB::~OBB() {
    if (_list) _list->boxGone(_slot);
}

void OBB::moved() {
    if (_list) _list->boxMoved(_slot, position());
    if (_listener) _listener->onTransformChanged(_transform);
}

void OBB::setTransform(const glm::dmat4& transform) {
    _transform = transform;
    moved();
}

void OBB::setPosition(const glm::dvec3& position) {
    _transform[3] = glm::dvec4(position, 1.0);
    moved();
}

void OBB::translate(const glm::dvec3& offset) {
    setPosition(position() + offset);
}

glm::dvec3 OBB::inverseInertia() const {
    const glm::dvec3 h2 = _halfSize * _halfSize;
    const auto inverse = [](double d) { return d != 0.0 ? 1.0 / d : 0.0; };
    const glm::dvec3 local(inverse(h2.y + h2.z), inverse(h2.x + h2.z), inverse(h2.x + h2.y));
    return glm::dmat3(_transform) * local;
}

OBB::Corners OBB::worldVerticesTransformed(const glm::dmat4& t) const {
    const glm::dvec3 ax = glm::dvec3(t[0]) * _halfSize.x;
    const glm::dvec3 ay = glm::dvec3(t[1]) * _halfSize.y;
    const glm::dvec3 az = glm::dvec3(t[2]) * _halfSize.z;
    const glm::dvec3 c = glm::dvec3(t[3]);
    Corners corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = c + ((i & 1) ? ax : -ax) + ((i & 2) ? ay : -ay) + ((i & 4) ? az : -az);
    return corners;
}

// Both boxes count as spheres of their outer radii: this box B stands still, the
// collision's box A moves its centre from its present position to the trial
// transform's translation. The cheap rejections (per-axis bounds, then the
// squared distance of B's centre from A's line of motion) come before the one
// square root of the first touch.
void OBB::collisionTest(CollisionDescription& collision) const {
    // A box never hits itself: it starts inside its own sphere.
    if (&collision.box() == this) return;
    const glm::dvec3 b = position();
    const glm::dvec3 dOld = b - collision.oldCenter();
    const glm::dvec3 dNew = b - collision.destCenter();
    const double r = _outerRadius + collision.box().outerRadius();
    for (int k = 0; k < 3; ++k)
        if ((dOld[k] < -r && dNew[k] < -r) || (dOld[k] > r && dNew[k] > r)) return;
    const glm::dvec3 m = dOld - dNew;
    const double mm = glm::dot(m, m);
    // A centre that does not move (a pure turn) never hits a box.
    if (mm == 0.0) return;
    const glm::dvec3 across = glm::cross(dOld, dNew);
    const double dist2 = glm::dot(across, across) / mm;
    const double r2 = r * r;
    if (dist2 > r2) return;
    double t = glm::dot(dOld, m) / mm;
    if (t < 0.0 || (t > 1.0 && glm::dot(dNew, dNew) > r2)) return;
    // The first touch; spheres that overlap at the start give t <= 0 and pass through each other.
    t -= std::sqrt((r2 - dist2) / mm);
    if (!(t > 0.0 && t < 1.0) || !(t < collision.fraction())) return;
    const glm::dvec3 v = collision.oldCenter() + m * t;
    const glm::dvec3 out = v - b;
    const double outLength = glm::length(out);
    if (outLength == 0.0) return; // two boxes of no size: no direction to bounce along
    collision.setCollision(t, out / outLength, b + out * (_outerRadius / r), this);
}

} // namespace quadrel
