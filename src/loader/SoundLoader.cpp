/*
 * Provides sound bytes from the built-in table or, failing that, from a request, and decodes them
 * on demand. The constructor settles the built-in case, load fills in the rest, and createSound
 * yields null until bytes are present and SetAudio has supplied a decoder.
 */
#include "loader/SoundLoader.h"

#include "core/TraceSink.h"
#include "loader/OfflineSoundTable.h"
#include "platform/IAudio.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace quadrel {

struct SoundLoader::State {
    platform::IAudio* audio = nullptr;
};

SoundLoader::State& SoundLoader::state() { return platform::World::Get<State>(); }

SoundLoader::SoundLoader(std::string url) : AbstractLoader(std::move(url)) {
    if (auto bytes = OfflineSoundTable::Find(_url)) {
        _content = *bytes;
        _present = true;
    }
}

void SoundLoader::load(const std::function<void()>& onLoaded) {
    load([onLoaded](Bytes) {
        if (onLoaded) onLoaded();
    });
}

void SoundLoader::load(BytesCallback callback) {
    // Bytes already present are delivered before load returns, so callers must expect the callback
    // during the call.
    if (_present) {
        if (callback) callback(_content);
        return;
    }
    request([this](platform::HttpClient& client, platform::HttpClient::Callback done) {
                return client.getBytes(_url, std::move(done));
            },
            [this, callback](const platform::HttpResult& result) {
                // The first result is kept; a later one leaves the content alone and its callback
                // receives the kept bytes.
                if (!_present) {
                    _fetched = result.bytes;
                    _content = _fetched;
                    _present = true;
                }
                if (callback) callback(_content);
            },
            {});
}

std::shared_ptr<const platform::SoundData> SoundLoader::createSound() {
    if (!_present || !state().audio) return nullptr;
    std::string error;
    auto sound = state().audio->decode(_content, &error);
    // The flag limits the log to one message per loader, though every call tries to decode again.
    if (!sound && !_decodeFailureLogged) {
        _decodeFailureLogged = true;
        std::string message = "error decoding sound " + _url + ": " + error;
        TraceSink::Write(message);
    }
    return sound;
}

// The pointer is not owned, so the object must outlive its use here or be replaced by null first.
void SoundLoader::SetAudio(platform::IAudio* audio) { state().audio = audio; }

platform::IAudio* SoundLoader::Audio() { return state().audio; }

} // namespace quadrel
