#include "physics/ObstacleList.h"

#include "physics/OBB.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quadrel {

namespace {

// The sort key of a centre's x. A centre that is not a number is never hit (the box test finds no first touch
// for it), so it may go to the end, where the key's order stays total.
double sortKey(double x) {
    return std::isnan(x) ? std::numeric_limits<double>::infinity() : x;
}

} // namespace

ObstacleList::~ObstacleList() {
    for (const Sorted& s : _sorted) s.box->placeInList(nullptr, 0);
}

void ObstacleList::add(const ICollidable& obstacle) {
    const uint64_t order = _nextOrder++;
    _entries.push_back(Entry{&obstacle, nullptr, 0.0, order});
    _unsorted.push_back(Unsorted{order, &obstacle, nullptr, 0.0});
}

void ObstacleList::addBox(OBB& box) {
    const uint64_t order = _nextOrder++;
    const double reach = box.outerRadius() * (1.0 + 1e-9);
    _entries.push_back(Entry{&box, &box, reach, order});
    if (box.sortedIn()) {
        // Sorted in another list (or already in this one): read where it is at every trial move.
        _unsorted.push_back(Unsorted{order, &box, &box, reach});
        return;
    }
    const glm::dvec3 p = box.position();
    _sorted.push_back(Sorted{sortKey(p.x), p.y, p.z, reach, order, &box});
    _maxReach = std::max(_maxReach, reach);
    box.placeInList(this, uint32_t(_sorted.size() - 1));
    resort(box.sortedSlot());
}

bool ObstacleList::remove(const ICollidable* obstacle) {
    const auto at = std::find_if(_entries.begin(), _entries.end(),
                                 [obstacle](const Entry& e) { return e.obstacle == obstacle; });
    if (at == _entries.end()) return false;
    const uint64_t order = at->order;
    _entries.erase(at);
    // A box that was destroyed has left the sorted list already: only its entry was left.
    const auto sorted = std::find_if(_sorted.begin(), _sorted.end(), [order](const Sorted& s) { return s.order == order; });
    if (sorted != _sorted.end()) {
        unsort(uint32_t(sorted - _sorted.begin()));
        return true;
    }
    const auto unsorted =
        std::find_if(_unsorted.begin(), _unsorted.end(), [order](const Unsorted& u) { return u.order == order; });
    if (unsorted != _unsorted.end()) _unsorted.erase(unsorted);
    return true;
}

bool ObstacleList::contains(const ICollidable* obstacle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [obstacle](const Entry& e) { return e.obstacle == obstacle; });
}

bool ObstacleList::unsortedInReach(const Unsorted& u, const glm::dvec3& lo, const glm::dvec3& hi, const OBB* self) {
    return u.box != self && !outOfReach(u.box->position(), u.reach, lo, hi);
}

void ObstacleList::findNear(const glm::dvec3& lo, const glm::dvec3& hi, const OBB* self) const {
    _found.clear();
    if (_sorted.empty()) return;
    // A box whose reach meets [lo.x, hi.x] has its x within the largest reach of it; the slack, far above
    // rounding, keeps every such box inside the range searched, and the full test below decides.
    const double slack = 1e-9 * (std::max(std::abs(lo.x), std::abs(hi.x)) + _maxReach + 1.0);
    const double from = lo.x - _maxReach - slack;
    const double to = hi.x + _maxReach + slack;
    auto it = std::lower_bound(_sorted.begin(), _sorted.end(), from, [](const Sorted& s, double x) { return s.x < x; });
    // A bound that is not a number searches every box.
    for (; it != _sorted.end() && !(it->x > to); ++it) {
        if (it->box == self || outOfReach(glm::dvec3(it->x, it->y, it->z), it->reach, lo, hi)) continue;
        _found.push_back(Found{it->order, it->box});
    }
    std::sort(_found.begin(), _found.end(), [](const Found& a, const Found& b) { return a.order < b.order; });
}

void ObstacleList::boxMoved(uint32_t slot, const glm::dvec3& position) {
    Sorted& s = _sorted[slot];
    s.x = sortKey(position.x);
    s.y = position.y;
    s.z = position.z;
    resort(slot);
}

void ObstacleList::boxGone(uint32_t slot) {
    unsort(slot);
}

void ObstacleList::unsort(uint32_t slot) {
    _sorted[slot].box->placeInList(nullptr, 0);
    _sorted.erase(_sorted.begin() + slot);
    for (size_t i = slot; i < _sorted.size(); ++i) _sorted[i].box->placeInList(this, uint32_t(i));
    _maxReach = 0.0;
    for (const Sorted& s : _sorted) _maxReach = std::max(_maxReach, s.reach);
}

void ObstacleList::resort(uint32_t slot) {
    while (slot > 0 && _sorted[slot - 1].x > _sorted[slot].x) {
        swapSlots(slot - 1, slot);
        --slot;
    }
    while (slot + 1 < _sorted.size() && _sorted[slot + 1].x < _sorted[slot].x) {
        swapSlots(slot, slot + 1);
        ++slot;
    }
}

void ObstacleList::swapSlots(uint32_t a, uint32_t b) {
    std::swap(_sorted[a], _sorted[b]);
    _sorted[a].box->placeInList(this, a);
    _sorted[b].box->placeInList(this, b);
}

} // namespace quadrel
