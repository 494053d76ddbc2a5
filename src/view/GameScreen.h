#pragma once
// The in-game screen "game": a group filling the application that clips its
// children, with the game view below every control of the head-up display
// (HUD). It opens a game (load, createConveyor, setDifficultyLevel, switchTo
// through the loading screen), owns the pause protocol (onEnterPause,
// onLeavePause) that the pause and options buttons, the application's
// deactivation and the continue offer use, carries out the continue, cancel
// and retry buttons and the back key, and follows resizes, letting the running
// game's layout place the HUD.
//
// The HUD is an object of its own (hud()): the game view, the layouts, the
// players and the pad stages ask it to show things or reach its controls
// through it. The screen keeps no game state beyond the running game's layout.
//
// Children, lowest first: the game view (drawn by the view itself, below the
// screen's tree), then the HUD's controls in its drawing order.
#include "hud/GameHud.h"
#include "ui/Group.h"

#include <cstdint>
#include <memory>

namespace platform {
class Bitmap;
class Clock;
class Device;
class Random;
class Timers;
} // namespace platform

namespace ui {
class Event;
class Node;
} // namespace ui

namespace quadrel {

class IApplication;
class IGameMode;
class IPadDesc;
class IScreenLayout;
class IObjectRecords;
class IViewSettings;
class IStarTally;
class Quadrel3D;

class GameScreen : public ui::Group {
public:
    /// Seconds from onLeavePause to the resume.
    static constexpr double RESUME_DELAY = 0.01;
    /// The advert placements of this screen.
    static constexpr const char* LOAD_PUZZLE_AD = "fsLoadPuzzle";
    static constexpr const char* BANNER_AD = "53Rora";
    /// Design pixels between the banner frame's corner and the banner.
    static constexpr double BANNER_INSET = 18;

    /// What the screen's children run on: the wall clock, the platform timers of the overlay layer, the random
    /// source of the fireworks, the star totals the overlay layer counts gold stars in, and the device whose
    /// DPI sizes the banner frame (none: scale 1).
    struct Services {
        const platform::Clock& clock;
        platform::Timers& timers;
        platform::Random& random;
        IStarTally& stars;
        const platform::Device* device = nullptr;
        /// The stored results the screen's own game view shows and marks (see Quadrel3D); not used when
        /// createChildren is handed a view.
        IObjectRecords* records = nullptr;
        /// The user's settings the screen's own game view reads (see Quadrel3D); not used when createChildren
        /// is handed a view.
        const IViewSettings* settings = nullptr;
    };

    /// An empty screen; createChildren makes its controls.
    GameScreen();
    ~GameScreen() override;
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    /// Makes every control in drawing order with its fixed look, fills the fixed lists, wires the buttons and
    /// hands the screen to the game view as its gameScreen. view is the game view (null: the screen makes and
    /// owns one, which registers itself as the process's one view).
    void createChildren(const Services& services, Quadrel3D* view = nullptr);
    /// Whether createChildren has run.
    bool childrenCreated() const { return _hud.created(); }

    // ---------------------------------------------------------- set-up and access
    /// The application object (not owning), or null before it is handed over.
    IApplication* quadrel() const { return _quadrel; }
    /// Stores the application object and hands the game view to the overlay layer.
    void setQuadrel(IApplication* quadrel);
    /// The running game's layout, or null between games.
    const std::shared_ptr<IScreenLayout>& screenLayout() const { return _layout; }
    /// Stores the layout and lays the HUD out with it at once.
    void setScreenLayout(std::shared_ptr<IScreenLayout> layout);
    /// True while the view's game is not finished (the application asks it when it is deactivated here).
    bool needsPauseScreen() const;
    /// The game view (not owning), or null before createChildren or attachView.
    Quadrel3D* view() const { return _quadrel3d; }
    /// Hands the screen its game view (which must outlive it) without making its controls; for a screen whose
    /// HUD is made elsewhere. A screen that has a view keeps it.
    void attachView(Quadrel3D& view) {
        if (!_quadrel3d) _quadrel3d = &view;
    }

    // ---------------------------------------------------------- road into a game
    /// Resets the game view and loads desc into it, its game flags masked with andFlags.
    void load(std::shared_ptr<IPadDesc> desc, int32_t andFlags = -1);
    /// Resets the game view.
    void reset();
    /// Hands the mode to the game view, which sets the players and the layout up 0.08 s later.
    void createConveyor(IGameMode* settings);
    /// Stores the difficulty level (0 to 4) in the game view.
    void setDifficultyLevel(uint32_t level);
    /// Sets the game view's self-rotation speed in degrees per second (after load, which sets the object's).
    void setRotationSpeed(double value);
    /// Shows the loading screen until the game is loaded and ready and the pre-game advert has ended, then
    /// starts the scene and shows "game".
    void switchTo();

