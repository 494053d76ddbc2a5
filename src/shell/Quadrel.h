#pragma once
// The application object: one per process. It owns every screen of the screen
// table, the background pictures and the on-screen error log; it shows exactly
// one screen at a time and switches between them by name, lays a screen out
// when it first becomes current after a stage resize, routes the back key to
// the current screen, pauses an unfinished game when the application is
// deactivated and plays the menu music.
#include "shell/ErrorLog.h"
#include "shell/ErrorLogArea.h"
#include "shell/IShell.h"
#include "shell/ShellServices.h"
#include "hud/Background.h"
#include "shell/Ads.h"
#include "view/GameContinueScreen.h"
#include "shell/OptionsScreen.h"
#include "view/PauseScreen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Timers;
}

namespace ui {
class Group;
}

namespace quadrel {

class AchievementScreen;
class AdsScreen;
class ConveyorScreen;
class CreditsScreen;
class CutSettingScreen;
class DifficultyScreen;
class GameScreen;
class IContentBrowser;
class LoadingScreen;
class LoginScreen;
class LoopedSound;
class MainScreen;
class ImageScreen;
class PlayScreen;
class SelectionScreen;
class ShellScreen;
class ShellStartRoad;
class StartScreen;
class TrailerScreen;

class Quadrel : public IShell {
public:
    /// What the table holds per screen: its node and how to lay it out and pass it the back key
    /// (an empty onBack: the back key does nothing there).
    struct ScreenSlot {
        std::shared_ptr<ui::Group> node;
        std::function<void()> onResize;
        std::function<void()> onBack;
    };

    /// The eighteen screen names, in the table's order.
    static const std::array<std::string_view, 18>& ScreenNames();

    /// Registers the error log as the trace sink and the options screen as the settings' view, creates every
    /// screen (all hidden but the start screen) with the services it uses, fills the table and hands itself to
    /// every screen; "start" is current.
    explicit Quadrel(const ShellServices& services);
    /// Takes both registrations back.
    ~Quadrel() override;
    Quadrel(const Quadrel&) = delete;
    Quadrel& operator=(const Quadrel&) = delete;

    // ---------------------------------------------------------- set-up
    /// The platform timers of the loading screen's wait (not owning).
    void setTimers(platform::Timers* timers);
    /// The game screen registered as "game", just above the background layer; null takes it out of the table.
    void setGameScreen(std::shared_ptr<GameScreen> game);
    /// The game screen, or null.
    GameScreen* gameScreen() const override { return _game; }
    /// Replaces the slot of a table name (a later screen class taking its place); other names are logged.
    void registerScreen(const std::string& name, ScreenSlot slot);
    /// The node of a table screen, or null.
    ui::Group* screenNode(const std::string& name) const;
    /// The content browser (not owning; null while none is registered).
    void setContentBrowser(IContentBrowser* browser) { _browser = browser; }
    IContentBrowser* contentBrowser() const override { return _browser; }
    /// The root group that holds the background layer, every screen and the error-log area, bottom first.
    const std::shared_ptr<ui::Group>& root() const override { return _root; }
    /// What exits the application (the content browser's exit).
    void setExit(std::function<void()> exit) { _exit = std::move(exit); }
    /// Ends the run (through the device facade when no exit was given).
    void exit() override;

    // ---------------------------------------------------------- screens
    /// True from the application's deactivation until its next activation.
    bool deactivated() const override { return _deactivated; }
    /// The name of the current screen.
    const std::string& getScreen() const override { return _screenName; }
    /// Makes the named screen the only visible one, laying it out first when it has not been laid out since the
    /// last stage resize; the current name does nothing and a name outside the table is logged and ignored.
    void setScreen(const std::string& name) override;
    /// The one layer of background pictures behind all screens.
    Background& background() override { return _background; }
    /// The one pause screen and continue offer of the run.
    PauseScreen& pauseScreen() override { return *_pause; }
    GameContinueScreen& gameContinueScreen() override { return *_gameContinue; }
    /// Makes "loading" current and lets the loading screen wait for check.
    void switchToLoading(const std::string& screen, bool gameBackground, std::function<bool()> check,
                         std::function<void()> beforeSwitch) override;
    /// Opens the options screen; onBack runs when the player leaves it.
    void switchToOptions(std::function<void()> onBack) override;
    /// Opens the credits screen; onBack runs when the player leaves it.
    void switchToCredits(std::function<void()> onBack) override;
    /// Shows the content browser (straight "selection" while no browser is registered).
    void switchToSelection() override;
    /// Hands the won game to the results screen, which stores the result and returns to the content browser.
    void showResults(IGameMode& mode) override;

    // ---------------------------------------------------------- start-up phases
    /// The end of child creation, once the stage and the facades stand: the activation hooks, the error-log
    /// messages cached so far, the rating facade with the invoke hook, the advertising facade.
    void onChildrenCreated();
    /// "initialize": the game-services facade starts.
    void onInitialize();
    /// "creationComplete": the device facade's key hook; a window that can be maximised is, and is laid out
    /// 0.1 s later (on a platform timer, so the start screen's drop of every delayed call cannot lose it).
    /// keepWindowSize (automation runs) leaves the window as it is and lays it out at once instead.
    void onCreated(bool keepWindowSize = false);
    /// "applicationComplete": laid out at once where the window cannot be maximised.
    void init();

