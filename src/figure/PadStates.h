#pragma once
// The five eased states of a movable pad (highlighted, tutorial pulse,
// transparent, invisible, special pulse), each with its clock and its on and
// off ramp, and what they make of the pad's look: the wire's thickness,
// colour and alpha and the faces' alpha. A state's weight eases in over its
// on ramp and out over its off ramp; switching a state restarts its clock, so
// a state switched off before its on ramp ended jumps to full weight and
// fades from there. Every clock starts at 100 s, so every state starts
// settled and off. The pad (PadObject) owns one and applies its look.
#include <cstdint>
#include <utility>

namespace quadrel {

class PadStates {
public:
    /// On ramp and off ramp in seconds.
    using Ramp = std::pair<double, double>;

    /// The states' present weights: transparent, invisible, highlighted, and the tutorial and special
    /// weights times their pulses.
    struct Weights {
        double T = 0, I = 0, H = 0, U = 0, X = 0;
    };

    /// What the states make of the pad.
    struct Look {
        uint32_t wireColor = 0;   ///< 0xRRGGBB
        double wireThickness = 0; ///< unscaled, as the wire set takes it
        double wireAlpha = 1;
        double faceAlpha = 1;
    };

    /// The clock every state starts at: long settled.
    static constexpr double SETTLED = 100.0;
    /// The special's pulse runs at SPECIAL_PULSE_GAIN × (t / life)³ + SPECIAL_PULSE_BASE periods per second.
    static constexpr double SPECIAL_PULSE_GAIN = 1.5;
    static constexpr double SPECIAL_PULSE_BASE = 0.5;

    /// The eased weight (cubic in and out) of a state that is on or off, t seconds after it last changed.
    static double Weight(bool on, double t, const Ramp& ramp);
    /// rgb with every 8-bit channel raised by the floor of colour's channel × weight, capped at 255.
    static uint32_t AddScaledColor(uint32_t rgb, uint32_t colour, double weight);

    /// Switches highlighted; an equal value changes nothing, another one restarts its clock.
    void setHighlighted(bool on) { change(_highlighted, _highlightedTime, on); }
    /// Switches the tutorial pulse (the same rule).
    void setTutorial(bool on) { change(_tutorial, _tutorialTime, on); }
    /// Switches transparent (the same rule).
    void setTransparent(bool on) { change(_transparent, _transparentTime, on); }
    /// Switches invisible (the same rule).
    void setInvisible(bool on) { change(_invisible, _invisibleTime, on); }
    /// Switches the special pulse on with its present age, life and colour; always restarts at that age.
    void setSpecial(double actTime, double lifeTime, uint32_t color);
    /// Switches the special pulse off: the clock restarts at 0 with life 1 and colour 0, and it fades in black.
    void clearSpecial();

    /// The states as last set (special: a special is on).
    bool highlighted() const { return _highlighted; }
    bool tutorial() const { return _tutorial; }
    bool transparent() const { return _transparent; }
    bool invisible() const { return _invisible; }
    bool special() const { return _special; }
    /// Seconds since each state last changed (the special's from its age when set).
    double highlightedTime() const { return _highlightedTime; }
    double tutorialTime() const { return _tutorialTime; }
    double transparentTime() const { return _transparentTime; }
    double invisibleTime() const { return _invisibleTime; }
    double extraTime() const { return _extraTime; }
    /// The special's life in seconds and its colour.
    double extraLifeTime() const { return _extraLifeTime; }
    uint32_t extraColor() const { return _extraColor; }

    /// Adds timeElapsed seconds to every clock.
    void advance(double timeElapsed);
    /// The present weights.
    Weights weights() const;
    /// The look of a pad whose palette colour is cellColor at a plain wire thickness of defaultThickness.
    Look look(uint32_t cellColor, double defaultThickness) const;

    /// The ramps (on, off) of the states.
    const Ramp _highlightedDuration{0.25, 1};
    const Ramp _tutorialDuration{0.5, 1};
    const Ramp _transparentDuration{0.25, 1};
    const Ramp _invisibleDuration{0, 0.8};
    const Ramp _extraDuration{1, 1};

private:
    static void change(bool& state, double& time, bool on);

    bool _highlighted = false, _tutorial = false, _transparent = false, _invisible = false, _special = false;
    double _highlightedTime = SETTLED, _tutorialTime = SETTLED, _transparentTime = SETTLED,
           _invisibleTime = SETTLED, _extraTime = SETTLED;
    double _extraLifeTime = 1;
    uint32_t _extraColor = 0;
};

} // namespace quadrel
