#pragma once
// What the sound table asks of the settings before it plays an effect: whether effects are on, and
// their volume.
namespace quadrel {

class IEffectSettings {
public:
    virtual ~IEffectSettings() = default;
    /// Sound effects on.
    virtual bool sound() const = 0;
    /// Effect volume, 0 to 1.
    virtual double soundVolume() const = 0;
};

} // namespace quadrel
