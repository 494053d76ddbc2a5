/*
 * Measures an MP3 clip through Mp3Stream in its own format, either by trusting a header scan or by
 * decoding to the end and counting bytes. Both ways refuse a clip that yields no frames.
 */
#include "platform/Mp3Reader.h"

#include "platform/Mp3Stream.h"

#include <vector>

namespace platform {

bool Mp3Reader::scan(std::span<const uint8_t> bytes, Info& info, std::string& error) {
    info = Info{};
    auto stream = Mp3Stream::Open(bytes, error);
    if (!stream) return false;
    info.rate = stream->rate();
    info.channels = stream->channels();
    const int64_t frames = stream->scanLength();
    if (frames <= 0) {
        error = "mp3 clip holds no audio";
        return false;
    }
    info.frames = frames;
    return true;
}

bool Mp3Reader::decode(std::span<const uint8_t> bytes, Info& info, std::string& error) {
    info = Info{};
    auto stream = Mp3Stream::Open(bytes, error);
    if (!stream) return false;
    std::vector<uint8_t> buffer(16384);
    int64_t decodedBytes = 0;
    for (;;) {
        bool ok = true;
        // One buffer is overwritten on each pass, so memory use stays at 16384 bytes whatever the
        // clip's length.
        const size_t done = stream->read(buffer.data(), buffer.size(), &ok);
        decodedBytes += static_cast<int64_t>(done);
        if (!ok) {
            error = "mp3 clip does not decode: " + stream->lastError();
            return false;
        }
        if (done == 0) break;
    }
    info.rate = stream->rate();
    info.channels = stream->channels();
    // A sample frame is 2 bytes per channel: 176400 bytes of stereo make 44100 frames.
    info.frames = decodedBytes / (2 * info.channels);
    if (info.frames <= 0) {
        error = "mp3 clip holds no audio";
        return false;
    }
    return true;
}

} // namespace platform
