#pragma once
// PadObject is one movable pad in the scene: a copy of one cell (PadObj,
// pads/PadObj.h) of the cut figure (PaddedObject, pads/PaddedObject.h) that a
// player carries from the pad stages into the figure. Not to be confused with
// either of them.
//
// A pad draws the figure's geometry (its vertex list, vertex buffers and the
// cell's index buffers, shared, not copied) with its own face materials and a
// clone of the cell's wire outline, all under one child container placed at
// the cell's offset, so the cell stands around the pad's origin. It shows five
// eased states (PadStates) through its wire and faces, can be picked with the
// pointer, is a physics element while it lies in a physics tray, and follows
// the pointer in a drag, snapping to a destination that can take it.
//
// The pad and its physics box have one transform: the box holds it (in
// doubles) and tells the pad's node of every change, so every setter of the
// pad moves both, and the physics moves the pad by moving its box. Set the
// pad's place through the pad's own setters (position, setTransform, ...),
// never through gfx::Node's, which would leave the box behind.
//
// Ownership: the pad owns its container, sub-meshes, wire clone, materials and
// its special; it keeps its cell and its player weakly. The cell keeps the pad
// in its slot of the player (a normal pad) or among its dummy pads.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "gfx/Node.h"
#include "figure/FigureHost.h"
#include "figure/PadStates.h"
#include "physics/IElement.h"
#include "physics/ITransformListener.h"

namespace gfx {
class View;
}

namespace quadrel {

class Energy;
class IPlayer;
class ISpecial;
class OBB;
class OpaqueBitmapMaterial;
class OpaqueColorMaterial;
class PadObj;
class PadSubMesh;
class PaddedObject;
class Physics;
class ReusableSegmentSet;

class PadObject : public gfx::Node, public IElement, public ITransformListener {
public:
    /// Plain marks on the pad: skipped by pointer picking; counted as dropped by the stylus, by the conveyor.
    struct Marks {
        bool ignoreMouse = false;
        bool alreadyDroppedByStylus = false;
        bool alreadyDroppedByConveyor = false;
    };
    /// The pad's parts, which it owns.
    struct Parts {
        /// The pad's one child: holds the wire and the face sub-meshes, placed at the cell's offset.
        std::shared_ptr<gfx::Node> padSubMeshes;
        /// The face sub-meshes, one per face group of the cell, in the cell's order.
        std::vector<std::shared_ptr<PadSubMesh>> boxes;
        /// The wire outline, or null for a cell without one.
        std::shared_ptr<ReusableSegmentSet> lines;
        /// The material of faces without a picture.
        std::shared_ptr<OpaqueColorMaterial> colorFaceMaterial;
        /// The materials of picture faces.
        std::vector<std::shared_ptr<OpaqueBitmapMaterial>> bitmapMaterials;
    };

    /// How far (local units) the pointer's ray is moved towards a triangle when picking on a touch device.
    static constexpr double TOUCH_SNAP_RADIUS = 12.0;
    /// The same with a mouse.
    static constexpr double MOUSE_SNAP_RADIUS = 1.0;
    /// A pad lies under the pointer only within this factor of its squared radius on screen.
    static constexpr double PICK_RADIUS_FACTOR = 1.2;
    /// Milliseconds over which a picked-up pad glides to the pointer; it grows to its held size in a third of it.
    static constexpr double GLIDE_MS = 400.0;
    /// Depth of a held pad, as a share of the figure's depth DIST.
    static constexpr double HELD_DEPTH = 0.9;
    /// The pick-up glide's ease: 1 - (1 - u)^GLIDE_POWER.
    static constexpr double GLIDE_POWER = 4.0;
    /// The radii of connect and snap widen by this factor once the pad has snapped.
    static constexpr double SNAPPED_WIDENING = 3.0;
    /// A collision sounds only from this strength on (5 × the energy's potential) ...
    static constexpr double COLLISION_SOUND_STRENGTH = 1.0;
    /// ... and when the box moved more than this squared length in the step.
    static constexpr double COLLISION_SOUND_MOVEMENT2 = 0.0001;
    /// The collision strength is this many times the energy's potential.
    static constexpr double COLLISION_STRENGTH_FACTOR = 5.0;
    /// Random push: the direction's size, and the push point's spread as a share of NPADS_WIDTH.
    static constexpr double FALL_PUSH = 50.0;
    static constexpr double FALL_POINT_SHARE = 0.005;
    /// The stylus pushes pads within this distance, with a push of this size.
    static constexpr double STYLUS_REACH = 40.0;
    static constexpr double STYLUS_PUSH = 15.0;

