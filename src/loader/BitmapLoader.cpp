#include "loader/BitmapLoader.h"

#include "core/TraceSink.h"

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
    if (requesting()) {
        // Nobody fetches the address now: a loader waiting for it starts its own fetch.
        // The request itself is cancelled by the base.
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
            markFailed();
            platform::Log::info("picture %s: its fetch failed before", _url.c_str());
            if (onFailed) onFailed();
            return;
        }
        if (!entry.received || requesting()) {
            // Another loader's fetch (or this one's) is under way: look again later.
            if (!state().timers) {
                fail("no timers to wait for the picture", onFailed);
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
    request([this](platform::HttpClient& client, platform::HttpClient::Callback done) {
                return client.getBytes(_url, std::move(done), LoaderOptions::picture());
            },
            [this, callback, onFailed](const platform::HttpResult& result) {
                decoded(result.bytes, "the answer", callback, onFailed);
            },
            onFailed);
}

void BitmapLoader::fetchPackaged(const PictureCallback& callback, const std::function<void()>& onFailed) {
    auto path = BitmapLoaderHelper::PackagedImagePath(_url);
    auto bytes = path ? ContentPackage::read(*path) : std::nullopt;
    if (!bytes) {
        fail("the package has no file " + (path ? *path : std::string("for this address")), onFailed);
        return;
    }
    // A packaged picture comes with its size read from its header; its pixels are decoded from the package
    // when first read (drawn, copied, cut), and it may let them go once they are on the GPU and decode them
    // again. A picture that no one draws costs nothing; data found damaged then shows transparent.
    const std::string what = "the package file " + *path;
    std::string error;
    auto picture = platform::Bitmap::decodeLater(*bytes, {}, platform::Bitmap::DEFAULT_MAX_PIXELS, &error);
    if (!picture) {
        fail(what + " is no picture: " + error, onFailed);
        return;
    }
    picture->setSource([file = *path, message = "error loading file " + _url + "\n" + what]()
                           -> std::optional<platform::Bitmap> {
        const auto again = ContentPackage::read(file);
        std::string why = "the package has no such file";
        auto decoded = again ? platform::Bitmap::decode(*again, platform::Bitmap::DEFAULT_MAX_PIXELS, true, &why)
                             : std::nullopt;
        if (!decoded) TraceSink::Write(message + " is no picture: " + why);
        return decoded;
    });
    deliver(std::make_shared<platform::Bitmap>(std::move(*picture)), callback);
}

void BitmapLoader::decoded(std::span<const uint8_t> bytes, const std::string& what, const PictureCallback& callback,
                           const std::function<void()>& onFailed, platform::Bitmap::Source source) {
    std::string error;
    auto bitmap = platform::Bitmap::decode(bytes, platform::Bitmap::DEFAULT_MAX_PIXELS, true, &error);
    if (!bitmap) {
        fail(what + " is no picture: " + error, onFailed);
        return;
    }
    bitmap->setSource(std::move(source));
    deliver(std::make_shared<platform::Bitmap>(std::move(*bitmap)), callback);
}

void BitmapLoader::deliver(Picture picture, const PictureCallback& callback) {
    CacheEntry& entry = Images()[_url];
    entry.picture = picture;
    entry.received = true;
    entry.failed = false;
    _content = std::move(picture);
    if (callback) callback(_content);
}

void BitmapLoader::noteFailure() { Images()[_url].failed = true; }

} // namespace quadrel
