/*
 * Records each reported collision while it happens, so a test can read afterwards what the world
 * passed and what the energy held.
 */
#include "support/PhysicsBody.h"

namespace quadrel {

PhysicsBody::PhysicsBody(const glm::dvec3& halfSize, const glm::dvec3& position) : _box(halfSize), _energy(_box) {
    _box.setPosition(position);
}

std::shared_ptr<PhysicsBody> PhysicsBody::Make(const glm::dvec3& halfSize, const glm::dvec3& position) {
    return std::make_shared<PhysicsBody>(halfSize, position);
}

void PhysicsBody::onCollision(const glm::dvec3& movement) {
    _movements.push_back(movement);
    // Read before _then runs, so the recorded potential is the one at the report.
    _potentials.push_back(_energy.potential());
    if (_then) _then();
}

} // namespace quadrel
