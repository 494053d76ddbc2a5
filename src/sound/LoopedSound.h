#pragma once
// The handle of a sound that loops until stopped. The first stop returns its
// sound object to the entry's pool; later stops return nothing.
#include <functional>
#include <memory>

namespace platform {
class SoundData;
}

namespace quadrel {

class SoundChannel;

class LoopedSound : public std::enable_shared_from_this<LoopedSound> {
public:
    using Sound = std::shared_ptr<const platform::SoundData>;

    /// A handle over a loop on channel (or none); onStop gives the sound object back.
    LoopedSound(Sound sound, std::shared_ptr<SoundChannel> channel, std::function<void()> onStop,
                double defaultVolume);

    /// Channel volume = value times the entry's default volume.
    void setVolume(double value);
    /// Stops the loop and returns the sound object to the pool.
    void stop();
    /// Tweens the volume to 0 over durationSeconds with the default easing, then stops
    /// (at once when there is no channel).
    void fadeOut(double durationSeconds);
    /// The platform channel, or null.
    const std::shared_ptr<SoundChannel>& channel() const { return _channel; }

private:
    Sound _sound;
    std::shared_ptr<SoundChannel> _channel;
    std::function<void()> _onStop;
    double _defaultVolume;
};

} // namespace quadrel
