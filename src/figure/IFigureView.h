#pragma once
// What the cut figure, its cells and its pads ask of the game view about the
// scene they stand in: the 3D view and the clock, the object area, the zoom
// limits and the figure's zoom, its rotation, centre and position, the
// lights and clip planes, and the physics world; with the stage's size
// (IStageView), and the view's fixed distances. The game view implements it
// (through IGameView).
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "scene3d/IStageView.h"

namespace gfx {
class DirectionalLight;
class Node;
class View;
} // namespace gfx

namespace platform {
class Clock;
}

namespace quadrel {

class Physics;
struct ClipPlane;

class IFigureView : public IStageView {
public:
    /// The depth (z) of the figure from the camera in world units; a held pad follows the pointer at 0.9 of it
    /// and pointer rays reach ten times as far.
    static constexpr double DIST = 5000.0;
    /// The radius in view pixels around a destination within which a held pad may connect (three times as far
    /// once the pad has snapped).
    static constexpr double CLICK = 15.0;
    /// The radius in view pixels of full snapping to a destination, blended out over as far again (three times
    /// both once snapped).
    static constexpr double SNAP = 10.0;
    /// The width unit of the play field.
    static constexpr double NPADS_WIDTH = 700.0;

    /// The 3D view, or null before it is made.
    virtual gfx::View* view() const = 0;
    /// The wall clock of the run, or null.
    virtual const platform::Clock* clock() const = 0;

    /// World width and height of the centre area at the figure's depth.
    virtual double objectWidth() const = 0;
    virtual double objectHeight() const = 0;
    /// Zoom limits and the figure's zoom; setting the zoom clamps it to the limits.
    virtual double zoomMin() const = 0;
    virtual void setZoomMin(double z) = 0;
    virtual double zoomMax() const = 0;
    virtual void setZoomMax(double z) = 0;
    virtual double zoomFactor() const = 0;
    virtual void setZoomFactor(double z) = 0;
    /// The figure's transform without translation, divided by the zoom (and the pad scale
    /// unless withPadScale); identity without a figure.
    virtual glm::dmat4 getRotation(bool withPadScale = true) const = 0;
    /// The figure's actual centre and its position in the scene, (0, 0, 0) without a figure.
    virtual glm::dvec3 getActualCenter() const = 0;
    virtual glm::dvec3 getActualPosition() const = 0;
    /// The scene's directional lights.
    virtual std::vector<std::shared_ptr<gfx::DirectionalLight>> getLights() const = 0;
    /// The clip planes along the edges of the usable area (none for a flat object).
    virtual const std::vector<ClipPlane>& clipPlanes() const = 0;
    /// Puts the scene's lights on every material under container (a new pad's).
    virtual void applyLights(gfx::Node& container) const = 0;
    /// The one physics world of the run, or null before it is made.
    virtual Physics* physics() const = 0;
};

} // namespace quadrel
