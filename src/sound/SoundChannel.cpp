/*
 * Forwards each call to the platform audio with the play's handle. No volume or position is stored
 * here, so a tween working by property name reads and writes the play's current value.
 */
#include "sound/SoundChannel.h"

#include "platform/IAudio.h"

namespace quadrel {

double SoundChannel::getProperty(std::string_view name) const { return name == "volume" ? volume() : 0; }

void SoundChannel::setProperty(std::string_view name, double value) {
    if (name == "volume") setVolume(value);
}

double SoundChannel::volume() const { return _audio.volume(_handle); }

void SoundChannel::setVolume(double volume) { _audio.setVolume(_handle, volume); }

double SoundChannel::positionMs() const { return _audio.positionMs(_handle); }

bool SoundChannel::playing() const { return _audio.playing(_handle); }

void SoundChannel::stop() { _audio.stop(_handle); }

} // namespace quadrel
