#pragma once
// A screen with every kind of UI node, for the UI renderer's picture tests and
// benchmark: rectangles (square and rounded), pictures whole, cut and turned,
// labels in three alignments with and without glow and over two lines, lines,
// a clipping panel, a masked bar, nested alpha and a pulsed label. It is laid
// out for 1280 x 720 and scaled to the view's size. Its pictures are drawn
// here, so the screen looks the same on every machine that has the font.
#include "platform/Bitmap.h"
#include "ui/Group.h"

#include <memory>

namespace ui {

class UiSampleScreen {
public:
    /// The screen for a view of width x height pixels.
    static std::shared_ptr<Group> Make(int width, int height);
    /// A 64 x 64 picture: a colour ramp across, transparent towards the bottom.
    static std::shared_ptr<const platform::Bitmap> Ramp();
    /// A 2 x 2 sheet of 32-pixel cells: red, green, blue and white.
    static std::shared_ptr<const platform::Bitmap> Sheet();
};

} // namespace ui
