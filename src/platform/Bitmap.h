#pragma once
// RGBA8 pictures: decode from bytes, fill, draw one into another through an
// affine matrix, encode and write PNG.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

class Bitmap {
public:
    Bitmap() = default;
    /// A width x height picture filled with rgba (0xRRGGBBAA).
    Bitmap(int width, int height, uint32_t rgba = 0);
    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }
    /// Row-major RGBA bytes, 4 per pixel, no padding.
    uint8_t* data() { return _pixels.data(); }
    const uint8_t* data() const { return _pixels.data(); }
    /// Pixel as 0xRRGGBBAA; out of range reads 0.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t rgba);

    /// Decodes PNG or JPEG. A picture over maxPixels is scaled down to fit
    /// (or refused with allowScaleDown false). Returns nothing on failure.
    static std::optional<Bitmap> decode(std::span<const uint8_t> bytes, size_t maxPixels = kDefaultMaxPixels,
                                        bool allowScaleDown = true, std::string* error = nullptr);
    static constexpr size_t kDefaultMaxPixels = 4096u * 4096u;

    /// Fills rect (clipped to the picture) with rgba, no blending.
    void fillRect(const IntRect& rect, uint32_t rgba);
    /// Draws src through m (source pixels to this picture's pixels), limited to
    /// clip when given, with source-over blending; smooth samples bilinearly.
    void draw(const Bitmap& src, const Affine& m, const std::optional<IntRect>& clip = std::nullopt,
              bool smooth = true);

    std::vector<uint8_t> encodePng() const;
    bool writePng(const std::string& path) const;

private:
    int _width = 0, _height = 0;
    std::vector<uint8_t> _pixels;
};

} // namespace platform
