/*
 * Maps the settings values to buttons and sliders and reads the control choice back from the radio
 * buttons.
 */
#include "screens/OptionsScreen.h"

#include "game/Settings.h"

namespace quadrel {

OptionsScreen::OptionsScreen()
    : _lefthand(std::make_shared<TouchButton>()),
      _mouse(std::make_shared<TouchButton>()),
      _music(std::make_shared<TouchButton>()),
      _righthand(std::make_shared<TouchButton>()),
      _sound(std::make_shared<TouchButton>()),
      _volMusic(std::make_shared<Slider>()),
      _volSound(std::make_shared<Slider>()) {}

// Left hand wins if several buttons are selected. Mouse is also the answer when none is, so an
// unknown value given to setControl reads back as mouse.
int32_t OptionsScreen::control() const {
    if (_lefthand->selected()) return Settings::ControlLeftHand;
    if (_righthand->selected()) return Settings::ControlRightHand;
    return Settings::ControlMouse;
}

void OptionsScreen::setControl(int32_t value) {
    _lefthand->setSelected(value == Settings::ControlLeftHand);
    _righthand->setSelected(value == Settings::ControlRightHand);
    _mouse->setSelected(value == Settings::ControlMouse);
}

void OptionsScreen::showSettings(bool music, bool sound, double musicVolume, double soundVolume, int32_t control) {
    _music->setSelected(music);
    _sound->setSelected(sound);
    _volMusic->setValue(musicVolume);
    _volSound->setValue(soundVolume);
    // Goes through setControl so that the two other radio buttons are deselected as well.
    setControl(control);
}

} // namespace quadrel
