#include "components/SkinPictures.h"

#include "GFX.h"
#include "TraceSink.h"
#include "platform/Assets.h"
#include "platform/World.h"

#include <map>
#include <string>

namespace quadrel {

namespace {

// Decoded pictures by path; a path that failed keeps its null, so it is reported once.
struct Cache {
    std::map<std::string, std::shared_ptr<const platform::Bitmap>, std::less<>> pictures;
};

std::shared_ptr<const platform::Bitmap> decode(std::string_view path) {
    if (!platform::Assets::Packed().exists(path)) {
        TraceSink::Write("skin: the package has no picture " + std::string(path));
        return nullptr;
    }
    // The skin's table knows the picture's size: it is decoded when first drawn or read.
    if (const GFX::Picture* skin = GFX::Find(path))
        return std::make_shared<const platform::Bitmap>(
            platform::Assets::DeferredPicture(path, skin->width, skin->height));
    std::string error;
    auto bitmap = platform::Assets::PackedPicture(path, platform::Bitmap::kDefaultMaxPixels, &error);
    if (!bitmap) {
        TraceSink::Write("skin: " + std::string(path) + " is no picture: " + error);
        return nullptr;
    }
    return std::make_shared<const platform::Bitmap>(std::move(*bitmap));
}

} // namespace

std::shared_ptr<const platform::Bitmap> SkinPictures::Get(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& pictures = platform::World::Get<Cache>().pictures;
    if (auto it = pictures.find(path); it != pictures.end()) return it->second;
    auto picture = decode(path);
    pictures.emplace(std::string(path), picture);
    return picture;
}

} // namespace quadrel
