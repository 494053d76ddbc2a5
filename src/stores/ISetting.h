#pragma once
// The user settings record: the player's choices that outlive a run.
#include "stores/IEffectSettings.h"

#include <cstdint>
#include <functional>

namespace quadrel {

class ISetting : public IEffectSettings {
public:
    virtual ~ISetting() = default;
    /// Reads the stored record, puts the values into the options screen and calls callback.
    virtual void load(const std::function<void()>& callback) = 0;
    /// Music on.
    virtual bool music() const = 0;
    /// Switches the music on or off.
    virtual void setMusic(bool value) = 0;
    /// Music volume, 0 to 1.
    virtual double musicVolume() const = 0;
    /// Sets the music volume.
    virtual void setMusicVolume(double value) = 0;
    /// Switches the sound effects on or off.
    virtual void setSound(bool value) = 0;
    /// Sets the effect volume.
    virtual void setSoundVolume(double value) = 0;
    /// The control mode (Settings::ControlRightHand, ControlLeftHand or ControlMouse).
    virtual int32_t control() const = 0;
    /// Sets the control mode.
    virtual void setControl(int32_t value) = 0;
    /// Placement help on: the empty destination cells are shown.
    virtual bool destPadAlpha() const = 0;
    /// Switches the placement help on or off.
    virtual void setDestPadAlpha(bool value) = 0;
    /// Full-screen window on desktops.
    virtual bool fullscreen() const = 0;
    /// Sets the full-screen flag.
    virtual void setFullscreen(bool value) = 0;
};

} // namespace quadrel
