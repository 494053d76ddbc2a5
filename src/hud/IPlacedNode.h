#pragma once
// A placed control whose box Background also moves and reads directly: the
// touch button (its 3D transform is reset to a pure translation once it is
// placed), the floor gauge (its left edge), the volume slider and the zoom
// slider (their top-left corner; the zoom slider's width after rescaling).
#include "hud/IPlacedControl.h"

namespace ui {
class Node;
}

namespace quadrel {

class IPlacedNode : public IPlacedControl {
public:
    /// The display object of the control: its x, y, width and transform are the control's.
    virtual ui::Node& node() = 0;
};

} // namespace quadrel
