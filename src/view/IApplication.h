#pragma once
// What the game view and the in-game screens ask of the application object:
// its activation state, the current screen and the shared background layer,
// the screens around the game (pause, continue offer, loading, options, the
// content browser and the results), the music and the in-house advert web
// view. The application (Quadrel) implements it and hands itself to the
// screens; tests hand them a fake.
#include <functional>
#include <string>
#include <string_view>

namespace quadrel {

class Background;
class GameContinueScreen;
class IGameMode;
class PauseScreen;

class IApplication {
public:
    /// The screen names (the application's screen table holds exactly these eighteen).
    static constexpr std::string_view START = "start";
    static constexpr std::string_view LOGIN = "login";
    static constexpr std::string_view MAIN = "main";
    static constexpr std::string_view CONVEYOR = "conveyor";
    static constexpr std::string_view DIFFICULTY = "difficulty";
    static constexpr std::string_view CUT_SETTING = "cut-setting";
    static constexpr std::string_view ACHIEVEMENT = "achievement";
    static constexpr std::string_view CREDITS = "credits";
    static constexpr std::string_view PLAY = "play";
    static constexpr std::string_view AD = "ad";
    static constexpr std::string_view TRAILER = "trailer";
    static constexpr std::string_view IMAGE = "image";
    static constexpr std::string_view GAME = "game";
    static constexpr std::string_view PAUSE = "pause";
    static constexpr std::string_view GAME_CONTINUE = "game-continue";
    static constexpr std::string_view LOADING = "loading";
    static constexpr std::string_view OPTIONS = "options";
    static constexpr std::string_view SELECTION = "selection";

    virtual ~IApplication() = default;
    /// True from the application's deactivation until its next activation.
    virtual bool deactivated() const = 0;
    /// The name of the current screen ("" before the first).
    virtual const std::string& getScreen() const = 0;
    /// Makes the named screen the current one (nothing when it is current already).
    virtual void setScreen(const std::string& name) = 0;
    /// The one layer of background pictures behind all screens.
    virtual Background& background() = 0;

    /// The one pause screen of the run.
    virtual PauseScreen& pauseScreen() = 0;
    /// The one continue offer of the run.
    virtual GameContinueScreen& gameContinueScreen() = 0;
    /// Shows the loading screen (the game background as its picture when gameBackground), calls check every
    /// 100 ms while "loading" is current and, once it gives true, beforeSwitch and then switches to screen.
    virtual void switchToLoading(const std::string& screen, bool gameBackground, std::function<bool()> check,
                                 std::function<void()> beforeSwitch) = 0;
    /// Shows the options screen over the game; onBack runs when the player leaves it.
    virtual void switchToOptions(std::function<void()> onBack) = 0;
    /// Shows the content browser.
    virtual void switchToSelection() = 0;
    /// Lets mode fill the results screen, computes and stores the result and leaves the results screen at
    /// once through its own road back to the content browser.
    virtual void showResults(IGameMode& mode) = 0;

    /// Starts the game view's track (fading out a playing one first unless startAfterGame, which lets
    /// a playing track go on) when the music setting is on.
    virtual void startMusic(bool startAfterGame = false) = 0;
    /// Fades the music out over 1 second (at once without fade) and forgets it.
    virtual void stopMusic(bool fade = true) = 0;
    /// The in-house advert web view, which never shows: showing does nothing, hiding hides nothing that shows,
    /// the position is only recorded.
    virtual void showWebView() = 0;
    virtual void hideWebView() = 0;
    virtual void setWebViewPosition(int x, bool rightAligned) = 0;
};

} // namespace quadrel
