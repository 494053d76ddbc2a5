/*
 * Runs the in-game screen by passing button presses, pauses, resizes and the start of a game on to
 * the game view, the application object and the HUD. createChildren comes first: it settles which
 * view is used, builds the HUD around it and wires the buttons to the handlers here. A game then
 * starts through load, createConveyor, setDifficultyLevel and switchTo, the same order in which
 * onClickRetry calls them. Work that finishes later checks the shared _alive flag before it
 * touches the screen. Handlers reach the application and the view through app and viewRef, which
 * throw when either is missing.
 */
#include "view/GameScreen.h"

#include "services/Advertising.h"
#include "hud/GFX.h"
#include "view/IApplication.h"
#include "figure/IGameMode.h"
#include "core/IPadDesc.h"
#include "view/IScreenLayout.h"
#include "core/PadFlags.h"
#include "core/TraceSink.h"
#include "hud/Background.h"
#include "hud/Clock.h"
#include "hud/Fireworks.h"
#include "hud/InfoPanel.h"
#include "hud/OverlayManager.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DRotation.h"
#include "hud/Scala.h"
#include "hud/SkinPictures.h"
#include "hud/Star.h"
#include "hud/TouchButton.h"
#include "hud/TouchZoom.h"
#include "figure/PaddedObject.h"
#include "view/GameContinueScreen.h"
#include "view/PauseScreen.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Rect.h"
#include "platform/Guard.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace quadrel {

namespace {

// The banner frame pictures (transparent; the banner never shows): a phone's and a tablet's strip.
constexpr int PHONE_BANNER_W = 320, PHONE_BANNER_H = 50;
constexpr int TABLET_BANNER_W = 728, TABLET_BANNER_H = 90;
// The one-player game-over picture's design size (the picture's own 5:8).
constexpr double GAMEOVER_W = 250, GAMEOVER_H = 400;

} // namespace

GameScreen::GameScreen() {
    setId("game");
    setFillsParent(true);
    setClipContent(true);
}

// Clearing the flag first turns callbacks that are still pending into no-ops. An owned view still
// exists at this point, because members are destroyed only after this body.
GameScreen::~GameScreen() {
    *_alive = false;
    // Another screen may have registered itself with the same view since, so the entry is cleared
    // only while it still names this one.
    if (_quadrel3d && _quadrel3d->setup().gameScreen() == this) _quadrel3d->setup().setGameScreen(nullptr);
}

void GameScreen::createChildren(const Services& services, Quadrel3D* view) {
    // A second call changes nothing: the services and the view of the first call stay in use.
    if (childrenCreated()) return;
    _device = services.device;
    if (!view) {
        // The unique pointer keeps this view alive, while _quadrel3d points to it just as it would
        // to a view handed in, so the other methods need not tell the two cases apart.
        _ownedView = std::make_unique<Quadrel3D>(services.settings, services.records);
        view = _ownedView.get();
    }
    // Set before the HUD is made, which takes the view as its panel host and zoom view and needs
    // its touch input.
    _quadrel3d = view;

    _hud.create(*this, {.clock = services.clock,
                        .timers = services.timers,
                        .random = services.random,
                        .stars = services.stars,
                        .panelHost = _quadrel3d,
                        .zoomView = _quadrel3d,
                        .touchEvents = _quadrel3d->touchInput()});
    setBanner(false);

    // Must follow the HUD's creation, since wiring adds listeners to the buttons themselves and
    // does not check them for null.
    wire();
    _quadrel3d->setup().setGameScreen(this);
    // The application object may arrive before or after the controls. If it is already here the
    // overlay layer gets the view now, otherwise setQuadrel does it later.
    if (_quadrel) _hud.overlays()->setQuadrel(_quadrel3d);
}

