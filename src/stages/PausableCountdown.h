#pragma once
// The countdown sound of a search stage, which a pause holds at its position
// and the first frame after the pause plays on from there. Three states:
// silent, playing (a channel is held) and held by a pause (a position of 0 ms
// or more is kept). A correct tap, the end of the game and clearing fade a
// playing sound out; a timeout forgets it and lets it play to its end.
#include <memory>

namespace quadrel {

class IClickHost;
class IClickSound;

class PausableCountdown {
public:
    /// Starts the sound from its beginning through click when a search timer going from before to after
    /// reached at in this frame and click's player is the active one.
    void startOnReaching(double at, double before, double after, IClickHost& click);
    /// A paused frame: a playing sound stops and its position is kept.
    void pause();
    /// An unpaused frame: a kept position plays on from there through click, and is forgotten.
    void resume(IClickHost& click);
    /// A playing sound fades out over 0.1 s; sound and kept position are forgotten.
    void fadeOut();
    /// Sound and kept position are forgotten; a playing sound plays to its end.
    void drop();

    /// The kept position in milliseconds of a pause, -1 when none.
    double pausePosition() const { return _countdownPause; }
    /// The sound plays.
    bool playing() const { return _countdown != nullptr; }

private:
    std::shared_ptr<IClickSound> _countdown;
    double _countdownPause = -1;
};

} // namespace quadrel
