#pragma once
// Text for the skin's pictures and the skin sheet's labels: the packaged font
// (DejaVu Sans) turned into shapes, so that letters take outlines, bevels and
// glows like every other shape of the skin.
#include "skin/Shape.h"

#include <memory>
#include <string_view>
#include <vector>

namespace quadrel::skin {

class SkinFont {
public:
    /// The packaged font; an empty font (every text an empty shape) when it is missing.
    static const SkinFont& Default();
    /// A font from TrueType bytes (kept by the font).
    explicit SkinFont(std::vector<unsigned char> ttf);
    /// Releases the font.
    ~SkinFont();
    SkinFont(const SkinFont&) = delete;
    SkinFont& operator=(const SkinFont&) = delete;

    /// The text (ASCII; other bytes are skipped) at size pixels, its baseline starting at origin.
    Shape text(std::string_view text, double size, glm::dvec2 origin) const;
    /// The text centred on centre: horizontally by its advance, vertically by the capital height.
    Shape centred(std::string_view text, double size, glm::dvec2 centre) const;
    /// The advance width of the text at size pixels.
    double width(std::string_view text, double size) const;
    /// The height of a capital letter at size pixels.
    double capHeight(double size) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace quadrel::skin
