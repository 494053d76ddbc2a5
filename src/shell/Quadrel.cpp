/*
 * Keeps a table from screen name to a slot holding a node, a layout call and a back call, with one
 * name current at a time. Switching screens hides the old node, lays out the new one if it has not
 * been laid out since the last resize, then shows it; the back key goes through the same slot.
 * Going to the background and returning drives the pause screen, the music and the options screen.
 * The nodes hang under one root group, whose child order decides what lies on top. The start
 * sequence runs once, after the login answer, and ends on the main menu.
 */
#include "shell/Quadrel.h"

#include "services/Advertising.h"
#include "core/Analytics.h"
#include "services/GameServices.h"
#include "services/Native.h"
#include "services/RateGame.h"
#include "core/TraceSink.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DMusic.h"
#include "view/Quadrel3DSetup.h"
#include "stores/ISetting.h"
#include "stores/Results.h"
#include "stores/Settings.h"
#include "platform/Guard.h"
#include "platform/Log.h"
#include "platform/Timers.h"
#include "figure/PaddedObject.h"
#include "scene3d/BackgroundRenderer.h"
#include "shell/AchievementScreen.h"
#include "shell/AdsScreen.h"
#include "shell/ConveyorScreen.h"
#include "shell/CreditsScreen.h"
#include "shell/CutSettingScreen.h"
#include "shell/DifficultyScreen.h"
#include "view/GameScreen.h"
#include "shell/IContentBrowser.h"
#include "shell/ImageScreen.h"
#include "shell/LoadingScreen.h"
#include "shell/LoginScreen.h"
#include "shell/MainScreen.h"
#include "shell/PlayScreen.h"
#include "shell/SelectionScreen.h"
#include "shell/ShellScreen.h"
#include "shell/ShellStartRoad.h"
#include "shell/StartScreen.h"
#include "shell/TrailerScreen.h"
#include "sound/LoopedSound.h"
#include "sound/Sounds.h"
#include "ui/Group.h"

#include <algorithm>
#include <exception>

