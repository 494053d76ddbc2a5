#pragma once
// What the touch input and the player ask of a stage in the tap modes: to
// judge a tap on a pad.
#include <memory>

namespace quadrel {

class PadObject;

class ITapTarget {
public:
    virtual ~ITapTarget() = default;
    /// A tap on pad in the tap modes; the stage that holds it judges it.
    virtual void onPadClicked(const std::shared_ptr<PadObject>& pad) = 0;
};

} // namespace quadrel
