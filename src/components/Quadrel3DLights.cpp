/*
 * Lights the scene and fits the camera to the window. MakeLights adds the lights to the view's
 * scene and returns them for the caller to keep; applyLights later hands the kept list to the
 * materials below a node. FitCamera takes its angle from FieldOfView, so it depends on the view's
 * current size.
 */
#include "components/Quadrel3DLights.h"

#include <cmath>

#include "TraceSink.h"
#include "components/Quadrel3D.h"
#include "gfx/DirectionalLight.h"
#include "gfx/Renderable.h"
#include "gfx/SurfaceMaterial.h"
#include "gfx/View.h"

namespace quadrel {

namespace {

/// One of the scene's lights: its strengths and the point (in units of the play field's width) it aims at.
struct LightSpec {
    float specular, diffuse;
    glm::vec3 aim;
};

// The last light has no specular strength, so it adds shading but no highlights.
constexpr LightSpec kLights[] = {
    {0.1f, 0.9f, {-20, -30, 25}},
    {0.1f, 0.5f, {30, -20, 25}},
    {0.0f, 0.8f, {-1, 1, 2}},
};

} // namespace

std::vector<std::shared_ptr<gfx::DirectionalLight>> Quadrel3DLights::MakeLights(gfx::View& view) {
    std::vector<std::shared_ptr<gfx::DirectionalLight>> lights;
    for (const LightSpec& spec : kLights) {
        auto light = std::make_shared<gfx::DirectionalLight>(spec.aim * float(Quadrel3D::NPADS_WIDTH));
        light->setSpecular(spec.specular);
        light->setDiffuse(spec.diffuse);
        view.scene().addChild(light);
        lights.push_back(light);
    }
    return lights;
}

double Quadrel3DLights::FieldOfView(double width, double height) {
    // Only a window narrower than 4:3 widens the angle: 600 by 800 gives 3200 / 1800, about 1.78,
    // while 800 by 600 gives 1. A zero width also gives 1, which avoids dividing by zero.
    const double s = (width * 3 < height * 4 && width > 0) ? (height * 4) / (width * 3) : 1.0;
    // The angle is in degrees, with 2 percent added.
    return 1.02 * std::atan2(Quadrel3D::NPADS_WIDTH * Quadrel3D::RATIO * s, Quadrel3D::DIST) * 180.0 / M_PI;
}

void Quadrel3DLights::FitCamera(gfx::View& view) {
    view.camera().lookAt(glm::vec3(0, Quadrel3D::NPADS_WIDTH * -0.2, Quadrel3D::DIST));
    view.camera().lens().setFieldOfView(float(FieldOfView(view.width(), view.height())));
}

void Quadrel3DLights::applyLights(gfx::Node& container) const {
    if (_v._flatObject) return;
    // Nodes that draw nothing and materials of another kind are passed over, but their children
    // are still visited below.
    if (gfx::Renderable* r = container.asRenderable())
        if (auto* m = dynamic_cast<gfx::SurfaceMaterial*>(r->material().get())) m->setLights(_v._lights);
    for (const auto& child : container.children()) applyLights(*child);
}

void Quadrel3DLights::onResize() { TraceSink::Write("not built yet: Quadrel3DLights::onResize"); }

void Quadrel3DLights::repositionControls() { TraceSink::Write("not built yet: Quadrel3DLights::repositionControls"); }

void Quadrel3DLights::updateCoins(int32_t) { TraceSink::Write("not built yet: Quadrel3DLights::updateCoins"); }

void Quadrel3DLights::alignPads() { TraceSink::Write("not built yet: Quadrel3DLights::alignPads"); }

void Quadrel3DLights::sortPads() { TraceSink::Write("not built yet: Quadrel3DLights::sortPads"); }

void Quadrel3DLights::highlightPads() { TraceSink::Write("not built yet: Quadrel3DLights::highlightPads"); }

} // namespace quadrel
