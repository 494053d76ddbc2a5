#pragma once
// The skin generator: paints every picture that GFX names at the size GFX
// gives, encodes it as its file (PNG, or JPEG for the opaque backdrops) and
// lays all of them out on a labelled skin sheet. Deterministic: the same
// program gives the same bytes on every run.
#include "hud/GFX.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

namespace quadrel::skin {

class SkinMaker {
public:
    struct Entry {
        GFX::Picture picture;
        platform::Bitmap bitmap;
    };
    /// JPEG quality of the backdrops.
    static constexpr int JPEG_QUALITY = 90;

    /// Paints the picture at its size, each side divided by divisor (for quick looks and tests);
    /// an empty bitmap when no painter draws it.
    static platform::Bitmap paint(const GFX::Picture& picture, int divisor = 1);
    /// The picture's file bytes: JPEG for a ".jpg" path, else PNG; empty on failure.
    static std::vector<uint8_t> encode(const GFX::Picture& picture, const platform::Bitmap& bitmap);
    /// The skin sheet: each picture fitted into a labelled cell over a checkerboard, in rows of columns.
    static platform::Bitmap sheet(const std::vector<Entry>& entries, int columns = 9);
};

} // namespace quadrel::skin
