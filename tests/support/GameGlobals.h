#pragma once
// The game's process-wide parts set up for one test world and put back when
// it goes: the stores in memory with sound and music switched on in the
// settings, the settings themselves, the sound table over a recording audio
// device and the tween engine on a manual clock; with a sink, the error log's
// messages go to it. Declare it after the clock and the audio device it is
// given (they outlive it) and before what opens a store when made.
#include <functional>
#include <string>

namespace platform {
class ManualClock;
class RecordingAudio;
}  // namespace platform

namespace quadrel {

class GameGlobals {
public:
    /// Where the error log's messages go (null: nowhere of the test's).
    using ErrorSink = std::function<void(const std::string&)>;

    GameGlobals(platform::ManualClock& clock, platform::RecordingAudio& audio, ErrorSink errors = nullptr);
    ~GameGlobals();
    GameGlobals(const GameGlobals&) = delete;
    GameGlobals& operator=(const GameGlobals&) = delete;

private:
    bool _sink;
};

} // namespace quadrel
