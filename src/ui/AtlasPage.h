#pragma once
// One square texture page holding many small pictures side by side, packed
// in shelves. Each picture is copied in premultiplied, with its edge pixels
// repeated into a padding around it, so linear filtering at its edges never
// reaches a neighbour. A white block at the top-left corner serves solid
// fills, so they batch with the page's pictures. The page keeps its pixels:
// new pictures go up to the GPU as one rectangle around them; after a
// context loss the whole page is made again on next use.
#include "gfx/GpuResource.h"
#include "platform/Bitmap.h"

#include <optional>
#include <vector>

namespace ui {

class AtlasPage {
public:
    /// Pixels of padding around every picture.
    static constexpr int PADDING = 2;

    /// An empty page of size x size pixels.
    explicit AtlasPage(int size);

    int size() const { return _pixels.width(); }
    /// Copies the part source of picture (straight alpha) onto the page, premultiplied; where it lies, or
    /// nothing when it does not fit.
    std::optional<platform::IntRect> insert(const platform::Bitmap& picture, const platform::IntRect& source);
    /// The same for pixels that are premultiplied already (another page's, a texture's own).
    std::optional<platform::IntRect> insertPremultiplied(const platform::Bitmap& pixels,
                                                         const platform::IntRect& source);
    /// The page's pixels, premultiplied.
    const platform::Bitmap& pixels() const { return _pixels; }
    /// The white block (inner rectangle) for solid fills.
    const platform::IntRect& white() const { return _white; }
    /// Forgets every picture (the white block stays).
    void clear();
    /// The page's texture on device, made or brought up to date; 0 while the context is lost.
    gfx::GpuHandle handle(gfx::GpuDevice& device);
    /// Pixels sent to the GPU so far.
    uint64_t uploadedPixels() const { return _uploaded; }

    /// Copies the part source of picture to (x, y) of out, premultiplied unless it is already, its edges
    /// repeated padding pixels outwards.
    static void CopyPremultiplied(const platform::Bitmap& picture, const platform::IntRect& source,
                                  platform::Bitmap& out, int x, int y, int padding, bool alreadyPremultiplied = false);

private:
    struct Shelf {
        int y;
        int height;
        int used;
    };
    std::optional<platform::IntRect> allocate(int width, int height);
    std::optional<platform::IntRect> place(const platform::Bitmap& pixels, const platform::IntRect& source,
                                           bool alreadyPremultiplied);
    void markDirty(const platform::IntRect& r);

    platform::Bitmap _pixels;
    std::vector<Shelf> _shelves;
    int _top = 0; // the y below the last shelf
    platform::IntRect _white;
    std::optional<platform::IntRect> _dirty;
    gfx::GpuResource _gpu{gfx::HandleKind::Texture};
    uint64_t _uploaded = 0;
};

} // namespace ui
