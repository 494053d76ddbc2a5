#include "loader/SoundLoader.h"

#include "TraceSink.h"
#include "loader/OfflineSoundTable.h"
#include "platform/IAudio.h"
#include "platform/Log.h"
#include "platform/World.h"

#include <algorithm>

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

SoundLoader::~SoundLoader() {
    if (_requestClient)
        for (auto id : _requests) _requestClient->cancel(id);
}

void SoundLoader::load(const std::function<void()>& onLoaded) {
    load([onLoaded](Bytes) {
        if (onLoaded) onLoaded();
    });
}

void SoundLoader::load(BytesCallback callback) {
    if (_present) {
        if (callback) callback(_content);
        return;
    }
    platform::HttpClient* client = HttpClient();
    if (!client) {
        std::string why = "no connection to the content server";
        onError(&why);
        return;
    }
    if (_requestClient && _requestClient != client) {
        for (auto id : _requests) _requestClient->cancel(id);
        _requests.clear();
    }
    _requestClient = client;
    // The id is known only once getBytes returns; the answer never comes inside the call.
    auto id = std::make_shared<platform::HttpClient::Id>(0);
    *id = client->getBytes(_url, [this, id, callback](const platform::HttpResult& result) {
        onFetched(*id, result, callback);
    });
    _requests.push_back(*id);
}

void SoundLoader::onFetched(platform::HttpClient::Id id, const platform::HttpResult& result,
                            const BytesCallback& callback) {
    _requests.erase(std::remove(_requests.begin(), _requests.end(), id), _requests.end());
    if (!result.ok()) {
        onError(&result.error);
        return;
    }
    if (!_present) {
        _fetched = result.bytes;
        _content = _fetched;
        _present = true;
    }
    if (callback) callback(_content);
}

std::shared_ptr<const platform::SoundData> SoundLoader::createSound() {
    if (!_present || !state().audio) return nullptr;
    std::string error;
    auto sound = state().audio->decode(_content, &error);
    if (!sound && !_decodeFailureLogged) {
        _decodeFailureLogged = true;
        std::string message = "error decoding sound " + _url + ": " + error;
        TraceSink::Write(message);
    }
    return sound;
}

void SoundLoader::SetAudio(platform::IAudio* audio) { state().audio = audio; }

platform::IAudio* SoundLoader::Audio() { return state().audio; }

} // namespace quadrel
