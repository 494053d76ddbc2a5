#pragma once
// The on-screen error log's text area: a dark band along the bottom of the
// application showing the last lines of the log, hidden until the first
// message. It takes no pointer input, so the screen beneath stays usable.
#include "ui/Group.h"

#include <memory>
#include <string>

namespace ui {
class Label;
class Rect;
}  // namespace ui

namespace quadrel {

class ErrorLogArea : public ui::Group {
public:
    /// Lines shown at most: the newest ones (the area stands scrolled to its end).
    static constexpr size_t MAX_LINES = 8;
    /// Height of one line in pixels.
    static constexpr double LINE_HEIGHT = 16;
    /// Margin around the text in pixels.
    static constexpr double MARGIN = 6;

    /// A hidden, empty area.
    ErrorLogArea();
    ~ErrorLogArea() override;

    /// Shows the newest lines of the log's text (CR LF or LF separated) and shows the area.
    void update(const std::string& text);
    /// Places the band along the bottom of a width x height application.
    void layout(double width, double height);
    /// The text shown now.
    const std::string& shownText() const { return _shown; }

    /// The last maxLines lines of text (empty lines at its end dropped), joined by "\n".
    static std::string LastLines(const std::string& text, size_t maxLines);

private:
    std::shared_ptr<ui::Rect> _back;
    std::shared_ptr<ui::Label> _text;
    std::string _shown;
    double _width = 0, _height = 0;
};

}  // namespace quadrel
