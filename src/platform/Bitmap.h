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
// The same source makes the first pixels of a picture whose size is known
// before them (Deferred, decodeLater) when something first reads them.
#include <atomic>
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
    /// A copy holds pixels of its own and shares the source: a picture whose pixels are still to be made
    /// makes them first (once for both); one whose pixels were let go stays so, the copy makes its own.
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    /// A moved-from picture is empty.
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap();
    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }
    /// Row-major RGBA bytes, 4 per pixel, no padding (made first when they are not held). The writable
    /// bytes are taken as a change: the picture forgets its source.
    uint8_t* data();
    const uint8_t* data() const;

    /// Makes the picture's pixels (the same each time; nothing when it cannot).
    using Source = std::function<std::optional<Bitmap>()>;
    /// A width x height picture whose pixels source makes when they are first read; empty for a size that is
    /// not positive or no source.
    static Bitmap Deferred(int width, int height, Source source);
    /// Tells the picture where its pixels come from, so that releasePixels may let them go. Changing the
    /// pixels afterwards (setPixel, fillRect, draw, the writable data) forgets the source, and so does a
    /// source that fails (the picture then keeps its transparent pixels).
    void setSource(Source source);
    bool hasSource() const;
    /// Lets the pixels go when the picture has a source (else nothing happens); the size stays, and the
    /// source makes them again when they are next read. From the thread that owns the picture, never while
    /// another reads it.
    void releasePixels() const;
    /// Whether the pixels are held now.
    bool holdsPixels() const { return _held.load(std::memory_order_acquire); }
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
    static std::optional<Bitmap> decode(std::span<const uint8_t> bytes, size_t maxPixels = DEFAULT_MAX_PIXELS,
                                        bool allowScaleDown = true, std::string* error = nullptr);
    static constexpr size_t DEFAULT_MAX_PIXELS = 4096u * 4096u;
    /// The same picture with its size read from the header at once and its pixels decoded from
    /// bytes on first use (a read, a draw, a copy, or decodeNow()), so that a picture nobody looks at
    /// costs nothing: a deferred picture whose source is DecodeSource(bytes), which may also let its
    /// pixels go and decode them again. bytes must outlive it. A header that decode() would refuse
    /// gives nothing, the reason in error; a picture over maxPixels is decoded (scaled down) at once.
    /// Data found damaged when the pixels are decoded leaves the picture transparent at its size and
    /// hands the reason to onFail (else to the debug log), once. Several threads may read it together.
    static std::optional<Bitmap> decodeLater(std::span<const uint8_t> bytes,
                                             std::function<void(const std::string&)> onFail = {},
                                             size_t maxPixels = DEFAULT_MAX_PIXELS, std::string* error = nullptr);
    /// A source that decodes bytes (which must outlive every picture that keeps it) as decode() does;
    /// the reason of a failure goes to onFail (else to the debug log).
    static Source DecodeSource(std::span<const uint8_t> bytes, size_t maxPixels = DEFAULT_MAX_PIXELS,
                               std::function<void(const std::string&)> onFail = {});
    /// Whether the pixels are still to be made for the first time (not merely let go after being held).
    bool deferred() const { return !holdsPixels() && !_letGo; }
    /// Makes the pixels now when they are not held.
    void decodeNow() const { hold(); }
    /// Pictures wider or taller than this are refused before decoding, whatever the cap.
    static constexpr int MAX_SIDE = 16384;
    /// Pictures with more pixels than this are refused before decoding, even when they could be scaled down.
    static constexpr size_t MAX_DECODE_PIXELS = 8192u * 8192u;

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
        if (!_held.load(std::memory_order_acquire)) make();
    }
    // The source with what its pictures share: a lock, so that one reader makes the pixels while the others
    // wait, and whether it failed once.
    struct Origin;
    // Makes the pixels from the source (transparent when it fails).
    void make() const;
    void changing() {
        hold();
        _source.reset();
    }
    void becomeEmpty() noexcept;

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
    using Pixels = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

    int _width = 0, _height = 0;
    // Pixels not held are a cache emptied: the picture's value stays, so a const one may make and drop them.
    mutable Pixels _pixels;
    // Whether _pixels hold the picture (always for an empty one); set after they are made, so that a reader
    // on another thread that sees it set sees the pixels too.
    mutable std::atomic<bool> _held{true};
    mutable bool _letGo = false; // the pixels were held once and let go (not merely not made yet)
    std::shared_ptr<Origin> _source; // shared by copies; none for a picture whose pixels are all it has
};

} // namespace platform
