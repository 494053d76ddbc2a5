#pragma once
// One trial move of one box and the earliest hit found for it. Setting the trial
// transform captures the box's corners and centre at its present pose and at the
// trial pose, and resets the fraction to 1 (no hit); every obstacle then records
// its hit only when it is strictly earlier than the recorded one, so on equal
// fractions the first obstacle tested keeps the hit.
#include "physics/OBB.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace quadrel {

class ICollidable;
class ObstacleList;

class CollisionDescription {
public:
    /// A record for moves of box (not owned; it must outlive the record).
    explicit CollisionDescription(const OBB& box);

    /// The moving box.
    const OBB& box() const { return *_box; }

    /// The trial transform.
    const glm::dmat4& dest() const { return _dest; }
    /// Sets the trial transform: the fraction goes back to 1 and the present and trial corners are taken.
    void setDest(const glm::dmat4& dest);
    /// Sets dest and lets every obstacle test it, in list order; returns the recorded fraction. Boxes out of
    /// reach of the move, and every box when the centre does not move, are passed over without a call.
    double testMove(const glm::dmat4& dest, const ObstacleList& obstacles);

    /// The box's 8 corners under its transform when dest was set.
    const OBB::Corners& oldPositions() const { return _old; }
    /// The box's 8 corners under dest.
    const OBB::Corners& destPositions() const { return _new; }
    /// The box's centre when dest was set.
    const glm::dvec3& oldCenter() const { return _oldCenter; }
    /// The translation of dest.
    glm::dvec3 destCenter() const { return glm::dvec3(_dest[3]); }

    /// Records the hit when fraction is strictly below the recorded fraction; otherwise nothing.
    void setCollision(double fraction, const glm::dvec3& normal, const glm::dvec3& position, const ICollidable* object);
    /// 1 when nothing was hit, else the part of the trial move at which the hit happens (0 at the present pose).
    double fraction() const { return _collisionFraction; }
    /// The unit normal at the hit, pointing towards the moving box.
    const glm::dvec3& normal() const { return _collisionNormal; }
    /// The contact point.
    const glm::dvec3& position() const { return _collisionPosition; }
    /// The obstacle that caused the hit, or none.
    const ICollidable* object() const { return _collisionObject; }

    /// Drops the trial transform, normal, position and object; the fraction stays until the next setDest.
    void dispose();

private:
    const OBB* _box;
    glm::dmat4 _dest{1.0};
    OBB::Corners _old{};
    OBB::Corners _new{};
    glm::dvec3 _oldCenter{0.0};
    double _collisionFraction = 1.0;
    glm::dvec3 _collisionNormal{0.0};
    glm::dvec3 _collisionPosition{0.0};
    const ICollidable* _collisionObject = nullptr;
};

} // namespace quadrel
