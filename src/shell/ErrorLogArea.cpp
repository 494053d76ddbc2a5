/*
 * Draws the tail of the log as a band whose height follows its line count. update trims the text
 * with LastLines, stores it and calls layout with the size last given, so the band has no area
 * until layout has first received the application's size.
 */
#include "shell/ErrorLogArea.h"

#include "ui/Label.h"
#include "ui/Rect.h"

#include <algorithm>
#include <vector>

namespace quadrel {

ErrorLogArea::ErrorLogArea() : _back(std::make_shared<ui::Rect>()), _text(std::make_shared<ui::Label>()) {
    setId("trace");
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
    setClipContent(true);
    _back->setColor(0x000000);
    _back->setAlpha(0.75);
    _text->setColor(0xFF6060);
    _text->setFontSize(13);
    _text->setPosition(MARGIN, MARGIN);
    addChild(_back);
    addChild(_text);
}

ErrorLogArea::~ErrorLogArea() = default;

std::string ErrorLogArea::LastLines(const std::string& text, size_t maxLines) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The bound includes text.size(), so "a\r\nb\r\n" splits into a, b and an empty piece that is
    // trimmed below.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    const size_t first = lines.size() > maxLines ? lines.size() - maxLines : 0;
    std::string out;
    for (size_t i = first; i < lines.size(); ++i) {
        if (i > first) out += '\n';
        out += lines[i];
    }
    return out;
}

void ErrorLogArea::update(const std::string& text) {
    _shown = LastLines(text, MAX_LINES);
    _text->setText(_shown);
    setVisible(true);
    layout(_width, _height);
}

void ErrorLogArea::layout(double width, double height) {
    _width = width, _height = height;
    size_t lines = _shown.empty() ? 0 : 1;
    for (const char c : _shown) lines += c == '\n';
    // Three lines give 3 * 16 + 2 * 6 = 60 pixels, so in a height of 600 the band starts at 540;
    // an application lower than the band caps it.
    const double h = std::min(height, double(lines) * LINE_HEIGHT + 2 * MARGIN);
    setPosition(0, height - h);
    setSize(width, h);
    _back->setSize(width, h);
}

}  // namespace quadrel
