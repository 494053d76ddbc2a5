#pragma once
// The button icons of the skin, named by role: each accessor gives the icon's
// package path ("app:/skin/icon-....png") in the skin's picture table
// (GFX::Pictures), which platform::Assets reads.
#include <string_view>

namespace quadrel {

class SkinIcons {
public:
    // Button icons, square: the icon square of a push button is half its
    // width, that of a description card all of it.
    /// Back: the cancel, back and give-up buttons.
    static std::string_view BackIcon();
    /// Continue: after a won game, the results and the tutorial dialog.
    static std::string_view ContinueIcon();
    /// Retry the same object, mode and level.
    static std::string_view RetryIcon();
    /// Pause.
    static std::string_view PauseIcon();
    /// Options: the game screen's music button and the browser's options button.
    static std::string_view OptionsIcon();
    /// Turn a flat figure over.
    static std::string_view FlipIcon();
    /// Help: the faint filling of the empty cells.
    static std::string_view HelpIcon();
    /// Put the figure back to its start rotation.
    static std::string_view ResetViewIcon();
    /// Leave the application.
    static std::string_view ExitIcon();
    /// Credits.
    static std::string_view CreditsIcon();
    /// Music on or off.
    static std::string_view MusicIcon();
    /// Sound on or off.
    static std::string_view SoundIcon();
    /// Play with the mouse.
    static std::string_view MouseIcon();
    /// Play with the left hand.
    static std::string_view LeftHandIcon();
    /// Play with the right hand.
    static std::string_view RightHandIcon();
    /// Full screen.
    static std::string_view FullscreenIcon();
    /// Window.
    static std::string_view WindowIcon();
    /// The continue offer's video button.
    static std::string_view VideoIcon();
    /// The content browser's placeholder for an icon it may not show.
    static std::string_view UnknownIcon();
    /// The trailer buttons of the main menu and the content browser.
    static std::string_view TrailerIcon();
    /// The main menu's achievements button.
    static std::string_view AchievementsIcon();

};

} // namespace quadrel
