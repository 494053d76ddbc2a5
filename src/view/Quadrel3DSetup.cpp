/*
 * Builds a game in short delayed steps and takes it down again. load, createConveyor and
 * setDifficultyLevel supply the object, the mode with its players, and the level; the object chain
 * polls until the other two have delivered, then runs initializeObject1 to initializeObject5. Once
 * isLoaded holds, initializeScene starts play. Delayed steps carry the generation they were made
 * for, and both load and reset raise it, which turns waiting steps into no-ops. So load belongs
 * before the other two choices. An exception in a guarded step ends in failLoad, which resets and
 * returns to the selection screen.
 */
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DState.h"
#include "view/IViewSettings.h"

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
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DEndOfGame.h"
#include "view/Quadrel3DPlacement.h"
#include "view/Quadrel3DPointer.h"
#include "hud/Scala.h"
#include "hud/TouchButton.h"
#include "hud/TouchZoom.h"
#include "view/ExtraFactories.h"
#include "stores/ISetting.h"
#include "view/Player.h"
#include "stores/IObjectRecords.h"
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

// An entry's index is also its axis number, and the first letter of its order is that same axis.
constexpr AxisSpec AXES[] = {{"xyz", 0xB22234}, {"yxz", 0xFFFFFF}, {"zyx", 0x3C3B6E}};

constexpr double RADIANS_TO_DEGREES = 180.0 / M_PI;

} // namespace

void Quadrel3DSetup::createChildren(gfx::GpuDevice& device) {
    // The view is built once and survives reset, so a repeated call must not replace the camera
    // and lights others already use.
    if (_s.ownView) return;
    _s.renderer = std::make_shared<BackgroundRenderer>(&_v);
    _s.ownView = std::make_unique<gfx::View>(device, _s.renderer);
    _s.view = _s.ownView.get();
    gfx::View& view = *_s.view;
    // A stage that has no size yet still gives a view of at least one pixel each way.
    view.setSize(std::max(1, int(_s.stageWidth)), std::max(1, int(_s.stageHeight)));
    view.setBackgroundColor(0xFFFFFF);
    view.camera().setPosition(glm::vec3(0, Quadrel3D::NPADS_WIDTH * 0.5, 0));
    view.camera().lens().setNear(float(Quadrel3D::DIST * 0.1));
    view.camera().lens().setFar(float(Quadrel3D::DIST * 20));
    // The lens follows the resize rule from the first frame, so a portrait stage sees the whole play field.
    Quadrel3DLights::FitCamera(view);
    _v.lights().setLights(Quadrel3DLights::MakeLights(view));
    const double x = Quadrel3D::NPADS_WIDTH * -0.5 * 19;
    const double y = Quadrel3D::NPADS_WIDTH * 0.5 * Quadrel3D::RATIO * 19;
    const double z = Quadrel3D::DIST * 19;
    const glm::dmat4 toWorld(view.camera().sceneTransform());
    // Both points share x and z, and the camera's position cancels in the subtraction. What
    // remains is the camera's up direction in world space, with length 2 * y if the camera is
    // unscaled.
    const glm::dvec3 bottom(toWorld * glm::dvec4(x, -y, z, 1));
    const glm::dvec3 top(toWorld * glm::dvec4(x, y, z, 1));
    _v.clipPlaneArea().setCameraY(top - bottom);
}

void Quadrel3DSetup::createExtraFactories(platform::Timers& timers, platform::Random& random) {
    // Made once and kept between games; reset only clears its contents.
    if (!_s.extraFactories) _s.extraFactories = std::make_unique<ExtraFactories>(_v, timers, random);
}

// ------------------------------------------------------------------ scheduling

void Quadrel3DSetup::later(double seconds, uint64_t generation, const char* step, std::function<void()> fn) {
    // The closure holds a bare this, so the weak pointer has to be tested before any member is
    // read, the generation included. step is kept as a pointer until the call runs and must
    // outlive it, as the string literals passed here do. fn runs under guarded because no caller
    // is left on the stack to catch a failure.
    Tween::delayedCall(seconds, [this, alive = std::weak_ptr<const int>(_alive), generation, step, fn = std::move(fn)] {
        if (alive.expired()) return;               // the view is gone
        if (generation != _s.generation) return;  // a reset or a new load released the game it was made for
        guarded(step, fn);
    });
}

