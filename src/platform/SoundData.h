#pragma once
// A clip ready to be played any number of times, also at once: its MP3 bytes,
// checked and timed, still compressed. The audio decodes the samples when the
// clip is played (and keeps them in a bounded cache), or streams them from
// the bytes while a long clip plays. Where nothing can be heard (no audio
// device, test fakes) a clip may be only a length.
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class SoundData {
public:
    /// A clip with a length but no bytes.
    explicit SoundData(double durationMs);
    /// A clip of durationMs over its MP3 bytes, which must outlive it and stay unchanged.
    SoundData(std::span<const uint8_t> bytes, double durationMs);
    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;

    /// Length of the clip in milliseconds.
    double durationMs() const { return _durationMs; }
    /// The clip's compressed bytes (empty for a clip that is only a length).
    std::span<const uint8_t> bytes() const { return _bytes; }

private:
    std::span<const uint8_t> _bytes;
    double _durationMs = 0;
};

} // namespace platform
