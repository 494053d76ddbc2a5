#pragma once
// Encodes pictures as JPEG with libjpeg for decoder tests: the kinds the
// game's other encoder cannot make (progressive, grey, CMYK as Adobe's tools write it).
#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

namespace platform {

class JpegEncoder {
public:
    enum class Kind { Baseline, Progressive, Grey, Cmyk };
    /// picture as a JPEG of kind at quality (1..100). Grey keeps the red channel; Cmyk stores
    /// the four bytes of each pixel as C, M, Y, K, inverted as Adobe's files have them.
    static std::vector<uint8_t> encode(const Bitmap& picture, Kind kind, int quality = 95);
};

} // namespace platform