bool Quadrel3DSetup::guarded(const char* step, const std::function<void()>& fn) {
    // A failure reaches failLoad as the step's name and the message, such as "createConveyor: ..."
    // for an exception thrown there. The game is then already reset when guarded returns.
    return platform::guard(fn, [this, step](std::string_view what) { failLoad(std::string(step) + ": " + std::string(what)); });
}

void Quadrel3DSetup::failLoad(const std::string& why) {
    TraceSink::Write("the game failed to load: " + why);
    // Resetting first raises the generation, so steps still waiting for the failed game do
    // nothing. reset leaves gameScreen in place, which is why it can still be used afterwards to
    // reach the application. Without a screen or application only the reset happens.
    reset();
    GameScreen* screen = _s.gameScreen;
    if (IApplication* app = screen ? screen->quadrel() : nullptr) app->setScreen(std::string(IApplication::SELECTION));
}

// ------------------------------------------------------------------ the three choices

void Quadrel3DSetup::load(std::shared_ptr<IPadDesc> desc, int32_t andFlags) {
    if (!desc) {
        TraceSink::Write("load: no object to load");
        return;
    }
    // andFlags can only take flags away from the object's own: flags 6 with a mask of 3 leave 2.
    setGameFlags(desc->gameFlags() & uint32_t(andFlags));
    _s.gamePadColors = desc->flatObject() ? 1 : desc->gamePadColors();
    _s.startRotation = desc->startRotation();
    _s.flatObject = desc->flatObject();
    _s.boxObject = desc->boxObject();
    _s.padScale = _s.flatObject ? 1 : desc->scale();
    _s.rotationSpeed = desc->rotationSpeed();
    _s.objectLoaded = false;
    _s.contentLoaded = false;
    _s.padDesc = desc;
    _s.reset = false;
    // Raised before the object starts loading, so the callback compares against this load's
    // number. The fields above are filled by then too, so a callback that came at once would find
    // them ready. A second load during the first makes the first one's callback return without
    // effect.
    const uint64_t generation = ++_s.generation;
    desc->load([this, alive = std::weak_ptr<const int>(_alive), generation] {
        if (alive.expired() || generation != _s.generation) return;  // a reset or a later load overtook this one
        _s.contentLoaded = true;
        guarded("initializeObject", [this, generation] { initializeObject(generation); });
    });
}

void Quadrel3DSetup::createConveyor(IGameMode& mode) {
    guarded("createConveyor", [this, &mode] {
        _s.gameSettings = &mode;
        mode.playIn(_v);
        // The mask is applied last, so a mode's andFlags beats its own orFlags. Object flags 1
        // with orFlags 2 and andFlags 5 give 3 & 5 = 1. The changes below come after the mask and
        // therefore hold whatever the mode says.
        uint32_t flags = (_s.gameFlags | mode.orFlags()) & mode.andFlags();
        if (_s.flatObject) flags |= PadFlags::FLAG_ROTATION_DISABLED;
        if (flags & PadFlags::FLAG_TUTORIAL) flags |= PadFlags::FLAG_TUTORIAL_ACTIVE;
        flags &= ~PadFlags::FLAG_AUTO_ROTATE;
        setGameFlags(flags);
        // The step belongs to the current generation, and a load before it runs would drop it.
        // mode is captured by reference, so it must live at least until then; gameSettings also
        // keeps its address.
        later(Quadrel3D::STEP_DELAY, _s.generation, "createConveyor", [this, &mode] { createConveyor1(mode); });
    });
}

