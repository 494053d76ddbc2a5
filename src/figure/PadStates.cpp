/*
 * Turns five on/off states, each with its own clock, into a pad's wire colour, wire thickness and
 * alphas. The setters flip a flag and restart its clock, advance moves the clocks on, and look
 * combines the eased weights that weights derives from both. Computing a look changes nothing, so
 * it can be repeated freely between two advances.
 */
#include "figure/PadStates.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "figure/FigureConstants.h"

namespace quadrel {

// Smoothstep over the share of the ramp that has passed, mirrored when off. With ramp {0.25, 1},
// on at t = 0.125 gives s = 0.5 and weight 0.5; off at t = 0.25 gives 1 - 0.15625 = 0.84375.
double PadStates::Weight(bool on, double t, const Ramp& ramp) {
    const double d = on ? ramp.first : ramp.second;
    // A ramp of 0, such as invisible's on ramp, switches at once and never reaches the division.
    if (d <= 0 || t >= d) return on ? 1.0 : 0.0;
    const double s = t / d;
    const double e = 3 * s * s - 2 * s * s * s;
    return on ? e : 1.0 - e;
}

uint32_t PadStates::AddScaledColor(uint32_t rgb, uint32_t colour, double weight) {
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double add = std::floor(double((colour >> shift) & 0xFF) * weight);
        const double channel = std::min(255.0, double((rgb >> shift) & 0xFF) + add);
        out |= uint32_t(std::max(0.0, channel)) << shift;
    }
    return out;
}

void PadStates::change(bool& state, double& time, bool on) {
    if (state == on) return;
    state = on;
    time = 0;
}

void PadStates::setSpecial(double actTime, double lifeTime, uint32_t color) {
    _special = true;
    _extraTime = actTime;
    _extraLifeTime = lifeTime;
    _extraColor = color;
}

void PadStates::clearSpecial() {
    _special = false;
    _extraTime = 0;
    _extraLifeTime = 1;
    _extraColor = 0;
}

void PadStates::advance(double timeElapsed) {
    _highlightedTime += timeElapsed;
    _tutorialTime += timeElapsed;
    _transparentTime += timeElapsed;
    _invisibleTime += timeElapsed;
    _extraTime += timeElapsed;
}

PadStates::Weights PadStates::weights() const {
    constexpr double pi = std::numbers::pi;
    Weights w;
    w.T = Weight(_transparent, _transparentTime, _transparentDuration);
    w.I = Weight(_invisible, _invisibleTime, _invisibleDuration);
    w.H = Weight(_highlighted, _highlightedTime, _highlightedDuration);
    // The pulse swings between 0 and 1 with a period of 2 s; at t = 0.5 both ramp and sine are at
    // their peak, so U is 1.
    w.U = Weight(_tutorial, _tutorialTime, _tutorialDuration) * (1 + std::sin(pi * _tutorialTime)) / 2;
    // A special without a life of its own counts as at its end (the quickest pulse) rather than dividing by 0.
    const double age = _extraLifeTime > 0 ? _extraTime / _extraLifeTime : 1.0;
    const double f = SPECIAL_PULSE_GAIN * age * age * age + SPECIAL_PULSE_BASE;
    w.X = Weight(_special, _extraTime, _extraDuration) * (1 + std::sin(2 * pi * _extraTime * f)) / 2;
    return w;
}

PadStates::Look PadStates::look(uint32_t cellColor, double defaultThickness) const {
    const auto [T, I, H, U, X] = weights();
    Look out;
    out.wireThickness = defaultThickness * (1 + H + U + X);
    out.wireAlpha = 1 - I;
    out.faceAlpha = (1 - I) * (1 - T);

    // The special displaces the highlight in the colour but not in the thickness: H = 1 and X =
    // 0.25 give Hc = 0.75.
    const double Hc = H * (1 - X);
    const double total = T + Hc + U + X;
    if (total <= 0) {
        out.wireColor = FigureConstants::WireDefaultColor;
        return out;
    }
    uint32_t c = 0;
    // The highlight's two sources are summed before the one division, so that a full highlight under any
    // tutorial pulse comes out as exactly the highlight colour.
    double t = T, hu = Hc + U, x = X;
    // Weights adding up to more than 1 are scaled to a sum of 1; otherwise the default wire colour
    // fills the rest. T = 1 and Hc = 1 become 0.5 each.
    if (total > 1) {
        t = T / total;
        hu = (Hc + U) / total;
        x = X / total;
    } else {
        c = AddScaledColor(c, FigureConstants::WireDefaultColor, 1 - total);
    }
    c = AddScaledColor(c, cellColor, t);
    c = AddScaledColor(c, FigureConstants::WireHighlightColor, hu);
    c = AddScaledColor(c, _extraColor, x);
    out.wireColor = c;
    return out;
}

} // namespace quadrel
