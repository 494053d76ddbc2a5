/*
 * Connects the option controls to the settings record and to the sound that is running. A handler
 * writes its control's new value to the record first and then updates the music, the test sound or
 * the board picture, so what is heard or drawn follows the stored choice. Between switchTo and
 * onBack one delayed call keeps renewing itself in cycle and asks playSound for another test
 * sound. The member _channel is set while a test sound plays and empty otherwise, which keeps two
 * from overlapping. The record, the shell and the game view may each be null, and the handlers
 * check before using them.
 */
#include "shell/OptionsScreen.h"

#include "hud/Fonts.h"
#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "services/Native.h"
#include "shell/IShell.h"
#include "hud/Background.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DMusic.h"
#include "view/Quadrel3DSetup.h"
#include "hud/SkinPictures.h"
#include "hud/Slider.h"
#include "hud/TouchButton.h"
#include "scene3d/BackgroundRenderer.h"
#include "stores/ISetting.h"
#include "stores/Settings.h"
#include "sound/Channel.h"
#include "sound/Sounds.h"
#include "tween/Tween.h"
#include "ui/Label.h"

namespace quadrel {

namespace {

// Makes a plain push button; createChildren later turns some of them into radio buttons or
// toggles, so a button made here has no such role before the first opening.
std::shared_ptr<TouchButton> makeButton(const char* id, std::string_view icon, double width = OptionsScreen::BUTTON_WIDTH) {
    auto button = std::make_shared<TouchButton>();
    button->setId(id);
    button->setTouchWidth(width);
    button->setIcon(SkinPictures::Get(icon));
    return button;
}

} // namespace

OptionsScreen::OptionsScreen(SettingsRecord settings)
    : _back(makeButton("back", SkinIcons::BackIcon(), BACK_WIDTH)),
      _fullscreen(makeButton("fullscreen", SkinIcons::FullscreenIcon())),
      _lefthand(makeButton("lefthand", SkinIcons::LeftHandIcon())),
      _mouse(makeButton("mouse", SkinIcons::MouseIcon())),
      _music(makeButton("music", SkinIcons::MusicIcon())),
      _righthand(makeButton("righthand", SkinIcons::RightHandIcon())),
      _sound(makeButton("sound", SkinIcons::SoundIcon())),
      _version(std::make_shared<ui::Label>()),
      _volMusic(std::make_shared<Slider>()),
      _volSound(std::make_shared<Slider>()),
      _window(makeButton("window", SkinIcons::WindowIcon())),
      _settings(std::move(settings)) {
    setId("options");
    // Full screen and window are offered only with the full-screen choice, which this build does not have.
    _fullscreen->setVisible(false);
    _window->setVisible(false);
    _version->setText(VERSION);
    _version->setColor(0xFFFFFF);
    _volMusic->setId("volMusic");
    _volSound->setId("volSound");
    for (const auto& node : std::initializer_list<std::shared_ptr<ui::Node>>{
             _volMusic, _volSound, _music, _sound, _back, _lefthand, _righthand, _mouse, _fullscreen, _window,
             _version})
        addChild(node);

    // The handlers call record() when they run instead of keeping its pointer, because the
    // settings may not be loaded yet when the screen is built.
    _back->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onBack(&e); });
    _music->addEventListener(TouchButton::TOGGLE_CLICKED, [this](ui::Event&) { onToggleMusic(); });
    _sound->addEventListener(TouchButton::TOGGLE_CLICKED, [this](ui::Event&) { onToggleSound(); });
    _volMusic->addEventListener(Slider::VALUE_CHANGED, [this](ui::Event&) { onMusicVolume(); });
    _volSound->addEventListener(Slider::VALUE_CHANGED, [this](ui::Event&) { onSoundVolume(); });
    _lefthand->addEventListener(TouchButton::RADIO_CLICKED,
                                [this](ui::Event&) { onClickControl(Settings::ControlLeftHand); });
    _righthand->addEventListener(TouchButton::RADIO_CLICKED,
                                 [this](ui::Event&) { onClickControl(Settings::ControlRightHand); });
    _mouse->addEventListener(TouchButton::RADIO_CLICKED, [this](ui::Event&) { onClickControl(Settings::ControlMouse); });
}

