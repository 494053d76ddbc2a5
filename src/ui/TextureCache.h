#pragma once
// The GL renderer's textures, keyed by what they show: a picture's part (by
// the picture's identity; a picture given up by every holder is dropped),
// or a line of text at a pixel size and outline. Small ones share atlas
// pages, pictures and texts alike, so that a screen of buttons (a picture,
// then its caption, then the next picture...) draws in one run; larger ones
// get a texture each. Everything is stored premultiplied.
//
// Pages only fill: a picture or text that no longer shows keeps its place.
// When nothing more fits, the rest of that frame's new entries get textures
// of their own, and after the frame the cache repacks: what was drawn in
// the last LIVE_FRAMES frames is copied, most recent first, from where it
// lies now onto fresh pages (as many as it needs, at most MAX_PAGES), and
// the rest is let go. Repacking copies pixels it already has; no text is
// rendered again. Textures of their own not drawn for KEEP_FRAMES frames
// are let go as well, large ones after KEEP_LARGE_FRAMES.
//
// A whole picture that can make its pixels again (Bitmap::setSource) lets
// them go at the end of the frame in which the cache copied it (a sheet shown
// by parts keeps its pixels, and so does a picture that had to be made again
// because it was drawn anew after the cache had let it go); a texture of its own cut from a shared
// picture lets its copy go once uploaded and cuts it again after a context
// loss.
#include "gfx/GpuDevice.h"
#include "gfx/Texture.h"
#include "platform/Bitmap.h"
#include "ui/AtlasPage.h"
#include "ui/TextureRegion.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ui {

class FontFace;

class TextureCache {
public:
    static constexpr int PAGE_SIZE = 1024;
    /// Pictures up to this many pixels on both sides go onto pages.
    static constexpr int MAX_PAGE_SIDE = 256;
    static constexpr size_t MAX_PAGES = 4;
    static constexpr uint64_t LIVE_FRAMES = 2;
    static constexpr uint64_t KEEP_FRAMES = 120;
    /// A texture of its own of at least LARGE_PIXELS pixels (a backdrop, a full-screen layer) goes after
    /// KEEP_LARGE_FRAMES frames not drawn.
    static constexpr uint64_t LARGE_PIXELS = 1024 * 1024;
    static constexpr uint64_t KEEP_LARGE_FRAMES = 30;

    /// A cache rendering texts with face (which must outlive it).
    explicit TextureCache(FontFace& face);
    ~TextureCache();

    /// Starts a frame.
    void beginFrame();
    /// Where the part source of picture lies; nothing for an empty part.
    std::optional<TextureRegion> picture(const std::shared_ptr<const platform::Bitmap>& picture,
                                         const platform::IntRect& source);
    /// Where line lies, rendered at pixels with outline pixels; nothing when it cannot be rendered.
    std::optional<TextureRegion> text(const std::string& line, int pixels, int outline);
    /// A white spot for solid fills: on texture preferred when that is a page, else on the first page.
    TextureRegion solid(int preferred);
    /// The GPU texture of a cache texture, made or brought up to date; 0 while the context is lost.
    gfx::GpuHandle handle(gfx::GpuDevice& device, int texture);
    /// Ends a frame: repacks when the pages ran full and lets go what was not drawn for long.
    void endFrame();

    struct Stats {
        size_t pages = 0;       ///< atlas pages
        size_t ownTextures = 0; ///< textures of their own
        size_t pictures = 0;    ///< picture entries
        size_t texts = 0;       ///< text entries
        uint64_t repacks = 0;   ///< times the pages ran full and were packed anew
    };
    Stats stats() const;

private:
    struct Slot {
        std::unique_ptr<AtlasPage> page;   // or
        std::unique_ptr<gfx::Texture> own; // a texture of its own
    };
    /// Where an entry lies: its texture and its rectangle there (the whole texture for one of its own).
    struct Placed {
        int texture = -1;
        platform::IntRect rect;
    };
    struct PictureKey {
        const platform::Bitmap* picture;
        int x, y, width, height;
        bool operator==(const PictureKey&) const = default;
    };
    struct PictureKeyHash {
        size_t operator()(const PictureKey& k) const;
    };
    struct PictureEntry {
        std::weak_ptr<const platform::Bitmap> owner;
        Placed placed;
        uint64_t lastUse = 0;
    };
    struct TextEntry {
        std::optional<Placed> placed; // none: it could not be rendered (not tried again while kept)
        uint64_t lastUse = 0;
    };

    /// Copies the part source of picture onto a page or a texture of its own; shared is the picture when it is
    /// a shared one (its own texture's copy is then cut from it again after a context loss).
    std::optional<Placed> place(const platform::Bitmap& picture, const platform::IntRect& source,
                                const std::weak_ptr<const platform::Bitmap>& shared = {});
    std::optional<Placed> copy(const platform::Bitmap& picture, const platform::IntRect& source,
                               const std::weak_ptr<const platform::Bitmap>& shared);
    static platform::Bitmap OwnCopy(const platform::Bitmap& picture, const platform::IntRect& source);
    TextureRegion region(const Placed& p) const;
    int addSlot(Slot slot);
    void freeSlot(int texture);
    bool isPage(int texture) const;
    void repack();
    void sweep();

    FontFace& _face;
    std::vector<Slot> _slots; // index = texture number; freed slots are empty and reused
    std::unordered_map<PictureKey, PictureEntry, PictureKeyHash> _pictures;
    std::unordered_map<std::string, TextEntry> _texts;
    std::vector<std::weak_ptr<const platform::Bitmap>> _placedNow; // shared pictures placed in this frame
    // Pictures made again once to be placed: they keep their pixels from then on.
    std::unordered_map<const platform::Bitmap*, std::weak_ptr<const platform::Bitmap>> _keptPictures;
    uint64_t _frame = 0;
    bool _full = false;
    uint64_t _repacks = 0;
};

} // namespace ui
