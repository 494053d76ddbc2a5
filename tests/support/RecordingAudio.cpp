/*
 * Stands in for an audio device by keeping a record of each accepted play instead of making sound.
 * A handle leads back to its record, and the calls that change a play act only while it runs. Time
 * does not pass by itself: a test moves a play's position or finishes it by hand, and finishing is
 * what runs the end callback.
 */
#include "support/RecordingAudio.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// NaN is caught first because std::clamp would pass it through; 1.5 becomes 1 and -0.2 becomes 0.
double clampVolume(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }
double clampPan(double p) { return std::isnan(p) ? 0.0 : std::clamp(p, -1.0, 1.0); }
} // namespace

std::shared_ptr<const SoundData> RecordingAudio::decode(std::span<const uint8_t> bytes, std::string* error) {
    ++_decodeCount;
    // A decodeError set by the test wins over the check for empty input. Failed calls have already
    // been counted above.
    std::string why = !decodeError.empty() ? decodeError : bytes.empty() ? "no bytes" : "";
    if (!why.empty()) {
        if (error) *error = why;
        return nullptr;
    }
    return std::make_shared<SoundData>(decodedDurationMs);
}

ChannelHandle RecordingAudio::play(const std::shared_ptr<const SoundData>& sound, double startMs, int loops,
                                   double volume, double pan, EndCallback onEnd) {
    // At the channel limit, or without a sound, the caller gets an empty handle and nothing is
    // recorded.
    if (!sound || running() >= channelLimit) return {};
    Play p;
    // The generation is the record's position plus one: the first play gets 0 and 1, the third 2
    // and 3. Lookups rely on this, so records must stay in place and never be removed.
    p.handle = {static_cast<uint32_t>(_plays.size()), static_cast<uint32_t>(_plays.size() + 1)};
    p.sound = sound;
    p.startMs = startMs;
    p.loops = loops;
    p.startVolume = p.volume = clampVolume(volume);
    p.pan = clampPan(pan);
    // A NaN or negative start counts as 0, and a start past the end is cut to the sound's length.
    p.positionMs = std::isnan(startMs) || startMs < 0 ? 0 : std::min(startMs, sound->durationMs());
    p.onEnd = std::move(onEnd);
    _plays.push_back(std::move(p));
    return _plays.back().handle;
}

RecordingAudio::Play* RecordingAudio::running(ChannelHandle handle) {
    if (!handle.valid() || handle.generation > _plays.size()) return nullptr;
    Play& p = _plays[handle.generation - 1];
    // The whole handle is compared, so one with a fitting generation but another index finds
    // nothing.
    return p.handle == handle && p.running() ? &p : nullptr;
}

const RecordingAudio::Play* RecordingAudio::find(ChannelHandle handle) const {
    if (!handle.valid() || handle.generation > _plays.size()) return nullptr;
    const Play& p = _plays[handle.generation - 1];
    return p.handle == handle ? &p : nullptr;
}

size_t RecordingAudio::running() const {
    return static_cast<size_t>(std::count_if(_plays.begin(), _plays.end(), [](const Play& p) { return p.running(); }));
}

// Drops the end callback, so a stopped play never reports an end; stopping it again does nothing.
void RecordingAudio::stop(ChannelHandle handle) {
    if (Play* p = running(handle)) {
        p->stopped = true;
        p->onEnd = {};
    }
}

bool RecordingAudio::playing(ChannelHandle handle) const {
    const Play* p = find(handle);
    return p && p->running();
}

// Gives 0 once the play no longer runs, although its record keeps the last volume.
double RecordingAudio::volume(ChannelHandle handle) const {
    return playing(handle) ? find(handle)->volume : 0;
}

void RecordingAudio::setVolume(ChannelHandle handle, double volume) {
    if (Play* p = running(handle)) p->volume = clampVolume(volume);
}

double RecordingAudio::pan(ChannelHandle handle) const {
    return playing(handle) ? find(handle)->pan : 0;
}

void RecordingAudio::setPan(ChannelHandle handle, double pan) {
    if (Play* p = running(handle)) p->pan = clampPan(pan);
}

double RecordingAudio::positionMs(ChannelHandle handle) const {
    return playing(handle) ? find(handle)->positionMs : 0;
}

void RecordingAudio::finish(ChannelHandle handle) {
    Play* p = running(handle);
    if (!p) return;
    // The play is marked ended and moved to its full length before the callback, which therefore
    // finds it finished. p is not used after the callback.
    p->ended = true;
    p->positionMs = p->sound->durationMs();
    EndCallback onEnd = std::move(p->onEnd);   // the callback may play again and grow _plays
    if (onEnd) onEnd();
}

void RecordingAudio::setPosition(ChannelHandle handle, double ms) {
    // Stored as given, without cutting it to the sound's length.
    if (Play* p = running(handle)) p->positionMs = ms;
}

} // namespace platform
