/*
 * Turns play time into a hand angle and into the visibility of the clock stars. setTime and
 * rescale both end in placeHand. It works from the stored angle and the line's present start
 * point, so the two may come in either order.
 */
#include "hud/Clock.h"

#include "core/TraceSink.h"
#include "hud/Blink.h"
#include "hud/Rounding.h"

#include <algorithm>
#include <numbers>
#include <string>

namespace quadrel {

Clock::Clock() : _pointer(std::make_shared<ui::Line>()) {
    setId("clock");
    setSize(2 * SIZE, 2 * SIZE);
    _pointer->setId("clockHand");
    _pointer->setColor(0xFFFFFF);
    _pointer->setThickness(3);
    _pointer->setPoints({HAND_X, HAND_Y}, {HAND_X, HAND_END_Y});
    addChild(_pointer);
}

void Clock::rescale(double scale) {
    const double side = Rounding::R(SIZE * scale);
    resizeCentred(scale, side, side);
    const double c = Rounding::R(HAND_X * scale);
    _pointer->setPoints({c, Rounding::R(HAND_Y * scale)}, {c, Rounding::R(HAND_END_Y * scale)});
    _pointer->setThickness(std::max(1.0, Rounding::R(3 * scale)));
    placeHand();
}

void Clock::setBPZ(int32_t bpz) {
    // _bpz is a divisor in setTime, so zero must not get in.
    if (bpz < 1) {
        TraceSink::Write("clock: refused the pad count " + std::to_string(bpz) + ", keeping " + std::to_string(_bpz));
        return;
    }
    _bpz = bpz;
}

void Clock::setTime(double secs) {
    // With bpz 100, 900 s give 900 / 100 x 200 = 1800, half of 3600, so the angle is pi.
    _angle = 2 * std::numbers::pi * (secs / _bpz * 200) / 3600;
    placeHand();
}

void Clock::placeHand() {
    const ui::Point pivot = _pointer->from();
    _pointer->setMatrix(platform::Affine::translation(-pivot.x, -pivot.y)
                            .then(platform::Affine::rotation(_angle))
                            .then(platform::Affine::translation(pivot.x, pivot.y)));
}

bool Clock::starShown(uint32_t index, double playMs, bool finished, int64_t wallMs) const {
    const double limit = double(_bpz) * 6000 * (index + 1);
    // With bpz 100 star 0 ends at 600000 ms and blinks from 570000 on; a finished game has an
    // empty blink window.
    const double warning = finished ? 0 : STAR_WARNING_MS;
    if (playMs >= limit) return false;
    if (playMs < limit - warning) return true;
    return Blink::On(wallMs);
}

} // namespace quadrel
