#include "view/Quadrel3D.h"

#include <algorithm>
#include <cmath>

#include "services/Advertising.h"
#include "figure/IGameMode.h"
#include "core/IPadDesc.h"
#include "view/IApplication.h"
#include "hud/Background.h"
#include "hud/TouchZoom.h"
#include "view/Player.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DEndOfGame.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DHud.h"
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DMusic.h"
#include "view/Quadrel3DPlacement.h"
#include "view/Quadrel3DPlayerSeat.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DStageInput.h"
#include "view/ExtraFactories.h"
#include "view/IExtra.h"
#include "sound/Channel.h"
#include "scene3d/BackgroundRenderer.h"
#include "view/Quadrel3DInputHost.h"
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DRotation.h"
#include "view/Quadrel3DTouch.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "core/TraceSink.h"
#include "stores/ISetting.h"
#include "stores/Results.h"
#include "stores/Settings.h"
#include "gfx/View.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Guard.h"
#include "platform/World.h"
#include "platform/Stage.h"
#include "gfx/Renderable.h"
#include "gfx/SurfaceMaterial.h"
#include "physics/Physics.h"
#include "figure/Axis.h"
#include "view/GameScreen.h"
#include "tween/Tween.h"

namespace quadrel {

namespace {

// The living game view, for Quadrel3D::Instance().
struct LivingView {
    Quadrel3D* view = nullptr;
};

} // namespace

Quadrel3D::Quadrel3D()
    : _physics(std::make_unique<Physics>()),
      _clipPlanesArea(std::make_unique<Quadrel3DClipPlanes>(*this)),
      _ownInputHost(std::make_unique<Quadrel3DInputHost>(*this)),
      _inputHost(_ownInputHost.get()),
      _rotation(std::make_unique<Quadrel3DRotation>(*this)),
      _touch(std::make_unique<Quadrel3DTouch>(*this)),
      _pointer(std::make_unique<Quadrel3DPointer>(*this)),
      _stageInput(std::make_unique<Quadrel3DStageInput>(*this)),
      _setup(std::make_unique<Quadrel3DSetup>(*this)),
      _frameLoop(std::make_unique<Quadrel3DFrameLoop>(*this)),
      _musicArea(std::make_unique<Quadrel3DMusic>(*this)),
      _lightsArea(std::make_unique<Quadrel3DLights>(*this)),
      _placement(std::make_unique<Quadrel3DPlacement>(*this)),
      _endOfGame(std::make_unique<Quadrel3DEndOfGame>(*this)) {
    platform::World::Get<LivingView>().view = this;
    Tween::Attach(enterFrame, [this] {
        const IApplication* app = _gameScreen ? _gameScreen->quadrel() : nullptr;
        return app && app->deactivated();
    });
}

Quadrel3D::~Quadrel3D() {
    disconnectInput();
    Tween::Detach(enterFrame);
    if (LivingView& living = platform::World::Get<LivingView>(); living.view == this) living.view = nullptr;
}

Quadrel3D* Quadrel3D::Instance() { return platform::World::Get<LivingView>().view; }

double Quadrel3D::DPIScale(bool ios, double longSide, double dpi) {
    if (!ios) return dpi / 160.0;
    if (longSide < 960) return 1;
    if (longSide == 960) return 2;
    if (longSide <= 1024) return 1;
    if (longSide < 1920) return 2;
    if (longSide == 1920) return 3;
    return 2;
}

double Quadrel3D::computeDPIScale(const platform::Device& device) {
    const platform::ScreenSize screen = device.screenResolution();
    return DPIScale(Settings::IsIOS(), std::max(screen.width, screen.height), device.screenDpi());
}

std::string Quadrel3D::currentScreen() const {
    const IApplication* app = _gameScreen ? _gameScreen->quadrel() : nullptr;
    return app ? app->getScreen() : std::string();
}

IBackground* Quadrel3D::background() const {
    IApplication* app = _gameScreen ? _gameScreen->quadrel() : nullptr;
    return app ? &app->background() : nullptr;
}

void Quadrel3D::setGameFlags(uint32_t flags) {
    _gameFlags = flags;
    Results::SetTutorial((flags & PadFlags::FLAG_TUTORIAL) != 0);
}

void Quadrel3D::_trace(const std::string& msg) { TraceSink::Write(msg); }

void Quadrel3D::_checkTrace() {
    // The trace sink hands messages kept before the error log existed to the log when it registers, in order.
}

void Quadrel3D::setZoomFactor(double z) {
    if (std::isnan(z)) return;
    z = std::clamp(z, _zoomMin, std::max(_zoomMin, _zoomMax));
    if (z == _zoomFactor) return;
    if (_paddedObject && _zoomFactor > 0) _paddedObject->prependScale(glm::vec3(float(z / _zoomFactor)));
    _zoomFactor = z;
    if (_gameScreen && _gameScreen->hud().touchZoom()) _gameScreen->hud().touchZoom()->onZoomChanged(*this, z);
}

glm::dmat4 Quadrel3D::getRotation(bool withPadScale) const {
    if (!_paddedObject) return glm::dmat4(1.0);
    glm::dmat4 m(_paddedObject->transform());
    m[3] = glm::dvec4(0, 0, 0, 1);
    double s = _zoomFactor > 0 ? 1.0 / _zoomFactor : 1.0;
    if (!withPadScale) s /= std::min(1.0, _padScale > 0 ? _padScale : 1.0);
    for (int c = 0; c < 3; ++c) m[c] *= s;
    return m;
}

glm::dvec3 Quadrel3D::getActualCenter() const {
    return _paddedObject ? _paddedObject->getActualCenter() : glm::dvec3(0.0);
}

glm::dvec3 Quadrel3D::getActualPosition() const {
    return _paddedObject ? glm::dvec3(_paddedObject->position()) : glm::dvec3(0.0);
}

Background* Quadrel3D::coordinates() const {
    IApplication* app = _gameScreen ? _gameScreen->quadrel() : nullptr;
    return app ? &app->background() : nullptr;
}

bool Quadrel3D::leftHand() const {
    const ISetting* settings = Settings::Instance();
    return settings && settings->control() == Settings::ControlLeftHand && _playerViews.size() == 1;
}

void Quadrel3D::achieve(uint32_t player, const std::string& key, int32_t value) {
    if (_gameSettings) _gameSettings->achieve(player, key, value);
}

double Quadrel3D::viewWidth() const { return _view ? double(_view->width()) : _stageWidth; }

uint32_t Quadrel3D::largestPartition() const {
    if (!_paddedObject) return 1;
    const std::vector<uint32_t> counts = _paddedObject->getPartition();
    return std::max<uint32_t>(1, *std::max_element(counts.begin(), counts.end()));
}

void Quadrel3D::setActive(bool active) {
    _active = active;
    if (_clock) _lastTick = _clock->nowMs();
}

double Quadrel3D::timeSinceLastConnect() const {
    return _clock ? (_clock->nowMs() - _timeSinceLastConnect) * 0.001 : 0.0;
}

void Quadrel3D::setTimeSinceLastConnect() {
    if (_clock) _timeSinceLastConnect = _clock->nowMs();
}

void Quadrel3D::addMouseControl(IMouseControl* ctrl) {
    if (ctrl) _mouseControlChain.push_back(ctrl);
}

void Quadrel3D::removeMouseControl(IMouseControl* ctrl) {
    const auto it = std::find(_mouseControlChain.begin(), _mouseControlChain.end(), ctrl);
    if (it != _mouseControlChain.end()) _mouseControlChain.erase(it);
}

void Quadrel3D::onNewClipPlanes(const HudFrame& hud) { _clipPlanesArea->onNewClipPlanes(hud); }

void Quadrel3D::onNewClipPlanes() { _clipPlanesArea->onNewClipPlanes(_setup->hudFrame()); }

void Quadrel3D::setGamePlayers(std::vector<std::shared_ptr<Player>> players) { _setup->setPlayers(std::move(players)); }

Player* Quadrel3D::activePlayer() const {
    for (const auto& player : _players)
        if (!player->finished()) return player.get();
    return nullptr;
}

void Quadrel3D::setPaused(bool p) {
    if (p == _paused) return;
    _paused = p;
    if ((_gameFlags & PadFlags::FLAG_FLIP_WHEN_PAUSE) == 0 || !_flatObject) return;
    if (p) _rotation->flipOrientationHalf();
    else _rotation->flipOrientationHalfBack();
}

int32_t Quadrel3D::allPads() const { return _paddedObject ? int32_t(_paddedObject->countPads()) : 0; }
int32_t Quadrel3D::addedPads() const { return _paddedObject ? int32_t(_paddedObject->countAddedPads()) : 0; }
int32_t Quadrel3D::remainingPads() const {
    return _paddedObject ? int32_t(_paddedObject->countRemainingPads()) : 0;
}
int32_t Quadrel3D::neighbouredPads() const {
    return _paddedObject ? int32_t(_paddedObject->countNeighbouredPads()) : 0;
}

void Quadrel3D::setRotationSpeed(double degreesPerSecond) {
    if (std::isfinite(degreesPerSecond)) _rotationSpeed = degreesPerSecond;
}

void Quadrel3D::addFireworksTo(const ui::Node& obj, double duration) {
    if (_gameScreen) _gameScreen->addFireworksTo(obj, duration);
}

void Quadrel3D::addFirewheelsTo(const ui::Node& obj, double duration) {
    if (_gameScreen) _gameScreen->addFirewheelsTo(obj, duration);
}

void Quadrel3D::transformObjectPure(ui::Node& obj, double x, double y, double w, double h) {
    if (Background* bg = coordinates()) bg->transformObjectPure(obj, x, y, w, h);
}

void Quadrel3D::updateBackground(bool) {}

std::vector<std::shared_ptr<gfx::DirectionalLight>> Quadrel3D::getLights() const { return _lights; }

// --- hand-overs between areas ---

void Quadrel3D::computeNeighboursAtStart() { _placement->computeNeighbours(-1); }

void Quadrel3D::switchOnFillHelp() {
    if ((_gameFlags & PadFlags::FLAG_FILL_EMPTY_PADS_ALPHA) == 0) _pointer->toggleFillEmptyPadsAlpha();
}

void Quadrel3D::resetInputAndTurning() {
    if (_pointer->isPadDragged()) {
        const double w = _view ? _view->width() : _stageWidth, h = _view ? _view->height() : _stageHeight;
        _pointer->dragPadEnd(w * 0.5, h * 0.5);
    }
    resetInput();
}

void Quadrel3D::resetPlacement() { _placement->reset(); }

void Quadrel3D::fadeOutGameSounds() {
    if (_music) _music->fadeOut(0.5);
    _music.reset();
    _endOfGame->reset();
}

void Quadrel3D::hookInput(platform::Stage& stage) { connectInput(stage); }

void Quadrel3D::lowerAutoFlipIgnoreTime(double) {}

void Quadrel3D::turnByPointer() { _rotation->rotateAction(_lastMouse.x, _lastMouse.y); }

void Quadrel3D::announceHover(gfx::Node* target) {
    onMouseOver(target ? target->weak_from_this().lock() : nullptr);
}

void Quadrel3D::animateFlipAndTurn(double seconds, bool stopTurning) {
    _rotation->flipAnim(seconds);
    if (_rotationSpeed != 0) _rotation->rotateAnim(seconds, stopTurning);
}

void Quadrel3D::refreshPadBorders() { _placement->recomputeBorder(); }

std::shared_ptr<gfx::Node> Quadrel3D::pressedPad() const {
    const std::shared_ptr<gfx::Node>& target = _pointer->mouseActiveTarget();
    return _pointer->mouse() && std::dynamic_pointer_cast<PadObject>(target) ? target : nullptr;
}

void Quadrel3D::endGame(bool win, uint32_t player) { _endOfGame->onFinished(win, player); }

// --- forwarding to the areas ---

void Quadrel3D::createChildren(gfx::GpuDevice& device, platform::Timers& timers, platform::Random& random) {
    _setup->createChildren(device);
    _setup->createExtraFactories(timers, random);
}
void Quadrel3D::load(std::shared_ptr<IPadDesc> desc, int32_t andFlags) { _setup->load(std::move(desc), andFlags); }
void Quadrel3D::createConveyor(IGameMode& mode) { _setup->createConveyor(mode); }
void Quadrel3D::setDifficultyLevel(uint32_t level) { _setup->setDifficultyLevel(level); }
bool Quadrel3D::isLoaded() const { return _setup->isLoaded(); }
void Quadrel3D::initializeScene() { _setup->initializeScene(); }
void Quadrel3D::reset() { _setup->reset(); }

void Quadrel3D::onAddedToStage(platform::Stage& stage) { _frameLoop->onAddedToStage(stage); }
void Quadrel3D::onRenderTick() { _frameLoop->onRenderTick(); }
void Quadrel3D::recomputePaddedObject() { _frameLoop->recomputePaddedObject(); }
gfx::Node* Quadrel3D::computeMouseOver(double viewX, double viewY) { return _frameLoop->computeMouseOver(viewX, viewY); }
void Quadrel3D::updateAchievements() { _frameLoop->updateAchievements(); }
void Quadrel3D::updateCounter() { _frameLoop->updateCounter(); }

std::shared_ptr<Sounds> Quadrel3D::getActMusic(const std::shared_ptr<Sounds>& defaultTrack) const {
    return _musicArea->getActMusic(defaultTrack);
}
void Quadrel3D::updateMusic() { _musicArea->updateMusic(); }

void Quadrel3D::applyLights(gfx::Node& container) const { _lightsArea->applyLights(container); }
void Quadrel3D::onResize() { _lightsArea->onResize(); }
void Quadrel3D::updateCoins(int32_t buy) { _lightsArea->updateCoins(buy); }
void Quadrel3D::alignPads() { _lightsArea->alignPads(); }
void Quadrel3D::sortPads() { _lightsArea->sortPads(); }
void Quadrel3D::highlightPads() { _lightsArea->highlightPads(); }

// --- placement, scoring and end of game ---

void Quadrel3D::onPadConnected(const std::shared_ptr<PadObject>& pad, double viewX, double viewY, IPlayer& player,
                               bool solvedByUser) {
    _placement->onPadConnected(pad, viewX, viewY, player, solvedByUser);
}

void Quadrel3D::addScore3D(int32_t points, const glm::dvec3& position, IPlayer& player,
                           const std::optional<std::string>& color) {
    _placement->addScore3D(points, position, player, color);
}

void Quadrel3D::addScore(int32_t points, int32_t x, int32_t y, IPlayer& player, double time,
                         const std::optional<std::string>& color) {
    _placement->addScore(points, x, y, player, time, color);
}

int32_t Quadrel3D::addScala3D(int32_t change, const glm::dvec3& position, IPlayer& player) {
    return _placement->addScala3D(change, position, player);
}

void Quadrel3D::add4Stars(IPlayer& player, bool chain) { _placement->add4Stars(player, chain); }

void Quadrel3D::progress4Stars(IPlayer& player, double progress) { _placement->progress4Stars(player, progress); }

void Quadrel3D::hide4Stars() { _placement->hide4Stars(); }

void Quadrel3D::addPadBorder(const std::shared_ptr<PadObj>& cell) { _placement->addPadBorder(cell); }

void Quadrel3D::removePadBorder(PadObj& cell) { _placement->removePadBorder(cell); }

void Quadrel3D::onFinished(bool win, uint32_t playerIndex) { _endOfGame->onFinished(win, playerIndex); }

std::vector<IPlayerSeat*> Quadrel3D::playerSeats() const {
    if (_seatSource) return _seatSource();
    bool same = _seats.size() == _players.size();
    for (size_t i = 0; same && i < _players.size(); ++i) same = _seats[i]->gamePlayer() == _players[i];
    if (!same) {
        _seats.clear();
        for (const auto& player : _players)
            if (player) _seats.push_back(std::make_unique<Quadrel3DPlayerSeat>(player));
    }
    std::vector<IPlayerSeat*> seats;
    for (const auto& seat : _seats) seats.push_back(seat.get());
    return seats;
}

Quadrel3DHud Quadrel3D::hud() const {
    if (_hudSource) return _hudSource();
    return _gameScreen ? Quadrel3DHud::Of(*_gameScreen) : Quadrel3DHud{};
}

// --- end of placement, scoring and end of game ---
// --- pointer, mouse, keyboard, touch and turning (Quadrel3DPointer, Quadrel3DTouch, Quadrel3DRotation) ---

IMouseControl* Quadrel3D::mouse() const { return _pointer->mouse(); }
int32_t Quadrel3D::mouseState() const { return _pointer->mouseState(); }
void Quadrel3D::setMouseState(int32_t state) { _pointer->setMouseState(state); }

void Quadrel3D::setInputHost(IViewInputHost* host) { _inputHost = host ? host : _ownInputHost.get(); }

void Quadrel3D::connectInput(platform::Stage& stage) { _stageInput->connect(stage); }
bool Quadrel3D::touchInput() const {
    if (_touchInput) return *_touchInput;
    const platform::Stage* stage = _stageInput->stage();
    return stage && stage->hasTouch();
}
void Quadrel3D::disconnectInput() { _stageInput->disconnect(); }

bool Quadrel3D::touchActive() const { return _pointer->touchActive(); }

// The stage handlers and the view's chain operations catch their errors into the error log: what they
// changed before the error stays changed.
template <typename F>
void Quadrel3D::guarded(F&& f) {
    platform::guard(f, [this](std::string_view what) { _trace(std::string(what)); }, platform::UNCAUGHT_ERROR);
}

void Quadrel3D::onMouseDown(const platform::MouseEvent& e, bool onView) {
    guarded([&] { _pointer->onMouseDown(e, onView); });
}
void Quadrel3D::onMouseMove(const platform::MouseEvent& e) {
    guarded([&] { _pointer->onMouseMove(e); });
}
void Quadrel3D::onMouseUp(const platform::MouseEvent& e, bool onView) {
    guarded([&] { _pointer->onMouseUp(e, onView); });
}
void Quadrel3D::onMouseWheel(double delta) {
    guarded([&] { _pointer->onMouseWheel(delta); });
}
void Quadrel3D::onKeyDown(const platform::KeyEvent& e) {
    guarded([&] { _pointer->onKeyDown(e); });
}
void Quadrel3D::onKeyUp(const platform::KeyEvent& e) {
    guarded([&] { _pointer->onKeyUp(e); });
}
void Quadrel3D::onTouchBegin(const platform::TouchEvent& e, bool onView) {
    guarded([&] { _touch->onTouchBegin(e, onView); });
}
bool Quadrel3D::onTouchMove(const platform::TouchEvent& e) {
    bool consumed = false;
    guarded([&] { consumed = _touch->onTouchMove(e); });
    return consumed;
}
void Quadrel3D::onTouchEnd(const platform::TouchEvent& e, bool onView) {
    guarded([&] { _touch->onTouchEnd(e, onView); });
}

bool Quadrel3D::check(gfx::Node*, double, double) { return false; }
void Quadrel3D::onMouseEnter(gfx::Node*) {}
void Quadrel3D::onMouseLeave(gfx::Node*) {}
void Quadrel3D::onClick(gfx::Node*, double viewX, double viewY, bool, bool, bool) {
    guarded([&] { _pointer->onClick(viewX, viewY); });
}
void Quadrel3D::onStartMovePressed(gfx::Node*, int32_t touchMask, double viewX, double viewY, bool, bool, bool) {
    guarded([&] { _pointer->onStartMovePressed(touchMask, viewX, viewY); });
}
void Quadrel3D::onEndMovePressed(gfx::Node*, int32_t touchMask, double viewX, double viewY, bool, bool, bool) {
    guarded([&] { _pointer->onEndMovePressed(touchMask, viewX, viewY); });
}
void Quadrel3D::onMovePressed(gfx::Node*, int32_t, double, double, bool, bool, bool) {}

void Quadrel3D::onMouseOver(const std::shared_ptr<gfx::Node>& target) {
    guarded([&] { _pointer->onMouseOver(target); });
}
void Quadrel3D::dragPadStart(const std::shared_ptr<PadObject>& pad, double viewX, double viewY) {
    _pointer->dragPadStart(pad, viewX, viewY);
}
void Quadrel3D::dragPadEnd(double viewX, double viewY) { _pointer->dragPadEnd(viewX, viewY); }
bool Quadrel3D::isPadDragged() const { return _pointer->isPadDragged(); }
void Quadrel3D::endTutorial() { _pointer->endTutorial(); }
void Quadrel3D::restartTutorial() { _pointer->restartTutorial(); }
void Quadrel3D::setLastMouse(int32_t x, int32_t y) { _pointer->setLastMouse(x, y); }
double Quadrel3D::tutorialMouseX() const { return _pointer->tutorialMouseX(); }
double Quadrel3D::tutorialMouseY() const { return _pointer->tutorialMouseY(); }


void Quadrel3D::resetInput() {
    _touch->reset();
    _pointer->reset();
    _rotation->reset();
    _mouseControlChain.clear();
}


} // namespace quadrel
