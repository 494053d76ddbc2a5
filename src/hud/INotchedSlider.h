#pragma once
// The notched slider as Background places it: a centre line across and the
// stage y of its top and bottom notch centres, then its size.
#include "hud/IPlacedControl.h"

namespace quadrel {

class INotchedSlider : public IPlacedControl {
public:
    /// Puts the top notch centre at stage y top and the bottom one at bottom.
    virtual void setVert(double top, double bottom) = 0;
};

} // namespace quadrel
