/*
 * Packs pictures into one square page and mirrors it to a GPU texture. Space is handed out on
 * shelves, rows of fixed height filled from left to right, and single pictures are never freed;
 * only clear starts over. Inserting changes the pixels in memory and widens a dirty rectangle,
 * which handle uploads when the texture is next asked for.
 */
#include "ui/AtlasPage.h"

#include <algorithm>

namespace ui {

namespace {
constexpr int WHITE_SIDE = 4;
}

AtlasPage::AtlasPage(int size) : _pixels(size, size, 0) { clear(); }

// Old pixels are left in place and overwritten as space is reused. The white block goes in first,
// while the page is empty, and the dereference relies on the page being large enough for it and
// its padding.
void AtlasPage::clear() {
    _shelves.clear();
    _top = 0;
    const platform::Bitmap white(WHITE_SIDE, WHITE_SIDE, 0xFFFFFFFF);
    _white = *insert(white, {0, 0, WHITE_SIDE, WHITE_SIDE});
}

// Clamping repeats the edge pixels into the padding, so filtering at a border does not pick up a
// neighbour. For width 4 and padding 1, the columns read are 0, 0, 1, 2, 3, 3. The caller provides
// a non-empty source and room for the padding around x and y.
void AtlasPage::CopyPremultiplied(const platform::Bitmap& picture, const platform::IntRect& source,
                                  platform::Bitmap& out, int x, int y, int padding, bool alreadyPremultiplied) {
    for (int dy = -padding; dy < source.height + padding; ++dy) {
        const int sy = source.y + std::clamp(dy, 0, source.height - 1);
        const uint8_t* row = picture.data() + size_t(sy) * size_t(picture.width()) * 4;
        uint8_t* dst = out.data() + (size_t(y + dy) * size_t(out.width()) + size_t(x - padding)) * 4;
        if (alreadyPremultiplied) {
            for (int dx = -padding; dx < source.width + padding; ++dx, dst += 4)
                std::copy_n(row + size_t(source.x + std::clamp(dx, 0, source.width - 1)) * 4, 4, dst);
            continue;
        }
        for (int dx = -padding; dx < source.width + padding; ++dx, dst += 4) {
            const uint8_t* p = row + size_t(source.x + std::clamp(dx, 0, source.width - 1)) * 4;
            const unsigned a = p[3];
            // Adding 127 rounds to nearest: 100 at alpha 130 gives 51, where plain division would
            // give 50.
            dst[0] = uint8_t((p[0] * a + 127) / 255);
            dst[1] = uint8_t((p[1] * a + 127) / 255);
            dst[2] = uint8_t((p[2] * a + 127) / 255);
            dst[3] = uint8_t(a);
        }
    }
}

std::optional<platform::IntRect> AtlasPage::allocate(int width, int height) {
    const int side = size();
    // Checked before a shelf is opened, since a new shelf is not tested for width again.
    if (width > side || height > side) return std::nullopt;
    // The lowest shelf that takes the height without wasting more than half of it.
    Shelf* best = nullptr;
    for (Shelf& s : _shelves)
        if (s.height >= height && s.height <= height * 2 && side - s.used >= width &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        if (side - _top < height) return std::nullopt;
        _shelves.push_back({_top, height, 0});
        _top += height;
        // Taken after push_back, which may move the shelves in memory.
        best = &_shelves.back();
    }
    platform::IntRect r{best->used, best->y, width, height};
    best->used += width;
    return r;
}

// Keeps one bounding box, so pixels between two distant changes are uploaded as well: 4 by 4 areas
// at x 0 and x 10 in one row become 14 by 4.
void AtlasPage::markDirty(const platform::IntRect& r) {
    if (!_dirty) {
        _dirty = r;
        return;
    }
    const int l = std::min(_dirty->x, r.x), t = std::min(_dirty->y, r.y);
    const int rt = std::max(_dirty->x + _dirty->width, r.x + r.width);
    const int b = std::max(_dirty->y + _dirty->height, r.y + r.height);
    _dirty = platform::IntRect{l, t, rt - l, b - t};
}

std::optional<platform::IntRect> AtlasPage::place(const platform::Bitmap& pixels, const platform::IntRect& source,
                                                  bool alreadyPremultiplied) {
    if (source.width <= 0 || source.height <= 0) return std::nullopt;
    const auto slot = allocate(source.width + 2 * PADDING, source.height + 2 * PADDING);
    if (!slot) return std::nullopt;
    CopyPremultiplied(pixels, source, _pixels, slot->x + PADDING, slot->y + PADDING, PADDING, alreadyPremultiplied);
    // The dirty area includes the padding, while the returned rectangle covers the picture alone.
    markDirty(*slot);
    return platform::IntRect{slot->x + PADDING, slot->y + PADDING, source.width, source.height};
}

std::optional<platform::IntRect> AtlasPage::insert(const platform::Bitmap& picture, const platform::IntRect& source) {
    return place(picture, source, false);
}

std::optional<platform::IntRect> AtlasPage::insertPremultiplied(const platform::Bitmap& pixels,
                                                                const platform::IntRect& source) {
    return place(pixels, source, true);
}

gfx::GpuHandle AtlasPage::handle(gfx::GpuDevice& device) {
    gfx::GpuHandle h = _gpu.current(device);
    if (h == 0) {
        // The dirty area is kept here, and a later call can build the texture from the pixels held
        // in memory.
        if (device.contextLost()) return 0;
        h = device.createTexture(_pixels, false);
        _gpu.adopt(device, h);
        if (h != 0) _uploaded += uint64_t(size()) * uint64_t(size());
        // The whole page has just been sent, so no partial update is due.
        _dirty.reset();
        return h;
    }
    if (_dirty) {
        device.updateTextureRegion(h, _pixels, *_dirty);
        _uploaded += uint64_t(_dirty->width) * uint64_t(_dirty->height);
        _dirty.reset();
    }
    return h;
}

} // namespace ui