void Quadrel3DSetup::createConveyor1(IGameMode& mode) {
    std::vector<std::shared_ptr<Player>> players;
    for (uint32_t i = 0; i < mode.players(); ++i)
        players.push_back(std::make_shared<Player>(mode, _s.gameFlags, _v, i));
    // From here on the polls in setDiffLevel and initializeObject can see the players. Both run as
    // separate delayed calls, so they do not see a half-finished step.
    takePlayers(std::move(players));
    // A tutorial object in a mode without a tutorial master (which is player 0's band, so it can be asked
    // only now) would wait for a tutorial that never runs and could never be played.
    if (!mode.getTutorialMaster()) setGameFlags(_s.gameFlags & ~PadFlags::FLAG_TUTORIAL_ACTIVE);

    const LayoutKind kind = mode.layout();
    std::shared_ptr<IScreenLayout> layout = kind ? kind() : nullptr;
    // A mode with no layout maker and one whose maker returns null both end here; guarded turns
    // the exception into failLoad.
    if (!layout) throw std::runtime_error("the mode " + mode.id() + " makes no screen layout");
    _s.screenLayout = layout;
    layout->create(_v);
    if (_s.renderer)
        _s.renderer->setBackground(layout->backgroundImages(), layout->backgroundTransforms(),
                                    layout->backgroundClipRects());
    if (GameScreen* screen = _s.gameScreen) {
        if (screen->hud().pause()) {
            screen->hud().pause()->setEnabled(mode.pause());
            screen->hud().pause()->setVisible(true);
        }
        if (screen->hud().clock()) screen->hud().clock()->setVisible(false);
        if (screen->hud().retry()) screen->hud().retry()->setVisible(false);
        screen->setScreenLayout(layout);
    }
}

void Quadrel3DSetup::takePlayers(std::vector<std::shared_ptr<Player>> players) {
    // playerViews holds bare pointers into players in the same order, so the two lists must change
    // together. Replacing players alone would leave pointers to destroyed objects.
    _s.players = std::move(players);
    _s.playerViews.clear();
    for (const auto& player : _s.players) _s.playerViews.push_back(player.get());
}

void Quadrel3DSetup::setDifficultyLevel(uint32_t level) {
    if (level > 4) {
        TraceSink::Write("setDifficultyLevel: level " + std::to_string(level) + " is not one of 0 to 4");
        return;
    }
    _s.difficultyLevel = int32_t(level);
    // Stays false until setDiffLevel1 has passed the level to the players. Meanwhile isLoaded is
    // false and the object chain waits, so extras are not created for the old level.
    _s.difficultySet = false;
    const uint64_t generation = _s.generation;
    guarded("setDiffLevel", [this, generation] { setDiffLevel(generation); });
}

void Quadrel3DSetup::setDiffLevel(uint64_t generation) {
    if (_s.players.empty()) {
        // The level may be chosen before the mode has made its players, so this asks again after
        // POLL_DELAY. The polling ends when players arrive or when the generation changes.
        later(Quadrel3D::POLL_DELAY, generation, "setDiffLevel", [this, generation] { setDiffLevel(generation); });
        return;
    }
    later(Quadrel3D::STEP_DELAY, generation, "setDiffLevel1", [this, generation] { setDiffLevel1(generation); });
}

void Quadrel3DSetup::setDiffLevel1(uint64_t) {
    if (_s.difficultyLevel < 0) return;  // the level was taken back: the stages get no level of -1
    for (const auto& player : _s.players) player->setDifficultyLevel(uint32_t(_s.difficultyLevel));
    _v.lights().repositionControls();
    // Set last, after the players have the level and the controls are placed, because this is what
    // releases the waiting object chain.
    _s.difficultySet = true;
}

// ------------------------------------------------------------------ the object chain

void Quadrel3DSetup::initializeObject(uint64_t generation) {
    if (_s.reset) return;
    // Joins the three choices, which may finish in different orders. Without players there is
    // nobody to receive the figure in initializeObject3, and without a level the extras could not
    // be chosen.
    if (_s.players.empty() || !_s.difficultySet) {
        later(Quadrel3D::POLL_DELAY, generation, "initializeObject",
              [this, generation] { initializeObject(generation); });
        return;
    }
    later(Quadrel3D::STEP_DELAY, generation, "initializeObject1",
          [this, generation] { initializeObject1(generation); });
}

