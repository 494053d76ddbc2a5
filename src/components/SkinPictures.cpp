#include "components/SkinPictures.h"

#include "TraceSink.h"
#include "platform/Assets.h"
#include "platform/World.h"

#include <map>
#include <string>

namespace quadrel {

namespace {

// The pictures decoded in this run; a failed path is kept as null, so it is reported once.
struct Cache {
    std::map<std::string, std::shared_ptr<const platform::Bitmap>, std::less<>> pictures;
};

} // namespace

std::shared_ptr<const platform::Bitmap> SkinPictures::Get(std::string_view path) {
    auto& pictures = platform::World::Get<Cache>().pictures;
    if (auto it = pictures.find(path); it != pictures.end()) return it->second;
    std::shared_ptr<const platform::Bitmap> picture;
    if (const auto bytes = platform::Assets::Packed().read(path)) {
        std::string error;
        if (auto decoded = platform::Bitmap::decode(*bytes, platform::Bitmap::kDefaultMaxPixels, true, &error))
            picture = std::make_shared<const platform::Bitmap>(std::move(*decoded));
        else
            TraceSink::Write("error decoding skin picture " + std::string(path) + ": " + error);
    } else {
        TraceSink::Write("error loading file " + std::string(path));
    }
    pictures.emplace(std::string(path), picture);
    return picture;
}

} // namespace quadrel
