#pragma once
// The handle of a sound played once. Stopping it, or the play's own end,
// returns its sound object to the entry's pool, exactly once.
#include <memory>

namespace platform {
class SoundData;
}

namespace quadrel {

class SoundChannel;
class Sounds;

class Channel : public std::enable_shared_from_this<Channel> {
public:
    using Sound = std::shared_ptr<const platform::SoundData>;

    /// A handle over a running play; returned is shared with the play's end, which also gives the
    /// sound object back, so that whichever comes first does it.
    Channel(std::shared_ptr<SoundChannel> channel, Sound sound, std::shared_ptr<Sounds> sounds, double defaultVolume,
            std::shared_ptr<bool> returned);

    /// Stops the play, returns the sound object to the pool and, with killTweens, ends the
    /// channel's tweens without completing them.
    void stop(bool killTweens = true);
    /// Tweens the volume to 0 over time seconds with the default easing, then stops without killing tweens.
    void fadeOut(double time);
    /// The playback position in milliseconds (0 without a channel).
    double position() const;
    /// Channel volume = value times the entry's default volume.
    void setVolume(double value);
    /// The platform channel, or null.
    const std::shared_ptr<SoundChannel>& channel() const { return _channel; }

private:
    std::shared_ptr<SoundChannel> _channel;
    Sound _sound;
    std::shared_ptr<Sounds> _sounds;
    double _defaultVolume;
    std::shared_ptr<bool> _returned;
};

} // namespace quadrel
