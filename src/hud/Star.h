#pragma once
// A star marker of the game screen's HUD: 30 x 30 design units, centred on a
// screen point. Its hidden flag overrides visible: a hidden star never shows,
// and clearing the flag shows it at once, whatever visible was set to last.
// The clock stars beside the pause button and the floor stars of the info
// panels are stars; their writers set visible every frame.
#include "hud/CenteredControl.h"
#include "ui/Image.h"

#include <memory>

namespace quadrel {

class Star : public CenteredControl {
public:
    static constexpr int SIZE = 30;  // the side in design units

    /// A shown star of 30 x 30 pixels at the origin.
    Star();

    /// Whether the star is kept hidden.
    bool hidden() const { return _hidden; }
    /// Stores the flag; the star shows exactly when it is not hidden.
    void setHidden(bool hidden);
    /// The star shows when visible is true and it is not hidden.
    void setVisible(bool visible) override;

    /// Sizes the star R(30 x scale) square and centres it again on the stored centre.
    void rescale(double scale) override;

private:
    std::shared_ptr<ui::Image> _image;
    bool _hidden = false;
};

} // namespace quadrel
