#pragma once
// The scene face of a game view for tests of the figure's parts without a game
// view: a settable 3D view, clock, physics world and stage size, fixed zoom
// limits that the zoom setters write, an identity rotation, no lights and no
// clip planes, and a count of the pads handed to applyLights.
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "figure/IFigureView.h"
#include "scene3d/ClipPlane.h"

namespace quadrel {

class FakeFigureView : public IFigureView {
public:
    double stageWidth() const override { return stageW; }
    double stageHeight() const override { return stageH; }
    std::string currentScreen() const override { return screen; }

    gfx::View* view() const override { return view3d; }
    const platform::Clock* clock() const override { return clockUsed; }
    double objectWidth() const override { return objectW; }
    double objectHeight() const override { return objectH; }
    double zoomMin() const override { return zoomLow; }
    void setZoomMin(double z) override { zoomLow = z; }
    double zoomMax() const override { return zoomHigh; }
    void setZoomMax(double z) override { zoomHigh = z; }
    double zoomFactor() const override { return zoom; }
    void setZoomFactor(double z) override { zoom = z; }
    glm::dmat4 getRotation(bool) const override { return glm::dmat4(1.0); }
    glm::dvec3 getActualCenter() const override { return glm::dvec3(0.0); }
    glm::dvec3 getActualPosition() const override { return glm::dvec3(0.0); }
    std::vector<std::shared_ptr<gfx::DirectionalLight>> getLights() const override { return {}; }
    const std::vector<ClipPlane>& clipPlanes() const override { return planes; }
    void applyLights(gfx::Node&) const override { ++lit; }
    Physics* physics() const override { return world; }

    double stageW = 800, stageH = 600;
    std::string screen;
    gfx::View* view3d = nullptr;
    const platform::Clock* clockUsed = nullptr;
    double objectW = 100, objectH = 100;
    double zoomLow = 1, zoomHigh = 1, zoom = 1;
    std::vector<ClipPlane> planes;
    mutable int lit = 0;
    Physics* world = nullptr;
};

} // namespace quadrel
