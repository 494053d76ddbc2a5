#include "platform/Bitmap.h"

#include "platform/BoxShrink.h"
#include "platform/JpegDecoder.h"
#include "platform/Log.h"
#include "platform/PngDecoder.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

// Pictures are decoded by libpng and libjpeg, both made for data from outside
// (PngDecoder, JpegDecoder); stb's writer only encodes the game's own pixels.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform {

// ---------------------------------------------------------------- Affine

Affine Affine::rotation(double radians) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::then(const Affine& n) const {
    return {n.a * a + n.c * b,        n.b * a + n.d * b,        n.a * c + n.c * d,
            n.b * c + n.d * d,        n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

std::optional<Affine> Affine::inverted() const {
    const double det = a * d - b * c;
    if (!std::isfinite(det) || det == 0 || !std::isfinite(tx) || !std::isfinite(ty)) return std::nullopt;
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    if (!std::isfinite(r.a) || !std::isfinite(r.b) || !std::isfinite(r.c) || !std::isfinite(r.d) ||
        !std::isfinite(r.tx) || !std::isfinite(r.ty))
        return std::nullopt;
    return r;
}

// ---------------------------------------------------------------- pixels

namespace {

void storeRgba(uint8_t* p, uint32_t rgba) {
    p[0] = uint8_t(rgba >> 24);
    p[1] = uint8_t(rgba >> 16);
    p[2] = uint8_t(rgba >> 8);
    p[3] = uint8_t(rgba);
}

// a * b / 255, rounded, for a and b in 0..255.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Blends one premultiplied source pixel (colour channels already multiplied by
// alpha) over a straight-alpha destination pixel, source-over.
inline void blendPremultiplied(uint8_t* dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    if (a == 255 || dst[3] == 0) {
        if (a == 255) {
            dst[0] = uint8_t(r);
            dst[1] = uint8_t(g);
            dst[2] = uint8_t(b);
        } else {
            dst[0] = uint8_t(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
            dst[1] = uint8_t(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
            dst[2] = uint8_t(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
        }
        dst[3] = uint8_t(a);
        return;
    }
    const uint32_t da = dst[3];
    if (da == 255) { // over an opaque pixel the result stays opaque: no division needed
        dst[0] = uint8_t(r + mul255(dst[0], 255 - a));
        dst[1] = uint8_t(g + mul255(dst[1], 255 - a));
        dst[2] = uint8_t(b + mul255(dst[2], 255 - a));
        return;
    }
    const uint32_t keep = mul255(da, 255 - a); // destination alpha left after the source covers it
    const uint32_t oa = a + keep;
    const uint32_t orr = r * 255 + dst[0] * keep;
    const uint32_t og = g * 255 + dst[1] * keep;
    const uint32_t ob = b * 255 + dst[2] * keep;
    dst[0] = uint8_t(std::min<uint32_t>(255, (orr + oa / 2) / oa));
    dst[1] = uint8_t(std::min<uint32_t>(255, (og + oa / 2) / oa));
    dst[2] = uint8_t(std::min<uint32_t>(255, (ob + oa / 2) / oa));
    dst[3] = uint8_t(std::min<uint32_t>(255, oa));
}

void fail(std::string* error, const std::string& message) {
    if (error)
        *error = message;
    else
        Log::warn("%s", message.c_str());
}

// The smallest whole factor that brings a w x h picture to at most maxPixels.
int shrinkFactor(int64_t w, int64_t h, size_t maxPixels) {
    int k = std::max(2, int(std::sqrt(double(w) * double(h) / double(maxPixels))));
    auto shrunk = [&](int f) { return size_t((w + f - 1) / f) * size_t((h + f - 1) / f); };
    while (k > 2 && shrunk(k - 1) <= maxPixels) --k;
    while (shrunk(k) > maxPixels) ++k;
    return k;
}

// The share of the factor k that the JPEG decoder takes on itself (its DCT scaling, 1/2, 1/4
// or 1/8): the largest that divides k, so the picture comes out exactly as a box shrink by k
// would size it. A box shrink takes the rest of k as the rows come.
int dctShare(int k) {
    for (int s : {8, 4, 2})
        if (k % s == 0) return s;
    return 1;
}

// The decoders' own working memory (a progressive JPEG keeps all of its coefficients, two
// bytes per sample; an interlaced PNG its whole picture, four): bound by the cap, with room
// for a progressive colour picture of the default cap's size.
size_t decoderMemoryLimit(size_t maxPixels) {
    constexpr size_t FLOOR = size_t(128) << 20;
    return std::max(FLOOR, maxPixels > SIZE_MAX / 8 ? SIZE_MAX : maxPixels * 8);
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

template <class T>
T* Bitmap::ZeroedAllocator<T>::allocate(size_t n) {
    if (n == 0) n = 1;
    void* p = std::calloc(n, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
}

template <class T>
void Bitmap::ZeroedAllocator<T>::deallocate(T* p, size_t) noexcept {
    std::free(p);
}

template struct Bitmap::ZeroedAllocator<uint8_t>;

namespace {

std::atomic<uint64_t> restored{0};

#if defined(__GLIBC__)
// Pixels are large and come and go (let go once on the GPU, made again later). glibc's sliding threshold
// would move such buffers into the heap after the first one is freed, where they fragment it and the resident
// size creeps up game after game; a fixed one keeps every buffer of 1 MB or more in a mapping of its own,
// given back to the system when it is freed. Such a mapping is fresh from the system, so calloc hands it out
// zeroed without a pass over it.
const bool largeBuffersMapped = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
#endif

} // namespace

struct Bitmap::Origin {
    explicit Origin(Source source) : make(std::move(source)) {}
    const Source make;
    // Readers on several threads may want the pixels made at once: one makes them, the others wait. Making
    // one picture's pixels may read another's (a part cut from it, layers baked): that one has a lock of its own.
    std::mutex lock;
    std::atomic<bool> failed{false};   // the source failed once: it is not asked again
};

Bitmap::Bitmap(const Bitmap& other)
    : _width(other._width), _height(other._height), _letGo(other._letGo), _source(other._source) {
    if (other.deferred()) other.hold();
    if (other.holdsPixels()) _pixels = other._pixels;
    _held.store(other.holdsPixels(), std::memory_order_relaxed);
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this != &other) *this = Bitmap(other);
    return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : _width(other._width), _height(other._height), _pixels(std::move(other._pixels)),
      _held(other._held.load(std::memory_order_acquire)), _letGo(other._letGo), _source(std::move(other._source)) {
    other.becomeEmpty();
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this == &other) return *this;
    _width = other._width;
    _height = other._height;
    _pixels = std::move(other._pixels);
    _held.store(other._held.load(std::memory_order_acquire), std::memory_order_relaxed);
    _letGo = other._letGo;
    _source = std::move(other._source);
    other.becomeEmpty();
    return *this;
}

void Bitmap::becomeEmpty() noexcept {
    _width = _height = 0;
    Pixels().swap(_pixels);
    _held.store(true, std::memory_order_relaxed);
    _letGo = false;
    _source.reset();
}

Bitmap::Bitmap() = default;
Bitmap::~Bitmap() = default;

Bitmap::Bitmap(int width, int height, uint32_t rgba) {
    if (width <= 0 || height <= 0) return;
    _width = width;
    _height = height;
    _pixels.resize(size_t(width) * size_t(height) * 4);
    if (rgba == 0) return;
    uint8_t px[4];
    storeRgba(px, rgba);
    for (size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], px, 4);
}

uint8_t* Bitmap::data() {
    changing();
    return _pixels.data();
}

const uint8_t* Bitmap::data() const {
    hold();
    return _pixels.data();
}

uint64_t Bitmap::RestoredCount() { return restored.load(); }

Bitmap Bitmap::Deferred(int width, int height, Source source) {
    Bitmap picture;
    if (width <= 0 || height <= 0 || !source) return picture;
    picture._width = width;
    picture._height = height;
    picture.setSource(std::move(source));
    picture._held.store(false, std::memory_order_relaxed);
    return picture;
}

void Bitmap::setSource(Source source) {
    _source = source ? std::make_shared<Origin>(std::move(source)) : nullptr;
}

bool Bitmap::hasSource() const { return _source && !_source->failed.load(std::memory_order_acquire); }

void Bitmap::releasePixels() const {
    if (!hasSource() || empty() || !holdsPixels()) return;
    _held.store(false, std::memory_order_relaxed);
    Pixels().swap(_pixels);
    _letGo = true;
}

void Bitmap::make() const {
    // Not held means made later or let go, both with a source; the picture keeps it while the pixels are made.
    Origin& origin = *_source;
    std::lock_guard<std::mutex> lock(origin.lock);
    if (_held.load(std::memory_order_relaxed)) return;   // another reader made them meanwhile
    if (_letGo) ++restored;
    std::optional<Bitmap> made;
    if (!origin.failed.load(std::memory_order_relaxed)) made = origin.make();
    if (made && made->_width == _width && made->_height == _height) {
        made->hold();
        _pixels = std::move(made->_pixels);
    } else {
        Log::error("picture: the %dx%d pixels %s; it shows transparent", _width, _height,
                   _letGo ? "let go could not be made again" : "could not be made");
        _pixels = Pixels(size_t(_width) * size_t(_height) * 4);
        // Made again, they would fail again: the picture (and every copy) keeps its transparent pixels.
        origin.failed.store(true, std::memory_order_release);
    }
    _held.store(true, std::memory_order_release);
}

uint32_t Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    hold();
    const uint8_t* p = &_pixels[(size_t(y) * _width + x) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void Bitmap::setPixel(int x, int y, uint32_t rgba) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    changing();
    storeRgba(&_pixels[(size_t(y) * _width + x) * 4], rgba);
}

// ---------------------------------------------------------------- decode

namespace {

// Decodes the rows of a started decoder, each straight into the picture or through a box shrink.
template <typename Decoder>
std::optional<Bitmap> readRows(Decoder& decoder, int w, int h, int boxFactor, std::string& why) {
    if (boxFactor <= 1) {
        Bitmap out(w, h);
        for (int y = 0; y < h; ++y)
            if (!decoder.readRow(out.data() + size_t(y) * size_t(w) * 4, why)) return std::nullopt;
        return out;
    }
    BoxShrink shrink(w, h, boxFactor);
    std::vector<uint8_t> row(size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        if (!decoder.readRow(row.data(), why)) return std::nullopt;
        shrink.addRow(row.data());
    }
    return shrink.take();
}

} // namespace

namespace {

// What the header tells of a picture to decode: its format, size and the shrink that brings it
// under the pixel cap (1: none).
struct Plan {
    bool png = false;
    int64_t width = 0, height = 0;
    int shrink = 1;
};

// Reads and checks the header; nothing (the reason in error) for a picture that is refused.
std::optional<Plan> plan(std::span<const uint8_t> bytes, size_t maxPixels, bool allowScaleDown,
                         std::string* error) {
    if (bytes.empty()) {
        fail(error, "picture: no data");
        return std::nullopt;
    }
    if (bytes.size() > size_t(INT_MAX)) {
        fail(error, "picture: data of " + std::to_string(bytes.size()) + " bytes is too long");
        return std::nullopt;
    }
    if (maxPixels == 0) {
        fail(error, "picture: pixel limit is 0");
        return std::nullopt;
    }
    Plan p;
    p.png = PngDecoder::looksLike(bytes);
    if (!p.png && !JpegDecoder::looksLike(bytes)) {
        fail(error, "picture: not a readable PNG or JPEG (unknown format)");
        return std::nullopt;
    }
    const char* format = p.png ? "PNG" : "JPEG";

    // The header alone tells the size, so nothing is decoded or allocated for a picture we refuse.
    std::string why;
    bool header = false;
    if (p.png) {
        uint32_t pw = 0, ph = 0;
        header = PngDecoder::headerSize(bytes, pw, ph, why);
        p.width = pw;
        p.height = ph;
    } else {
        int jw = 0, jh = 0;
        JpegDecoder jpeg(bytes);
        header = jpeg.readHeader(jw, jh, why);
        p.width = jw;
        p.height = jh;
    }
    if (!header) {
        fail(error, std::string("picture: not a readable ") + format + " (" + why + ")");
        return std::nullopt;
    }
    const int64_t w = p.width, h = p.height;
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w <= 0 || h <= 0 || w > Bitmap::MAX_SIDE || h > Bitmap::MAX_SIDE ||
        size_t(w) * size_t(h) > Bitmap::MAX_DECODE_PIXELS) {
        fail(error, "picture: size " + size + " is out of range");
        return std::nullopt;
    }
    const bool over = size_t(w) * size_t(h) > maxPixels;
    if (over && !allowScaleDown) {
        fail(error, "picture: size " + size + " is over the limit of " + std::to_string(maxPixels) + " pixels");
        return std::nullopt;
    }
    p.shrink = over ? shrinkFactor(w, h, maxPixels) : 1;
    return p;
}

// Decodes a picture whose header plan() accepted.
std::optional<Bitmap> decodePlanned(std::span<const uint8_t> bytes, const Plan& p, size_t maxPixels,
                                    std::string* error) {
    const char* format = p.png ? "PNG" : "JPEG";
    const std::string size = std::to_string(p.width) + "x" + std::to_string(p.height);
    std::optional<PngDecoder> pngDecoder;
    std::optional<JpegDecoder> jpegDecoder;
    std::string why;
    int jw = 0, jh = 0;
    if (p.png) {
        pngDecoder.emplace(bytes);
    } else if (!jpegDecoder.emplace(bytes).readHeader(jw, jh, why)) {
        fail(error, std::string("picture: not a readable ") + format + " (" + why + ")");
        return std::nullopt;
    }

    // Start decoding; a JPEG already comes out at 1/share of its size.
    const int k = p.shrink;
    const int share = p.png ? 1 : dctShare(k);
    int dw = 0, dh = 0;
    const size_t memoryLimit = decoderMemoryLimit(maxPixels);
    const bool started = p.png ? pngDecoder->start(Bitmap::MAX_SIDE, memoryLimit, dw, dh, why)
                               : jpegDecoder->start(share, memoryLimit, dw, dh, why);
    if (!started) {
        fail(error, "picture: cannot decode " + size + " " + format + " (" + why + ")");
        return std::nullopt;
    }
    if (dw != (p.width + share - 1) / share || dh != (p.height + share - 1) / share) {   // the header and the data disagree
        fail(error, "picture: decoded size differs from the header's " + size);
        return std::nullopt;
    }
    std::optional<Bitmap> result = p.png ? readRows(*pngDecoder, dw, dh, k / share, why)
                                         : readRows(*jpegDecoder, dw, dh, k / share, why);
    if (!result) {
        fail(error, "picture: cannot decode " + size + " " + format + " (" + why + ")");
        return std::nullopt;
    }
    if (k > 1)
        Log::info("picture: scaled %s down by %d to %dx%d%s", size.c_str(), k, result->width(), result->height(),
                  share > 1 ? " while decoding" : "");
    return result;
}

} // namespace

std::optional<Bitmap> Bitmap::decode(std::span<const uint8_t> bytes, size_t maxPixels, bool allowScaleDown,
                                     std::string* error) {
    const std::optional<Plan> p = plan(bytes, maxPixels, allowScaleDown, error);
    if (!p) return std::nullopt;
    return decodePlanned(bytes, *p, maxPixels, error);
}

Bitmap::Source Bitmap::DecodeSource(std::span<const uint8_t> bytes, size_t maxPixels,
                                    std::function<void(const std::string&)> onFail) {
    return [bytes, maxPixels, onFail = std::move(onFail)]() -> std::optional<Bitmap> {
        std::string why;
        std::optional<Bitmap> decoded = decode(bytes, maxPixels, true, onFail ? &why : nullptr);
        if (!decoded && onFail) onFail(why);
        return decoded;
    };
}

std::optional<Bitmap> Bitmap::decodeLater(std::span<const uint8_t> bytes,
                                          std::function<void(const std::string&)> onFail, size_t maxPixels,
                                          std::string* error) {
    const std::optional<Plan> p = plan(bytes, maxPixels, true, error);
    if (!p) return std::nullopt;
    Source source = DecodeSource(bytes, maxPixels, std::move(onFail));
    if (p->shrink == 1) return Deferred(int(p->width), int(p->height), std::move(source));
    // Over the cap: scaled down now, so that the size known at once is the one the pixels have.
    std::optional<Bitmap> now = decodePlanned(bytes, *p, maxPixels, error);
    if (now) now->setSource(std::move(source));
    return now;
}

// ---------------------------------------------------------------- fill, draw

void Bitmap::fillRect(const IntRect& rect, uint32_t rgba) {
    // Widen to 64 bits so x + width cannot overflow.
    const int64_t x0 = std::max<int64_t>(0, rect.x), y0 = std::max<int64_t>(0, rect.y);
    const int64_t x1 = std::min<int64_t>(_width, int64_t(rect.x) + rect.width);
    const int64_t y1 = std::min<int64_t>(_height, int64_t(rect.y) + rect.height);
    if (x0 >= x1 || y0 >= y1) return;
    changing();
    uint8_t px[4];
    storeRgba(px, rgba);
    for (int64_t y = y0; y < y1; ++y) {
        uint8_t* p = &_pixels[(size_t(y) * _width + size_t(x0)) * 4];
        for (int64_t x = x0; x < x1; ++x, p += 4) std::memcpy(p, px, 4);
    }
}

void Bitmap::draw(const Bitmap& src, const Affine& m, const std::optional<IntRect>& clip, bool smooth) {
    if (empty() || src.empty()) return;
    const std::optional<Affine> inv = m.inverted();
    if (!inv) return;

    // Destination area: the picture, the clip and the bounds of the transformed source.
    double bx0 = 0, by0 = 0, bx1 = _width, by1 = _height;
    if (clip) {
        bx0 = std::max(bx0, double(clip->x));
        by0 = std::max(by0, double(clip->y));
        bx1 = std::min(bx1, double(clip->x) + clip->width);
        by1 = std::min(by1, double(clip->y) + clip->height);
    }
    const double cx[4] = {0, double(src._width), 0, double(src._width)};
    const double cy[4] = {0, 0, double(src._height), double(src._height)};
    double tx0 = INFINITY, ty0 = INFINITY, tx1 = -INFINITY, ty1 = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        const double x = m.a * cx[i] + m.c * cy[i] + m.tx, y = m.b * cx[i] + m.d * cy[i] + m.ty;
        tx0 = std::min(tx0, x);
        tx1 = std::max(tx1, x);
        ty0 = std::min(ty0, y);
        ty1 = std::max(ty1, y);
    }
    bx0 = std::max(bx0, std::floor(tx0));
    by0 = std::max(by0, std::floor(ty0));
    bx1 = std::min(bx1, std::ceil(tx1));
    by1 = std::min(by1, std::ceil(ty1));
    if (!(bx0 < bx1 && by0 < by1)) return;
    const int x0 = int(bx0), y0 = int(by0), x1 = int(bx1), y1 = int(by1);

    const int sw = src._width, sh = src._height;
    const uint8_t* sp = src.data();
    changing();
    // Source coordinates run in 16.16 fixed point; a side is at most MAX_SIDE
    // in practice, far inside the 47 integer bits.
    constexpr double ONE = 65536.0;
    const int64_t du = std::llround(inv->a * ONE), dv = std::llround(inv->b * ONE);
    const int64_t limitU = int64_t(sw) << 16, limitV = int64_t(sh) << 16;
    for (int y = y0; y < y1; ++y) {
        // Inverse-map each destination pixel centre into the source.
        const double py = y + 0.5, px = x0 + 0.5;
        int64_t u = std::llround((inv->a * px + inv->c * py + inv->tx) * ONE);
        int64_t v = std::llround((inv->b * px + inv->d * py + inv->ty) * ONE);
        uint8_t* dst = &_pixels[(size_t(y) * _width + x0) * 4];
        for (int x = x0; x < x1; ++x, u += du, v += dv, dst += 4) {
            if (u < 0 || v < 0 || u >= limitU || v >= limitV) continue;
            if (!smooth) {
                const uint8_t* s = sp + (size_t(v >> 16) * sw + size_t(u >> 16)) * 4;
                const uint32_t a = s[3];
                if (a == 255)
                    std::memcpy(dst, s, 4);
                else
                    blendPremultiplied(dst, mul255(s[0], a), mul255(s[1], a), mul255(s[2], a), a);
                continue;
            }
            // Bilinear between the four nearest pixel centres, clamped at the edges;
            // weights in 1/128 steps.
            const int64_t fu = u - 32768, fv = v - 32768;
            const int ix = int(fu >> 16), iy = int(fv >> 16);
            const uint32_t wx = uint32_t((fu >> 9) & 127), wy = uint32_t((fv >> 9) & 127);
            const int xa = ix < 0 ? 0 : ix, xb = ix + 1 >= sw ? sw - 1 : ix + 1;
            const int ya = iy < 0 ? 0 : iy, yb = iy + 1 >= sh ? sh - 1 : iy + 1;
            const uint8_t* p0 = sp + (size_t(ya) * sw + xa) * 4;
            const uint8_t* p1 = sp + (size_t(ya) * sw + xb) * 4;
            const uint8_t* p2 = sp + (size_t(yb) * sw + xa) * 4;
            const uint8_t* p3 = sp + (size_t(yb) * sw + xb) * 4;
            const uint32_t w0 = (128 - wx) * (128 - wy), w1 = wx * (128 - wy), w2 = (128 - wx) * wy, w3 = wx * wy;
            if ((p0[3] & p1[3] & p2[3] & p3[3]) == 255) {
                // All four opaque: interpolate the colours directly.
                for (int c = 0; c < 3; ++c)
                    dst[c] = uint8_t((w0 * p0[c] + w1 * p1[c] + w2 * p2[c] + w3 * p3[c] + 8192) >> 14);
                dst[3] = 255;
                continue;
            }
            // Otherwise interpolate premultiplied colours, so transparent
            // neighbours do not bleed their colour.
            const uint32_t a0 = w0 * p0[3], a1 = w1 * p1[3], a2 = w2 * p2[3], a3 = w3 * p3[3]; // each <= 16384 * 255
            const uint32_t oa = (a0 + a1 + a2 + a3 + 8192) >> 14;
            uint32_t pc[3];
            for (int c = 0; c < 3; ++c) {
                const uint32_t sum = (a0 >> 7) * p0[c] + (a1 >> 7) * p1[c] + (a2 >> 7) * p2[c] + (a3 >> 7) * p3[c];
                pc[c] = std::min(oa, (sum + 16320) / 32640); // sum / (128 * 255)
            }
            blendPremultiplied(dst, pc[0], pc[1], pc[2], oa);
        }
    }
}

// ---------------------------------------------------------------- encode

std::vector<uint8_t> Bitmap::encodePng() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    if (!stbi_write_png_to_func(appendBytes, &out, _width, _height, 4, data(), _width * 4)) out.clear();
    return out;
}

bool Bitmap::writePng(const std::string& path) const {
    const std::vector<uint8_t> png = encodePng();
    if (png.empty()) {
        Log::error("picture: cannot encode %dx%d as PNG for %s", _width, _height, path.c_str());
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::error("picture: cannot open %s for writing: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        Log::error("picture: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace platform
