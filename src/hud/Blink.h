#pragma once
// The one blink rhythm of the HUD: what blinks (the clock stars in their last
// seconds, the floor gauges' pad icons) shows while the wall clock's
// milliseconds modulo 2000 are below 1000, so all of it blinks together.
#include <cstdint>

namespace quadrel {

class Blink {
public:
    /// Whether a blinking element shows at wall-clock time wallMs.
    static constexpr bool On(int64_t wallMs) {
        const int64_t phase = wallMs % 2000;
        return (phase < 0 ? phase + 2000 : phase) < 1000;
    }
};

} // namespace quadrel
