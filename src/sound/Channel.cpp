/*
 * Ties one running play to the pool entry its sound object came from. A stop ends the play and
 * gives the object back; a fade reaches that same stop when its tween completes.
 */
#include "sound/Channel.h"

#include "sound/SoundChannel.h"
#include "sound/Sounds.h"
#include "tween/Tween.h"

namespace quadrel {

Channel::Channel(std::shared_ptr<SoundChannel> channel, Sound sound, std::shared_ptr<Sounds> sounds,
                 double defaultVolume, std::shared_ptr<bool> returned)
    : _channel(std::move(channel)),
      _sound(std::move(sound)),
      _sounds(std::move(sounds)),
      _defaultVolume(defaultVolume),
      _returned(returned ? std::move(returned) : std::make_shared<bool>(false)) {}

void Channel::stop(bool killTweens) {
    if (!_channel) return;
    _channel->stop();
    // True when the play's end came first; returning the object twice would let two plays take it.
    if (!*_returned) {
        *_returned = true;
        if (_sounds) _sounds->freeSound(_sound);
    }
    if (killTweens) Tween::killTweensOf(_channel, false);
}

void Channel::fadeOut(double time) {
    if (!_channel) return;
    TweenProperties properties;
    // The captured pointer keeps this handle alive through the fade, even if the caller drops it.
    properties.set("volume", 0).set("onComplete", TweenProperties::Callback([self = shared_from_this()] {
        self->stop(false);
    }));
    Tween::to(_channel, time, properties);
}

double Channel::position() const { return _channel ? _channel->positionMs() : 0; }

void Channel::setVolume(double value) {
    if (_channel) _channel->setVolume(value * _defaultVolume);
}

} // namespace quadrel
