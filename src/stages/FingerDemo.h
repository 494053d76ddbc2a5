#pragma once
// The state machine that the two finger demos share: a finger picture on the
// game screen that the mode's tutorial master band moves. Both demos run the
// same flip demo (the finger goes to the flip button, presses it, the figure
// flips at the deepest point of the press, the finger goes home), the same
// leave (the player's touch sends the finger off the bottom edge) and the same
// come-back; they differ in their own demo states, in the head start of a new
// cycle and in the points they aim at. A demo derives from it, runs its own
// states and hands the shared ones to sharedStep.
//
// States: 0 idle, 1 wait, 2 to 12 the demo's own, 13 flip back, 14 flip
// release, 15 flip press, 16 to the flip button, 17 flip wait, 18 leave,
// 19 away, 20 come back.
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class Random;
}

namespace quadrel {

class ITutorialHost;

class FingerDemo {
public:
    virtual ~FingerDemo() = default;

    /// Set cells at which the first flip demo runs.
    static constexpr int32_t FIRST_FLIP_PADS = 5;

    /// The game side the demo drives; none: the demo does nothing.
    void setHost(std::shared_ptr<ITutorialHost> host) { _host = std::move(host); }
    const std::shared_ptr<ITutorialHost>& host() const { return _host; }

    /// The band's unpaused frame: the state's clock grows by seconds and a running state takes its step.
    void advance(double seconds);
    /// One step of the state machine.
    virtual void onTutorial() = 0;
    /// The next flip demo comes 3 to 6 set cells later.
    void nextFlipPad();

    /// The state (0 idle) and its clock in seconds.
    int32_t state() const { return _tutorialRunning; }
    double time() const { return _tutorialTime; }
    /// Set cells at which the next flip demo runs.
    int32_t flipPads() const { return _tutorialFlipPads; }

protected:
    static constexpr int32_t IDLE = 0, WAIT = 1, FLIP_BACK = 13, FLIP_RELEASE = 14, FLIP_PRESS = 15, TO_FLIP = 16,
                             FLIP_WAIT = 17, LEAVE = 18, AWAY = 19, COME_BACK = 20;
    /// Seconds of a press (there and back) and of its deepest point.
    static constexpr double PRESS_TIME = 0.2, PRESS_DEEPEST = 0.1;
    /// Seconds of the ways home, to the flip button, off and back on the screen.
    static constexpr double WAY_TIME = 0.8;
    /// The press point lies these shares of the screen height left of and below the point pressed.
    static constexpr double PRESS_DX = -0.004, PRESS_DY = 0.015;

    /// A demo whose new cycles start with a random head start below headStart seconds, drawing from random
    /// (the global random source when null).
    FingerDemo(double headStart, platform::Random* random);

    /// The clock returns to 0 with the change of state.
    void setStateNow(int32_t state) { _tutorialRunning = state, _tutorialTime = 0; }
    /// A new cycle: the wait state, its clock at a random head start.
    void startCycle();
    /// The player touched the game: the finger leaves from where it stands and the tutorial flags clear.
    void leave();
    /// A flip demo is due: the flip button shows and the set cells reached the mark.
    bool flipDue() const;
    /// The finger's last target point (the finger's position when first needed).
    glm::dvec2& fingerPoint();
    /// The press curve from `from` towards `to` at the state's clock.
    void press(const glm::dvec2& from, const glm::dvec2& to);
    /// The offset of a press point from the point pressed.
    glm::dvec2 pressOffset() const;
    /// Steps the shared states 13 to 20, the finger resting at o; whether the state was one of them.
    bool sharedStep(const glm::dvec2& o);

    /// The finger from a to b at the clock of a motion of duration: x eased by ex, y by ey.
    static glm::dvec2 Ease(const glm::dvec2& a, const glm::dvec2& b, double time, double duration,
                           double (*ex)(double), double (*ey)(double));
    /// The cubic and the quadratic ease-out of a progress v in [0, 1].
    static double CubicOut(double v);
    static double QuadOut(double v);
    /// The progress min(time / duration, 1).
    static double Progress(double time, double duration);

    platform::Random& random() const;

    std::shared_ptr<ITutorialHost> _host;
    int32_t _tutorialRunning = 0;
    double _tutorialTime = 0;
    std::optional<glm::dvec2> _tutorialFingerPoint;
    int32_t _tutorialFlipPads = FIRST_FLIP_PADS;

private:
    double _headStart;
    platform::Random* _random;
};

} // namespace quadrel
