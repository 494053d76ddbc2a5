#pragma once
// An obstacle of the physics world: a fixed plane or the box of a pad.

namespace quadrel {

class CollisionDescription;

class ICollidable {
public:
    virtual ~ICollidable() = default;
    /// Records in collision the earliest hit this obstacle causes to its trial move, when it is strictly earlier
    /// than the hit recorded so far.
    virtual void collisionTest(CollisionDescription& collision) const = 0;
};

} // namespace quadrel
