#pragma once
// A timed mark riding on a pad: its outline pulses in the colour, faster as
// the age nears the life.
#include <cstdint>

namespace quadrel {

class ISpecial {
public:
    virtual ~ISpecial() = default;
    /// Seconds of its life already gone when it is attached.
    virtual double actTime() const = 0;
    /// Its whole life in seconds.
    virtual double lifeTime() const = 0;
    /// Colour 0xRRGGBB of the pad's outline pulse.
    virtual uint32_t color() const = 0;
};

} // namespace quadrel
