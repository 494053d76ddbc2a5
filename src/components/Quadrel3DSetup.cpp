/*
 * Builds the view's 3D scene once and starts or ends the loading of objects. Loads finish through
 * a callback, so load and reset both raise a shared generation number, and a callback counts only
 * while its own number is the current one.
 */
#include "components/Quadrel3DSetup.h"

#include "IPadDesc.h"
#include "TraceSink.h"
#include "components/Quadrel3D.h"
#include "components/Quadrel3DLights.h"
#include "gfx/View.h"
#include "scene3d/BackgroundRenderer.h"

namespace quadrel {

void Quadrel3DSetup::createChildren(gfx::GpuDevice& device) {
    // A repeated call keeps the existing view, camera and lights.
    if (_v._ownView) return;
    _v._renderer = std::make_shared<BackgroundRenderer>();
    _v._ownView = std::make_unique<gfx::View>(device, _v._renderer);
    _v._view = _v._ownView.get();
    gfx::View& view = *_v._view;
    view.setSize(int(_v._stageWidth), int(_v._stageHeight));
    view.setBackgroundColor(0xFFFFFF);
    view.camera().setPosition(glm::vec3(0, Quadrel3D::NPADS_WIDTH * 0.5, 0));
    view.camera().lens().setNear(float(Quadrel3D::DIST * 0.1));
    view.camera().lens().setFar(float(Quadrel3D::DIST * 20));
    // Needs the size and position set above: the field of view is computed from the view's width
    // and height, and the camera is aimed from where it stands.
    Quadrel3DLights::FitCamera(view);
    _v._lights = Quadrel3DLights::MakeLights(view);
    const double x = Quadrel3D::NPADS_WIDTH * -0.5 * 19;
    const double y = Quadrel3D::NPADS_WIDTH * 0.5 * Quadrel3D::RATIO * 19;
    const double z = Quadrel3D::DIST * 19;
    const glm::dmat4 toWorld(view.camera().sceneTransform());
    const glm::dvec3 bottom(toWorld * glm::dvec4(x, -y, z, 1));
    const glm::dvec3 top(toWorld * glm::dvec4(x, y, z, 1));
    // Subtracting the two transformed points cancels the camera's position, leaving its vertical
    // direction in world space, scaled by twice y.
    _v._cameraY = top - bottom;
}

void Quadrel3DSetup::load(std::shared_ptr<IPadDesc> desc, int32_t andFlags) {
    // Returns before anything changes, so the current object and its generation stay valid.
    if (!desc) {
        _v._trace("load: no object to load");
        return;
    }
    // The default andFlags of -1 converts to all bits set and keeps every flag; -2 would clear
    // just the lowest one.
    _v.setGameFlags(desc->gameFlags() & uint32_t(andFlags));
    _v._gamePadColors = desc->flatObject() ? 1 : desc->gamePadColors();
    _v._startRotation = desc->startRotation();
    _v._flatObject = desc->flatObject();
    _v._boxObject = desc->boxObject();
    _v._padScale = _v._flatObject ? 1 : desc->scale();
    _v._rotationSpeed = desc->rotationSpeed();
    // Both marks are cleared before desc->load, because a load that calls back at once sets
    // _contentLoaded again.
    _v._objectLoaded = false;
    _v._contentLoaded = false;
    _v._padDesc = desc;
    _v._reset = false;
    // If one load takes number 1 and a second takes 2 before the first finishes, the first
    // callback compares 1 with 2 and returns.
    const uint64_t generation = ++_v._generation;
    desc->load([this, generation] {
        if (generation != _v._generation) return;  // a reset or a later load overtook this one
        _v._contentLoaded = true;
        initializeObject(generation);
    });
}

void Quadrel3DSetup::initializeObject(uint64_t) {}

void Quadrel3DSetup::createConveyor(IGameMode&) { TraceSink::Write("not built yet: Quadrel3DSetup::createConveyor"); }

void Quadrel3DSetup::setDifficultyLevel(uint32_t) {
    TraceSink::Write("not built yet: Quadrel3DSetup::setDifficultyLevel");
}

bool Quadrel3DSetup::isLoaded() const {
    TraceSink::Write("not built yet: Quadrel3DSetup::isLoaded");
    return false;
}

void Quadrel3DSetup::initializeScene() { TraceSink::Write("not built yet: Quadrel3DSetup::initializeScene"); }

void Quadrel3DSetup::reset() {
    // A load still under way now holds an old number, so its callback does nothing.
    ++_v._generation;
    _v._reset = true;
    _v._contentLoaded = false;
    _v._objectLoaded = false;
    TraceSink::Write("not built yet: Quadrel3DSetup::reset (beyond the generation and the marks)");
}

} // namespace quadrel
