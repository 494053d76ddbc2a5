#pragma once
// RGBA8 pictures: decode from bytes, fill, draw one into another through an
// affine matrix, encode and write PNG.
//
// Pixels are straight (not premultiplied) alpha, stored row-major as R, G, B, A
// bytes with y growing downwards. Colours in the API are 0xRRGGBBAA.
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
    Bitmap();
    /// A width x height picture filled with rgba (0xRRGGBBAA); negative sizes give an empty picture.
    Bitmap(int width, int height, uint32_t rgba = 0);
    /// A copy holds pixels of its own (a picture still to be decoded is decoded first).
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    /// A moved-from picture is empty.
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap();
    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }
    /// Row-major RGBA bytes, 4 per pixel, no padding.
    uint8_t* data() {
        realise();
        return _pixels.data();
    }
    const uint8_t* data() const {
        realise();
        return _pixels.data();
    }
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
    /// The same picture with its size read from the header at once and its pixels decoded on first
    /// use (a read, a draw, a copy, or decodeNow()), so that a picture nobody looks at costs
    /// nothing. bytes must outlive it. A header that decode() would refuse gives nothing, the
    /// reason in error; a picture over maxPixels is decoded (scaled down) at once. Data found
    /// damaged when the pixels are decoded leaves the picture transparent at its size and hands the
    /// reason to onFail (else to the debug log). Safe to read from several threads.
    static std::optional<Bitmap> decodeLater(std::span<const uint8_t> bytes,
                                             std::function<void(const std::string&)> onFail = {},
                                             size_t maxPixels = kDefaultMaxPixels, std::string* error = nullptr);
    /// Whether the pixels are still to be decoded.
    bool deferred() const;
    /// Decodes the pixels now when they are still to be decoded.
    void decodeNow() const { realise(); }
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
    struct Pending;
    void realise() const {
        if (_pending) realisePending();
    }
    void realisePending() const;

    // Pixel memory comes from calloc, zeroed without a pass over it when it is fresh from the system
    // and left as it is by the vector (no second zero fill): a page is touched only when written.
    template <class T>
    struct ZeroedAllocator {
        using value_type = T;
        ZeroedAllocator() = default;
        template <class U>
        ZeroedAllocator(const ZeroedAllocator<U>&) {}
        T* allocate(size_t n);
        void deallocate(T* p, size_t) noexcept;
        template <class U>
        void construct(U*) noexcept {}
        template <class U, class V>
        void construct(U* p, V&& v) { *p = U(std::forward<V>(v)); }
        bool operator==(const ZeroedAllocator&) const = default;
    };

    int _width = 0, _height = 0;
    mutable std::vector<uint8_t, ZeroedAllocator<uint8_t>> _pixels;
    // The bytes still to decode; kept (marked done) once decoded, so that readers on other threads
    // never see it change under them.
    std::unique_ptr<Pending> _pending;
};

} // namespace platform