void GameScreen::wire() {
    using Handler = void (GameScreen::*)(const ui::Event*);
    // Adapts a member function to the listener's signature. Sharing one handler type is the reason
    // every handler takes an event pointer, even though they ignore it and may be called directly
    // with null.
    const auto on = [this](const std::shared_ptr<TouchButton>& b, std::string_view type, Handler handler) {
        b->addEventListener(type, [this, handler](ui::Event& e) { (this->*handler)(&e); });
    };
    const auto push = TouchButton::PUSH_CLICKED;
    on(_hud.continueButton(), push, &GameScreen::onClickContinue);
    on(_hud.cancel(), push, &GameScreen::onClickCancel);
    on(_hud.retry(), push, &GameScreen::onClickRetry);
    // The pause button is wired for both of its uses: a toggle click pauses in place, a push click
    // opens the pause screen.
    on(_hud.pause(), TouchButton::TOGGLE_CLICKED, &GameScreen::onTogglePause);
    on(_hud.pause(), push, &GameScreen::onClickPause);
    on(_hud.music(), push, &GameScreen::onClickMusic);
    on(_hud.orientation(), push, &GameScreen::onClickOrientation);
    on(_hud.flip(), push, &GameScreen::onClickFlip);
    on(_hud.help(), TouchButton::TOGGLE_CLICKED, &GameScreen::onToggleHelp);
    on(_hud.highlight(), push, &GameScreen::onClickHighlight);
    on(_hud.align(), push, &GameScreen::onClickAlign);
    on(_hud.sort(), push, &GameScreen::onClickSort);
    on(_hud.tutorialContinue(), push, &GameScreen::onClickTutorialContinue);
    on(_hud.tutorialCancel(), push, &GameScreen::onClickTutorialCancel);
    on(_hud.tutorialRetry(), push, &GameScreen::onClickTutorialRetry);
}

// ------------------------------------------------------------ set-up and access


void GameScreen::setQuadrel(IApplication* quadrel) {
    _quadrel = quadrel;
    if (_hud.overlays() && _quadrel3d) _hud.overlays()->setQuadrel(_quadrel3d);
}

void GameScreen::setScreenLayout(std::shared_ptr<IScreenLayout> layout) {
    _layout = std::move(layout);
    // With a null layout this does nothing, so clearing the layout leaves the controls where they
    // are.
    resizeLayout();
}

bool GameScreen::needsPauseScreen() const {
    const Quadrel3D* view = gameView();
    return view && !view->frameLoop().finished();
}

// For callers that cannot go on without the object. Inside guarded the exception ends up in the
// error log; elsewhere it reaches whoever called the handler.
IApplication& GameScreen::app() const {
    if (!_quadrel) throw std::logic_error("the game screen has no application object");
    return *_quadrel;
}

Quadrel3D& GameScreen::viewRef() const {
    Quadrel3D* view = gameView();
    if (!view) throw std::logic_error("the game screen has no game view");
    return *view;
}

// ------------------------------------------------------------ road into a game

void GameScreen::load(std::shared_ptr<IPadDesc> desc, int32_t andFlags) {
    Quadrel3D* view = gameView();
    if (!view) return;
    view->setup().reset();
    view->setup().load(std::move(desc), andFlags);
}

void GameScreen::reset() {
    if (Quadrel3D* view = gameView()) view->setup().reset();
}

void GameScreen::createConveyor(IGameMode* settings) {
    // Checked before the view is asked for, because the pointer is dereferenced in the next step.
    if (!settings) throw std::invalid_argument("no game mode to set up");
    viewRef().setup().createConveyor(*settings);
}

void GameScreen::setDifficultyLevel(uint32_t level) {
    if (Quadrel3D* view = gameView()) view->setup().setDifficultyLevel(level);
}

void GameScreen::setRotationSpeed(double value) {
    if (Quadrel3D* view = gameView()) view->rotation().setRotationSpeed(value);
}

void GameScreen::switchTo() {
    // Cleared before the loading screen starts asking readyToPlay and before the advert is
    // requested, so the end of an earlier advert cannot let the new game start early.
    _adEnded = false;
    IApplication& application = app();
    application.setScreen(std::string(IApplication::LOADING));
    const std::weak_ptr<bool> alive = _alive;
    application.switchToLoading(
        std::string(IApplication::GAME), true,
        [this, alive] {
            // The pointer expires once the screen's members are gone, and the flag already reads
            // false while the destructor runs. Answering false means a vanished screen never
            // reports itself ready.
            if (alive.expired() || !*alive.lock()) return false;
            return readyToPlay();
        },
        [this, alive] {
            if (alive.expired() || !*alive.lock()) return;
            enterScene();
        });
    // The advert's result is ignored: the callback alone counts as the end, so the game waits for
    // it whichever value it brings.
    Advertising::ShowFullscreenAd(LOAD_PUZZLE_AD, [this, alive](bool) {
        if (!alive.expired() && *alive.lock()) _adEnded = true;
    });
}

