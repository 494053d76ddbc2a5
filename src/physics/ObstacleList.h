#pragma once
// The obstacles of a world in the order they were added. A box entry (an
// element's box) keeps the box's outer radius beside it, so that a trial move
// can pass over boxes out of its reach without calling them (see testMove of
// CollisionDescription).
#include <cstddef>
#include <vector>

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
    };

    /// Appends an obstacle that every trial move tests.
    void add(const ICollidable& obstacle);
    /// Appends a box (not owned; it must stay until it is removed).
    void addBox(const OBB& box);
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

private:
    std::vector<Entry> _entries;
};

} // namespace quadrel
