#pragma once
// A colour transform: each channel (0 to 255) becomes channel x multiplier +
// offset, clamped; applied by a material after lighting.

namespace gfx {

struct ColorTransform {
    float redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    float redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0; ///< in 0..255 units
    bool operator==(const ColorTransform&) const = default;
};

} // namespace gfx
