/*
 * Each place is worked out in doubles from the background's current scale and area, then rounded
 * and cut to 32 bits, so nothing is kept between calls and a resize needs no update here.
 */
#include "hud/TutorialFingerPlace.h"

#include "hud/Background.h"

#include <algorithm>
#include <cmath>

namespace quadrel {

namespace {

// v cut towards zero into 32 bits; not a number gives 0, values beyond the range its ends.
int32_t toInt(double v) {
    if (std::isnan(v)) return 0;
    // The clamp comes before the cast, because casting a double outside the int32_t range is
    // undefined.
    return int32_t(std::clamp(std::trunc(v), double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

bool TutorialFingerPlace::hasReference() const { return _background.transformIndex() < _background.imageCount(); }

int32_t TutorialFingerPlace::originalTutorialFingerX(bool leftHand) const {
    if (!hasReference()) return 0;
    const Background::Area area = _background.area();
    const double x = _background.transformWidth(300) + area.offsetX + area.width / 2;
    // Mirrors x about the area's centre: with offsetX 100, width 1000 and a scaled 300, x = 900
    // becomes 1200 - 900 = 300.
    return toInt(Background::Round(leftHand ? area.width + 2 * area.offsetX - x : x));
}

int32_t TutorialFingerPlace::originalTutorialFingerY() const {
    if (!hasReference()) return 0;
    const Background::Area area = _background.area();
    return toInt(Background::Round(area.offsetY + area.height - _background.transformHeight(256)));
}

int32_t TutorialFingerPlace::transformTutorialFingerX(double x, bool leftHand) const {
    if (!hasReference()) return 0;
    const double reach = _background.transformWidth(30);
    // The mirrored picture extends to the left of its x, so the tip's distance is added.
    return toInt(Background::Round(leftHand ? x + reach : x - reach));
}

int32_t TutorialFingerPlace::transformTutorialFingerY(double y) const {
    if (!hasReference()) return 0;
    return toInt(Background::Round(y - _background.transformHeight(90)));
}

} // namespace quadrel