bool GameScreen::readyToPlay() const {
    const Quadrel3D* view = gameView();
    // All conditions must hold in the same check. A loaded game still waits for the advert, and an
    // advert that ended early still waits for the frame loop.
    return view && view->setup().isLoaded() && view->frameLoop().ready() && _adEnded;
}

void GameScreen::enterScene() {
    viewRef().setup().initializeScene();
    app().background().startGame();
    viewRef().pointer().setMouseState(Quadrel3D::MOUSE_STATE_NONE);
    showWebView();
}

// ------------------------------------------------------------ pause protocol

bool GameScreen::onEnterPause(bool changePause) {
    Quadrel3D& view = viewRef();
    // Read before the view is paused below, otherwise the returned state would always be true and
    // the game could not resume.
    const bool oldPaused = view.frameLoop().paused();
    if (_hud.pause() && _hud.pause()->toggle() && changePause) _hud.pause()->setSelected(true);
    _hud.removeFireworks();
    view.frameLoop().setPausedWithoutFlip(true);
    if (_quadrel) _quadrel->hideWebView();
    return oldPaused;
}

void GameScreen::onLeavePause(bool changePause, bool oldPaused) {
    const std::weak_ptr<bool> alive = _alive;
    // The arguments are captured by value because the caller has returned by the time this runs.
    // With oldPaused true, the same steps bring the game screen back but leave the game paused.
    Tween::delayedCall(RESUME_DELAY, [this, alive, changePause, oldPaused] {
        if (alive.expired() || !*alive.lock()) return;
        if (_hud.pause() && _hud.pause()->toggle() && changePause) _hud.pause()->setSelected(oldPaused);
        Quadrel3D& view = viewRef();
        view.frameLoop().setPausedWithoutFlip(oldPaused);
        showWebView();
        view.pointer().setMouseState(Quadrel3D::MOUSE_STATE_NONE);
        IApplication& application = app();
        application.background().setVisible(false);
        application.setScreen(std::string(IApplication::GAME));
    });
}

void GameScreen::onClickPause(const ui::Event*) {
    // The earlier paused state is dropped on purpose of the fixed false passed to onLeavePause
    // below: leaving the pause screen always lets the game run.
    onEnterPause(false);
    const std::weak_ptr<bool> alive = _alive;
    app().pauseScreen().switchTo(
        [this, alive] {
            if (!alive.expired() && *alive.lock()) onLeavePause(false, false);
        },
        gameView());
}

void GameScreen::onTogglePause(const ui::Event*) {
    _hud.removeFireworks();
    viewRef().frameLoop().setPaused(_hud.pause()->selected());
}

void GameScreen::onClickMusic(const ui::Event*) {
    // Carried through the options screen to onLeavePause. If the player had already paused with
    // the toggle, this is true, and closing the options leaves the toggle selected and the game
    // still paused.
    const bool oldPaused = onEnterPause(true);
    const std::weak_ptr<bool> alive = _alive;
    app().switchToOptions([this, alive, oldPaused] {
        if (!alive.expired() && *alive.lock()) onLeavePause(true, oldPaused);
    });
}

void GameScreen::showWebView() {
    const Quadrel3D* view = gameView();
    // With any other number of players this returns before the fireworks are removed, so they keep
    // running there.
    if (!view || view->playerCount() != 1) return;
    _hud.removeFireworks();
    if (_quadrel) _quadrel->showWebView();
}

// ------------------------------------------------------------ actions

template <typename Fn>
void GameScreen::guarded(const char* action, Fn&& step) {
    // An error stops the step where it was thrown, and what the step did before that is not
    // undone. Checks that can fail therefore belong ahead of changes to the game.
    platform::guard(step, [action](std::string_view what) {
        TraceSink::Write(std::string(action) + " failed: " + std::string(what));
    });
}

