#pragma once
// A physics element for tests and benchmarks: a box, its energy and a record of
// the collisions the world reported (the pad of the game is the real element).
#include "physics/Energy.h"
#include "physics/IElement.h"
#include "physics/OBB.h"

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace quadrel {

class PhysicsBody : public IElement {
public:
    /// A body of the given half extents with its centre at position, at rest.
    PhysicsBody(const glm::dvec3& halfSize, const glm::dvec3& position);
    /// The same, shared as the world wants its elements.
    static std::shared_ptr<PhysicsBody> Make(const glm::dvec3& halfSize, const glm::dvec3& position);

    OBB& box() override { return _box; }
    Energy& energy() override { return _energy; }
    void onCollision(const glm::dvec3& movement) override;
    void onWorldEnded() override { ++worldEnds; }

    /// How often a world that held the body ended before the body left it.
    int worldEnds = 0;

    /// The number of reported collisions.
    int collisions() const { return static_cast<int>(_movements.size()); }
    /// The movement passed with each reported collision, in order.
    const std::vector<glm::dvec3>& movements() const { return _movements; }
    /// The energy's potential read inside each reported collision.
    const std::vector<double>& potentials() const { return _potentials; }
    /// Runs after each reported collision has been recorded.
    void setOnCollision(std::function<void()> f) { _then = std::move(f); }

private:
    OBB _box;
    Energy _energy;
    std::vector<glm::dvec3> _movements;
    std::vector<double> _potentials;
    std::function<void()> _then;
};

} // namespace quadrel
