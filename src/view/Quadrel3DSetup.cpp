#include "view/Quadrel3DSetup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "view/IApplication.h"
#include "view/IConveyor.h"
#include "figure/IMouseControl.h"
#include "figure/IGameMode.h"
#include "core/IPadDesc.h"
#include "view/IScreenLayout.h"
#include "core/PadFlags.h"
#include "core/TraceSink.h"
#include "hud/Clock.h"
#include "hud/Floor.h"
#include "hud/InfoPanel.h"
#include "hud/OverlayManager.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DLights.h"
#include "hud/Scala.h"
#include "hud/TouchButton.h"
#include "hud/TouchZoom.h"
#include "view/ExtraFactories.h"
#include "stores/ISetting.h"
#include "view/Player.h"
#include "stores/Results.h"
#include "stores/Settings.h"
#include "gfx/View.h"
#include "figure/PaddedObject.h"
#include "platform/Clock.h"
#include "platform/Guard.h"
#include "figure/Axis.h"
#include "scene3d/BackgroundRenderer.h"
#include "view/GameScreen.h"
#include "sound/Channel.h"
#include "sound/Sounds.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"
#include "ui/Image.h"

namespace quadrel {

namespace {

/// The slice-axis handles: dimension order and colour, by axis index.
struct AxisSpec {
    const char* order;
    uint32_t color;
};

constexpr AxisSpec AXES[] = {{"xyz", 0xB22234}, {"yxz", 0xFFFFFF}, {"zyx", 0x3C3B6E}};

constexpr double RADIANS_TO_DEGREES = 180.0 / M_PI;

} // namespace

void Quadrel3DSetup::createChildren(gfx::GpuDevice& device) {
    if (_v._ownView) return;
    _v._renderer = std::make_shared<BackgroundRenderer>(&_v);
    _v._ownView = std::make_unique<gfx::View>(device, _v._renderer);
    _v._view = _v._ownView.get();
    gfx::View& view = *_v._view;
    view.setSize(std::max(1, int(_v._stageWidth)), std::max(1, int(_v._stageHeight)));
    view.setBackgroundColor(0xFFFFFF);
    view.camera().setPosition(glm::vec3(0, Quadrel3D::NPADS_WIDTH * 0.5, 0));
    view.camera().lens().setNear(float(Quadrel3D::DIST * 0.1));
    view.camera().lens().setFar(float(Quadrel3D::DIST * 20));
    // The lens follows the resize rule from the first frame, so a portrait stage sees the whole play field.
    Quadrel3DLights::FitCamera(view);
    _v._lights = Quadrel3DLights::MakeLights(view);
    const double x = Quadrel3D::NPADS_WIDTH * -0.5 * 19;
    const double y = Quadrel3D::NPADS_WIDTH * 0.5 * Quadrel3D::RATIO * 19;
    const double z = Quadrel3D::DIST * 19;
    const glm::dmat4 toWorld(view.camera().sceneTransform());
    const glm::dvec3 bottom(toWorld * glm::dvec4(x, -y, z, 1));
    const glm::dvec3 top(toWorld * glm::dvec4(x, y, z, 1));
    _v._cameraY = top - bottom;
}

void Quadrel3DSetup::createExtraFactories(platform::Timers& timers, platform::Random& random) {
    if (!_v._extraFactories) _v._extraFactories = std::make_unique<ExtraFactories>(_v, timers, random);
}

// ------------------------------------------------------------------ scheduling

void Quadrel3DSetup::later(double seconds, uint64_t generation, const char* step, std::function<void()> fn) {
    Tween::delayedCall(seconds, [this, alive = std::weak_ptr<const int>(_alive), generation, step, fn = std::move(fn)] {
        if (alive.expired()) return;               // the view is gone
        if (generation != _v._generation) return;  // a reset or a new load released the game it was made for
        guarded(step, fn);
    });
}

bool Quadrel3DSetup::guarded(const char* step, const std::function<void()>& fn) {
    return platform::guard(fn, [this, step](std::string_view what) { failLoad(std::string(step) + ": " + std::string(what)); });
}

void Quadrel3DSetup::failLoad(const std::string& why) {
    _v._trace("the game failed to load: " + why);
    reset();
    GameScreen* screen = _v._gameScreen;
    if (IApplication* app = screen ? screen->quadrel() : nullptr) app->setScreen(std::string(IApplication::SELECTION));
}

// ------------------------------------------------------------------ the three choices

void Quadrel3DSetup::load(std::shared_ptr<IPadDesc> desc, int32_t andFlags) {
    if (!desc) {
        _v._trace("load: no object to load");
        return;
    }
    _v.setGameFlags(desc->gameFlags() & uint32_t(andFlags));
    _v._gamePadColors = desc->flatObject() ? 1 : desc->gamePadColors();
    _v._startRotation = desc->startRotation();
    _v._flatObject = desc->flatObject();
    _v._boxObject = desc->boxObject();
    _v._padScale = _v._flatObject ? 1 : desc->scale();
    _v._rotationSpeed = desc->rotationSpeed();
    _v._objectLoaded = false;
    _v._contentLoaded = false;
    _v._padDesc = desc;
    _v._reset = false;
    const uint64_t generation = ++_v._generation;
    desc->load([this, alive = std::weak_ptr<const int>(_alive), generation] {
        if (alive.expired() || generation != _v._generation) return;  // a reset or a later load overtook this one
        _v._contentLoaded = true;
        guarded("initializeObject", [this, generation] { initializeObject(generation); });
    });
}

void Quadrel3DSetup::createConveyor(IGameMode& mode) {
    guarded("createConveyor", [this, &mode] {
        _v._gameSettings = &mode;
        mode.playIn(_v);
        uint32_t flags = (_v._gameFlags | mode.orFlags()) & mode.andFlags();
        if (_v._flatObject) flags |= PadFlags::FLAG_ROTATION_DISABLED;
        if (flags & PadFlags::FLAG_TUTORIAL) flags |= PadFlags::FLAG_TUTORIAL_ACTIVE;
        flags &= ~PadFlags::FLAG_AUTO_ROTATE;
        _v.setGameFlags(flags);
        later(Quadrel3D::STEP_DELAY, _v._generation, "createConveyor", [this, &mode] { createConveyor1(mode); });
    });
}

void Quadrel3DSetup::createConveyor1(IGameMode& mode) {
    std::vector<std::shared_ptr<Player>> players;
    for (uint32_t i = 0; i < mode.players(); ++i)
        players.push_back(std::make_shared<Player>(mode, _v._gameFlags, _v, i));
    setPlayers(std::move(players));
    // A tutorial object in a mode without a tutorial master (which is player 0's band, so it can be asked
    // only now) would wait for a tutorial that never runs and could never be played.
    if (!mode.getTutorialMaster()) _v.setGameFlags(_v._gameFlags & ~PadFlags::FLAG_TUTORIAL_ACTIVE);

    const LayoutKind kind = mode.layout();
    std::shared_ptr<IScreenLayout> layout = kind ? kind() : nullptr;
    if (!layout) throw std::runtime_error("the mode " + mode.id() + " makes no screen layout");
    _v._screenLayout = layout;
    layout->create(_v);
    if (_v._renderer)
        _v._renderer->setBackground(layout->backgroundImages(), layout->backgroundTransforms(),
                                    layout->backgroundClipRects());
    if (GameScreen* screen = _v._gameScreen) {
        if (screen->_pause) {
            screen->_pause->setEnabled(mode.pause());
            screen->_pause->setVisible(true);
        }
        if (screen->_clock) screen->_clock->setVisible(false);
        if (screen->_retry) screen->_retry->setVisible(false);
        screen->setScreenLayout(layout);
    }
}

void Quadrel3DSetup::setPlayers(std::vector<std::shared_ptr<Player>> players) {
    _v._players = std::move(players);
    _v._playerViews.clear();
    for (const auto& player : _v._players) _v._playerViews.push_back(player.get());
}

void Quadrel3DSetup::setDifficultyLevel(uint32_t level) {
    if (level > 4) {
        _v._trace("setDifficultyLevel: level " + std::to_string(level) + " is not one of 0 to 4");
        return;
    }
    _v._difficultyLevel = int32_t(level);
    _v._difficultySet = false;
    const uint64_t generation = _v._generation;
    guarded("setDiffLevel", [this, generation] { setDiffLevel(generation); });
}

void Quadrel3DSetup::setDiffLevel(uint64_t generation) {
    if (_v._players.empty()) {
        later(Quadrel3D::POLL_DELAY, generation, "setDiffLevel", [this, generation] { setDiffLevel(generation); });
        return;
    }
    later(Quadrel3D::STEP_DELAY, generation, "setDiffLevel1", [this, generation] { setDiffLevel1(generation); });
}

void Quadrel3DSetup::setDiffLevel1(uint64_t) {
    if (_v._difficultyLevel < 0) return;  // the level was taken back: the stages get no level of -1
    for (const auto& player : _v._players) player->setDifficultyLevel(uint32_t(_v._difficultyLevel));
    _v._lightsArea->repositionControls();
    _v._difficultySet = true;
}

// ------------------------------------------------------------------ the object chain

void Quadrel3DSetup::initializeObject(uint64_t generation) {
    if (_v._reset) return;
    if (_v._players.empty() || !_v._difficultySet) {
        later(Quadrel3D::POLL_DELAY, generation, "initializeObject",
              [this, generation] { initializeObject(generation); });
        return;
    }
    later(Quadrel3D::STEP_DELAY, generation, "initializeObject1",
          [this, generation] { initializeObject1(generation); });
}

void Quadrel3DSetup::initializeObject1(uint64_t generation) {
    if (_v._gameSettings) _v._gameSettings->resetAchievements();
    GameScreen* screen = _v._gameScreen;
    if (screen)
        for (const auto& panel : screen->_infoPanels)
            if (panel) panel->resetAchievements();
    _v._clipPlanesArea->initializeClipPlanes(hudFrame());
    _v._clipPlanesArea->computeObjectPosition();
    _v._perfectGame = true;
    _v._zoomFactor = 1;
    if (screen && screen->_touchZoom) screen->_touchZoom->onZoomChanged(_v, 1);
    later(Quadrel3D::STEP_DELAY, generation, "initializeObject2",
          [this, generation] { initializeObject2(generation); });
}

void Quadrel3DSetup::initializeObject2(uint64_t generation) {
    if (!_v._padDesc) throw std::runtime_error("no object to build");
    const bool started = _v._padDesc->initialize(
        FigureHost{&_v, &_v}, _v._padScale, _v._gameFlags,
        [this, alive = std::weak_ptr<const int>(_alive), generation](std::shared_ptr<PaddedObject> figure) {
            if (!alive.expired()) onInited(generation, std::move(figure));
        });
    if (!started) throw std::runtime_error("the object " + _v._padDesc->completeName() + " gives no figure");
}

void Quadrel3DSetup::onInited(uint64_t generation, std::shared_ptr<PaddedObject> figure) {
    if (generation != _v._generation) {
        if (figure) figure->dispose(true);
        return;
    }
    if (!figure) {
        failLoad("initializeObject2: the object gave no figure");
        return;
    }
    _v._paddedObject = std::move(figure);
    later(Quadrel3D::STEP_DELAY, generation, "initializeObject3",
          [this, generation] { initializeObject3(generation); });
}

void Quadrel3DSetup::initializeObject3(uint64_t generation) {
    PaddedObject& figure = *_v._paddedObject;
    figure.setPosition(glm::vec3(_v._clipPlanesArea->computeObjectPosition()));
    const glm::dvec4& rotation = _v._startRotation;
    const glm::dvec3 axis(rotation.x, rotation.y, rotation.z);
    if (rotation.w != 0 && glm::length(axis) > 0)
        figure.prependRotation(float(rotation.w * RADIANS_TO_DEGREES), glm::vec3(axis));
    if (_v._view) _v._view->scene().addChild(_v._paddedObject);
    _v.setZoomFactor(_v._zoomMin);
    _v.applyLights(figure);
    for (const auto& player : _v._players) player->setPaddedObject(_v._paddedObject);
    if (_v._extraFactories)
        _v._extrasFree = _v._extraFactories->createExtras(figure.countPads(), _v._difficultyLevel);
    _v._extrasAssigned.clear();
    later(Quadrel3D::STEP_DELAY, generation, "initializeObject4",
          [this, generation] { initializeObject4(generation); });
}

void Quadrel3DSetup::initializeObject4(uint64_t generation) {
    PaddedObject& figure = *_v._paddedObject;
    const uint32_t flags = _v._gameFlags;
    const bool random = (flags & PadFlags::FLAG_RANDOM_START_PAD) != 0;
    const bool inner = (flags & PadFlags::FLAG_SET_INNER_PADS) != 0;
    if (inner)
        figure.findStartPads(random);
    else
        figure.findStartPad(random);
    figure.computeDistances(inner, false, (flags & PadFlags::FLAG_FORWARD_PADS) != 0,
                            (flags & PadFlags::FLAG_SINGLE_NEIGHBOUR) != 0);
    figure.checkVisibilities();
    const std::vector<uint32_t> partition = figure.getPartition();
    for (size_t i = 0; i < 3; ++i) _v._limitInterval[i] = partition[i];
    _v._minInterval = _v._maxInterval = {0, 0, 0};
    _v._minVisibleInterval = _v._maxVisibleInterval = {0, 0, 0};
    _v.computeNeighboursAtStart();
    _v._clipPlanesArea->getMinMaxVisible(_v._minInterval, _v._maxInterval);
    later(Quadrel3D::STEP_DELAY, generation, "initializeObject5",
          [this, generation] { initializeObject5(generation); });
}

void Quadrel3DSetup::initializeObject5(uint64_t) {
    PaddedObject& figure = *_v._paddedObject;
    const int32_t bpz = figure.bpz();
    const int32_t d = std::max(2, int32_t(std::floor(bpz * 0.08)));
    _v._padsOnFloorLimits = {d, 2 * d, 3 * d};
    figure.setActualCenter(-figure.findCenter(), 0);

    glm::dvec3 boxMin, boxMax;
    figure.getBox(boxMin, boxMax);
    _v._axis.clear();
    for (uint32_t i = 0; i < 3; ++i) {
        auto axis = std::make_shared<Axis>(&_v, &_v, _v._view, boxMin, boxMax, _v._limitInterval, AXES[i].order,
                                           i, AXES[i].color, AXES[i].color, _v._minInterval, _v._maxInterval);
        figure.addSubChild(axis);
        axis->updateVisibleAxis();
        axis->updateVisible(true);
        axis->setVisible(false);
        _v._axis.push_back(axis);
    }

    for (const auto& player : _v._players)
        if (auto* control = dynamic_cast<IMouseControl*>(player->floor().get())) _v.addMouseControl(control);
    if (auto* self = dynamic_cast<IMouseControl*>(&_v)) _v.addMouseControl(self);
    for (const auto& player : _v._players) player->updateScore(0);

    _v.updateAchievements();
    GameScreen* screen = _v._gameScreen;
    if (screen) screen->resizeLayout();

    _v._bpz = bpz;
    _v._objectLoaded = true;
    _v.updateCoins(0);
    _v.recomputePaddedObject();
    _v.setTimeSinceLastConnect();
    if (screen)
        for (const auto& scala : screen->_scalas)
            if (scala) scala->reset();

    const ISetting* settings = Settings::Instance();
    if (screen && screen->_help && screen->_help->visible() && settings && settings->destPadAlpha()) {
        screen->_help->setSelected(true);
        _v.switchOnFillHelp();
    }
    showRecords();

    const double now = _v._clock ? _v._clock->nowMs() : 0;
    _v._startTick = _v._lastTick = _v._endTick = now;
    _v._ready = Quadrel3D::READY_COUNTDOWN;
}

void Quadrel3DSetup::showRecords() {
    GameScreen* screen = _v._gameScreen;
    if (!screen) return;
    InfoPanel* first = screen->_infoPanels[0].get();
    InfoPanel* second = screen->_infoPanels[1].get();
    const bool single = _v._players.size() == 1;
    if (single && _v._defaultSettings) {
        if (first) {
            first->resetScore();
            const int32_t best = _v._padDesc ? Results::Instance().getScore(_v._padDesc->completeName()) : -1;
            first->setRecord(best, true, true);
            first->updateExpStars();
        }
    } else {
        if (first) {
            first->resetScore();
            first->setRecord(-1, false, single);
        }
        if (second) {
            second->resetScore();
        }
    }
    if (second && !(single && _v._defaultSettings)) second->setRecord(-1, false, false);
}

HudFrame Quadrel3DSetup::hudFrame() const {
    HudFrame hud;
    const GameScreen* screen = _v._gameScreen;
    if (!screen) return hud;
    const auto box = [](const auto& node) {
        return node ? Rectangle{node->x(), node->y(), node->width(), node->height()} : Rectangle{};
    };
    hud.zoomSlider = box(screen->_touchZoom);
    hud.starScale = box(screen->_scala0);
    if (screen->_pause) hud.pauseBottom = screen->_pause->y() + screen->_pause->height();
    if (screen->_banner) hud.bannerTop = screen->_banner->y();
    return hud;
}

// ------------------------------------------------------------------ start of play

bool Quadrel3DSetup::isLoaded() const {
    const GameScreen* screen = _v._gameScreen;
    return _v._objectLoaded && Sounds::Loaded() && screen && screen->screenLayout() && _v._difficultySet;
}

void Quadrel3DSetup::initializeScene() {
    if (!isLoaded()) return;
    const uint64_t generation = _v._generation;
    later(Quadrel3D::STEP_DELAY, generation, "initializeScene1",
          [this, generation] { initializeScene1(generation); });
}

void Quadrel3DSetup::initializeScene1(uint64_t) {
    const double now = _v._clock ? _v._clock->nowMs() : 0;
    _v._startTick = _v._lastTick = _v._endTick = now;
    _v.updateBackground(true);
    GameScreen* screen = _v._gameScreen;
    if (screen && screen->_clock) screen->_clock->setBPZ(_v._bpz);
    _v.setActive(true);
    if (!screen) return;
    for (const auto& panel : screen->_infoPanels) {
        if (!panel) continue;
        for (const auto& floor : panel->floorPads())
            if (floor) floor->setVisiblePads(0);
        panel->resetScore();
        panel->updateExpStars();
    }
}

// ------------------------------------------------------------------ reset

void Quadrel3DSetup::reset() {
    ++_v._generation;
    _v._reset = true;
    _v._contentLoaded = false;
    _v.resetInputAndTurning();
    GameScreen* screen = _v._gameScreen;
    if (screen && screen->_overlays) screen->_overlays->removeAll();

    _v._extrasFree.clear();
    _v._extrasAssigned.clear();
    if (_v._extraFactories) _v._extraFactories->clear();

    _v.fadeOutGameSounds();

    _v._active = false;
    _v._objectLoaded = false;
    _v._finished = false;
    _v._ready = Quadrel3D::READY_IDLE;

    for (const auto& player : _v._players) player->reset();
    setPlayers({});
    _v.resetPlacement();

    if (_v._paddedObject) {
        _v._paddedObject->dispose(true);
        _v._paddedObject.reset();
    }
    _v._highlightedPad.reset();
    _v._axis.clear();
    _v._mouseControlChain.clear();

    if (screen) resetHud(*screen);
    _v._destPadColor = 0x00FFFFFF;
    _v._paused = false;
    _v._difficultyLevel = -1;
    if (screen) {
        for (const auto& scala : screen->_scalas)
            if (scala) scala->reset();
        screen->setScreenLayout(nullptr);
    }
    _v._difficultySet = false;
}

void Quadrel3DSetup::resetHud(GameScreen& screen) {
    for (const auto& panel : screen._infoPanels)
        if (panel) panel->resetAchievements();
    if (screen._continue) screen._continue->setVisible(false);
    if (screen._cancel) {
        screen._cancel->setVisible(true);
        screen._cancel->setEnabled(true);
    }
    if (screen._pause) {
        screen._pause->setEnabled(true);
        screen._pause->setSelected(false);
        screen._pause->setVisible(true);
    }
    if (screen._clock) screen._clock->setVisible(false);
    if (screen._retry) screen._retry->setVisible(false);
    if (screen._gameover) screen._gameover->setVisible(false);
    if (screen._help) screen._help->setSelected(false);
    for (const auto& stars : screen._4stars) {
        if (!stars) continue;
        Tween::killTweensOf(UiTweenTarget::Of(stars), false);
        stars->setAlpha(0);
    }
    for (const auto& success : screen._4starsSuccess) {
        if (!success) continue;
        Tween::killTweensOf(UiTweenTarget::Of(success), true);
        success->setAlpha(0);
        success->setMatrix(platform::Affine());
    }
    for (const auto& gameover : screen._gameovers)
        if (gameover) gameover->setVisible(false);
}

} // namespace quadrel
