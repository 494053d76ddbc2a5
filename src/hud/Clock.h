#pragma once
// The play-time dial of the game screen: one hand that turns clockwise with
// the play time, one full turn per 18 x bpz seconds, bpz being the figure's
// pad count rounded up to a multiple of 10. The dial is 100 x 100 design
// units (200 x 200 pixels until the first rescale) and is centred on a
// screen point. It also knows when the three clock stars beside it are due:
// star i marks 6, 12 and 18 x bpz seconds of play, blinks in its last 30
// seconds and is gone from its limit on.
#include "hud/CenteredControl.h"
#include "ui/Line.h"

#include <cstdint>
#include <memory>

namespace quadrel {

class Clock : public CenteredControl {
public:
    static constexpr int SIZE = 100;           // the dial's side in design units
    static constexpr int HAND_X = 50;          // the hand's start (the dial's centre) and end x
    static constexpr int HAND_Y = 50;
    static constexpr int HAND_END_Y = 10;      // the hand's tip, straight above its start
    static constexpr double STAR_WARNING_MS = 30000;  // a clock star blinks this long before its limit

    /// A dial of 200 x 200 pixels with its hand at the start direction and bpz 100.
    Clock();

    /// Sizes the dial R(100 x scale) square, centres it again and scales the hand with it.
    void rescale(double scale) override;

    /// The rounded pad count that sets the hand's speed.
    int32_t bpz() const { return _bpz; }
    /// Stores bpz; a value below 1 is refused (error log) and the old one kept.
    void setBPZ(int32_t bpz);
    /// Turns the hand to 2 pi (secs / bpz x 200) / 3600 radians clockwise from its start direction.
    void setTime(double secs);
    /// The hand's turn in radians, as the last setTime left it.
    double handAngle() const { return _angle; }
    /// The hand itself.
    const std::shared_ptr<ui::Line>& hand() const { return _pointer; }

    /// Whether clock star index (0 to 2) shows after playMs of play at wall-clock time wallMs: shown
    /// before the last 30 s to its limit of (index + 1) x 6 x bpz seconds, blinking in those 30 s, hidden
    /// from the limit on; once the game has finished there is no blinking.
    bool starShown(uint32_t index, double playMs, bool finished, int64_t wallMs) const;

private:
    void placeHand();

    std::shared_ptr<ui::Line> _pointer;
    int32_t _bpz = 100;
    double _angle = 0;
};

} // namespace quadrel
