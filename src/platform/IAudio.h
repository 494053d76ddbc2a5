#pragma once
// Sound playback as the game sees it: clips decoded from MP3 bytes, played on
// channels with volume, pan, a start position and a loop count, and an event
// when a play comes to its end by itself. SdlAudio is the real one; tests of
// the game use tests/support/RecordingAudio.
#include "platform/ChannelHandle.h"
#include "platform/SoundData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace platform {

class IAudio {
public:
    using EndCallback = std::function<void()>;
    virtual ~IAudio() = default;

    /// Decodes an MP3 clip; null, with the reason in *error, when the bytes are not one.
    virtual std::shared_ptr<const SoundData> decode(std::span<const uint8_t> bytes, std::string* error) = 0;
    /// Plays a clip from startMs, then `loops` more times from 0 (loops < 0: until stopped),
    /// at volume 0..1 and pan -1 (left) .. 1 (right). onEnd runs once on the main thread
    /// when the play ends by itself, never after stop(). A stale handle when no channel is free.
    virtual ChannelHandle play(const std::shared_ptr<const SoundData>& sound, double startMs, int loops,
                               double volume, double pan, EndCallback onEnd = {}) = 0;
    /// Stops a play at once; its end callback does not run.
    virtual void stop(ChannelHandle handle) = 0;
    /// True while the play has neither ended nor been stopped.
    virtual bool playing(ChannelHandle handle) const = 0;
    /// The play's volume, 0..1 (0 for a stale handle).
    virtual double volume(ChannelHandle handle) const = 0;
    /// Sets the play's volume, clamped to 0..1.
    virtual void setVolume(ChannelHandle handle, double volume) = 0;
    /// The play's pan, -1..1 (0 for a stale handle).
    virtual double pan(ChannelHandle handle) const = 0;
    /// Sets the play's pan, clamped to -1..1.
    virtual void setPan(ChannelHandle handle, double pan) = 0;
    /// Position within the clip in milliseconds; a looping play restarts at 0 (0 for a stale handle).
    virtual double positionMs(ChannelHandle handle) const = 0;
    /// Main loop, once a frame: finds the plays whose time has run out where no device reports it.
    virtual void update() = 0;
};

} // namespace platform