void OptionsScreen::createChildren() {
    if (_childrenCreated) return;
    _childrenCreated = true;
    for (const auto& radio : {_fullscreen, _lefthand, _mouse, _righthand, _window}) radio->setRadio(true);
    for (const auto& toggle : {_music, _sound}) {
        toggle->setToggle(true);
        toggle->setCheckbox(SkinPictures::Get(GFX::CheckboxOffImage()));
    }
}

OptionsScreen::~OptionsScreen() {
    *_alive = false;
    // Ends the pending cycle call and cuts the test sound at once, without the fade that stopSound
    // gives it.
    if (_tween) _tween->complete(false, false);
    if (_channel) _channel->stop();
}

bool OptionsScreen::touchAvailable() const { return _touch ? *_touch : Native::HasTouch(); }

// With no radio button selected the answer is mouse, so a value that setControl does not know
// reads back as ControlMouse.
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

// Fills the controls only; nothing is written to the record here, since the values have just come
// from it.
void OptionsScreen::showSettings(bool music, bool sound, double musicVolume, double soundVolume, int32_t control) {
    _music->setSelected(music);
    _sound->setSelected(sound);
    _volMusic->setValue(musicVolume);
    _volSound->setValue(soundVolume);
    setControl(control);
}

void OptionsScreen::switchTo(std::function<void()> onBack, Quadrel3D* quadrel3d) {
    createChildren();  // on the first opening, when the tween engine runs
    _onBack = std::move(onBack);
    _quadrel3d = quadrel3d;
    if (_shell) {
        _shell->setScreen(std::string(IApplication::OPTIONS));
        _shell->background().showImage(0);
    }
    playSound();
    // A call left from an earlier opening is ended first; otherwise two cycles would run side by
    // side and only the newer one could be stopped through _tween.
    if (_tween) _tween->complete(false, false);
    std::weak_ptr<bool> alive = _alive;
    // The weak pointer expires with the screen, so a call that fires later does not touch a
    // destroyed object. After opening, the ticks come at about 0.8 s, 1.3 s, 1.8 s and so on.
    _tween = Tween::delayedCall(FIRST_CYCLE, [this, alive] {
        if (alive.lock()) cycle();
    });
    updateControlButtons();
}

void OptionsScreen::cycle() {
    std::weak_ptr<bool> alive = _alive;
    // The next tick is booked before anything is played, so the cycle goes on even when this tick
    // stays silent because sound is off, a test sound still plays or the application is
    // deactivated.
    _tween = Tween::delayedCall(NEXT_CYCLE, [this, alive] {
        if (alive.lock()) cycle();
    });
    if (!_shell || !_shell->deactivated()) playSound();
}

void OptionsScreen::onBack(const ui::Event*) {
    // The cycle ends before the sound does, since a later tick would start the test sound again
    // behind the next screen. The callback comes last, when this screen is already quiet.
    if (_tween) _tween->complete(false, false);
    _tween.reset();
    stopSound();
    if (_onBack) _onBack();
}

// The cycle keeps ticking while the application is deactivated; cycle asks the shell and plays
// nothing until it is active again.
void OptionsScreen::onDeactivate() { stopSound(); }

void OptionsScreen::onActivate() {
    if (_sound->selected()) playSound();
}

void OptionsScreen::playSound() {
    ISetting* const settings = record();
    // A filled _channel means a test sound is still playing, so ticks that arrive during it are
    // dropped rather than queued.
    if (!settings || !settings->sound() || _channel) return;
    std::weak_ptr<bool> alive = _alive;
    // The end of the sound empties _channel, which lets the next tick play again. The weak pointer
    // covers a sound that ends after the screen is gone.
    _channel = Sounds::TestSFX()->playOnce(0, settings->soundVolume(), 0, [this, alive] {
        if (alive.lock()) _channel.reset();
    });
}