    /// A pad of player (not owned, may be null), not yet cloned from a cell, asking host (the game view's faces,
    /// both may be null) for the game, its lights, zoom and physics world.
    explicit PadObject(IPlayer* player, FigureHost host = {});
    ~PadObject() override;

    // --- Making pads ---------------------------------------------------------------------------------------

    /// Makes the pad of player for padObj, a cell of root: registers it in the cell's slot of that player,
    /// clones the cell's look, hides the pad and hands it to the game view's lights (the figure's host).
    static std::shared_ptr<PadObject> CloneFrom(const std::shared_ptr<PaddedObject>& root,
                                                const std::shared_ptr<PadObj>& padObj, IPlayer* player);
    /// Makes a dummy pad of padObj for player: among the cell's dummies, showing one of the figure's sibling
    /// pictures (chosen at random) when the figure has any, else its own pictures.
    static std::shared_ptr<PadObject> CloneDummyFrom(const std::shared_ptr<PaddedObject>& root,
                                                     const std::shared_ptr<PadObj>& padObj, IPlayer* player);

    /// The cell this pad was cloned from (its destination), or null once the pad gave up the cell's slot.
    std::shared_ptr<PadObj> padObj() const { return _padObj.lock(); }
    /// The player who owns the pad (not owned), or null.
    IPlayer* player() const { return _player; }
    /// A dummy pad that shows another object's picture.
    bool isDifferent() const { return _differentImageSet; }

    // --- Appearance and states -----------------------------------------------------------------------------

    /// Switch a state; an equal value changes nothing, another one restarts the state's ramp.
    void setHighlighted(bool on) { _states.setHighlighted(on); }
    void setTutorial(bool on) { _states.setTutorial(on); }
    void setTransparent(bool on) { _states.setTransparent(on); }
    void setInvisible(bool on) { _states.setInvisible(on); }
    /// The special riding on the pad, or null.
    const std::shared_ptr<ISpecial>& special() const { return _extra; }
    /// Puts a special on the pad (null takes it off); always restarts the pulse at the special's age.
    void setSpecial(std::shared_ptr<ISpecial> special);
    /// The five states with their clocks (the four plain ones as last set).
    const PadStates& states() const { return _states; }
    /// Advances the state clocks by timeElapsed seconds and shows the states on the wire and the faces.
    void animate(double timeElapsed);
    /// Marks the programs of the pad's materials stale (after the GPU context is re-created).
    void invalidateShaderProgram();

    // --- Position and transform (each keeps the box in step) -----------------------------------------------

    /// One coordinate of the pad's position; the setters move the pad and its box along it.
    double x() const;
    double y() const;
    double z() const;
    void setX(double v);
    void setY(double v);
    void setZ(double v);
    /// The pad's position (its box's).
    glm::dvec3 position() const;
    /// Moves the pad and its box to p.
    void setPosition(const glm::dvec3& p);
    /// The pad takes orientation's rotation and scale, keeping its position.
    void setOrientation(const glm::dmat4& orientation);
    /// The transform of the pad and its box.
    const glm::dmat4& transform() const;
    /// Gives the pad and its box the transform value.
    void setTransform(const glm::dmat4& value);
    /// The pad's uniform scale (the cube root of its transform's determinant).
    double scale() const;

    // --- Physics -------------------------------------------------------------------------------------------

    /// The physics box, which holds the pad's transform.
    OBB& box() override { return *_box; }
    /// The box's motion state.
    Energy& energy() override { return *_energy; }
    /// A collision in the physics world (or a fall the floor stage marks): counted, and heard when strong.
    void onCollision(const glm::dvec3& movement) override;
    /// Joins the game view's physics world (once).
    void onCheckPhysics();
    /// Leaves the physics world, which stops its motion.
    void ignorePhysics();
    /// Before the pad leaves the scene: out of the physics world, and out of its cell's slot when it holds it.
    void onRemoveFromScene();
    /// A random push, as a pad gets when it drops onto the physics floor.
    void randomFall();
    /// Pushes the pad away from the stylus point when it is near.
    void onStylus(const gfx::View& view, const glm::dvec3& stylus);
    /// True when the pad hit something since the last read; reading clears it.
    bool collided();
    /// Collisions since the last reset.
    int32_t collisions() const { return _collisionCount; }
    /// Starts the collision count again at 0.
    void resetCollisions() { _collisionCount = 0; }