void Quadrel3DSetup::initializeObject1(uint64_t generation) {
    if (_s.gameSettings) _s.gameSettings->resetAchievements();
    GameScreen* screen = _s.gameScreen;
    if (screen)
        for (const auto& panel : screen->hud().infoPanels())
            if (panel) panel->resetAchievements();
    // The clip planes are laid out around the HUD's current boxes first, and the object's position
    // is computed after that. initializeObject3 asks for the position again when it places the
    // figure.
    _v.clipPlaneArea().initializeClipPlanes(hudFrame());
    _v.clipPlaneArea().computeObjectPosition();
    _s.perfectGame = true;
    // A neutral zoom while the figure is being built; initializeObject3 sets the least zoom once
    // the figure exists.
    _s.zoomFactor = 1;
    if (screen && screen->hud().touchZoom()) screen->hud().touchZoom()->onZoomChanged(_v, 1);
    later(Quadrel3D::STEP_DELAY, generation, "initializeObject2",
          [this, generation] { initializeObject2(generation); });
}

void Quadrel3DSetup::initializeObject2(uint64_t generation) {
    if (!_s.padDesc) throw std::runtime_error("no object to build");
    const bool started = _s.padDesc->initialize(
        FigureHost{&_v, &_v}, _s.padScale, _s.gameFlags,
        [this, alive = std::weak_ptr<const int>(_alive), generation](std::shared_ptr<PaddedObject> figure) {
            if (!alive.expired()) onInited(generation, std::move(figure));
        });
    // Thrown inside a delayed step, so it leads to failLoad rather than leaving the load hanging.
    if (!started) throw std::runtime_error("the object " + _s.padDesc->completeName() + " gives no figure");
}

// Takes the figure from the object's callback, which may come after another load or a reset. The
// callback is not wrapped in guarded, so a null figure is reported through failLoad directly
// instead of by an exception.
void Quadrel3DSetup::onInited(uint64_t generation, std::shared_ptr<PaddedObject> figure) {
    if (generation != _s.generation) {
        // A late figure never reaches paddedObject, where reset would dispose of it, so that has
        // to happen here.
        if (figure) figure->dispose(true);
        return;
    }
    if (!figure) {
        failLoad("initializeObject2: the object gave no figure");
        return;
    }
    _s.paddedObject = std::move(figure);
    later(Quadrel3D::STEP_DELAY, generation, "initializeObject3",
          [this, generation] { initializeObject3(generation); });
}

void Quadrel3DSetup::initializeObject3(uint64_t generation) {
    PaddedObject& figure = *_s.paddedObject;
    figure.setPosition(glm::vec3(_v.clipPlaneArea().computeObjectPosition()));
    const glm::dvec4& rotation = _s.startRotation;
    const glm::dvec3 axis(rotation.x, rotation.y, rotation.z);
    // startRotation holds an axis and an angle in radians, while prependRotation is given degrees:
    // 1.5708 becomes about 90. An axis of length zero has no direction to turn about, so such a
    // rotation is skipped.
    if (rotation.w != 0 && glm::length(axis) > 0)
        figure.prependRotation(float(rotation.w * RADIANS_TO_DEGREES), glm::vec3(axis));
    if (_s.view) _s.view->scene().addChild(_s.paddedObject);
    _v.setZoomFactor(_s.zoomMin);
    _v.applyLights(figure);
    for (const auto& player : _s.players) player->setPaddedObject(_s.paddedObject);
    // The extras depend on the figure's pad count and the level, so they can be made only now. All
    // of them start out free; extrasAssigned is emptied to match.
    if (_s.extraFactories)
        _s.extrasFree = _s.extraFactories->createExtras(figure.countPads(), _s.difficultyLevel);
    _s.extrasAssigned.clear();
    later(Quadrel3D::STEP_DELAY, generation, "initializeObject4",
          [this, generation] { initializeObject4(generation); });
}