void OptionsScreen::stopSound() {
    if (!_channel) return;
    // The channel moves to a local before it fades, so soundPlaying is false at once and a new
    // test sound may start while the old one is still fading.
    const std::shared_ptr<Channel> channel = std::move(_channel);
    _channel.reset();
    channel->fadeOut(SOUND_FADE);
}

void OptionsScreen::onMusicVolume() {
    if (ISetting* const settings = record()) settings->setMusicVolume(_volMusic->value());
    // The running track takes the new volume, in a game too: moving the slider restarts no music.
    if (_shell) _shell->changeVolume();
}

void OptionsScreen::onSoundVolume() {
    ISetting* const settings = record();
    if (settings) settings->setSoundVolume(_volSound->value());
    // The playing test sound takes the volume read back from the record, so it is heard at the
    // stored value and not at the raw slider position.
    if (_channel && settings) _channel->setVolume(settings->soundVolume());
}

void OptionsScreen::onToggleMusic() {
    if (ISetting* const settings = record()) settings->setMusic(_music->selected());
    // Inside a game the view's own music object applies the change; the shell's music is started
    // or stopped only when no game view was passed to switchTo.
    if (_quadrel3d) {
        _quadrel3d->music().updateMusic();
    } else if (_shell) {
        if (_music->selected()) _shell->startMusic();
        else _shell->stopMusic();
    }
}

void OptionsScreen::onToggleSound() {
    // The record must be written before playSound runs, because playSound asks the record and not
    // the button whether sound is on; the other way round, switching on would stay silent.
    if (ISetting* const settings = record()) settings->setSound(_sound->selected());
    if (_sound->selected()) playSound();
    else stopSound();
}

void OptionsScreen::onClickControl(int32_t value) {
    // Sets all three radio buttons, so the former choice is cleared along with selecting the new
    // one.
    setControl(value);
    if (ISetting* const settings = record()) settings->setControl(value);
    Quadrel3D* const view = gameView();
    if (view && view->setup().renderer()) view->setup().renderer()->invalidateBitmap();
}

void OptionsScreen::updateControlButtons() {
    // On a touch desktop outside a game all three choices show, on Android or iOS only the two
    // hands, and inside a game none.
    const bool hands = _quadrel3d == nullptr && touchAvailable();
    _lefthand->setVisible(hands);
    _righthand->setVisible(hands);
    _mouse->setVisible(hands && !Settings::IsAndroid() && !Settings::IsIOS());
}

void OptionsScreen::onResize(const ui::Event*) {
    if (_shell) {
        Background& bg = _shell->background();
        // Sliders by their top-left corner, buttons by their centre; all four anchors: the usable area's centre.
        bg.transformSlider(*_volMusic, -177, -200, true, true, true, true);
        bg.transformSlider(*_volSound, 50, -200, true, true, true, true);
        bg.transformButton(*_music, -114, -270, true, true, true, true);
        bg.transformButton(*_sound, 114, -270, true, true, true, true);
        bg.transformButton(*_back, 100, 90, true, true);
        bg.transformButton(*_lefthand, -100, 360, true, true, true, true);
        bg.transformButton(*_righthand, 100, 360, true, true, true, true);
        bg.transformButton(*_mouse, 400, 360, true, true, true, true);
        bg.transformButton(*_fullscreen, -100, 90, false, true, true);
        bg.transformButton(*_window, -250, 90, false, true, true);
        // The font size is set before the next line reads the label's height, which depends on it.
        // Subtracting that height puts the text's lower edge, not its top, on the anchored point.
        bg.transformFontSize(*_version, Fonts::Version);
        _version->setPosition(bg.transformPointX(20, true), bg.transformPointY(-10, false, true) - _version->height());
    }
    updateControlButtons();
}

} // namespace quadrel
