/*
 * Keeps one axis's layer interval and moves its two arrows. An end changes at once in setMin or
 * setMax, while its arrow follows by a tween that addresses the position by name through
 * getProperty and setProperty.
 */
#include "scene3d/Axis.h"

#include <algorithm>
#include <memory>

#include "tween/Tween.h"
#include "tween/TweenProperties.h"

namespace quadrel {

// Numbers above 2 become 2, keeping the array lookups in range. _number must stay declared before
// _lower and _upper, whose initialisers index with it.
Axis::Axis(const glm::dvec3& boxMin, const glm::dvec3& boxMax, const std::array<uint32_t, 3>& counts,
           std::string letters, uint32_t number, uint32_t color, uint32_t highlightColor, const Layers& lowest,
           const Layers& limits)
    : _letters(std::move(letters)), _number(std::min<uint32_t>(number, 2)), _boxMin(boxMin), _boxMax(boxMax),
      _counts(counts), _lower(lowest[_number]), _upper(limits[_number]), _lowest(lowest), _limits(limits),
      _color(color), _highlightColor(highlightColor) {
    _lowerArrow = markPosition(_lowest[_number]);
    _upperArrow = markPosition(_limits[_number]);
}

double Axis::markPosition(int32_t i) const {
    const uint32_t n = _counts[_number];
    const double lo = _boxMin[int(_number)], hi = _boxMax[int(_number)];
    // In a box from -2 to 2 with 4 cells, mark 3 stands at 1. Zero cells give the low edge instead
    // of dividing by zero.
    return n == 0 ? lo : lo + (hi - lo) * double(i) / double(n);
}

void Axis::glide(const char* arrow, int32_t mark) {
    auto self = std::dynamic_pointer_cast<ITweenTarget>(shared_from_this());
    Tween::to(self, ARROW_GLIDE, TweenProperties().set(arrow, markPosition(mark)));
}

bool Axis::setMin(int32_t value) {
    if (value == _lower) return false;
    _lower = value;
    glide("lowerArrow", value);
    return true;
}

bool Axis::setMax(int32_t value) {
    if (value == _upper) return false;
    _upper = value;
    glide("upperArrow", value);
    return true;
}

void Axis::getMinMax(Layers& lower, Layers& upper) const {
    lower[_number] = _lower;
    upper[_number] = _upper;
}

void Axis::setMinMax(const Layers& lowest, const Layers& limits) {
    // Compares with the old range, so it must precede the overwrite below. With range 0 to 4 and
    // interval [1, 4), a new limit of 6 gives [1, 6).
    const int32_t lower = _lower == _lowest[_number] ? lowest[_number] : _lower;
    const int32_t upper = _upper == _limits[_number] ? limits[_number] : _upper;
    _lowest = lowest;
    _limits = limits;
    setMin(lower);
    setMax(upper);
}

double Axis::getProperty(std::string_view name) const {
    if (name == "lowerArrow") return _lowerArrow;
    if (name == "upperArrow") return _upperArrow;
    return 0;
}

void Axis::setProperty(std::string_view name, double value) {
    if (name == "lowerArrow") _lowerArrow = value;
    else if (name == "upperArrow") _upperArrow = value;
}

} // namespace quadrel
