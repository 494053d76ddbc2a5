#pragma once
// An IAudio that plays nothing and records every call, for tests of the
// game's sound code. Clips decode to a set length; a test ends a play with
// finish() (as if it had run out), moves its position with setPosition(),
// and reads what was asked for in plays().
#include "platform/IAudio.h"

#include <string>
#include <vector>

namespace platform {

class RecordingAudio : public IAudio {
public:
    struct Play {
        ChannelHandle handle;
        std::shared_ptr<const SoundData> sound;
        double startMs = 0;
        int loops = 0;
        double startVolume = 1;   // as asked for by play()
        double volume = 1;        // now
        double pan = 0;
        double positionMs = 0;
        bool stopped = false;
        bool ended = false;
        EndCallback onEnd;
        /// Neither stopped nor ended.
        bool running() const { return !stopped && !ended; }
    };

    /// Length of every clip decode() makes.
    double decodedDurationMs = 1000;
    /// When not empty, decode() refuses every clip with this text.
    std::string decodeError;
    /// Plays beyond this many running at once get no channel.
    size_t channelLimit = 32;

    // The IAudio calls, as documented there.
    std::shared_ptr<const SoundData> decode(std::span<const uint8_t> bytes, std::string* error) override;
    ChannelHandle play(const std::shared_ptr<const SoundData>& sound, double startMs, int loops, double volume,
                       double pan, EndCallback onEnd = {}) override;
    void stop(ChannelHandle handle) override;
    bool playing(ChannelHandle handle) const override;
    double volume(ChannelHandle handle) const override;
    void setVolume(ChannelHandle handle, double volume) override;
    double pan(ChannelHandle handle) const override;
    void setPan(ChannelHandle handle, double pan) override;
    double positionMs(ChannelHandle handle) const override;
    void update() override {}

    /// Ends a running play as if it had run out: its end callback runs now.
    void finish(ChannelHandle handle);
    /// Sets what positionMs() reports for a running play.
    void setPosition(ChannelHandle handle, double ms);
    /// Every play that got a channel, in order.
    const std::vector<Play>& plays() const { return _plays; }
    /// The record of a handle's play, or null.
    const Play* find(ChannelHandle handle) const;
    /// Plays running now.
    size_t running() const;
    /// Calls of decode(), also refused ones.
    size_t decodeCount() const { return _decodeCount; }

private:
    Play* running(ChannelHandle handle);
    std::vector<Play> _plays;
    size_t _decodeCount = 0;
};

} // namespace platform
