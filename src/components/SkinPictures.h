#pragma once
// The skin's pictures as the controls show them: each packaged skin picture
// (a GFX accessor's path) shared by every control that shows it, decoded
// when it is first drawn or read, and let go again once it is on the GPU.
#include "platform/Bitmap.h"

#include <memory>
#include <string_view>

namespace quadrel {

class SkinPictures {
public:
    /// The decoded picture at a package path; null (and one error-log line per path) when the
    /// package has no such file or it is no picture, and null without a line for an empty path.
    static std::shared_ptr<const platform::Bitmap> Get(std::string_view path);
};

} // namespace quadrel