namespace quadrel {

namespace {

// Seconds of the music's fade-out.
constexpr double MUSIC_FADE = 1;

// The screens whose layout lays the game screen out beneath them.
bool laysOutGameBeneath(const std::string& name) {
    return name == IApplication::MAIN || name == IApplication::OPTIONS || name == IApplication::PAUSE ||
           name == IApplication::GAME_CONTINUE;
}

} // namespace

// The constructor walks this list to hand the shell to the screens, so a ShellScreen whose name is
// left out would not get setShell there. The array is static, so the returned reference stays
// valid.
const std::array<std::string_view, 18>& Quadrel::ScreenNames() {
    static constexpr std::array<std::string_view, 18> names = {
        START, LOGIN, MAIN, SELECTION, CONVEYOR, DIFFICULTY, CUT_SETTING, LOADING, GAME,
        PAUSE, GAME_CONTINUE, ACHIEVEMENT, OPTIONS, CREDITS, PLAY, AD, TRAILER, IMAGE};
    return names;
}

// The order of the addChild calls is the stacking order: the background layer first, then the
// screens, the error trace last so that it lies over them. The shell is handed out only after the
// table is filled, so a setShell that asks for another screen finds its slot.
Quadrel::Quadrel(const ShellServices& services)
    : _services(services),
      _start(std::make_shared<StartScreen>()),
      _login(std::make_shared<LoginScreen>()),
      _main(std::make_shared<MainScreen>()),
      _selection(std::make_shared<SelectionScreen>(services.results)),
      _conveyor(std::make_shared<ConveyorScreen>(services.results)),
      _difficulty(std::make_shared<DifficultyScreen>()),
      _cutSetting(std::make_shared<CutSettingScreen>()),
      _achievement(std::make_shared<AchievementScreen>(services.results)),
      _loading(std::make_shared<LoadingScreen>()),
      _options(std::make_shared<OptionsScreen>(services.settings)),
      _credits(std::make_shared<CreditsScreen>()),
      _play(std::make_shared<PlayScreen>(services.results)),
      _ad(std::make_shared<AdsScreen>()),
      _trailer(std::make_shared<TrailerScreen>()),
      _image(std::make_shared<ImageScreen>()),
      _root(std::make_shared<ui::Group>()) {
    // The sink's callback captures this object, which is why the destructor unregisters it.
    TraceSink::Register([this](const std::string& msg) { _errorLog.write(msg); });
    Settings::SetView(_options.get());
    _root->setId("quadrel");
    _root->setFillsParent(true);
    _root->addChild(_background.layer());

    addShellScreen(START, _start);
    addShellScreen(LOGIN, _login);
    addShellScreen(MAIN, _main);
    addShellScreen(SELECTION, _selection);
    addShellScreen(CONVEYOR, _conveyor);
    addShellScreen(DIFFICULTY, _difficulty);
    addShellScreen(CUT_SETTING, _cutSetting);
    addShellScreen(LOADING, _loading);
    // An empty slot still counts as a known name, so setScreen accepts the game before its node
    // exists; the calls on the slot test for the missing node and functions.
    _screens[std::string(GAME)] = ScreenSlot{};  // filled by setGameScreen
    _pause->setVisible(false);
    _root->addChild(_pause);
    _screens[std::string(PAUSE)] = {_pause, [this] { _pause->onResize(nullptr); }, [this] { _pause->onBack(nullptr); }};
    _gameContinue->setVisible(false);
    _root->addChild(_gameContinue);
    _screens[std::string(GAME_CONTINUE)] = {_gameContinue, [this] { _gameContinue->onResize(nullptr); },
                                            [this] { _gameContinue->onBack(nullptr); }};
    addShellScreen(ACHIEVEMENT, _achievement);
    addShellScreen(OPTIONS, _options);
    addShellScreen(CREDITS, _credits);
    addShellScreen(PLAY, _play);
    addShellScreen(AD, _ad);
    addShellScreen(TRAILER, _trailer);
    addShellScreen(IMAGE, _image);
    _startRoad = std::make_unique<ShellStartRoad>(
        *this, ShellStartRoad::Screens{*_difficulty, *_conveyor, *_play, *_cutSetting, *_achievement});
    _selection->setStartRoad(_startRoad.get());

    _root->addChild(_trace);
    _errorLog.changed.connect([this] { _trace->update(_errorLog.text()); });

    // Set directly and not through setScreen, so no layout runs here; a later setScreen to the
    // same name returns at once.
    _screenName = std::string(START);
    _pause->setQuadrel(this);
    _gameContinue->setQuadrel(this);
    for (const std::string_view name : ScreenNames()) {
        // A slot without a node, or with one that is no ShellScreen, gives a null cast and is
        // passed over.
        ScreenSlot* const s = slot(std::string(name));
        if (auto* shell = s ? dynamic_cast<ShellScreen*>(s->node.get()) : nullptr) shell->setShell(this);
    }
    _browser = _selection.get();
    _ads.onCreateChildren();
    _ad->setAdvertSource([this] { return _ads.nextInternalScreen(); });
}

// The pending layout callback captures this object and must not fire after it is gone. The timers
// are still used here, so they have to outlive it.
Quadrel::~Quadrel() {
    if (_timers && _layoutTimer) _timers->cancel(_layoutTimer);
    if (_music) _music->stop();
    TraceSink::Unregister();
    Settings::SetView(nullptr);
}

// The lambdas hold a raw pointer; the slot's shared node beside them keeps the screen alive for as
// long as they can be called through the table. hasBack is asked at each key press, so a screen
// may change its answer while it runs.
void Quadrel::addShellScreen(std::string_view name, const std::shared_ptr<ShellScreen>& screen) {
    ShellScreen* const raw = screen.get();
    _root->addChild(screen);
    _screens[std::string(name)] = {screen, [raw] { raw->onResize(nullptr); },
                                   [raw] {
                                       if (raw->hasBack()) raw->onBack(nullptr);
                                   }};
}

// Looks up with find, because operator[] would add an empty slot for an unknown name and make it
// count as a screen.
Quadrel::ScreenSlot* Quadrel::slot(const std::string& name) {
    const auto it = _screens.find(name);
    return it == _screens.end() ? nullptr : &it->second;
}

void Quadrel::setTimers(platform::Timers* timers) {
    _loading->setTimers(timers), _timers = timers;
    _selection->setTimers(timers);
}

// Replaces the game screen, or empties its slot when given null. The owning pointer and the raw
// _game are set together, and the rest of the class tests _game before use.
void Quadrel::setGameScreen(std::shared_ptr<GameScreen> gameScreen) {
    if (_gameOwned && _gameOwned->parent() == _root.get()) _root->removeChild(*_gameOwned);
    _gameOwned = std::move(gameScreen);
    GameScreen* const game = _gameOwned.get();
    _game = game;
    ScreenSlot& s = _screens[std::string(GAME)];
    if (!game) {
        s = {};
        return;
    }
    s.node = _gameOwned;
    s.onResize = [game] { game->onResize(nullptr); };
    s.onBack = [game] { game->onBack(nullptr); };
    if (game->quadrel() != this) game->setQuadrel(this);
    // Index 1 is just above the background layer and beneath the other screens, so the pause and
    // menu screens cover the game.
    if (s.node->parent() != _root.get()) _root->addChildAt(s.node, 1);
    game->setVisible(_screenName == GAME);
}

// Swaps the slot of a name that is already in the table; unknown names are only traced. A
// replacement takes the old node's child index and so keeps the stacking; a node without a parent
// goes in just below the error trace, and one that already has a parent elsewhere stays there.
void Quadrel::registerScreen(const std::string& name, ScreenSlot slotValue) {
    ScreenSlot* const s = slot(name);
    if (!s) {
        TraceSink::Write("no screen named \"" + name + "\" in the screen table");
        return;
    }
    if (s->node && s->node->parent() == _root.get() && slotValue.node) {
        const auto index = _root->childIndex(*s->node);
        _root->removeChild(*s->node);
        _root->addChildAt(slotValue.node, index ? *index : _root->children().size());
    } else if (slotValue.node && !slotValue.node->parent()) {
        const auto traceIndex = _root->childIndex(*_trace);  // the error log stays on top
        _root->addChildAt(slotValue.node, traceIndex ? *traceIndex : _root->children().size());
    }
    if (slotValue.node) slotValue.node->setVisible(name == _screenName);
    *s = std::move(slotValue);
    if (auto* shell = dynamic_cast<ShellScreen*>(s->node.get())) shell->setShell(this);
    // Forgets that the name was laid out, so the new node gets its own layout the next time the
    // screen is shown.
    std::erase(_resizedScreens, name);
}

ui::Group* Quadrel::screenNode(const std::string& name) const {
    const auto it = _screens.find(name);
    return it == _screens.end() ? nullptr : it->second.node.get();
}

void Quadrel::exit() {
    if (_exit) _exit();
    else Native::Exit();  // no other exit given: the device facade ends the run
}

// The target is looked up before anything is hidden, so an unknown name leaves the current screen
// standing. The name must change before resizeActComponent, which lays out whatever _screenName
// says; the node is shown only afterwards, already in its new layout.
void Quadrel::setScreen(const std::string& name) {
    if (name == _screenName) return;
    ScreenSlot* const next = slot(name);
    if (!next) {
        TraceSink::Write("setScreen: no screen named \"" + name + "\"; the screen stays \"" + _screenName + "\"");
        return;
    }
    if (ScreenSlot* const current = slot(_screenName); current && current->node) current->node->setVisible(false);
    _screenName = name;
    resizeActComponent();
    if (next->node) next->node->setVisible(true);  // "game" has none until the runtime hands it over
    if (name == GAME && _game) _game->hideBanner();  // the advert service shows no banner over it
    if (name == MAIN) _main->hideBanner();            // nor over the main menu
}

// Lays out the current screen at most once per size. Going from the main menu to the selection and
// back runs the main menu's layout once, until onResize clears the list.
void Quadrel::resizeActComponent() {
    try {
        if (std::find(_resizedScreens.begin(), _resizedScreens.end(), _screenName) != _resizedScreens.end()) return;
        // Recorded before the layout runs, so a layout that calls back here returns at once, and
        // one that throws is not tried again until the next resize or re-registration.
        _resizedScreens.push_back(_screenName);
        if (_screenName == START) return;
        ScreenSlot* const s = slot(_screenName);
        if (s && s->onResize) s->onResize();
        // This does not record the game's own name, so a later switch to the game still lays it
        // out.
        if (laysOutGameBeneath(_screenName) && _game) _game->onResize(nullptr);
    } catch (const std::exception& e) {
        TraceSink::Write(std::string("layout of \"") + _screenName + "\" failed: " + e.what());
    }
}

// Only the current screen is laid out now; clearing the list makes the others catch up when they
// are next shown. resizeActComponent traces its own layout exceptions, so the lights are still
// updated after one.
void Quadrel::onResize() {
    try {
        _background.onResize();
        _resizedScreens.clear();
        resizeActComponent();
        if (Quadrel3D* const view = _game ? _game->view() : nullptr) view->lights().onResize();
    } catch (const std::exception& e) {
        TraceSink::Write(std::string("resize failed: ") + e.what());
    }
}

// Exceptions end here and are only logged. The log reads _screenName after the call, so it names
// the screen current at that moment, which may not be the one where the key was pressed.
void Quadrel::onKeyBack() {
    ScreenSlot* const s = slot(_screenName);
    if (!s || !s->onBack) return;
    try {
        s->onBack();
    } catch (const std::exception& e) {
        platform::Log::info("back key on \"%s\": %s", _screenName.c_str(), e.what());
    } catch (...) {
        platform::Log::info("back key on \"%s\": %s", _screenName.c_str(), platform::UNKNOWN_ERROR.data());
    }
}

void Quadrel::onDeactivate() {
    _deactivated = true;
    // Must be taken before onClickPause below, which may change the screen. With it onActivate can
    // tell a pause caused by leaving the app from one the player had opened: leaving from the game
    // gives "game" here, leaving from an open pause gives "pause".
    _deactivatedScreen = _screenName;
    // The music fades out, except on iOS, where it stops at once.
    stopMusic(!Settings::IsIOS());
    Quadrel3D* const view = _game ? _game->view() : nullptr;
    if (view) view->music().updateMusic();
    if (_deactivatedScreen == GAME && _game && _game->needsPauseScreen()) _game->onClickPause(nullptr);
    else if (_deactivatedScreen == OPTIONS) _options->onDeactivate();
    Analytics::End();
}

void Quadrel::onActivate() {
    _deactivated = false;
    // A copy, because the pause screen's onBack may switch screens; the branches below still
    // follow the screen the app came back to.
    const std::string screen = _screenName;
    // Closes the pause only if the app was left from the running game; a pause the player had
    // opened stays.
    if (screen == PAUSE && _deactivatedScreen == GAME) _pause->onBack(nullptr);
    Quadrel3D* const view = _game ? _game->view() : nullptr;
    if (screen == GAME || screen == PAUSE) {
        if (view) view->music().updateMusic();
    } else if (screen == OPTIONS) {
        startMusic();
        _options->onActivate();
    } else {
        startMusic();
    }
    // The graphics context may have been re-created meanwhile: the background polygon and the figure's
    // programs are made again at the next draw.
    if (view && view->setup().renderer()) view->setup().renderer()->invalidatePolygon();
    if (view && view->setup().paddedObject()) view->setup().paddedObject()->onContextUpdate();
    Analytics::Start();
    _services.results.updateAllAchievements();
}

void Quadrel::onChildrenCreated() {
    Native::AddActivateEvents(*this, [this] { onActivate(); }, [this] { onDeactivate(); });
    checkTrace();
    RateGame::Start();
    Native::AddInvokeEvent(*this, [] { RateGame::OnLaunch(); });
    Advertising::Start([this] {
        if (_screenName == MAIN || _screenName == SELECTION) resizeActComponent();
    });
}

void Quadrel::onInitialize() {
    GameServices::Start([this] {
        if (_screenName == MAIN) resizeActComponent();
    });
}

// Has three outcomes: no layout when the platform does not want one here, an immediate one when
// the window size is kept or there are no timers, else one 100 ms after the window is maximized.
void Quadrel::onCreated(bool keepWindowSize) {
    Native::OnCreate(*this, nullptr);  // the back key comes as the stage's own event (onKeyBack)
    if (!Native::ResizeOnCreated()) return;
    if (keepWindowSize || !_timers) {
        onResize();
        return;
    }
    Native::Maximize();
    _layoutTimer = _timers->setTimeout(100, [this] {
        // Zero means that no timer is pending, so the destructor does not cancel one that has
        // already fired.
        _layoutTimer = 0;
        onResize();
    });
}

void Quadrel::init() {
    if (Native::ResizeOnInit()) onResize();
}

void Quadrel::uncaughtErrorHandler(const std::string& message) {
    TraceSink::Write(message.empty() ? std::string("Uncaught error") : message);
}

void Quadrel::checkTrace() { _errorLog.setViewCreated(); }

// If the loading screen is already current, setScreen does nothing, but switchTo still hands it
// the new target and check.
void Quadrel::switchToLoading(const std::string& screen, bool gameBackground, std::function<bool()> check,
                              std::function<void()> beforeSwitch) {
    setScreen(std::string(LOADING));
    _loading->switchTo(screen, gameBackground, std::move(check), std::move(beforeSwitch));
}

// The 3D view is passed only when the options are opened from the game itself, so call this while
// the game is still the current screen; from elsewhere the options get null.
void Quadrel::switchToOptions(std::function<void()> onBack) {
    _options->switchTo(std::move(onBack), _game && _screenName == GAME ? _game->view() : nullptr);
}

void Quadrel::switchToCredits(std::function<void()> onBack) { _credits->switchTo(std::move(onBack)); }

void Quadrel::switchToSelection() {
    if (_browser) {
        _browser->switchTo();
        return;
    }
    // Without a content browser the screen has no picture of its own: the reference picture stands.
    _background.showImage(0);
    setScreen(std::string(SELECTION));
}

void Quadrel::showResults(IGameMode& mode) {
    _achievement->showResults(mode);
}

// With startAfterGame a track that is still playing goes on; without it the old one is stopped
// first, even if nothing new can start. The result is silence when there are no settings, the
// music is switched off or there is no track.
void Quadrel::startMusic(bool startAfterGame) {
    const Quadrel3D* const view = _game ? _game->view() : nullptr;
    const std::shared_ptr<Sounds> track = view ? view->music().getActMusic(Sounds::MusicMain()) : Sounds::MusicMain();
    if (!startAfterGame) stopMusic();
    if (_music) return;
    ISetting* const settings = _services.settings ? _services.settings() : nullptr;
    if (!settings || !settings->music() || !track) return;
    _music = track->playForever(settings->musicVolume());
}

void Quadrel::stopMusic(bool fade) {
    if (!_music) return;
    // The member is emptied before the fade begins, so startMusic can start the next track at once
    // while this one is still fading.
    const std::shared_ptr<LoopedSound> music = std::move(_music);
    _music.reset();
    if (fade) music->fadeOut(MUSIC_FADE);
    else music->stop();
}

void Quadrel::changeVolume() {
    ISetting* const settings = _services.settings ? _services.settings() : nullptr;
    if (_music && settings) _music->setVolume(settings->musicVolume());
}

void Quadrel::onLoginLoaded(const std::string& txt) {
    // A plain text search for the quoted key, not a parse: an empty answer, or one without the
    // key, goes on to the start.
    if (txt.find("\"_Error\"") != std::string::npos) return;  // the login form is not on the road
    postLoginStart();
}

// The flag is set before Settings::Init, so a second login answer cannot start the sequence again,
// even while the settings are still loading.
void Quadrel::postLoginStart() {
    if (_started) return;
    _started = true;
    Settings::Init([this] {
        // Each name is logged before its step, so if a step fails the last entry tells which one
        // was running.
        _startLog.push_back("music");
        startMusic();
        _startLog.push_back("sounds");
        // The settings are handed over before Sounds::Init runs.
        Sounds::UseSettings(_services.settings ? _services.settings() : nullptr);
        Sounds::Init();
        _startLog.push_back("catalogue");
        // The catalogue load is started before the main menu is shown, as the last step.
        if (_browser) _browser->loadObjects();
        _startLog.push_back("main");
        _main->switchTo();
    });
}

} // namespace quadrel
