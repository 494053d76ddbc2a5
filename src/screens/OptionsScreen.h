#pragma once
// The options screen: music and sound switches, their volume sliders and the
// choice of the hand that plays. So far it holds the controls that the
// settings load fills and the control choice read from its radio buttons.
#include "components/Slider.h"
#include "components/TouchButton.h"
#include "game/ISettingsView.h"

#include <cstdint>
#include <memory>

namespace quadrel {

class OptionsScreen : public ISettingsView {
public:
    /// Creates the screen's controls.
    OptionsScreen();

    /// The control choice: left hand when `_lefthand` is selected, else right hand when
    /// `_righthand` is, else mouse.
    int32_t control() const;
    /// Selects exactly the radio button of value (none for a value that is no control choice).
    void setControl(int32_t value);
    /// Puts the loaded settings into the switches, sliders and radio buttons.
    void showSettings(bool music, bool sound, double musicVolume, double soundVolume, int32_t control) override;

    std::shared_ptr<TouchButton> _lefthand;   ///< radio button, left-hand play
    std::shared_ptr<TouchButton> _mouse;      ///< radio button, mouse play
    std::shared_ptr<TouchButton> _music;      ///< toggle, music on or off
    std::shared_ptr<TouchButton> _righthand;  ///< radio button, right-hand play
    std::shared_ptr<TouchButton> _sound;      ///< toggle, sound effects on or off
    std::shared_ptr<Slider> _volMusic;        ///< music volume
    std::shared_ptr<Slider> _volSound;        ///< sound volume
};

} // namespace quadrel
