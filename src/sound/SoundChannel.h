#pragma once
// One play of a clip on the platform audio, as a tween target: its "volume"
// is the play's volume, so fades are tweens of it. Once the play has ended or
// been stopped every call does nothing (reads give 0).
#include "platform/ChannelHandle.h"
#include "tween/ITweenTarget.h"

namespace platform {
class IAudio;
}

namespace quadrel {

class SoundChannel : public ITweenTarget {
public:
    /// The play handle on audio (which must outlive the channel).
    SoundChannel(platform::IAudio& audio, platform::ChannelHandle handle) : _audio(audio), _handle(handle) {}

    /// "volume" reads the play's volume; other names read 0.
    double getProperty(std::string_view name) const override;
    /// "volume" sets the play's volume; other names are ignored.
    void setProperty(std::string_view name, double value) override;
    /// A channel is a sound channel for the tween engine.
    bool isSoundChannel() const override { return true; }

    /// The play's volume, 0..1.
    double volume() const;
    /// Sets the play's volume (held to 0..1 by the audio).
    void setVolume(double volume);
    /// The playback position in milliseconds.
    double positionMs() const;
    /// True while the play has neither ended nor been stopped.
    bool playing() const;
    /// Stops the play; its end is not reported.
    void stop();
    /// The platform handle of the play.
    platform::ChannelHandle handle() const { return _handle; }

private:
    platform::IAudio& _audio;
    platform::ChannelHandle _handle;
};

} // namespace quadrel
