#pragma once
// What the tween engine animates: named numeric properties of an object. A
// sound channel answers "volume" with its playback volume; a UI component
// offers its 3D matrix for "scale", while a node of the UI layer answers
// "scale" as a plain number, its pulse factor. Targets are held weakly by
// their tweens.
#include <string_view>

namespace quadrel {

class ITweenComponent;

class ITweenTarget {
public:
    virtual ~ITweenTarget() = default;
    /// The current value of a named number property (colours as 0xAARRGGBB).
    virtual double getProperty(std::string_view name) const = 0;
    /// Writes a named number property.
    virtual void setProperty(std::string_view name, double value) = 0;
    /// True for a platform sound channel: "volume" is then its playback volume.
    virtual bool isSoundChannel() const { return false; }
    /// The UI component behind this target for "scale" tweens, or null.
    virtual ITweenComponent* tweenComponent() { return nullptr; }
    /// True when "scale" is a number property of the target (a UI node's pulse
    /// factor), eased from its current value like any other number.
    virtual bool scaleIsPulseFactor() const { return false; }
};

} // namespace quadrel
