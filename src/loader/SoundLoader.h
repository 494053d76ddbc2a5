#pragma once
// The loader of one MP3 clip of the sound table. A clip whose whole address
// is in the built-in sound table is present from construction; any other is
// fetched from the content server. createSound decodes the whole clip anew
// into an independent playable sound each time.
#include "loader/AbstractLoader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {
class IAudio;
class SoundData;
}

namespace quadrel {

class SoundLoader : public AbstractLoader {
public:
    using Bytes = std::span<const uint8_t>;
    using BytesCallback = std::function<void(Bytes)>;

    /// A loader of the clip at url; the built-in bytes when the sound table lists url.
    explicit SoundLoader(std::string url);

    using AbstractLoader::load;
    /// Calls onLoaded once the bytes are present.
    void load(const std::function<void()>& onLoaded) override;
    /// Hands the bytes to callback at once when present, else fetches them and hands them over
    /// on arrival; a failed fetch is logged and delivers nothing.
    void load(BytesCallback callback);
    /// True once the bytes are present.
    bool loaded() const override { return _present; }
    /// The clip's bytes (empty until present).
    Bytes content() const { return _content; }
    /// A newly decoded playable sound of the whole clip, or null without bytes, without audio or
    /// when the bytes are no clip (logged once per loader).
    std::shared_ptr<const platform::SoundData> createSound();

    /// The platform audio that decodes the clips and plays them (not owning), or null.
    static void SetAudio(platform::IAudio* audio);
    /// The audio set with SetAudio, or null.
    static platform::IAudio* Audio();

private:
    Bytes _content;
    std::vector<uint8_t> _fetched;   // the bytes of a fetched clip (built-in ones stay in the package)
    bool _present = false;
    bool _decodeFailureLogged = false;

    struct State;  // the state of the run, kept in the current world
    static State& state();
};

} // namespace quadrel
