#pragma once
// The decoders' shared rule for crafted pictures: the same bytes decode twice
// to the same answer (the same pixels, or the same reason). How long the worst of
// them take is measured in bench/CraftedPictureBench.cpp.
#include "platform/Bitmap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class DecodeTwice {
public:
    /// The pixels of b, row by row.
    static std::vector<uint32_t> Pixels(const Bitmap& b);
    /// Decodes bytes twice. With a reason, expects a failure whose message names it and gives nothing;
    /// without, gives the picture when it decodes (the same pixels both times), else checks that the
    /// failure gives a reason and gives nothing.
    static std::optional<Bitmap> Expect(std::span<const uint8_t> bytes, const char* reason);
};

} // namespace platform
