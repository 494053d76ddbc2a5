#pragma once
// The obstacles of a world in the order they were added. A box entry (an
// element's box) keeps the box's outer radius beside it, so that a trial move
// can pass over boxes out of its reach without calling them (see testMove of
// CollisionDescription).
//
// The boxes are also kept in a second list sorted by the x of their centres,
// which the boxes keep up to date themselves: a box tells the list of every move.
// A trial move then looks at the boxes near it along x only, and still meets
// them, the planes and the other obstacles in list order. A box that is already
// in another list is not sorted here: it is read where it is at every trial move.
// Either side may go first: a box that is destroyed leaves the sorted list at
// once (its entry stays, by address only, until it is removed), and a list that
// is destroyed lets its boxes go.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace quadrel {

class ICollidable;
class OBB;

class ObstacleList {
public:
    /// One obstacle; box is set for an element's box, which is passed over cheaply when out of reach.
    struct Entry {
        const ICollidable* obstacle;
        const OBB* box;
        /// The box's outer radius, a hair (1e-9 of it) larger, for a bound that is safe from rounding.
        double reach;
        /// Rises with every entry added: the entries' order in the list.
        uint64_t order;
    };

    ObstacleList() = default;
    ObstacleList(const ObstacleList&) = delete;
    ObstacleList& operator=(const ObstacleList&) = delete;
    ~ObstacleList();

    /// Appends an obstacle that every trial move tests.
    void add(const ICollidable& obstacle);
    /// Appends a box (not owned; it must stay until it is removed, or tell the list when it goes).
    void addBox(OBB& box);
    /// Removes the first entry of obstacle; false when it is absent.
    bool remove(const ICollidable* obstacle);
    /// Whether obstacle is an entry.
    bool contains(const ICollidable* obstacle) const;

    /// The entries in order.
    const std::vector<Entry>& entries() const { return _entries; }
    /// The number of entries.
    size_t size() const { return _entries.size(); }
    /// The obstacle at index i.
    const ICollidable* operator[](size_t i) const { return _entries[i].obstacle; }

    /// Calls test(obstacle) in list order for every entry that is not a box, and for every box but self whose
    /// reach meets the region [lo, hi] on all three axes (a box that lies beyond it on one axis is passed over).
    /// The boxes of the sorted list are handed over as const OBB*, the other entries as const ICollidable*.
    template <class Test>
    void forEachInReach(const glm::dvec3& lo, const glm::dvec3& hi, const OBB* self, Test&& test) const;
    /// Calls test(obstacle) in list order for every entry that is not a box.
    template <class Test>
    void forEachNonBox(Test&& test) const;

    /// Told by a box of the sorted list that its centre is now position.
    void boxMoved(uint32_t slot, const glm::dvec3& position);
    /// Told by a box of the sorted list that it is being destroyed.
    void boxGone(uint32_t slot);

private:
    /// A box of the sorted list: where its centre is, its reach and its place in the list order.
    struct Sorted {
        double x, y, z, reach;
        uint64_t order;
        OBB* box;
    };
    /// An entry every trial move looks at: an obstacle that is not a box (box null), or a box that is not in
    /// the sorted list.
    struct Unsorted {
        uint64_t order;
        const ICollidable* obstacle;
        const OBB* box;
        double reach;
    };
    /// A box found near a trial move.
    struct Found {
        uint64_t order;
        const OBB* box;
    };

    static bool outOfReach(const glm::dvec3& b, double r, const glm::dvec3& lo, const glm::dvec3& hi) {
        return (b.x + r < lo.x) | (b.x - r > hi.x) | (b.y + r < lo.y) | (b.y - r > hi.y) | (b.z + r < lo.z) |
               (b.z - r > hi.z);
    }
    /// Whether the unsorted box u is not self and its reach meets [lo, hi].
    static bool unsortedInReach(const Unsorted& u, const glm::dvec3& lo, const glm::dvec3& hi, const OBB* self);
    /// The boxes of the sorted list whose reach meets [lo, hi], but self, into _found in list order.
    void findNear(const glm::dvec3& lo, const glm::dvec3& hi, const OBB* self) const;
    /// Takes the box at slot out of the sorted list; the box is told it is in no list.
    void unsort(uint32_t slot);
    /// Places the box of slot in the sorted list, by its x.
    void resort(uint32_t slot);
    void swapSlots(uint32_t a, uint32_t b);

    std::vector<Entry> _entries;
    std::vector<Sorted> _sorted;
    std::vector<Unsorted> _unsorted;
    /// The largest reach in the sorted list, or more: the width of its search along x.
    double _maxReach = 0.0;
    uint64_t _nextOrder = 0;
    mutable std::vector<Found> _found;
};

template <class Test>
void ObstacleList::forEachNonBox(Test&& test) const {
    for (const Unsorted& u : _unsorted)
        if (!u.box) test(u.obstacle);
}

template <class Test>
void ObstacleList::forEachInReach(const glm::dvec3& lo, const glm::dvec3& hi, const OBB* self, Test&& test) const {
    findNear(lo, hi, self);
    // Merge the boxes found with the entries looked at every time, both in list order.
    size_t f = 0;
    for (const Unsorted& u : _unsorted) {
        for (; f < _found.size() && _found[f].order < u.order; ++f) test(_found[f].box);
        if (u.box && !unsortedInReach(u, lo, hi, self)) continue;
        test(u.obstacle);
    }
    for (; f < _found.size(); ++f) test(_found[f].box);
}

} // namespace quadrel
