#pragma once
// A floor gauge of an info panel: a row of up to three pad icons and a "+N"
// label for the pads beyond three. Up to three pads blink, one second on and
// one off in step with the wall clock (their writer sets the count every
// frame); more than three show steadily with the label. Once rescaled the
// gauge is 160 x 30 design units: the icons 20 x 20 at x 0, 20 and 40 and
// y 5, the label at x 66 and y 5 in font size 25. It has no centre x: the
// coordinate system sets its left edge and centres it vertically.
#include "hud/CenteredControl.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <array>
#include <cstdint>
#include <memory>

namespace platform {
class Clock;
}

namespace quadrel {

class Floor : public CenteredControl {
public:
    static constexpr int SIZE = 20;        // the side of a pad icon in design units
    static constexpr int WIDTH = SIZE * 3 + 100, HEIGHT = 30;
    static constexpr int ICON_Y = 5;
    static constexpr int LABEL_X = 66;     // three icons and 0.3 of one
    static constexpr int FONT_SIZE = 25;

    /// A gauge of 30 x 30 pixels showing nothing, blinking by clock (which must outlive it).
    explicit Floor(const platform::Clock& clock);

    /// The pad count shown.
    int32_t visiblePads() const { return _visiblePads; }
    /// Shows n pads: more than 3 as three steady icons and "+(n - 3)"; 1 to 3 as blinking icons; none for n <= 0.
    void setVisiblePads(int32_t n);

    /// Sizes the gauge, its icons and its label for scale and centres it again vertically only (the
    /// coordinate system sets its left edge through x, not through a centre).
    void rescale(double scale) override;

    /// The three pad icons, left first.
    const std::array<std::shared_ptr<ui::Image>, 3>& floors() const { return _floors; }
    /// The "+N" label.
    const std::shared_ptr<ui::Label>& overflow() const { return _overflow; }

private:
    void layout(double scale);

    const platform::Clock& _clock;
    std::array<std::shared_ptr<ui::Image>, 3> _floors;
    std::shared_ptr<ui::Label> _overflow;
    int32_t _visiblePads = 0;
};

} // namespace quadrel
