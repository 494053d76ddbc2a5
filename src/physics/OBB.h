#pragma once
// An oriented box: half extents in its own units under an affine transform
// (rotation, uniform scale, translation). As an obstacle it is the sphere of its
// outer radius; as a moving body its corners meet the planes.
//
// Corner i (0 to 7) in box coordinates: x = -hx when bit 0 of i is 0, else +hx;
// y likewise with bit 1, z with bit 2.
#include "physics/ICollidable.h"

#include <array>
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace quadrel {

class ITransformListener;
class ObstacleList;

class OBB final : public ICollidable {
public:
    /// The eight corners of a box, in corner order.
    using Corners = std::array<glm::dvec3, 8>;

    /// A box of the given half extents at the identity transform.
    explicit OBB(const glm::dvec3& halfSize);
    /// A copy of the box's size, transform and listener; the copy is in no obstacle list.
    OBB(const OBB& other);
    OBB& operator=(const OBB&) = delete;
    /// Leaves the obstacle list it is sorted in, if any.
    ~OBB() override;

    /// The half extents in the box's own units.
    const glm::dvec3& halfSize() const { return _halfSize; }
    /// |halfSize|, fixed at construction; the transform's scale does not change it.
    double outerRadius() const { return _outerRadius; }

    /// The box's transform.
    const glm::dmat4& transform() const { return _transform; }
    /// Replaces the transform and tells the listener.
    void setTransform(const glm::dmat4& transform);
    /// The translation of the transform: the box's centre in the world.
    glm::dvec3 position() const { return glm::dvec3(_transform[3]); }
    /// Replaces the translation, keeping rotation and scale.
    void setPosition(const glm::dvec3& position);
    /// Moves the box by offset in world space.
    void translate(const glm::dvec3& offset);

    /// The one object told of every transform change (a pad's scene node), or none; not owned.
    void setListener(ITransformListener* listener) { _listener = listener; }

    /// (1/(hy²+hz²), 1/(hx²+hz²), 1/(hx²+hy²)) under the transform's rotation and scale. A box flat along two
    /// axes would divide by zero: that component is 0 instead, so such a box does not turn about that axis.
    glm::dvec3 inverseInertia() const;

    /// The 8 corners under the box's transform.
    Corners worldVertices() const { return worldVerticesTransformed(_transform); }
    /// The 8 corners under another transform.
    Corners worldVerticesTransformed(const glm::dmat4& transform) const;

    /// The sphere sweep of the collision's box against this box as a sphere (see the .cpp).
    void collisionTest(CollisionDescription& collision) const override;

    /// The obstacle list that keeps this box sorted by position (null when none), told of every move and of
    /// the box's end, and the box's slot in it.
    ObstacleList* sortedIn() const { return _list; }
    uint32_t sortedSlot() const { return _slot; }
    /// Written by that list only: as it takes the box in (list, slot), moves it to another slot, or lets it go
    /// (null).
    void placeInList(ObstacleList* list, uint32_t slot) {
        _list = list;
        _slot = slot;
    }

private:
    /// Tells the obstacle list and the listener of the new transform.
    void moved();

    glm::dvec3 _halfSize;
    double _outerRadius;
    glm::dmat4 _transform{1.0};
    ITransformListener* _listener = nullptr;
    /// The obstacle list that keeps this box sorted by position, and the box's place in it.
    ObstacleList* _list = nullptr;
    uint32_t _slot = 0;
};

} // namespace quadrel
