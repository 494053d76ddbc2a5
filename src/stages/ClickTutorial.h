#pragma once
// The finger demo of the search pipes, run by the mode's tutorial master
// band: once the pipes are at rest the finger moves to the correct pad,
// presses it and the band taps it itself; the finger goes home and the next
// cycle waits for the next fill. The player's first touch sends the finger
// off the bottom edge; the first search the player lets run for 7 seconds
// brings it back. A flip demo presses the flip button while that button
// shows.
//
// States: 0 idle; 1 to 7 the tap demo; 13 to 17 the flip demo; 18 to 20
// leaving and coming back.
#include "view/IConveyor.h"
#include "stages/FingerDemo.h"

#include <functional>
#include <memory>

namespace quadrel {

class ClickTutorial final : public FingerDemo {
public:
    /// The correct pad in the pipes now, or null.
    using CorrectPad = std::function<std::shared_ptr<PadObject>()>;
    /// The pipes are at rest: no pad falls out of them and none moves in them.
    using AtRest = std::function<bool()>;
    /// The band's judgement of a tap on the pad.
    using Tap = std::function<void(const std::shared_ptr<PadObject>&)>;

    /// Search seconds after which the finger comes back.
    static constexpr double RETURN_TIME = 7;

    /// A demo over the band's correct pad, its rest test and its tap, drawing random numbers from random.
    ClickTutorial(CorrectPad correct, AtRest atRest, Tap tap, platform::Random& random);

    /// The game view's call: sends the finger away on the player's touch, or starts a cycle.
    void tutorial();
    /// The band's tick with its search time: the finger comes back from away once a search reaches 7 s.
    void searchTime(double seconds);
    /// One step of the state machine.
    void onTutorial() override;

private:
    CorrectPad _correct;
    AtRest _atRest;
    Tap _tap;
};

} // namespace quadrel
