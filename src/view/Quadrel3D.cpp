/*
 * Wires one shared state record to a set of collaborators and answers questions about the running
 * game, either straight from that record or by passing the call on to the collaborator that owns
 * the area. The constructor registers the view as the living one and attaches the tweens to its
 * frame signal; the destructor undoes both. Screen, background and layout queries go through the
 * game screen to the application, and either link may still be null, so they fall back to an empty
 * or null answer. Zoom is the one value changed here with effects elsewhere: it rescales the
 * figure and informs the zoom slider.
 */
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
    // Not owning: the view's constructor sets it and its destructor clears it.
    Quadrel3D* view = nullptr;
};

} // namespace

// Members are initialised in the order the class declares them, not the order of this list. The
// stage input takes references to the pointer, touch and input host objects, so those three must
// stay declared before it, and the state and settings before everything that receives them.
Quadrel3D::Quadrel3D(const IViewSettings* settings, IObjectRecords* records)
    : _settings(settings ? *settings : _ownSettings),
      _clipPlanesArea(std::make_unique<Quadrel3DClipPlanes>(*this, _state)),
      _ownInputHost(std::make_unique<Quadrel3DInputHost>(*this)),
      _rotation(std::make_unique<Quadrel3DRotation>(*this, _state)),
      _touch(std::make_unique<Quadrel3DTouch>(*this)),
      _pointer(std::make_unique<Quadrel3DPointer>(*this, _state, _settings)),
      _stageInput(std::make_unique<Quadrel3DStageInput>(*_pointer, *_touch, *_ownInputHost)),
      _setup(std::make_unique<Quadrel3DSetup>(*this, _state, _settings)),
      _frameLoop(std::make_unique<Quadrel3DFrameLoop>(*this, _state)),
      _musicArea(std::make_unique<Quadrel3DMusic>(*this, _state, _settings)),
      _lightsArea(std::make_unique<Quadrel3DLights>(*this, _state)),
      _placement(std::make_unique<Quadrel3DPlacement>(*this, _state)),
      _endOfGame(std::make_unique<Quadrel3DEndOfGame>(*this, _state)) {
    _state.records = records;
    platform::World::Get<LivingView>().view = this;
    // The predicate is true only while a game screen with an application exists and that
    // application is deactivated. It captures this, so it must not outlive the view.
    Tween::Attach(enterFrame, [this] {
        const IApplication* app = _state.gameScreen ? _state.gameScreen->quadrel() : nullptr;
        return app && app->deactivated();
    });
}

Quadrel3D::~Quadrel3D() {
    // Input is cut off first, while the pointer and touch objects it refers to still exist;
    // members are destroyed only after this body ends.
    _stageInput->disconnect();
    Tween::Detach(enterFrame);
    // A view made later may have taken over the registration; then it stays registered.
    if (LivingView& living = platform::World::Get<LivingView>(); living.view == this) living.view = nullptr;
}

Quadrel3D* Quadrel3D::Instance() { return platform::World::Get<LivingView>().view; }

IViewInputHost& Quadrel3D::inputHost() const { return _stageInput->host(); }

std::string Quadrel3D::currentScreen() const {
    const IApplication* app = _state.gameScreen ? _state.gameScreen->quadrel() : nullptr;
    return app ? app->getScreen() : std::string();
}

IBackground* Quadrel3D::background() const {
    IApplication* app = _state.gameScreen ? _state.gameScreen->quadrel() : nullptr;
    return app ? &app->background() : nullptr;
}