void GameScreen::onClickContinue(const ui::Event*) {
    guarded("continue", [this] {
        _hud.removeFireworks();
        completeButtonTweens();
        IApplication& application = app();
        application.hideWebView();
        Quadrel3D& view = viewRef();
        if (view.gameFlags() & PadFlags::FLAG_TUTORIAL_ACTIVE) {
            application.switchToSelection();
        } else {
            IGameMode* mode = view.gameSettings();
            if (!mode) throw std::runtime_error("no game mode to show the results of");
            // The results are shown before the view is reset, as the mode was obtained from that
            // view.
            application.showResults(*mode);
            view.setup().reset();
        }
        application.startMusic(true);
    });
}

void GameScreen::onClickCancel(const ui::Event*) {
    guarded("cancel", [this] {
        _hud.removeFireworks();
        completeButtonTweens();
        IApplication& application = app();
        application.hideWebView();
        application.switchToSelection();
        viewRef().setup().reset();
        application.startMusic(true);
    });
}

void GameScreen::onClickRetry(const ui::Event*) {
    guarded("retry", [this] {
        completeButtonTweens();
        Quadrel3D& view = viewRef();
        // Object, mode and level are all read before the reset below. Holding a shared pointer
        // keeps the object alive across it.
        const std::shared_ptr<IPadDesc> desc = view.padDesc();
        IGameMode* const mode = view.gameSettings();
        const uint32_t level = view.difficultyLevel();
        if (!desc) throw std::runtime_error("no object to play again");
        view.setup().reset();
        // The complement has every bit set except the tutorial's, so masking with it removes that
        // flag and keeps all others.
        load(desc, int32_t(~PadFlags::FLAG_TUTORIAL));
        createConveyor(mode);
        setDifficultyLevel(level);
        switchTo();
    });
}

void GameScreen::onBack(const ui::Event*) {
    // A button that is missing, hidden or disabled does not count, so the back key can do no more
    // than the player could by pressing a button.
    const auto usable = [](const std::shared_ptr<TouchButton>& b) { return b && b->visible() && b->enabled(); };
    if (usable(_hud.cancel())) onClickCancel(nullptr);
    else if (usable(_hud.continueButton())) onClickContinue(nullptr);
}

void GameScreen::onClickOrientation(const ui::Event*) { viewRef().rotation().resetOrientation(); }

void GameScreen::onClickFlip(const ui::Event*) { viewRef().rotation().flipOrientation(); }

void GameScreen::onToggleHelp(const ui::Event*) { viewRef().pointer().toggleFillEmptyPadsAlpha(); }

void GameScreen::onClickHighlight(const ui::Event*) {
    Quadrel3D& view = viewRef();
    view.lights().updateCoins(Quadrel3D::COINS_HIGHLIGHT);
    view.lights().highlightPads();
}

void GameScreen::onClickAlign(const ui::Event*) {
    Quadrel3D& view = viewRef();
    view.lights().updateCoins(Quadrel3D::COINS_ALIGN);
    view.lights().alignPads();
}

void GameScreen::onClickSort(const ui::Event*) {
    Quadrel3D& view = viewRef();
    view.lights().updateCoins(Quadrel3D::COINS_SORT);
    view.lights().sortPads();
}

void GameScreen::onClickTutorialContinue(const ui::Event*) {
    _hud.hideTutorialDialog();
}

void GameScreen::onClickTutorialCancel(const ui::Event*) {
    _hud.hideTutorialDialog();
    onClickCancel(nullptr);
}

void GameScreen::onClickTutorialRetry(const ui::Event*) {
    _hud.hideTutorialDialog();
    onClickRetry(nullptr);
}

// ------------------------------------------------------------ layout

