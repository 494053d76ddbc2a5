#pragma once
// Sound playback on SDL2_mixer. The device is opened with the platform's
// audio driver; where that fails (no sound hardware), with SDL's "dummy"
// driver, which mixes into nothing but keeps time like a real device; only
// where even that fails does the audio go silent. Silent audio still checks
// and times every clip (decoded with libmpg123, which needs no device),
// follows positions on the platform clock and reports ends from update().
//
// Clips stay compressed until they are played. A short clip's samples are
// decoded at its first play and kept in a cache of a bounded size (the clip
// used longest ago is let go first); a long one (the music) is streamed from
// its bytes while it plays, a mixer buffer at a time.
#include "platform/Clock.h"
#include "platform/IAudio.h"
#include "platform/MainQueue.h"

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class SdlAudio : public IAudio {
public:
    enum class Mode { Device, Silent };
    /// Upper bound of channels playing at once; the mixer starts with 16 and doubles on demand.
    static constexpr int MAX_CHANNELS = 256;
    static constexpr int INITIAL_CHANNELS = 16;
    /// Longest clip accepted: 10 minutes.
    static constexpr double MAX_CLIP_MS = 10 * 60 * 1000;
    /// Clips longer than this are streamed while they play, never decoded whole.
    static constexpr double STREAM_LONGER_THAN_MS = 20 * 1000;
    /// The bound of the decoded clips kept for their next plays: some 45 s of stereo at 44.1 HZ.
    static constexpr size_t CLIP_CACHE_BYTES = 8u << 20;

    /// Opens the device (Mode::Device, falling back as above) or stays silent
    /// (Mode::Silent). End events are posted to `queue`. Only one SdlAudio can
    /// hold the mixer at a time; a second one is silent.
    explicit SdlAudio(const Clock& clock, MainQueue& queue = MainQueue::Main(), Mode mode = Mode::Device);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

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
    void update() override;

    /// True when no device is in use.
    bool silent() const;
    /// The SDL audio driver in use, empty when silent.
    std::string driverName() const;
    /// Channels allocated so far.
    int channelCount() const;
    /// Streams the clips longer than ms from now on (tests stream short ones with it).
    void setStreamLongerThanMs(double ms);
    /// Bytes of decoded samples held by the cache, and the clips they belong to.
    size_t cachedClipBytes() const;
    size_t cachedClips() const;

    struct Impl;   // public only so the mixer's C callbacks can reach it
private:
    std::shared_ptr<Impl> _impl;
};

} // namespace platform
