/*
 * Turns a stored centre point into rounded edge positions; resizeCentred must set the size first,
 * because both setters read the current width and height.
 */
#include "hud/CenteredControl.h"

#include "hud/Rounding.h"

namespace quadrel {

void CenteredControl::setCenterX(double x) {
    _centerX = x;
    setX(Rounding::R(x - width() / 2));
}

void CenteredControl::setCenterY(double y) {
    _centerY = y;
    setY(Rounding::R(y - height() / 2));
}

void CenteredControl::resizeCentred(double scale, double w, double h) {
    _scale = scale;
    setSize(w, h);
    setCenterX(_centerX);
    setCenterY(_centerY);
}

} // namespace quadrel