void Quadrel3DSetup::initializeObject4(uint64_t generation) {
    PaddedObject& figure = *_s.paddedObject;
    const uint32_t flags = _s.gameFlags;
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
    // Reads three entries, one per dimension, so getPartition must return at least that many.
    // initializeObject5 gives these limits to the slice axes.
    for (size_t i = 0; i < 3; ++i) _s.limitInterval[i] = partition[i];
    _s.minInterval = _s.maxInterval = {0, 0, 0};
    _s.minVisibleInterval = _s.maxVisibleInterval = {0, 0, 0};
    _v.placement().computeNeighbours(-1);
    _v.clipPlaneArea().getMinMaxVisible(_s.minInterval, _s.maxInterval);
    later(Quadrel3D::STEP_DELAY, generation, "initializeObject5",
          [this, generation] { initializeObject5(generation); });
}

void Quadrel3DSetup::initializeObject5(uint64_t) {
    PaddedObject& figure = *_s.paddedObject;
    const int32_t bpz = figure.bpz();
    // Eight percent of the pads, rounded down, but at least 2. With bpz 160 the product 12.8 gives
    // d = 12 and limits 12, 24, 36; with bpz 10 it gives 0, raised to 2, and limits 2, 4, 6.
    const int32_t d = std::max(2, int32_t(std::floor(bpz * 0.08)));
    _s.padsOnFloorLimits = {d, 2 * d, 3 * d};
    figure.setActualCenter(-figure.findCenter(), 0);

    glm::dvec3 boxMin, boxMax;
    figure.getBox(boxMin, boxMax);
    _s.axis.clear();
    for (uint32_t i = 0; i < 3; ++i) {
        auto axis = std::make_shared<Axis>(&_v, &_v, _s.view, boxMin, boxMax, _s.limitInterval, AXES[i].order, i,
                                           AXES[i].color, AXES[i].color, _s.minInterval, _s.maxInterval);
        // The axis becomes a child of the figure and so follows its turning and zoom.
        figure.addSubChild(axis);
        axis->updateVisibleAxis();
        axis->updateVisible(true);
        axis->setVisible(false);
        _s.axis.push_back(axis);
    }

    // Players' floors join the chain in player order. A missing floor, or one that is no
    // IMouseControl, makes the cast yield null and is left out.
    for (const auto& player : _s.players)
        if (auto* control = dynamic_cast<IMouseControl*>(player->floor().get())) _v.pointer().addMouseControl(control);
    _v.pointer().addMouseControl(&_v.pointer());  // the pointer itself is the chain's last member
    for (const auto& player : _s.players) player->updateScore(0);

    _v.frameLoop().updateAchievements();
    GameScreen* screen = _s.gameScreen;
    if (screen) screen->resizeLayout();

    _s.bpz = bpz;
    // One of the conditions of isLoaded. The calls below still belong to this same step, so a
    // delayed scene start cannot come in between, and an exception in them resets the flag through
    // failLoad.
    _s.objectLoaded = true;
    _v.lights().updateCoins(0);
    _v.recomputePaddedObject();
    _v.frameLoop().setTimeSinceLastConnect();
    if (screen)
        for (const auto& scala : screen->hud().scalas())
            if (scala) scala->reset();

    const ISetting* settings = _settings.settings();
    if (screen && screen->hud().help() && screen->hud().help()->visible() && settings && settings->destPadAlpha()) {
        screen->hud().help()->setSelected(true);
        // Toggled only while the flag is clear, so a game that begins with it already set is left
        // as it is.
        if ((_s.gameFlags & PadFlags::FLAG_FILL_EMPTY_PADS_ALPHA) == 0) _v.pointer().toggleFillEmptyPadsAlpha();
    }
    showRecords();

    const double now = _s.clock ? _s.clock->nowMs() : 0;
    // The three ticks start equal, so no time counts as played yet. Without a clock they are all
    // 0.
    _s.startTick = _s.lastTick = _s.endTick = now;
    _s.ready = Quadrel3D::READY_COUNTDOWN;
}

