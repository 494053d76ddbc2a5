#pragma once
// The one rigid-body world of the run: fixed planes and the boxes of its
// elements as obstacles, in the order they were added, and the elements that
// move. One step moves the elements one after the other, each seeing the others
// where they already are.
//
// The world does not own its elements: it holds them weakly, and an element that
// is gone leaves the world (with its box) at the next step. Planes it makes, and
// collidables handed to addCollidable, it keeps alive until they are removed.
#include "physics/ObstacleList.h"

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace quadrel {

class ICollidable;
class IElement;
class OBB;
class Plane;

class Physics {
public:
    /// An empty world.
    Physics() = default;
    /// Tells every element still in the world that the world ends (IElement::onWorldEnded).
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// Makes a plane with normal n through p (distance along the normal), appends it to the obstacles, returns it.
    std::shared_ptr<Plane> addPlane(const glm::dvec3& n, const glm::dvec3& p);
    /// The same for a plane parallel to XZ (floor, ceiling), measuring y only.
    std::shared_ptr<Plane> addPlaneXZ(const glm::dvec3& n, const glm::dvec3& p);
    /// The same for a plane parallel to YZ (side walls), measuring x only.
    std::shared_ptr<Plane> addPlaneYZ(const glm::dvec3& n, const glm::dvec3& p);
    /// The same for a plane parallel to XY (front and back walls), measuring z only.
    std::shared_ptr<Plane> addPlaneXY(const glm::dvec3& n, const glm::dvec3& p);

    /// Appends an obstacle; the world keeps it alive until it is removed. Nothing for null.
    void addCollidable(std::shared_ptr<const ICollidable> c);
    /// Removes the first entry of c from the obstacles; nothing when it is absent.
    void removeCollidable(const ICollidable* c);

    /// Appends e to the elements and its box to the obstacles, when e is not yet an element; nothing for null.
    void addElement(const std::shared_ptr<IElement>& e);
    /// When e is an element: clears its velocities, removes it and removes its box from the obstacles.
    void removeElement(const IElement* e);

    /// One step of dt seconds: each element in order moves through all obstacles and, when it met something
    /// new, hears onCollision with how far its box moved. A dt that is not finite is refused with an error-log
    /// line; a dt of 0 or less moves nothing.
    void update(double dt);

    /// Whether e is an element of the world.
    bool hasElement(const IElement* e) const;
    /// The number of elements.
    size_t elementCount() const;
    /// The obstacles in the order they were added (planes and element boxes).
    const ObstacleList& obstacles() const { return _obstacles; }

private:
    struct Member {
        std::weak_ptr<IElement> ref;
        const IElement* element;
        const OBB* box;
    };

    template <class P>
    std::shared_ptr<Plane> makePlane(const glm::dvec3& n, const glm::dvec3& p);
    /// Forgets elements that no longer exist, with their boxes.
    void dropExpired();

    ObstacleList _obstacles;
    std::vector<std::shared_ptr<const ICollidable>> _kept;
    std::vector<Member> _elements;
    std::vector<std::shared_ptr<IElement>> _stepping;
    bool _elementsChanged = false;
    bool _inStep = false;
};

} // namespace quadrel
