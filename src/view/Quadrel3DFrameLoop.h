#pragma once
// The game view's frame loop: the ready countdown, then, while a game is
// active, its fixed order of steps (turning, physics, the players' stages and
// the extras, centring, held pads, hover and highlight, slice axes, pad
// groups, tutorial, animations, pad borders, clock stars, render, HUD
// counters, lost and won checks), or only a render. Stages receive elapsed
// milliseconds; physics, extras and pad groups seconds. It also keeps the HUD
// counters that the loop refreshes.
#include "view/Quadrel3DState.h"
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "figure/MouseOverResult.h"

namespace gfx {
class Node;
}

namespace platform {
class Stage;
}

namespace quadrel {

class Quadrel3D;
struct Quadrel3DState;

class Quadrel3DFrameLoop {
public:
    /// The frame rate the stage is set to.
    static constexpr int FRAME_RATE = 30;
    /// Samples kept per timing of the timing display.
    static constexpr size_t FRAPS_SAMPLES = 20;

    /// The frame-loop area of view (which owns it).
    Quadrel3DFrameLoop(Quadrel3D& view, Quadrel3DState& state) : _v(view), _s(state) {}
    /// Leaves the stage's frame event.
    ~Quadrel3DFrameLoop();
    Quadrel3DFrameLoop(const Quadrel3DFrameLoop&) = delete;
    Quadrel3DFrameLoop& operator=(const Quadrel3DFrameLoop&) = delete;

    /// Hooks the view's handlers to stage's events and sets the frame rate.
    void onAddedToStage(platform::Stage& stage);
    /// One frame.
    void onRenderTick();
    /// The stage the view was added to, or null.
    platform::Stage* stage() const { return _stage; }
    /// Applies the slice window of the three axes to the figure.
    void recomputePaddedObject();
    /// The scene object under the view point.
    gfx::Node* computeMouseOver(double viewX, double viewY);

    /// The HUD counters the loop refreshes (see Quadrel3D).
    void updateAchievements();
    void updateCounter();
    /// Writes the play time into the first info panel and gives it to the clock.
    void updateTime();
    /// Shows, hides or blinks the clock stars by game time millis (ms); while paused game time stands still.
    void updateAchievementStars(double timeElapsed, double millis);
    /// Adds one frame's timings (ms) to the timing display.
    void updateFraps(double all, double physics, double logic, double render);
    /// The timing display's text of the last 20 frames, as updateFraps writes it.
    const std::string& frapsText() const { return _frapsText; }

    /// Whether no mistake was made since the game was set up; notPerfect() clears it.
    bool perfectGame() const { return _s.perfectGame; }
    void notPerfect() { _s.perfectGame = false; }
    /// The game has ended.
    bool finished() const { return _s.finished; }
    /// The game is paused. setPaused stores a changed value and half-flips a flat figure whose game flips
    /// when paused; setPausedWithoutFlip stores p and nothing else.
    bool paused() const { return _s.paused; }
    void setPaused(bool p);
    void setPausedWithoutFlip(bool p) { _s.paused = p; }
    /// The game is running; setting it also stamps the last frame's time with now.
    bool active() const { return _s.active; }
    void setActive(bool active);
    /// The start countdown of four frames after the set-up is over.
    bool ready() const { return _s.ready == 0; }
    /// Seconds since the last user placement; setTimeSinceLastConnect() stamps now.
    double timeSinceLastConnect() const;
    void setTimeSinceLastConnect();
    /// The figure's counts: cells that take a pad, those set, those still to set, and those open now
    /// (0 without a figure).
    int32_t allPads() const;
    int32_t addedPads() const;
    int32_t remainingPads() const;
    int32_t neighbouredPads() const;
    /// The floor limits d, 2d and 3d of the running game (empty before the figure is built).
    const std::vector<int32_t>& floorLimits() const { return _s.padsOnFloorLimits; }
    /// Test aid: marks the game as ended without the end of a game's consequences.
    void setFinishedForTest(bool finished) { _s.finished = finished; }
    /// The extras riding on pads; the frame loop runs their timers and drops the expired ones.
    std::vector<std::shared_ptr<IExtra>>& extrasAssigned() { return _s.extrasAssigned; }
    /// The game's extras not yet on a pad.
    std::vector<std::shared_ptr<IExtra>>& extrasFree() { return _s.extrasFree; }
    /// The pad drawn highlighted under the pointer, or null.
    PadObject* highlightedPad() const { return _s.highlightedPad.get(); }

private:
    Quadrel3D& _v;
    Quadrel3DState& _s;  // the running game's record (the view owns it)
    platform::Stage* _stage = nullptr;
    uint64_t _stageFrame = 0;   // the stage's frame listener that fires the view's frame event
    bool _frameHooked = false;  // the view's frame event runs onRenderTick
    bool _hadContext = false;   // the viewport has had a graphics context once
    std::array<std::vector<double>, 4> _fraps;  // all, physics, logic, render: the last 20 samples each
    std::string _frapsText;

    /// The nearest object under the view point, with its distance.
    MouseOverResult mouseOver(double viewX, double viewY);

    /// The countdown step of a frame at now.
    void countDown(double now);
    /// The game branch of a frame at now; old is the last tick when the frame began.
    void gameFrame(double now, double old);
    /// Renders the scene unless the context is gone.
    void render();
    /// The hover highlight follows the pointer unless player 0 holds a pad.
    void computeHighlightedPad(const std::shared_ptr<gfx::Node>& target);
    /// The end checks of a frame: a star scale at game over, or no pad left.
    void lostCheck();
    void wonCheck();
};

} // namespace quadrel
