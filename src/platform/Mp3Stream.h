#pragma once
// MP3 bytes decoded piece by piece with libmpg123: a long clip is played from
// its compressed bytes, a buffer at a time, without its samples ever being
// held whole. The samples come out at a rate and channel count asked for (or
// as the clip has them), signed 16-bit in the machine's byte order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

class Mp3Stream {
public:
    /// Opens bytes (which must outlive the stream) and reads up to the first frame's format; with rate and
    /// channels above 0 the samples come out in that rate and channel count. Nothing, with the reason in
    /// error, when the bytes hold no MP3 audio.
    static std::unique_ptr<Mp3Stream> Open(std::span<const uint8_t> bytes, std::string& error, long rate = 0,
                                           int channels = 0);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    /// Sample frames per second and channels of the samples that come out.
    long rate() const { return _rate; }
    int channels() const { return _channels; }
    /// Writes up to size bytes of the next samples into out; the bytes written, 0 at the end of the clip.
    /// False in ok when a frame does not decode (what came before it is still written).
    size_t read(uint8_t* out, size_t size, bool* ok = nullptr);
    /// Goes to sample frame `frame` of the output from the start; false when the stream cannot.
    bool seek(int64_t frame);
    /// Scans the frame headers for the clip's length in sample frames of the output (0 when unknown).
    int64_t scanLength();
    /// The decoder's text for the last fault.
    std::string lastError() const;

    struct Impl;  // public only so the decoder's C reader hooks can reach it

private:
    explicit Mp3Stream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
    long _rate = 0;
    int _channels = 0;
};

} // namespace platform
