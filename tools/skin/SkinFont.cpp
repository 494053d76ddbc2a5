/*
 * Turns text into shapes with stb_truetype. The constructor parses the font bytes once and records
 * whether that worked; the other methods test that flag first and give 0 or an empty shape without
 * a usable font. text and width walk the string with the same filter, kerning and advances, and
 * centred relies on that agreement, so a change to one walk belongs in the other as well.
 */
#include "skin/SkinFont.h"

#include "platform/Assets.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace quadrel::skin {

using glm::dvec2;

// info points into bytes, so the bytes must stay in place and unchanged for as long as info is
// used.
struct SkinFont::Impl {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool ok = false;
};

const SkinFont& SkinFont::Default() {
    // Built on the first call and kept for the rest of the program. A failed read passes empty
    // bytes on, which leaves ok false.
    static const SkinFont font([] {
        const auto bytes = platform::Assets::Packed().read("fonts/DejaVuSans.ttf");
        return bytes ? std::vector<unsigned char>(bytes->begin(), bytes->end()) : std::vector<unsigned char>();
    }());
    return font;
}

SkinFont::SkinFont(std::vector<unsigned char> ttf) : _impl(std::make_unique<Impl>()) {
    _impl->bytes = std::move(ttf);
    // The emptiness test comes first so that the offset lookup doesn't read from an empty buffer.
    _impl->ok = !_impl->bytes.empty() &&
                stbtt_InitFont(&_impl->info, _impl->bytes.data(), stbtt_GetFontOffsetForIndex(_impl->bytes.data(), 0));
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
SkinFont::~SkinFont() = default;

double SkinFont::width(std::string_view text, double size) const {
    if (!_impl->ok) return 0;
    const double scale = stbtt_ScaleForPixelHeight(&_impl->info, float(size));
    double x = 0;
    int previous = 0;
    for (const char ch : text) {
        const int c = static_cast<unsigned char>(ch);
        // Control characters, line breaks and the bytes of multi-byte UTF-8 characters add no
        // width. They leave previous alone, so the letters on either side are kerned as
        // neighbours.
        if (c < 32 || c > 126) continue;
        if (previous) x += scale * stbtt_GetCodepointKernAdvance(&_impl->info, previous, c);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&_impl->info, c, &advance, &bearing);
        x += scale * advance;
        previous = c;
    }
    return x;
}

double SkinFont::capHeight(double size) const {
    if (!_impl->ok) return 0;
    int x0, y0, x1, y1;
    // The box is in font units with y up from the baseline, so y1 is the height of the H. A font
    // without that glyph box falls back to 0.7 of the size.
    if (!stbtt_GetCodepointBox(&_impl->info, 'H', &x0, &y0, &x1, &y1)) return size * 0.7;
    return y1 * double(stbtt_ScaleForPixelHeight(&_impl->info, float(size)));
}

Shape SkinFont::text(std::string_view text, double size, dvec2 origin) const {
    if (!_impl->ok) return {};
    const double scale = stbtt_ScaleForPixelHeight(&_impl->info, float(size));
    // Line pieces per curve grow with the size: 4 at size 17, 10 at size 100, and 14 from size 140
    // up.
    const int steps = std::clamp(int(size / 10), 4, 14);
    std::vector<Shape> glyphs;
    double x = origin.x;
    int previous = 0;
    for (const char ch : text) {
        const int c = static_cast<unsigned char>(ch);
        if (c < 32 || c > 126) continue;
        if (previous) x += scale * stbtt_GetCodepointKernAdvance(&_impl->info, previous, c);
        stbtt_vertex* vertices = nullptr;
        const int n = stbtt_GetCodepointShape(&_impl->info, c, &vertices);
        std::vector<std::vector<dvec2>> contours;
        // Font units have y up and the canvas has y down, hence the minus. x is captured by
        // reference, so the points follow the pen from glyph to glyph.
        auto at = [&](double vx, double vy) { return dvec2(x + vx * scale, origin.y - vy * scale); };
        dvec2 last(0);
        for (int i = 0; i < n; ++i) {
            const stbtt_vertex& v = vertices[i];
            const dvec2 p = at(v.x, v.y);
            if (v.type == STBTT_vmove) {
                contours.emplace_back();
                contours.back().push_back(p);
            } else if (!contours.empty() && v.type == STBTT_vline) {
                contours.back().push_back(p);
            } else if (!contours.empty() && v.type == STBTT_vcurve) {
                const dvec2 q = at(v.cx, v.cy);
                // Starts at 1 because the curve's start, last, is already in the contour; the
                // final step lands on p.
                for (int s = 1; s <= steps; ++s) {
                    const double t = double(s) / steps;
                    contours.back().push_back((1 - t) * (1 - t) * last + 2 * (1 - t) * t * q + t * t * p);
                }
            } else if (!contours.empty() && v.type == STBTT_vcubic) {
                const dvec2 q0 = at(v.cx, v.cy), q1 = at(v.cx1, v.cy1);
                for (int s = 1; s <= steps; ++s) {
                    const double t = double(s) / steps, u = 1 - t;
                    contours.back().push_back(u * u * u * last + 3 * u * u * t * q0 + 3 * u * t * t * q1 + t * t * t * p);
                }
            }
            last = p;
        }
        stbtt_FreeShape(&_impl->info, vertices);
        // The outline may end on its starting point. Shape::contours closes the loop itself, so
        // the repeat is dropped.
        for (auto& contour : contours)
            if (contour.size() > 1 && contour.front() == contour.back()) contour.pop_back();
        // A glyph's contours go into one shape together, so that the winding rule can cut out
        // holes such as the one in an O. A space gives an empty shape, which unite drops, but
        // still advances the pen below.
        glyphs.push_back(Shape::contours(std::move(contours)));
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&_impl->info, c, &advance, &bearing);
        x += scale * advance;
        previous = c;
    }
    return Shape::unite(std::move(glyphs));
}

Shape SkinFont::centred(std::string_view text, double size, dvec2 centre) const {
    // The baseline goes half a capital below the centre: capitals 14 high centred on y = 100 stand
    // on 107 and reach up to 93. Descenders don't count. The explicit this is needed because the
    // parameter hides the method text.
    return this->text(text, size, {centre.x - width(text, size) / 2, centre.y + capHeight(size) / 2});
}

} // namespace quadrel::skin