    // ---------------------------------------------------------- pause protocol
    /// Pauses the view without the flip (selecting the pause toggle when changePause), removes the fireworks
    /// and hides the web view; gives the paused state from before the call.
    bool onEnterPause(bool changePause);
    /// 0.01 s later: the pause toggle back to oldPaused (when changePause), the view's paused state to oldPaused
    /// without the flip, the web view shown, the pointer state reset, the picture layer hidden, "game" shown.
    void onLeavePause(bool changePause, bool oldPaused);
    /// Pauses with the pause screen, which resumes the game unpaused when it is left.
    void onClickPause(const ui::Event* event);
    /// The pause button in toggle use: fireworks removed, the view paused as the toggle says (with the flip).
    void onTogglePause(const ui::Event* event);
    /// Pauses and opens the options screen; leaving it restores the toggle and the paused state.
    void onClickMusic(const ui::Event* event);
    /// In a one-player game removes every firework and asks the application to show its web view.
    void showWebView();

    // ---------------------------------------------------------- actions
    /// After a won game: to the results and the content browser (straight to the browser while the finger
    /// tutorial is still active). Errors are written to the error log and end the action.
    void onClickContinue(const ui::Event* event);
    /// Leaves the game for the content browser and resets the view. Errors as onClickContinue.
    void onClickCancel(const ui::Event* event);
    /// Plays the same object (without its tutorial), mode and level again. Errors as onClickContinue.
    void onClickRetry(const ui::Event* event);
    /// The back key: cancel when that button is visible and enabled, else continue when that one is, else nothing.
    void onBack(const ui::Event* event);
    /// Puts the figure back to its start rotation.
    void onClickOrientation(const ui::Event* event);
    /// Turns a flat figure over.
    void onClickFlip(const ui::Event* event);
    /// Switches the faint filling of the empty cells.
    void onToggleHelp(const ui::Event* event);
    /// The coin tools: each pays its price, then acts.
    void onClickHighlight(const ui::Event* event);
    void onClickAlign(const ui::Event* event);
    void onClickSort(const ui::Event* event);
    /// The tutorial dialog's buttons: each hides the dialog; cancel and retry then act as the screen's own.
    void onClickTutorialContinue(const ui::Event* event);
    void onClickTutorialCancel(const ui::Event* event);
    void onClickTutorialRetry(const ui::Event* event);

    // ---------------------------------------------------------- layout
    /// Sizes the masks' clip rectangles to the usable area and the banner frame, lets the layout place the HUD
    /// (the running pulses of continue and cancel follow their buttons) and fits the figure to the new area.
    void onResize(const ui::Event* event);
    /// Lets the running game's layout place the HUD and tells the application where the web view would go.
    void resizeLayout();
    /// Fireworks over obj (and fire wheels) for duration seconds.
    void addFireworksTo(const ui::Node& obj, double duration);
    void addFirewheelsTo(const ui::Node& obj, double duration);

    // ---------------------------------------------------------- banner frame
    /// Hides and shows the banner frame.
    void hideBanner();
    void showBanner();
    /// True when the view has players, exactly one.
    bool isBannerEnabled() const;
    /// The banner's place: the frame's corner plus ceil(18 x DPI scale) pixels on each axis.
    int32_t getBannerPosX() const;
    int32_t getBannerPosY() const;
    /// Chooses the frame picture for tablets or phones.
    void setBanner(bool isTablet);
    /// The banner frame's picture: a transparent strip of a phone's or a tablet's banner size.
    static platform::Bitmap BannerPicture(bool isTablet);
    /// The device's DPI scale (1 without a device).
    double dpiScale() const;
    /// The in-house advert strip shows only while the application's advert switch is on, which it never is:
    /// nothing happens.
    void setInternalAd();

    // ---------------------------------------------------------- the HUD
    /// The controls over the game view (each null before createChildren).
    GameHud& hud() { return _hud; }
    const GameHud& hud() const { return _hud; }

private:
    void wire();
    void completeButtonTweens();
    // The game view, or null before the screen was handed one.
    Quadrel3D* gameView() const { return _quadrel3d; }
    // The application object and the game view; a missing one is an error of the action that asks.
    IApplication& app() const;
    Quadrel3D& viewRef() const;
    // The loading screen's check: the game is loaded and ready and the pre-game advert has ended.
    bool readyToPlay() const;
    // The loading screen's last step before "game": the scene starts, the game background becomes the
    // reference and the picture layer hides, the pointer state is reset.
    void enterScene();
    // Runs step; an error is written to the error log and ends the action.
    template <typename Fn>
    void guarded(const char* action, Fn&& step);

    Quadrel3D* _quadrel3d = nullptr;  // the game view (not owning)
    GameHud _hud;
    IApplication* _quadrel = nullptr;
    std::shared_ptr<IScreenLayout> _layout;
    std::unique_ptr<Quadrel3D> _ownedView;
    const platform::Device* _device = nullptr;
    bool _adEnded = false;  // the pre-game advert request has ended
    // False once the screen is gone: deferred work (the resume, the loading screen's callbacks) checks it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace quadrel
