#pragma once
// What a scripted player needs of a running game: the game view it reads to
// choose a pad and to find where pads and cells show, frames to run, and the
// mouse it acts with. Input is queued as stage events; the next frame
// delivers it. The whole application (AppHarness) and a game on the real
// parts (PlayedGame) both offer it, so one scripted hand (PadHand) plays on
// either.
#include <functional>

namespace quadrel {

class Quadrel3D;

class PlaySurface {
public:
    virtual ~PlaySurface() = default;

    /// The running game's view.
    virtual Quadrel3D& gameView() const = 0;
    /// Runs frames: the queued input, the timers, the frame.
    virtual void step(int frames = 1) = 0;
    /// Frames until done() holds or seconds of clock time have passed; whether done() held.
    virtual bool runUntil(const std::function<bool()>& done, double seconds) = 0;
    /// Queues a left-button press, a move (no button) or a release at stage pixel (x, y).
    virtual void press(double x, double y) = 0;
    virtual void move(double x, double y) = 0;
    virtual void release(double x, double y) = 0;
};

} // namespace quadrel
