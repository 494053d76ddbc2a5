#pragma once
// A decoded clip, ready to be played any number of times, also at once.
// It holds the samples in the mixer's own format, or, where nothing can be
// heard (no audio device, test fakes), only the clip's length.
#include <cstddef>

struct Mix_Chunk;

namespace platform {

class SoundData {
public:
    /// A clip with a length but no samples.
    explicit SoundData(double durationMs);
    /// Takes over a chunk decoded in the mixer's format; frameBytes is the
    /// size of one sample frame (all channels), frequency the mixer's rate.
    SoundData(Mix_Chunk* chunk, size_t frameBytes, int frequency);
    ~SoundData();
    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;

    /// Length of the clip in milliseconds.
    double durationMs() const { return _durationMs; }
    /// The samples, or null for a clip without samples.
    Mix_Chunk* chunk() const { return _chunk; }
    /// Bytes of one sample frame (0 without samples).
    size_t frameBytes() const { return _frameBytes; }
    /// Sample frames per second of the samples (0 without samples).
    int frequency() const { return _frequency; }
    /// Size of the samples in bytes (0 without samples).
    size_t byteLength() const;

private:
    Mix_Chunk* _chunk = nullptr;
    size_t _frameBytes = 0;
    int _frequency = 0;
    double _durationMs = 0;
};

} // namespace platform
