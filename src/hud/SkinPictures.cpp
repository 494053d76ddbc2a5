#include "hud/SkinPictures.h"

#include "core/TraceSink.h"
#include "platform/Assets.h"
#include "platform/World.h"

#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace quadrel {

namespace {

// Pictures by path; a path that failed keeps its null, so it is reported once. ahead: the
// pictures handed out whose pixels are still to be decoded, oldest first. held: the pictures
// decoded ahead whose pixels have not been let go since.
struct Cache {
    std::map<std::string, std::shared_ptr<const platform::Bitmap>, std::less<>> pictures;
    std::deque<std::shared_ptr<const platform::Bitmap>> ahead;
    std::vector<std::shared_ptr<const platform::Bitmap>> held;
};

size_t bytesOf(const platform::Bitmap& picture) { return size_t(picture.width()) * size_t(picture.height()) * 4; }

std::shared_ptr<const platform::Bitmap> decode(std::string_view path) {
    if (!platform::Assets::Packed().exists(path)) {
        TraceSink::Write("skin: the package has no picture " + std::string(path));
        return nullptr;
    }
    // The size is read from the header at once, the pixels are decoded when first drawn or read.
    std::string error;
    auto onFail = [where = std::string(path)](const std::string& why) {
        TraceSink::Write("skin: " + where + " is no picture: " + why);
    };
    auto bitmap = platform::Assets::DeferredPicture(path, onFail, platform::Bitmap::DEFAULT_MAX_PIXELS, &error);
    if (!bitmap) {
        TraceSink::Write("skin: " + std::string(path) + " is no picture: " + error);
        return nullptr;
    }
    return std::make_shared<const platform::Bitmap>(std::move(*bitmap));
}

} // namespace

std::shared_ptr<const platform::Bitmap> SkinPictures::Get(std::string_view path) {
    if (path.empty()) return nullptr;
    Cache& cache = platform::World::Get<Cache>();
    if (auto it = cache.pictures.find(path); it != cache.pictures.end()) return it->second;
    auto picture = decode(path);
    cache.pictures.emplace(std::string(path), picture);
    if (picture && picture->deferred()) cache.ahead.push_back(picture);
    return picture;
}

bool SkinPictures::DecodeAhead(double budgetMs, size_t maxHeldBytes) {
    Cache& cache = platform::World::Get<Cache>();
    auto& ahead = cache.ahead;
    // What was decoded ahead and has since gone to the GPU (and let its pixels go) holds nothing now.
    std::erase_if(cache.held, [](const auto& picture) { return !picture->holdsPixels(); });
    size_t heldBytes = 0;
    for (const auto& picture : cache.held) heldBytes += bytesOf(*picture);
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    bool first = true;
    for (auto it = ahead.begin(); it != ahead.end();) {
        if (!first && std::chrono::duration<double, std::milli>(Clock::now() - t0).count() >= budgetMs) break;
        const auto& picture = *it;
        if (!picture->deferred()) {
            it = ahead.erase(it);
            continue;
        }
        if (heldBytes + bytesOf(*picture) > maxHeldBytes) {
            ++it; // waits for its first draw, or for room
            continue;
        }
        picture->decodeNow();
        first = false;
        heldBytes += bytesOf(*picture);
        cache.held.push_back(picture);
        it = ahead.erase(it);
    }
    return !ahead.empty();
}

size_t SkinPictures::Waiting() {
    size_t waiting = 0;
    for (const auto& picture : platform::World::Get<Cache>().ahead) waiting += picture->deferred() ? 1 : 0;
    return waiting;
}

} // namespace quadrel
