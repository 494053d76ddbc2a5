#pragma once
// What code below the game view asks of it: the running game's flags and
// object facts, the zoom limits, the lights and clip planes, the colours of
// empty cells, the 3D view, the clock and the stage, the shared background
// layer, the input kind, the physics world, the players, the pointer's
// owner and the slice intervals, and the view's fixed distances. The game view (Quadrel3D) implements it and registers itself as
// the one instance while it lives; Instance() gives it to lower code, which
// never includes the game view's own header.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gfx {
class DirectionalLight;
class Node;
class View;
} // namespace gfx

namespace platform {
class Clock;
}

namespace quadrel {

class IBackground;
class IGameMode;
class IMouseControl;
class IPadDesc;
class IPlayer;
class Physics;
struct ClipPlane;

class IGameView {
public:
    virtual ~IGameView() = default;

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
    /// The pointer state once a press has travelled more than 5 pixels.
    static constexpr int32_t MOUSE_STATE_MOVING = 2;

    /// The registered game view, or null while none lives.
    static IGameView* Instance();
    /// Makes view the registered one (the game view, when it is made).
    static void Register(IGameView* view);
    /// Clears the registration if view is the registered one.
    static void Unregister(IGameView* view);

    /// The running game's flag word.
    virtual uint32_t gameFlags() const = 0;
    /// The running object's descriptor, or null before the first load.
    virtual const std::shared_ptr<IPadDesc>& padDesc() const = 0;
    /// The running object is one cell thick.
    virtual bool flatObject() const = 0;
    /// The running object's cells fill a full box.
    virtual bool boxObject() const = 0;
    /// The running object turns by itself.
    virtual bool rotatingObject() const = 0;
    /// The number of pad colour groups (1 for a flat object).
    virtual uint32_t gamePadColors() const = 0;
    /// ARGB colour of the empty destination cells.
    virtual uint32_t destPadColor() const = 0;
    /// The running game mode, or null.
    virtual IGameMode* gameSettings() const = 0;
    /// The chosen difficulty level, 0 to 4.
    virtual uint32_t difficultyLevel() const = 0;
    /// The running object's pad scale (1 for a flat object).
    virtual double padScale() const = 0;
    /// The device takes touch input (pads are then easier to hit).
    virtual bool touchInput() const = 0;

    /// The 3D view, or null before it is made.
    virtual gfx::View* view() const = 0;
    /// The wall clock of the run, or null.
    virtual const platform::Clock* clock() const = 0;
    /// The stage's size in pixels.
    virtual double stageWidth() const = 0;
    virtual double stageHeight() const = 0;
    /// The name of the application's current screen ("" when none is reachable).
    virtual std::string currentScreen() const = 0;
    /// The application's one layer of background pictures, or null before it is reachable.
    virtual IBackground* background() const = 0;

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
    /// The players of the running game, in index order (not owned).
    virtual std::vector<IPlayer*> players() const = 0;
    /// The member of the pointer chain that owns the present press (the view itself when no other took it),
    /// or null while there is no press.
    virtual IMouseControl* mouse() const = 0;
    /// The pointer gesture's state (MOUSE_STATE_MOVING once a press travels).
    virtual int32_t mouseState() const = 0;
    /// Clips the figure to the slice axes' intervals and shows what remains (nothing without three axes).
    virtual void recomputePaddedObject() = 0;
};

} // namespace quadrel
