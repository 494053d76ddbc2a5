#include "physics/ObstacleList.h"

#include "physics/OBB.h"

#include <algorithm>

namespace quadrel {

void ObstacleList::add(const ICollidable& obstacle) {
    _entries.push_back(Entry{&obstacle, nullptr, 0.0});
}

void ObstacleList::addBox(const OBB& box) {
    _entries.push_back(Entry{&box, &box, box.outerRadius() * (1.0 + 1e-9)});
}

bool ObstacleList::remove(const ICollidable* obstacle) {
    const auto at = std::find_if(_entries.begin(), _entries.end(),
                                 [obstacle](const Entry& e) { return e.obstacle == obstacle; });
    if (at == _entries.end()) return false;
    _entries.erase(at);
    return true;
}

bool ObstacleList::contains(const ICollidable* obstacle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [obstacle](const Entry& e) { return e.obstacle == obstacle; });
}

} // namespace quadrel
