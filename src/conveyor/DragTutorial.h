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
#include "IConveyor.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quadrel {

class ITutorialHost;

class DragTutorial {
public:
    /// The pads the demo may take.
    using PadPool = std::function<PadList()>;
    /// Whether the band still holds a pad.
    using Holds = std::function<bool(const std::shared_ptr<PadObject>&)>;

    /// Seconds the finger idles before it comes back after the player held a pad.
    static constexpr double RETURN_IDLE = 4.0;
    /// Multiplier of the demo pad's draw.
    static constexpr int32_t PAD_DRAW = 11137;
    /// Placed pads at which the flip demo runs first.
    static constexpr int32_t FIRST_FLIP_PADS = 5;

    /// A demo over pool (what it may take) and holds (what the band still holds).
    DragTutorial(PadPool pool, Holds holds);

    /// The game side the demo drives; none: the demo does nothing.
    void setHost(std::shared_ptr<ITutorialHost> host) { _host = std::move(host); }
    const std::shared_ptr<ITutorialHost>& host() const { return _host; }

    /// Leaves on the player's press, brings the finger back after the idle time, starts the next demo.
    void tutorial();
    /// The band's unpaused frame: the state's time grows by seconds and, while a state runs, it takes a step.
    void advance(double seconds);
    /// One step of the state machine.
    void onTutorial();
    /// The next flip demo comes 3 to 6 placed pads later.
    void nextFlipPad();

    /// The state (0 idle).
    int32_t state() const { return _tutorialRunning; }
    /// Seconds in the state.
    double time() const { return _tutorialTime; }
    /// The pad chosen for the demo, or null.
    const std::shared_ptr<PadObject>& pad() const { return _tutorialPad; }
    /// Placed pads at which the flip demo runs next.
    int32_t flipPads() const { return _tutorialFlipPads; }
    /// Test aid: puts the machine into state with time.
    void setState(int32_t state, double time) { _tutorialRunning = state, _tutorialTime = time; }

private:
    void setStateNow(int32_t state) { _tutorialRunning = state, _tutorialTime = 0; }
    void abort();
    glm::dvec2& fingerPoint();
    void bump(const glm::dvec2& from, const glm::dvec2& to);

    PadPool _pool;
    Holds _holds;
    std::shared_ptr<ITutorialHost> _host;
    int32_t _tutorialRunning = 0;
    double _tutorialTime = 0;
    std::optional<glm::dvec2> _tutorialFingerPoint;
    std::shared_ptr<PadObject> _tutorialPad;
    int32_t _tutorialFlipPads = FIRST_FLIP_PADS;
};

} // namespace quadrel
