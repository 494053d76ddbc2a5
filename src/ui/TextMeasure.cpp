/*
 * Cuts text into lines, measures each with the font face and adds up the size of the whole, and
 * places a line across its box.
 */
#include "ui/TextMeasure.h"

#include <algorithm>

namespace ui {

TextMeasure::Layout TextMeasure::Measure(std::string_view text, double fontSize, int outline, FontFace& face) {
    Layout out;
    out.pixels = FontFace::Pixels(fontSize);
    out.outline = std::clamp(outline, 0, FontFace::MAX_OUTLINE);
    out.lineHeight = face.lineHeight(out.pixels);
    out.lineSkip = face.lineSkip(out.pixels);
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        // npos takes the rest of the text. Empty text still gives one empty line, and "a\n" gives
        // two, so lines is never empty below.
        const size_t length = end == std::string_view::npos ? std::string_view::npos : end - start;
        std::string_view part = text.substr(start, length);
        if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
        Line line;
        line.text = std::string(part);
        line.width = face.measure(part, out.pixels).width;
        if (out.outline > 0 && !part.empty()) {
            const FontFace::Extent e = face.measure(part, out.pixels, out.outline);
            line.outlineWidth = e.width;
            line.outlineHeight = e.height;
        }
        out.width = std::max(out.width, line.width);
        out.lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Three lines with a skip of 20 and a line height of 24 are 2 * 20 + 24 = 64 high.
    out.height = double(out.lines.size() - 1) * out.lineSkip + out.lineHeight;
    return out;
}

// A line wider than its box starts left of it: 120 in 100 gives -10 centred and -20 right-aligned.
double TextMeasure::LineX(double lineWidth, double boxWidth, TextAlign align) {
    switch (align) {
    case TextAlign::Left: return 0;
    case TextAlign::Center: return (boxWidth - lineWidth) / 2;
    case TextAlign::Right: return boxWidth - lineWidth;
    }
    return 0;
}

} // namespace ui
