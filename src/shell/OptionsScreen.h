#pragma once
// The options screen "options": music and sound switches, their volume
// sliders with a test sound that repeats while the screen is open, and, outside
// a game on a touch device, the choice of the hand that plays. Every change is
// written at once through the settings record, which also fills the controls
// when it loads. The controls keep the choices for the rest of the run.
#include "hud/Slider.h"
#include "hud/TouchButton.h"
#include "stores/ISettingsView.h"
#include "shell/ShellScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ui {
class Label;
}

namespace quadrel {

class Channel;
class ISetting;
class Quadrel3D;
class Slider;
class TouchButton;
class Tween;

class OptionsScreen : public ShellScreen, public ISettingsView {
public:
    /// Seconds from the opening to the first test-sound expiry, and between two later ones.
    static constexpr double FIRST_CYCLE = 0.8, NEXT_CYCLE = 0.5;
    /// Seconds a stopped test sound fades out.
    static constexpr double SOUND_FADE = 0.5;
    /// Design widths of the back button (as on the pause screen) and of the other buttons.
    static constexpr double BACK_WIDTH = 140, BUTTON_WIDTH = 170;
    /// The version text.
    static constexpr const char* VERSION = "1.0";

    /// The settings record of the run: null until the settings are loaded.
    using SettingsRecord = std::function<ISetting*()>;

    /// Creates the screen's controls and wires them; settings gives the record the controls read and write.
    explicit OptionsScreen(SettingsRecord settings);
    ~OptionsScreen() override;
    /// Makes the hand and display buttons radio buttons and the music and sound buttons check-box toggles
    /// (their looks fade, so the tween engine must run); the first switchTo calls it.
    void createChildren();

    /// Opens the screen: keeps onBack and the game view (none outside a game), makes "options" current, shows
    /// picture 0, plays the test sound and starts its cycle.
    void switchTo(std::function<void()> onBack, Quadrel3D* quadrel3d = nullptr);
    /// Leaves the screen: the cycle ends, the test sound fades out, the callback runs.
    bool hasBack() const override { return true; }
    void onBack(const ui::Event* event) override;
    /// The application was deactivated or activated while the screen stands.
    void onDeactivate();
    void onActivate();
    /// Places the controls on the usable area.
    void onResize(const ui::Event* event) override;
    /// Plays the test sound when sound is on and none plays.
    void playSound();
    /// Fades a playing test sound out over 0.5 s.
    void stopSound();
    /// Whether the device delivers touch events (the hand choice shows only then).
    /// (Unset, the device's stage answers.)
    void setTouchAvailable(bool touch) { _touch = touch; }
    bool touchAvailable() const;

    /// The control choice: left hand when `_lefthand` is selected, else right hand when
    /// `_righthand` is, else mouse.
    int32_t control() const;
    /// Selects exactly the radio button of value (none for a value that is no control choice).
    void setControl(int32_t value);
    /// Puts the loaded settings into the switches, sliders and radio buttons.
    void showSettings(bool music, bool sound, double musicVolume, double soundVolume, int32_t control) override;

    // Control handlers.
    void onMusicVolume();
    void onSoundVolume();
    void onToggleMusic();
    void onToggleSound();
    void onClickControl(int32_t value);

    /// Whether a test sound plays.
    bool soundPlaying() const { return _channel != nullptr; }

    std::shared_ptr<TouchButton> _back;        ///< back
    std::shared_ptr<TouchButton> _fullscreen;  ///< radio button, full screen (never shown)
    std::shared_ptr<TouchButton> _lefthand;    ///< radio button, left-hand play
    std::shared_ptr<TouchButton> _mouse;       ///< radio button, mouse play
    std::shared_ptr<TouchButton> _music;       ///< toggle, music on or off
    std::shared_ptr<TouchButton> _righthand;   ///< radio button, right-hand play
    std::shared_ptr<TouchButton> _sound;       ///< toggle, sound effects on or off
    std::shared_ptr<ui::Label> _version;       ///< the version text
    std::shared_ptr<Slider> _volMusic;         ///< music volume
    std::shared_ptr<Slider> _volSound;         ///< sound volume
    std::shared_ptr<TouchButton> _window;      ///< radio button, window display (never shown)

private:
    void cycle();
    ISetting* record() const { return _settings ? _settings() : nullptr; }
    void updateControlButtons();

    SettingsRecord _settings;
    Quadrel3D* _quadrel3d = nullptr;
    std::function<void()> _onBack;
    std::shared_ptr<Channel> _channel;
    std::shared_ptr<Tween> _tween;
    std::optional<bool> _touch;
    bool _childrenCreated = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace quadrel
