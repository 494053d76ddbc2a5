#pragma once
// The finger demo of the drag modes, run by the mode's tutorial master band.
// A finger picture moves to a random pad of the band's pad pool, presses it,
// drags it into its cell and lets go (the demo really places the pad for
// player 0), returns to its rest point and starts again. A press of the player
// sends the finger off the bottom edge; after 4 idle seconds it comes back.
// A second demo presses the flip button while that button shows.
//
// States: 0 idle; 1 to 11 the drag demo; 13 to 17 the flip demo; 18 to 20
// leaving and coming back (there is no state 12).
#include "view/IConveyor.h"
#include "stages/FingerDemo.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace quadrel {

class DragTutorial final : public FingerDemo {
public:
    /// The pads the demo may take.
    using PadPool = std::function<PadList()>;
    /// Whether the band still holds a pad.
    using Holds = std::function<bool(const std::shared_ptr<PadObject>&)>;

    /// Seconds the finger idles before it comes back after the player held a pad.
    static constexpr double RETURN_IDLE = 4.0;
    /// Multiplier of the demo pad's draw.
    static constexpr int32_t PAD_DRAW = 11137;

    /// A demo over pool (what it may take) and holds (what the band still holds).
    DragTutorial(PadPool pool, Holds holds);

    /// Leaves on the player's press, brings the finger back after the idle time, starts the next demo.
    void tutorial();
    /// One step of the state machine.
    void onTutorial() override;

    /// The pad chosen for the demo, or null.
    const std::shared_ptr<PadObject>& pad() const { return _tutorialPad; }
    /// Test aid: puts the machine into state with time.
    void setState(int32_t state, double time) { _tutorialRunning = state, _tutorialTime = time; }

private:
    void abort();

    PadPool _pool;
    Holds _holds;
    std::shared_ptr<PadObject> _tutorialPad;
};

} // namespace quadrel
