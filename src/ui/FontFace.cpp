/*
 * Opens a font from memory through SDL_ttf to measure and draw single lines. Measuring, line
 * metrics and rendering get their font from font(), a small cache keyed by size and outline that
 * closes the least recently used entry when full. A pointer from font() therefore holds only until
 * a later call asks for another size or outline. Failures give a zero width or no picture.
 */
#include "ui/FontFace.h"

#include "platform/Assets.h"
#include "platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace ui {

namespace {
constexpr std::string_view FONT_PATH = "fonts/DejaVuSans.ttf";
}

FontFace& FontFace::Default() {
    static std::unique_ptr<FontFace> face = [] {
        auto bytes = platform::Assets::Packed().read(FONT_PATH);
        if (!bytes) platform::Log::error("ui: the packed font %s is missing", std::string(FONT_PATH).c_str());
        // A missing asset becomes an empty span, so callers still get a face, one that measures 0
        // and draws nothing.
        return std::make_unique<FontFace>(bytes ? *bytes : std::span<const uint8_t>{});
    }();
    return *face;
}

FontFace::FontFace(std::span<const uint8_t> ttf) : _bytes(ttf) {
    if (TTF_Init() != 0) {
        platform::Log::error("ui: SDL_ttf does not start: %s", TTF_GetError());
        return;
    }
    // Set before the trial opening below, because font() returns null without it; it also lets the
    // destructor match TTF_Quit to a TTF_Init that succeeded.
    _ttfInited = true;
    _ok = !_bytes.empty() && font(12, 0) != nullptr;
    if (!_ok) {
        _unusable = true;
        platform::Log::error("ui: the font cannot be opened; texts measure 0 and draw nothing");
    }
}

FontFace::~FontFace() {
    // The fonts are closed first, as they must not be touched after TTF_Quit.
    for (Entry& e : _fonts) TTF_CloseFont(e.font);
    if (_ttfInited) TTF_Quit();
}

int FontFace::Pixels(double fontSize) {
    // 12.5 gives 13 and 12.4 gives 12. The range is checked as a double, because converting a huge
    // value or NaN to int is undefined.
    const double r = std::floor(fontSize + 0.5);
    if (!(r >= MIN_PIXELS)) return MIN_PIXELS; // not a number too
    return r > MAX_PIXELS ? MAX_PIXELS : int(r);
}

TTF_Font* FontFace::font(int pixels, int outline) {
    if (!_ttfInited || _bytes.empty() || _unusable) return nullptr;
    pixels = std::clamp(pixels, MIN_PIXELS, MAX_PIXELS);
    outline = std::clamp(outline, 0, MAX_OUTLINE);
    ++_uses;
    for (Entry& e : _fonts) {
        if (e.pixels == pixels && e.outline == outline) {
            e.lastUse = _uses;
            return e.font;
        }
    }
    // The stream reads the bytes in place, so they must outlive every cached font. The argument 1
    // makes SDL_ttf close the stream, also when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), int(_bytes.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
    if (!f) {
        platform::Log::error("ui: font at %d px: %s", pixels, TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    // Makes room only after the new font has opened, so a failed opening costs no cached font.
    if (_fonts.size() >= MAX_FONTS) {
        auto oldest = std::min_element(_fonts.begin(), _fonts.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        TTF_CloseFont(oldest->font);
        _fonts.erase(oldest);
    }
    _fonts.push_back({pixels, outline, f, _uses});
    return f;
}

FontFace::Extent FontFace::measure(std::string_view line, int pixels, int outline) {
    TTF_Font* f = font(pixels, outline);
    if (!f) return {};
    if (line.empty()) return {0, TTF_FontHeight(f)};
    const std::string text(line); // NUL-terminated
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) {
        platform::Log::error("ui: text cannot be measured: %s", TTF_GetError());
        return {0, TTF_FontHeight(f)};
    }
    return {w, h};
}

int FontFace::lineHeight(int pixels) {
    TTF_Font* f = font(pixels, 0);
    return f ? TTF_FontHeight(f) : 0;
}

int FontFace::lineSkip(int pixels) {
    TTF_Font* f = font(pixels, 0);
    return f ? TTF_FontLineSkip(f) : 0;
}

std::optional<platform::Bitmap> FontFace::render(std::string_view line, int pixels, int outline) {
    if (line.empty()) return std::nullopt;
    TTF_Font* f = font(pixels, outline);
    if (!f) return std::nullopt;
    // Asks for the same size and outline as above, which is now cached, so f stays valid.
    const Extent size = measure(line, pixels, outline);
    if (size.width > MAX_LINE_WIDTH) {
        platform::Log::error("ui: a text line %d px wide is not drawn (longest %d px)", size.width, MAX_LINE_WIDTH);
        return std::nullopt;
    }
    const std::string text(line);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        platform::Log::error("ui: text cannot be drawn: %s", TTF_GetError());
        return std::nullopt;
    }
    // RGBA32 puts the bytes in red, green, blue, alpha order on any endianness, so rows can be
    // copied as they are.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        platform::Log::error("ui: text picture cannot be converted: %s", SDL_GetError());
        return std::nullopt;
    }
    platform::Bitmap out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Goes row by row because a surface's pitch may be larger than its width times 4, while the
    // bitmap's rows are written without gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + size_t(y) * size_t(rgba->w) * 4, src + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace ui
