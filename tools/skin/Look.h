#pragma once
// The one look of the skin, shared by every painter: the palette (deep navy
// and slate panels, sky-blue buttons, gold, green and red accents) and the
// recurring pieces (glossy bodies with a dark edge, a lit bevel and a top
// gloss; white icon glyphs with a navy outline; stars; titles). `u` is the
// pixel size of one unit of the piece's design, so that edges and shadows
// keep their proportions at any picture size.
#include "skin/Canvas.h"
#include "skin/Shape.h"

#include <cstdint>
#include <string_view>

namespace quadrel::skin {

class Look {
public:
    // Palette.
    static constexpr uint32_t INK = 0x0B1026;        // outlines and shadows
    static constexpr uint32_t NAVY = 0x141B36;
    static constexpr uint32_t SLATE_TOP = 0x4A5A90, SLATE_BOTTOM = 0x232D58;
    static constexpr uint32_t PANEL_TOP = 0x3A4878, PANEL_BOTTOM = 0x1B2349;
    static constexpr uint32_t BLUE_TOP = 0x5CC0FF, BLUE_BOTTOM = 0x1D56CC;
    static constexpr uint32_t WARM_TOP = 0xFFD86E, WARM_BOTTOM = 0xF07F1A;
    static constexpr uint32_t GOLD_TOP = 0xFFE56A, GOLD_BOTTOM = 0xF29A0C, GOLD_EDGE = 0x7A3E00;
    static constexpr uint32_t GREEN_TOP = 0x9DF27F, GREEN_BOTTOM = 0x1D9E3C, GREEN_EDGE = 0x0A4A1C;
    static constexpr uint32_t RED_TOP = 0xFF8F84, RED_BOTTOM = 0xD0213A, RED_EDGE = 0x5E0815;
    static constexpr uint32_t GREY_TOP = 0xC8CFDD, GREY_BOTTOM = 0x6E778E, GREY_EDGE = 0x2E3446;

    enum class StarKind { Grey, Red, Green, Gold };

    /// The colour hex with alpha a.
    static glm::dvec4 colour(uint32_t hex, double a = 1);
    /// A vertical gradient from top to bottom over the box of shape.
    static Paint::Fn vertical(const Shape& shape, uint32_t top, uint32_t bottom);

    /// A glossy body: soft shadow, dark edge, gradient, lit bevel and top gloss (of that strength).
    static void body(Canvas& c, const Shape& shape, uint32_t top, uint32_t bottom, double u, double edge = 2.5,
                     double gloss = 0.55);
    /// A body without the shadow and with a thinner edge: a part laid on another body.
    static void inlay(Canvas& c, const Shape& shape, uint32_t top, uint32_t bottom, double u);
    /// A recessed groove: dark inside, shadowed at its top edge, lit at its bottom edge.
    static void groove(Canvas& c, const Shape& shape, double u, double alpha = 0.75);
    /// An icon glyph: white to pale blue, with a navy outline and a soft shadow.
    static void glyph(Canvas& c, const Shape& shape, double u);
    /// A glyph in colours of its own (for coloured details of icons).
    static void glyph(Canvas& c, const Shape& shape, uint32_t top, uint32_t bottom, double u);
    /// The rounded five-point star of radius r about centre.
    static Shape starShape(glm::dvec2 centre, double r);
    /// A star of the given kind; the gold one sparkles.
    static void star(Canvas& c, glm::dvec2 centre, double r, StarKind kind, double u);
    /// Title text: filled with a gradient, outlined in ink, bevelled and glossed.
    static void title(Canvas& c, const Shape& text, uint32_t top, uint32_t bottom, double u);
    /// Plain text with a thin ink outline.
    static void label(Canvas& c, const Shape& text, glm::dvec4 fill, double u);
    /// A soft round glow of colour, strongest at centre and gone at radius.
    static void glow(Canvas& c, glm::dvec2 centre, double radius, glm::dvec4 colour);
    /// The game's emblem: four glossy pads in a square (red, blue, gold, green), side `side`.
    static void emblem(Canvas& c, glm::dvec2 centre, double side, double u);
    /// One glossy pad (a rounded cube face) of the given colours.
    static void pad(Canvas& c, glm::dvec2 centre, double side, uint32_t top, uint32_t bottom, double u);
};

} // namespace quadrel::skin
