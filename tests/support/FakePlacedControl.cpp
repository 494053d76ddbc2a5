/*
 * Remembers the last centre asked for on each axis, so that a rescale can place the resized box
 * anew.
 */
#include "support/FakePlacedControl.h"

#include <cmath>

namespace quadrel {

FakePlacedControl::FakePlacedControl(double designWidth, double designHeight)
    : _designWidth(designWidth), _designHeight(designHeight) {
    _box->setSize(designWidth, designHeight);
}

void FakePlacedControl::setCenterX(double x) {
    _calls.push_back({"centerX", x});
    _centerX = x;
    // Adding 0.5 before floor rounds halves up: width 5 centred on 10 gives 7.5, so x becomes 8.
    _box->setX(std::floor(x - _box->width() / 2 + 0.5));
}

void FakePlacedControl::setCenterY(double y) {
    _calls.push_back({"centerY", y});
    _centerY = y;
    _box->setY(std::floor(y - _box->height() / 2 + 0.5));
}

void FakePlacedControl::rescale(double scale) {
    _calls.push_back({"rescale", scale});
    _box->setSize(std::floor(_designWidth * scale + 0.5), std::floor(_designHeight * scale + 0.5));
    // An axis that was never centred keeps its position.
    if (_centerX) _box->setX(std::floor(*_centerX - _box->width() / 2 + 0.5));
    if (_centerY) _box->setY(std::floor(*_centerY - _box->height() / 2 + 0.5));
}

} // namespace quadrel