void Quadrel3DSetup::showRecords() {
    GameScreen* screen = _s.gameScreen;
    if (!screen) return;
    InfoPanel* first = screen->hud().infoPanels()[0].get();
    InfoPanel* second = screen->hud().infoPanels()[1].get();
    const bool single = _s.players.size() == 1;
    // Only a single player on default settings is shown a stored record, and -1 stands in when
    // there is no object or record store. In other games the panels present get -1 as their
    // record. The panel list must have two entries, though either may be empty.
    if (single && _s.defaultSettings) {
        if (first) {
            first->resetScore();
            const int32_t best = _s.padDesc && _s.records ? _s.records->getScore(_s.padDesc->completeName()) : -1;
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
    if (second && !(single && _s.defaultSettings)) second->setRecord(-1, false, false);
}

HudFrame Quadrel3DSetup::hudFrame() const {
    HudFrame hud;
    const GameScreen* screen = _s.gameScreen;
    if (!screen) return hud;
    const auto box = [](const auto& node) {
        // A HUD element that does not exist gives a default rectangle, so the clip planes can be
        // laid out for screens with fewer controls.
        return node ? Rectangle{node->x(), node->y(), node->width(), node->height()} : Rectangle{};
    };
    hud.zoomSlider = box(screen->hud().touchZoom());
    hud.starScale = box(screen->hud().scalas()[0]);
    if (screen->hud().pause()) hud.pauseBottom = screen->hud().pause()->y() + screen->hud().pause()->height();
    if (screen->hud().banner()) hud.bannerTop = screen->hud().banner()->y();
    return hud;
}

// ------------------------------------------------------------------ start of play

bool Quadrel3DSetup::isLoaded() const {
    const GameScreen* screen = _s.gameScreen;
    // The object, the sounds, the layout and the level arrive separately, and play needs them all.
    // reset withdraws the object, layout and level, so the next game has to supply them again,
    // while loaded sounds stay valid.
    return _s.objectLoaded && Sounds::Loaded() && screen && screen->screenLayout() && _s.difficultySet;
}

void Quadrel3DSetup::initializeScene() {
    // A request that comes too early is not remembered; the caller has to ask again once loading
    // is done.
    if (!isLoaded()) return;
    const uint64_t generation = _s.generation;
    later(Quadrel3D::STEP_DELAY, generation, "initializeScene1",
          [this, generation] { initializeScene1(generation); });
}

void Quadrel3DSetup::initializeScene1(uint64_t) {
    const double now = _s.clock ? _s.clock->nowMs() : 0;
    // Set again because the ticks from initializeObject5 are older by the wait before the scene
    // start, which would otherwise count as play.
    _s.startTick = _s.lastTick = _s.endTick = now;
    _v.lights().updateBackground(true);
    GameScreen* screen = _s.gameScreen;
    if (screen && screen->hud().clock()) screen->hud().clock()->setBPZ(_s.bpz);
    // Activated only after the ticks are fresh and the clock knows the pad count.
    _v.frameLoop().setActive(true);
    if (!screen) return;
    for (const auto& panel : screen->hud().infoPanels()) {
        if (!panel) continue;
        for (const auto& floor : panel->floorPads())
            if (floor) floor->setVisiblePads(0);
        panel->resetScore();
        panel->updateExpStars();
    }
}

// ------------------------------------------------------------------ reset

void Quadrel3DSetup::reset() {
    // Raised before anything is torn down, so no waiting step or late figure can act on the
    // cleared state.
    ++_s.generation;
    _s.reset = true;
    _s.contentLoaded = false;
    if (_v.pointer().isPadDragged()) {
        const double w = _s.view ? _s.view->width() : _s.stageWidth, h = _s.view ? _s.view->height() : _s.stageHeight;
        // The drag is ended while players and figure still exist, since both are released further
        // down. The middle of the view serves as the release point, or of the stage if there is no
        // view.
        _v.pointer().dragPadEnd(w * 0.5, h * 0.5);
    }
    _v.pointer().resetInput();
    GameScreen* screen = _s.gameScreen;
    if (screen && screen->hud().overlays()) screen->hud().overlays()->removeAll();

    _s.extrasFree.clear();
    _s.extrasAssigned.clear();
    if (_s.extraFactories) _s.extraFactories->clear();

    if (_s.music) _s.music->fadeOut(0.5);
    _s.music.reset();
    _v.endOfGame().reset();

    _s.active = false;
    _s.objectLoaded = false;
    _s.finished = false;
    _s.ready = Quadrel3D::READY_IDLE;

    // Players are reset while the figure they were given still exists, then dropped, and only
    // after that is the figure disposed of. takePlayers with an empty list also clears the bare
    // pointers in playerViews.
    for (const auto& player : _s.players) player->reset();
    takePlayers({});
    _v.placement().reset();

    if (_s.paddedObject) {
        _s.paddedObject->dispose(true);
        _s.paddedObject.reset();
    }
    _s.highlightedPad.reset();
    _s.axis.clear();
    _v.pointer().clearMouseControls();

    if (screen) resetHud(*screen);
    _s.destPadColor = 0x00FFFFFF;
    _s.paused = false;
    // -1 means no level chosen; setDiffLevel1 checks for it before converting the level to
    // unsigned, where -1 would become a huge number.
    _s.difficultyLevel = -1;
    if (screen) {
        for (const auto& scala : screen->hud().scalas())
            if (scala) scala->reset();
        screen->setScreenLayout(nullptr);
    }
    _s.difficultySet = false;
}

void Quadrel3DSetup::resetHud(GameScreen& screen) {
    for (const auto& panel : screen.hud().infoPanels())
        if (panel) panel->resetAchievements();
    if (screen.hud().continueButton()) screen.hud().continueButton()->setVisible(false);
    if (screen.hud().cancel()) {
        screen.hud().cancel()->setVisible(true);
        screen.hud().cancel()->setEnabled(true);
    }
    if (screen.hud().pause()) {
        screen.hud().pause()->setEnabled(true);
        screen.hud().pause()->setSelected(false);
        screen.hud().pause()->setVisible(true);
    }
    if (screen.hud().clock()) screen.hud().clock()->setVisible(false);
    if (screen.hud().retry()) screen.hud().retry()->setVisible(false);
    if (screen.hud().gameover()) screen.hud().gameover()->setVisible(false);
    if (screen.hud().help()) screen.hud().help()->setSelected(false);
    for (const auto& stars : screen.hud().fourStars()) {
        if (!stars) continue;
        // The running tweens are stopped before the alpha is set, as they would otherwise write
        // their own values over it in later frames.
        Tween::killTweensOf(UiTweenTarget::Of(stars), false);
        stars->setAlpha(0);
    }
    for (const auto& success : screen.hud().fourStarsSuccess()) {
        if (!success) continue;
        Tween::killTweensOf(UiTweenTarget::Of(success), true);
        success->setAlpha(0);
        // Puts back the default matrix, so the next game's stars do not start from one an earlier
        // animation left behind.
        success->setMatrix(platform::Affine());
    }
    for (const auto& gameover : screen.hud().gameovers())
        if (gameover) gameover->setVisible(false);
}

Player* Quadrel3DSetup::activePlayer() const {
    // The first unfinished player in list order; the result is null when all have finished or none
    // exist, so callers must check it.
    for (const auto& player : _s.players)
        if (!player->finished()) return player.get();
    return nullptr;
}

bool Quadrel3DSetup::leftHand() const {
    const ISetting* settings = _settings.settings();
    // Counts only for a single player. Without loaded settings the answer is false.
    return settings && settings->control() == Settings::ControlLeftHand && _s.playerViews.size() == 1;
}

void Quadrel3DSetup::setGameFlags(uint32_t flags) {
    _s.gameFlags = flags;
    // Changes to the flags in this class go through here, so the tutorial mark in Results keeps in
    // step with them.
    Results::SetTutorial((flags & PadFlags::FLAG_TUTORIAL) != 0);
}

// Goes through takePlayers so that playerViews is rebuilt along with the list.
void Quadrel3DSetup::setGamePlayers(std::vector<std::shared_ptr<Player>> players) { takePlayers(std::move(players)); }

void Quadrel3DSetup::createChildren(gfx::GpuDevice& device, platform::Timers& timers, platform::Random& random) {
    createChildren(device);
    createExtraFactories(timers, random);
}

} // namespace quadrel
