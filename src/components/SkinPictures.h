#pragma once
// The decoded skin pictures of the HUD, by package path ("app:/skin/x.png",
// as GFX names them). Each picture is decoded once per run and shared by
// every component that shows it; a picture that is not packed or does not
// decode is written to the error log once and answered with null, which an
// image shows as nothing.
#include "platform/Bitmap.h"

#include <memory>
#include <string_view>

namespace quadrel {

class SkinPictures {
public:
    /// The picture at path, decoded on first use; null when it cannot be had.
    static std::shared_ptr<const platform::Bitmap> Get(std::string_view path);
};

} // namespace quadrel
