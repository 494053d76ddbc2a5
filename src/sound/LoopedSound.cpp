/*
 * Controls one looping play and runs its return callback once, whether the stop is direct or comes
 * at the end of a fade.
 */
#include "sound/LoopedSound.h"

#include "sound/SoundChannel.h"
#include "tween/Tween.h"

namespace quadrel {

LoopedSound::LoopedSound(Sound sound, std::shared_ptr<SoundChannel> channel, std::function<void()> onStop,
                         double defaultVolume)
    : _sound(std::move(sound)), _channel(std::move(channel)), _onStop(std::move(onStop)), _defaultVolume(defaultVolume) {}

void LoopedSound::setVolume(double value) {
    if (_channel) _channel->setVolume(value * _defaultVolume);
}

void LoopedSound::stop() {
    if (_channel) _channel->stop();
    if (!_onStop) return;
    // Taken out and cleared before the call, so that a stop made from inside the callback finds
    // nothing left to run.
    auto onStop = std::move(_onStop);
    _onStop = nullptr;
    onStop();
}

void LoopedSound::fadeOut(double durationSeconds) {
    if (!_channel) {
        stop();
        return;
    }
    TweenProperties properties;
    // Holding self keeps the handle alive until the fade has stopped it.
    properties.set("volume", 0).set("onComplete", TweenProperties::Callback([self = shared_from_this()] {
        self->stop();
    }));
    Tween::to(_channel, durationSeconds, properties);
}

} // namespace quadrel
