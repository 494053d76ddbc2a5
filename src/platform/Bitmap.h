#pragma once
// RGBA8 pictures: decode from bytes, fill, draw one into another through an
// affine matrix, encode and write PNG.
//
// Pixels are straight (not premultiplied) alpha, stored row-major as R, G, B, A
// bytes with y growing downwards. Colours in the API are 0xRRGGBBAA.
//
// A picture that knows where its pixels come from (a packed file, decoded
// again) may let them go once they are on the GPU: it keeps its size, and the
// pixels are made again, the same as before, when something next reads them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const IntRect&) const = default;
};

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const Affine&) const = default;

    /// Scaling by sx, sy about the origin.
    static Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Translation by dx, dy.
    static Affine translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    /// Rotation by radians about the origin (clockwise on screen, as y points down).
    static Affine rotation(double radians);
    /// This transform followed by next.
    Affine then(const Affine& next) const;
    /// The inverse, or nothing when the transform is singular or not finite.
    std::optional<Affine> inverted() const;
};

class Bitmap {
public:
    Bitmap() = default;
    /// A width x height picture filled with rgba (0xRRGGBBAA); negative sizes give an empty picture.
    Bitmap(int width, int height, uint32_t rgba = 0);
    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }
    /// Row-major RGBA bytes, 4 per pixel, no padding (made again first when they were let go).
    uint8_t* data();
    const uint8_t* data() const;

    /// Makes the same pixels again (nothing when it cannot).
    using Source = std::function<std::optional<Bitmap>()>;
    /// A width x height picture whose pixels source makes when they are first read.
    static Bitmap Deferred(int width, int height, Source source);
    /// Tells the picture where its pixels come from, so that releasePixels may let them go. Changing the
    /// pixels afterwards (setPixel, fillRect, draw, the writable data) forgets the source.
    void setSource(Source source);
    bool hasSource() const { return _source != nullptr; }
    /// Lets the pixels go when the picture has a source (else nothing happens); the size stays.
    void releasePixels() const;
    /// Whether the pixels are held now.
    bool holdsPixels() const { return empty() || !_pixels.empty(); }
    /// How often pixels let go were made again in this process (for tests and benchmarks).
    static uint64_t RestoredCount();
    /// Pixel as 0xRRGGBBAA; out of range reads 0.
    uint32_t pixel(int x, int y) const;
    /// Sets one pixel; out of range is ignored.
    void setPixel(int x, int y, uint32_t rgba);

    /// Decodes PNG (libpng) or JPEG (libjpeg), both checked as data from outside. A picture over
    /// maxPixels is scaled down to fit while it is decoded, never held at full size (or refused
    /// with allowScaleDown false). Returns nothing on failure and then puts the reason into
    /// error when given (else into the debug log).
    static std::optional<Bitmap> decode(std::span<const uint8_t> bytes, size_t maxPixels = kDefaultMaxPixels,
                                        bool allowScaleDown = true, std::string* error = nullptr);
    static constexpr size_t kDefaultMaxPixels = 4096u * 4096u;
    /// Pictures wider or taller than this are refused before decoding, whatever the cap.
    static constexpr int kMaxSide = 16384;
    /// Pictures with more pixels than this are refused before decoding, even when they could be scaled down.
    static constexpr size_t kMaxDecodePixels = 8192u * 8192u;

    /// Fills rect (clipped to the picture) with rgba, no blending.
    void fillRect(const IntRect& rect, uint32_t rgba);
    /// Draws src through m (source pixels to this picture's pixels), limited to
    /// clip when given, with source-over blending; smooth samples bilinearly.
    void draw(const Bitmap& src, const Affine& m, const std::optional<IntRect>& clip = std::nullopt,
              bool smooth = true);

    /// The picture as PNG bytes (empty for an empty picture or on failure).
    std::vector<uint8_t> encodePng() const;
    /// Writes the picture as a PNG file; false (and a debug-log line) on failure.
    bool writePng(const std::string& path) const;

private:
    void hold() const {
        if (_pixels.empty() && !empty()) restore();
    }
    void restore() const;
    void changing() {
        hold();
        _source.reset();
    }

    int _width = 0, _height = 0;
    // Pixels let go are a cache emptied: the picture's value stays, so a const one may drop and remake them.
    mutable std::vector<uint8_t> _pixels;
    mutable bool _letGo = false; // the pixels were held once and let go (not merely not decoded yet)
    std::shared_ptr<const Source> _source;
};

} // namespace platform