void Quadrel3D::setZoomFactor(double z) {
    // NaN would pass through the clamp and compare unequal to everything, so it would end up
    // stored as the zoom.
    if (std::isnan(z)) return;
    // std::clamp needs its lower bound not above the upper one; if zoomMax is below zoomMin, the
    // result is zoomMin.
    z = std::clamp(z, _state.zoomMin, std::max(_state.zoomMin, _state.zoomMax));
    if (z == _state.zoomFactor) return;
    // The scale is relative to the zoom already in the transform: going from 2 to 3 prepends 1.5.
    // This must run before the old factor is overwritten.
    if (_state.paddedObject && _state.zoomFactor > 0) _state.paddedObject->prependScale(glm::vec3(float(z / _state.zoomFactor)));
    _state.zoomFactor = z;
    if (_state.gameScreen && _state.gameScreen->hud().touchZoom()) _state.gameScreen->hud().touchZoom()->onZoomChanged(*this, z);
}

glm::dmat4 Quadrel3D::getRotation(bool withPadScale) const {
    if (!_state.paddedObject) return glm::dmat4(1.0);
    glm::dmat4 m(_state.paddedObject->transform());
    m[3] = glm::dvec4(0, 0, 0, 1);
    double s = _state.zoomFactor > 0 ? 1.0 / _state.zoomFactor : 1.0;
    // With zoom 2 and pad scale 0.5, s goes from 0.5 to 1. A pad scale above 1, or one that is
    // zero or negative, changes nothing.
    if (!withPadScale) s /= std::min(1.0, _state.padScale > 0 ? _state.padScale : 1.0);
    // Only the three axis columns are scaled, so the bottom-right element stays 1.
    for (int c = 0; c < 3; ++c) m[c] *= s;
    return m;
}

glm::dvec3 Quadrel3D::getActualCenter() const {
    return _state.paddedObject ? _state.paddedObject->getActualCenter() : glm::dvec3(0.0);
}

glm::dvec3 Quadrel3D::getActualPosition() const {
    return _state.paddedObject ? glm::dvec3(_state.paddedObject->position()) : glm::dvec3(0.0);
}

void Quadrel3D::achieve(uint32_t player, const std::string& key, int32_t value) {
    if (_state.gameSettings) _state.gameSettings->achieve(player, key, value);
}

double Quadrel3D::viewWidth() const { return _state.view ? double(_state.view->width()) : _state.stageWidth; }

uint32_t Quadrel3D::largestPartition() const {
    if (!_state.paddedObject) return 1;
    const std::vector<uint32_t> counts = _state.paddedObject->getPartition();
    // Counts of 3, 5 and 2 give 5; the lower bound of 1 also covers counts that are all 0.
    return std::max<uint32_t>(1, *std::max_element(counts.begin(), counts.end()));
}

void Quadrel3D::addFirewheelsTo(const ui::Node& obj, double duration) {
    if (_state.gameScreen) _state.gameScreen->addFirewheelsTo(obj, duration);
}

void Quadrel3D::transformObjectPure(ui::Node& obj, double x, double y, double w, double h) {
    IApplication* app = _state.gameScreen ? _state.gameScreen->quadrel() : nullptr;
    if (app) app->background().transformObjectPure(obj, x, y, w, h);
}

std::vector<std::shared_ptr<gfx::DirectionalLight>> Quadrel3D::getLights() const { return _lightsArea->getLights(); }

double Quadrel3D::objectWidth() const { return _clipPlanesArea->objectWidth(); }
double Quadrel3D::objectHeight() const { return _clipPlanesArea->objectHeight(); }
const std::vector<ClipPlane>& Quadrel3D::clipPlanes() const { return _clipPlanesArea->clipPlanes(); }

void Quadrel3D::recomputePaddedObject() { _frameLoop->recomputePaddedObject(); }

void Quadrel3D::applyLights(gfx::Node& container) const { _lightsArea->applyLights(container); }

IMouseControl* Quadrel3D::mouse() const { return _pointer->mouse(); }

int32_t Quadrel3D::mouseState() const { return _pointer->mouseState(); }

bool Quadrel3D::touchInput() const {
    // Tests whether a value is present, not whether it is true: a stored false also overrides the
    // stage's answer.
    if (_state.touchInput) return *_state.touchInput;
    const platform::Stage* stage = _stageInput->stage();
    return stage && stage->hasTouch();
}

} // namespace quadrel