    /// The plain marks, to read and to set.
    const Marks& marks() const { return _marks; }
    Marks& marks() { return _marks; }

    // --- Picking -------------------------------------------------------------------------------------------

    /// The pick distance of the pad under the pointer at view pixel (viewX, viewY); MouseOverResult::NONE
    /// when it is not under the pointer.
    double getMouseDistance(const gfx::View& view, double viewX, double viewY) const;
    /// The pad's scene position in view pixels.
    glm::dvec3 screenPosition(const gfx::View& view) const;

    // --- Drag, snap and set --------------------------------------------------------------------------------

    /// Picked up at now (ms): remembers where and when, and leaves the physics world.
    void onAcquire(double now);
    /// One drag step towards the pointer at view pixel (viewX, viewY) over the figure main.
    void onRootMouseMove(const gfx::View& view, double viewX, double viewY, PaddedObject& main, double now);
    /// The point of the pointer's ray at the held depth.
    glm::dvec3 getMousePosition(const gfx::View& view, double viewX, double viewY) const;
    /// How far the pick-up glide has come: (now - pick-up) / GLIDE_MS; 1 or more once it has reached the pointer.
    double lerpToStylus(double now) const;
    /// Tests this pad's destination against the pointer: may pull pos towards it, sets or clears the snap,
    /// and tells whether the pad may connect there.
    bool lerpMousePosition(const gfx::View& view, double viewX, double viewY, const PaddedObject& main,
                           glm::dvec3& pos);
    /// The destination can be seen from the viewer's side through the figure.
    bool checkIfDestIsVisible(const gfx::View& view, const PaddedObject& main) const;
    /// The world position of the pad's cell in the figure now (the pad's position without a cell).
    glm::dvec3 destPosition() const;
    /// The two pads are interchangeable: the same pad, or pads of two inner cells of one colour.
    bool equals(const PadObject& pad) const;
    /// Exchanges transform and visibility with pad.
    void swap(PadObject& pad);
    /// Sets the pad into the figure at the release point and returns the pad whose cell was set: a pad that
    /// may connect there (swapped with this one), else this pad when its own cell is open; null when no cell
    /// was set.
    std::shared_ptr<PadObject> setConnected(const gfx::View& view, double viewX, double viewY, PaddedObject& main);
    /// Released at now: starts the shrink and tells whether the last drag step found a destination.
    bool onRelease(double now);
    /// Starts the shrink from the held size back to 1.
    void startUnzoom(double now);
    /// One step of the shrink: reaches scale 1 a third of GLIDE_MS after startUnzoom.
    void unzoom(double now);
    /// The last drag step, or the set, found a destination.
    bool connected() const { return _connected; }
    /// The pointer came within the full-snap radius of this pad's destination.
    bool snapped() const { return _snapped; }

    // --- Parts -------------------------------------------------------------------------------------------

    /// The child container, the face sub-meshes, the wire and the materials.
    const Parts& parts() const { return _parts; }

protected:
    void releaseResources() override;

private:
    /// The box moved: the pad's node follows.
    void onTransformChanged(const glm::dmat4& transform) override;
    /// The world the pad joined ended first: nothing to leave.
    void onWorldEnded() override;
    void cloneFrom(const std::shared_ptr<PaddedObject>& root, const std::shared_ptr<PadObj>& padObj,
                   size_t bitmapOfs);
    std::shared_ptr<PadObject> self();
    uint32_t playerIndex() const;

    std::weak_ptr<PadObj> _padObj;
    IPlayer* _player;
    FigureHost _host;
    Physics* _world = nullptr;  // the physics world the pad joined, until it leaves it or the world ends
    std::shared_ptr<const std::vector<double>> _vertices;
    Parts _parts;
    std::unique_ptr<OBB> _box;
    std::unique_ptr<Energy> _energy;
    PadStates _states;
    std::shared_ptr<ISpecial> _extra;
    uint32_t _cellColor = 0;
    double _radius = 0;
    const double _defaultWireThickness;
    bool _collided = false;
    int32_t _collisionCount = 0;
    Marks _marks;
    bool _differentImageSet = false;
    glm::dvec3 _oldPosition{0.0};
    double _oldDate = 0;
    double _oldScale = 1;
    bool _connected = false;
    bool _snapped = false;
};

} // namespace quadrel
