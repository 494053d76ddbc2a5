#pragma once
// The one typeface of the UI (the embedded DejaVu Sans) through SDL2_ttf, at
// any pixel size: measures and renders single lines of plain text, plainly
// or grown by an outline of some pixels (drawn behind the fill for a glow).
// A size in pixels is the font's em size (SDL_ttf point size at 72 dpi).
// Fonts are opened per size and outline on first use and a few are kept.
// Main thread only.
#include "platform/Bitmap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace ui {

class FontFace {
public:
    static constexpr int MIN_PIXELS = 1;
    static constexpr int MAX_PIXELS = 512;
    static constexpr int MAX_OUTLINE = 32;
    /// Lines wider than this are measured but not rendered.
    static constexpr int MAX_LINE_WIDTH = 8192;

    /// The embedded face ("fonts/DejaVuSans.ttf" of the packed assets), made on first use.
    static FontFace& Default();
    /// A face over TrueType bytes that outlive it; ok() is false when they are not a font.
    explicit FontFace(std::span<const uint8_t> ttf);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Whether the font could be opened.
    bool ok() const { return _ok; }
    /// A font size rounded to whole pixels (halves up) and held within MIN_PIXELS..MAX_PIXELS.
    static int Pixels(double fontSize);

    struct Extent {
        int width = 0;
        int height = 0;
        bool operator==(const Extent&) const = default;
    };
    /// The size of line rendered at pixels with outline pixels around its glyphs.
    Extent measure(std::string_view line, int pixels, int outline = 0);
    /// The height of one rendered line.
    int lineHeight(int pixels);
    /// The distance from one line's top to the next one's.
    int lineSkip(int pixels);
    /// line drawn white on transparent (straight alpha); nothing for an empty line or on failure.
    std::optional<platform::Bitmap> render(std::string_view line, int pixels, int outline = 0);

private:
    struct Entry {
        int pixels;
        int outline;
        TTF_Font* font;
        uint64_t lastUse;
    };
    static constexpr size_t MAX_FONTS = 24;
    TTF_Font* font(int pixels, int outline);

    std::span<const uint8_t> _bytes;
    bool _ok = false;
    bool _ttfInited = false;
    bool _unusable = false; // the bytes are no font: not tried again
    std::vector<Entry> _fonts;
    uint64_t _uses = 0;
};

} // namespace ui
