#pragma once
// Reads MP3 bytes with libmpg123 (the decoder SDL_mixer itself uses here),
// without any audio device: a fast scan of the frames for the clip's length,
// or a full decode that checks every frame. Audio uses it to refuse what is
// not an MP3 or is too long before anything is allocated for the samples,
// and to time clips where there is no device to decode for.
#include <cstdint>
#include <span>
#include <string>

namespace platform {

class Mp3Reader {
public:
    struct Info {
        long rate = 0;         // sample frames per second
        int channels = 0;
        int64_t frames = 0;    // sample frames of the whole clip
        /// Length in milliseconds.
        double durationMs() const { return rate > 0 ? static_cast<double>(frames) * 1000.0 / rate : 0; }
    };

    /// Scans the frame headers; false, with the reason in error, when the bytes hold no MP3 audio.
    static bool scan(std::span<const uint8_t> bytes, Info& info, std::string& error);
    /// Decodes every frame (the samples are dropped) and counts what came out.
    static bool decode(std::span<const uint8_t> bytes, Info& info, std::string& error);
};

} // namespace platform