    // ---------------------------------------------------------- platform events
    /// The stage was resized: the background measures again, the layout memory empties, the current screen is
    /// laid out (with the game screen under "main", "options", "pause" and "game-continue") and the game view.
    void onResize();
    /// The back key: the current screen's onBack when it has one; its errors are dropped.
    void onKeyBack();
    /// The application lost activation: the music stops, an unfinished game pauses behind the pause screen,
    /// the options screen's test sound stops.
    void onDeactivate();
    /// The application became active again: a pause that the deactivation opened closes, the music resumes.
    void onActivate();
    /// An error that no handler caught: written to the error log ("Uncaught error" without a message).
    void uncaughtErrorHandler(const std::string& message);
    /// The error-log text area is on stage: cached messages go out.
    void checkTrace();

    // ---------------------------------------------------------- music
    /// Starts the game view's track (the menu music outside games) when the settings exist and the music is
    /// on; unless startAfterGame a playing track fades out first, so the track restarts from its beginning.
    void startMusic(bool startAfterGame = false) override;
    /// Stops the playing track, with a 1-second fade unless told otherwise, and forgets it.
    void stopMusic(bool fade = true) override;
    /// The playing track takes the music volume setting; nothing restarts.
    void changeVolume() override;
    /// The playing track, or null.
    const std::shared_ptr<LoopedSound>& music() const { return _music; }

    // ---------------------------------------------------------- in-house adverts (switched off)
    /// This build has no web view: showing does nothing, the position is only recorded.
    void showWebView() override {}
    void hideWebView() override {}
    void setWebViewPosition(int x, bool rightAligned) override { _webViewX = x, _webViewRight = rightAligned; }
    /// The in-house advert component and its rotation (switched off: nothing is fetched or picked).
    Ads& ads() override { return _ads; }

    // ---------------------------------------------------------- login (passes straight through)
    /// The login answer: unless it is an error answer, the post-login start runs (once).
    void onLoginLoaded(const std::string& txt) override;
    /// The order of the post-login steps that ran (test aid and start-up log).
    const std::vector<std::string>& startLog() const { return _startLog; }

    /// The error log and its text area, above every screen (hidden until the first message).
    ErrorLog& errorLog() { return _errorLog; }
    ErrorLogArea& errorLogArea() { return *_trace; }

    // ---------------------------------------------------------- the screens a screen hands over to
    MainScreen& mainScreen() override { return *_main; }
    LoginScreen& loginScreen() override { return *_login; }
    ConveyorScreen& conveyorScreen() override { return *_conveyor; }
    DifficultyScreen& difficultyScreen() override { return *_difficulty; }
    AchievementScreen& achievementScreen() override { return *_achievement; }
    TrailerScreen& trailerScreen() override { return *_trailer; }

private:
    void addShellScreen(std::string_view name, const std::shared_ptr<ShellScreen>& screen);
    ScreenSlot* slot(const std::string& name);
    // Lays the current screen out unless it has been since the last stage resize.
    void resizeActComponent();
    // Runs once after the login: settings, menu music, sound table, catalogue, then the main menu's wait.
    void postLoginStart();

    ShellServices _services;
    // The screen table's screens.
    Background _background;
    std::shared_ptr<StartScreen> _start;
    std::shared_ptr<LoginScreen> _login;
    std::shared_ptr<MainScreen> _main;
    std::shared_ptr<SelectionScreen> _selection;
    std::shared_ptr<ConveyorScreen> _conveyor;
    std::shared_ptr<DifficultyScreen> _difficulty;
    std::shared_ptr<CutSettingScreen> _cutSetting;
    std::shared_ptr<AchievementScreen> _achievement;
    std::shared_ptr<LoadingScreen> _loading;
    std::shared_ptr<PauseScreen> _pause = std::make_shared<PauseScreen>();
    std::shared_ptr<GameContinueScreen> _gameContinue = std::make_shared<GameContinueScreen>();
    std::shared_ptr<OptionsScreen> _options;
    std::shared_ptr<CreditsScreen> _credits;
    std::shared_ptr<PlayScreen> _play;
    std::shared_ptr<AdsScreen> _ad;
    std::shared_ptr<TrailerScreen> _trailer;
    std::shared_ptr<ImageScreen> _image;
    /// The error-log text area, above every screen; hidden until the first message.
    std::shared_ptr<ErrorLogArea> _trace = std::make_shared<ErrorLogArea>();
    std::unique_ptr<ShellStartRoad> _startRoad;

    ErrorLog _errorLog;
    std::shared_ptr<ui::Group> _root;
    std::map<std::string, ScreenSlot, std::less<>> _screens;
    std::vector<std::string> _resizedScreens;
    std::string _screenName;
    std::shared_ptr<GameScreen> _gameOwned;
    GameScreen* _game = nullptr;
    IContentBrowser* _browser = nullptr;
    platform::Timers* _timers = nullptr;
    std::function<void()> _exit;
    std::shared_ptr<LoopedSound> _music;
    bool _deactivated = false;
    std::string _deactivatedScreen = "main";
    bool _started = false;
    uint32_t _layoutTimer = 0;  // the pending layout after maximising, on _timers
    std::vector<std::string> _startLog;
    int _webViewX = 0;
    bool _webViewRight = false;
    Ads _ads;
};

} // namespace quadrel
