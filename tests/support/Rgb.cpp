/*
 * Unpacks pixels into int channels, so that differences can go negative before abs.
 */
#include "support/Rgb.h"

#include <cstdlib>

namespace platform {

Rgb Rgb::at(const Bitmap& picture, int x, int y) {
    const uint32_t p = picture.pixel(x, y);
    // Red is the top byte and alpha the dropped lowest one: 0x11223344 gives (17,34,51).
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}

bool Rgb::near(const Rgb& other, int tolerance) const {
    return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance &&
           std::abs(b - other.b) <= tolerance;
}

std::string Rgb::text() const {
    return "(" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ")";
}

} // namespace platform
