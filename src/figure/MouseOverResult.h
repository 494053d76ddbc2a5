#pragma once
// What every picking of pads, pad groups, players and slice-axis handles
// answers: the distance of the object under the pointer and that object, the
// nearest one winning. Only a strictly smaller distance replaces the present
// one, so on equal distances the candidate met first stays. Nothing under the
// pointer is the largest finite real with no object.
#include <limits>
#include <memory>

#include "gfx/Node.h"

namespace quadrel {

struct MouseOverResult {
    /// The distance of nothing under the pointer.
    static constexpr double NONE = std::numeric_limits<double>::max();

    double distance = NONE;
    std::shared_ptr<gfx::Node> object;

    /// Takes (d, candidate) when d is strictly smaller than the present distance; true when it did.
    bool offer(double d, std::shared_ptr<gfx::Node> candidate) {
        if (!(d < distance)) return false;
        distance = d;
        object = std::move(candidate);
        return true;
    }
    /// Takes other when its distance is strictly smaller.
    bool offer(const MouseOverResult& other) { return offer(other.distance, other.object); }
};

} // namespace quadrel