void GameScreen::onResize(const ui::Event*) {
    // Needs the controls to place and the application's background to measure with; until both are
    // there a resize is ignored.
    if (!childrenCreated() || !_quadrel) return;
    Background& bg = _quadrel->background();
    const double x = bg.transformPointX(0, true, false), y = bg.transformPointY(0, true, false);
    // The second point is the opposite corner, so the size is a difference: a left edge at 40 and
    // a right edge at 1240 give a width of 1200.
    const double w = bg.transformPointX(0, false, true) - x, h = bg.transformPointY(0, false, true) - y;
    _hud.setUsableArea(x, y, w, h);

    const double d = dpiScale();
    const auto& pic = _hud.banner()->picture();
    // Rounded up to whole pixels: the 320 by 50 strip at scale 1.25 becomes 400 by 63, as 62.5
    // goes up. Without a picture the frame has size zero.
    const double bw = std::ceil((pic ? pic->width() : 0) * d), bh = std::ceil((pic ? pic->height() : 0) * d);
    _hud.banner()->setSize(bw, bh);
    // Lower left corner of the usable area: with y 0, height 800 and a frame 63 high, the top edge
    // lies at 737.
    _hud.banner()->setPosition(x, y + h - bh);
    // The one-player game-over picture: the screen's own place for it, in the middle of the usable area.
    bg.transformObject(*_hud.gameover(), -GAMEOVER_W / 2, -GAMEOVER_H / 2, GAMEOVER_W, GAMEOVER_H,
                                           true, true, true, true);

    if (_layout) {
        resizeLayout();
        // Comes after the layout has placed both buttons, so that their running tweens take up the
        // new scale rather than the old one.
        Tween::UpdateScale(UiTweenTarget::Of(_hud.continueButton()));
        Tween::UpdateScale(UiTweenTarget::Of(_hud.cancel()));
    }
    if (const Quadrel3D* view = gameView(); view && view->setup().paddedObject()) view->setup().paddedObject()->rescale();
}

void GameScreen::resizeLayout() {
    if (!_layout) return;
    _layout->onResizeScreen(*this);
    if (!_hud.infoPanels()[0] || !_quadrel) return;
    const Quadrel3D* view = gameView();
    // The position is an edge of the first info panel. For a panel at 900 with width 300,
    // left-hand play passes 1200, its right edge, and otherwise 900 is passed, its left edge.
    if (view && view->setup().leftHand())
        _quadrel->setWebViewPosition(int(_hud.infoPanels()[0]->x() + _hud.infoPanels()[0]->width()), true);
    else
        _quadrel->setWebViewPosition(int(_hud.infoPanels()[0]->x()), false);
}

void GameScreen::addFireworksTo(const ui::Node& obj, double duration) { _hud.addFireworksTo(obj, duration); }

void GameScreen::addFirewheelsTo(const ui::Node& obj, double duration) { _hud.addFirewheelsTo(obj, duration); }

void GameScreen::completeButtonTweens() {
    // Either button may be null before createChildren, hence the check.
    for (const auto& b : {_hud.continueButton(), _hud.cancel()})
        if (b) Tween::killTweensOf(UiTweenTarget::Of(b), true);
}

double GameScreen::dpiScale() const { return _device ? Quadrel3DLights::computeDPIScale(*_device) : 1; }

// ------------------------------------------------------------ banner frame

void GameScreen::hideBanner() {
    if (_hud.banner()) _hud.banner()->setVisible(false);
}

void GameScreen::showBanner() {
    if (_hud.banner()) _hud.banner()->setVisible(true);
}

bool GameScreen::isBannerEnabled() const {
    const Quadrel3D* view = gameView();
    return view && view->playerCount() == 1;
}

int32_t GameScreen::getBannerPosX() const {
    // The inset is rounded up before it is added: at scale 1.3, 18 becomes 23.4 and then 24, so a
    // frame at x 10 gives 34. Without a frame the corner counts as 0.
    return int32_t((_hud.banner() ? _hud.banner()->x() : 0) + std::ceil(BANNER_INSET * dpiScale()));
}

int32_t GameScreen::getBannerPosY() const {
    return int32_t((_hud.banner() ? _hud.banner()->y() : 0) + std::ceil(BANNER_INSET * dpiScale()));
}

platform::Bitmap GameScreen::BannerPicture(bool isTablet) {
    return isTablet ? platform::Bitmap(TABLET_BANNER_W, TABLET_BANNER_H) : platform::Bitmap(PHONE_BANNER_W, PHONE_BANNER_H);
}

void GameScreen::setBanner(bool isTablet) {
    // Changes the picture only. The frame's size and place are worked out from it in onResize.
    if (_hud.banner()) _hud.banner()->setPicture(BannerPicture(isTablet));
}

void GameScreen::setInternalAd() {}

} // namespace quadrel
