#pragma once
// The one measure of label text, used by the labels for their natural size
// and by both renderers for where each line goes: the text is cut into lines
// at line breaks ("\n"; a "\r" before it is dropped), each line measured
// with the face at the label's font size and, for a glow, with its outline.
// Lines stack one line skip apart from the top of the box; across the box
// each line is placed by the alignment.
#include "ui/FontFace.h"
#include "ui/TextAlign.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TextMeasure {
public:
    struct Line {
        std::string text;
        double width = 0;         ///< the rendered line's width
        double outlineWidth = 0;  ///< the outlined line's width (with an outline)
        double outlineHeight = 0; ///< the outlined line's height (with an outline)
    };
    struct Layout {
        std::vector<Line> lines;
        int pixels = 0;         ///< the font size in whole pixels
        int outline = 0;        ///< the outline in pixels (0: none)
        double width = 0;       ///< the widest line
        double height = 0;      ///< from the first line's top to the last line's bottom
        double lineHeight = 0;  ///< one rendered line's height
        double lineSkip = 0;    ///< from one line's top to the next one's
    };

    /// Measures text at fontSize pixels, with outline pixels of glow (0 for none).
    static Layout Measure(std::string_view text, double fontSize, int outline, FontFace& face = FontFace::Default());
    /// The x of a line of lineWidth in a box of boxWidth.
    static double LineX(double lineWidth, double boxWidth, TextAlign align);
};

} // namespace ui
