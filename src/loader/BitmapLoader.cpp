#include "loader/BitmapLoader.h"

#include "loader/BitmapLoaderHelper.h"
#include "loader/ContentPackage.h"
#include "loader/LoaderOptions.h"
#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "platform/Timers.h"
#include "platform/World.h"

#include <algorithm>

namespace quadrel {

struct BitmapLoader::State {
    std::map<std::string, CacheEntry> images{};  // the shared pictures by address
    platform::Timers* timers = nullptr;
};

BitmapLoader::State& BitmapLoader::state() { return platform::World::Get<State>(); }

std::map<std::string, BitmapLoader::CacheEntry>& BitmapLoader::Images() { return state().images; }

void BitmapLoader::SetTimers(platform::Timers* timers) { state().timers = timers; }

void BitmapLoader::ClearCache() { Images().clear(); }

std::string BitmapLoader::MapURL(const std::string& url) {
    const size_t q = url.find('?');
    if (q == std::string::npos || q == 0) return url;
    auto mapped = BitmapLoaderHelper::Instance().map(std::string_view(url).substr(0, q));
    return mapped ? *mapped : url;
}

BitmapLoader::BitmapLoader(std::string url) : AbstractLoader(std::move(url)) {
    std::string mapped = MapURL(_url);
    _local = mapped != _url;
    _url = std::move(mapped);
    auto it = Images().find(_url);
    if (it != Images().end()) {
        if (Picture picture = it->second.picture.lock()) {
            _content = std::move(picture);
            // Taking a cached picture is a success: the debug log notes it, the player's log does not.
            platform::Log::info("picture from the cache: %s", _url.c_str());
        }
    }
}

BitmapLoader::~BitmapLoader() {
    if (_requestClient && _request) {
        _requestClient->cancel(_request);
        // Nobody fetches the address now: a loader waiting for it starts its own fetch.
        auto it = Images().find(_url);
        if (it != Images().end() && !it->second.received && !it->second.failed) Images().erase(it);
    }
    if (state().timers)
        for (auto id : _polls) state().timers->cancel(id);
}

void BitmapLoader::load(const std::function<void()>& onLoaded) {
    load([onLoaded](const Picture&) {
        if (onLoaded) onLoaded();
    });
}

void BitmapLoader::load(PictureCallback callback, std::function<void()> onFailed) {
    if (_content) {
        if (callback) callback(_content);
        return;
    }
    auto& images = Images();
    auto it = images.find(_url);
    if (it != images.end()) {
        CacheEntry& entry = it->second;
        if (Picture picture = entry.picture.lock()) {
            deliver(std::move(picture), callback);
            return;
        }
        if (entry.failed) {
            _failed = true;
            platform::Log::info("picture %s: its fetch failed before", _url.c_str());
            if (onFailed) onFailed();
            return;
        }
        if (!entry.received || _request) {
            // Another loader's fetch (or this one's) is under way: look again later.
            if (!state().timers) {
                fail("no timers to wait for the picture", callback, onFailed);
                return;
            }
            std::weak_ptr<bool> alive = _alive;
            auto id = std::make_shared<uint32_t>(0);
            *id = state().timers->setTimeout(POLL_MS, [this, alive, id, callback, onFailed] {
                if (alive.expired()) return;
                _polls.erase(std::remove(_polls.begin(), _polls.end(), *id), _polls.end());
                load(callback, onFailed);
            });
            _polls.push_back(*id);
            return;
        }
        // The picture arrived once but no loader holds it any more: fetch it again.
        entry.received = false;
    } else {
        images.emplace(_url, CacheEntry{});
    }
    fetch(callback, onFailed);
}

void BitmapLoader::fetch(const PictureCallback& callback, const std::function<void()>& onFailed) {
    if (_local) {
        fetchPackaged(callback, onFailed);
        return;
    }
    platform::HttpClient* client = HttpClient();
    if (!client) {
        fail("no connection to the content server", callback, onFailed);
        return;
    }
    _requestClient = client;
    auto id = std::make_shared<platform::HttpClient::Id>(0);
    *id = client->getBytes(
        _url,
        [this, callback, onFailed](const platform::HttpResult& result) {
            _request = 0;
            onFetched(result, callback, onFailed);
        },
        LoaderOptions::picture());
    _request = *id;
}

void BitmapLoader::fetchPackaged(const PictureCallback& callback, const std::function<void()>& onFailed) {
    auto path = BitmapLoaderHelper::PackagedImagePath(_url);
    auto bytes = path ? ContentPackage::read(*path) : std::nullopt;
    if (!bytes) {
        fail("the package has no file " + (path ? *path : std::string("for this address")), callback, onFailed);
        return;
    }
    std::string error;
    auto bitmap = platform::Bitmap::decode(*bytes, platform::Bitmap::kDefaultMaxPixels, true, &error);
    if (!bitmap) {
        fail("the package file " + *path + " is no picture: " + error, callback, onFailed);
        return;
    }
    deliver(std::make_shared<platform::Bitmap>(std::move(*bitmap)), callback);
}

void BitmapLoader::onFetched(const platform::HttpResult& result, const PictureCallback& callback,
                             const std::function<void()>& onFailed) {
    if (!result.ok()) {
        fail(result.error, callback, onFailed);
        return;
    }
    std::string error;
    auto bitmap = platform::Bitmap::decode(result.bytes, platform::Bitmap::kDefaultMaxPixels, true, &error);
    if (!bitmap) {
        fail("the answer is no picture: " + error, callback, onFailed);
        return;
    }
    deliver(std::make_shared<platform::Bitmap>(std::move(*bitmap)), callback);
}

void BitmapLoader::deliver(Picture picture, const PictureCallback& callback) {
    CacheEntry& entry = Images()[_url];
    entry.picture = picture;
    entry.received = true;
    entry.failed = false;
    _content = std::move(picture);
    _failed = false;
    if (callback) callback(_content);
}

void BitmapLoader::fail(const std::string& why, const PictureCallback&, const std::function<void()>& onFailed) {
    Images()[_url].failed = true;
    _failed = true;
    onError(&why);
    if (onFailed) onFailed();
}

} // namespace quadrel
