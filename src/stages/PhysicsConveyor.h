#pragma once
// The tray of the two free modes (Conveyor, Stack): an invisible box in front
// of the figure whose six sides are planes of the physics world, so that
// pads dropped into it fall, tumble, collide and come to rest on its floor.
// It keeps its pads inside the box, and answers the align button (every pad
// takes the figure's orientation) and the sort button (pads laid out in rows
// grouped by colour). As a member of the pointer chain it takes presses on
// the lower part of the screen: a press on a pad drags it; a press on empty
// tray starts the stylus, a small sphere that follows the pointer across the
// tray floor and pushes pads away, with a looped sound. It judges nothing
// and never hands a pad on.
#include "figure/IMouseControl.h"
#include "stages/ConveyorBase.h"

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <utility>

namespace gfx {
class Node;
}

namespace quadrel {

class ITrayHost;
class LoopedSound;
class OpaqueColorMaterial;
class Plane;

class PhysicsConveyor final : public ConveyorBase, public IMouseControl {
public:
    /// The stylus sphere's radius, world units.
    static constexpr double SPHERE_RADIUS = 7;
    /// The stylus sphere's colour.
    static constexpr uint32_t SPHERE_COLOR = 0xFFFFFF;
    /// Opacity of the shown sphere, and the seconds of its fades and of the sound's.
    static constexpr double SPHERE_ALPHA = 0.5, FADE_TIME = 0.5;
    /// The box reaches this share of NPADS_WIDTH in front of the nearer given point ...
    static constexpr double NEAR_MARGIN = 0.2;
    /// ... and this share behind the farther one.
    static constexpr double FAR_MARGIN = 0.5;
    /// The box's height in NPADS_WIDTH.
    static constexpr double HEIGHT = 2;
    /// Design units from the usable area's left edge and from its bottom to the tray's near floor corner.
    static constexpr double SCREEN_LEFT = 5, SCREEN_BOTTOM = 5;
    /// The planes in the order floor, ceiling, left wall, right wall, near wall, far wall.
    enum PlaneIndex { FLOOR, CEILING, LEFT, RIGHT, NEAR, FAR };

    /// The tray of the player behind host and tray, its box from the two given points.
    PhysicsConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<ITrayHost> tray, const glm::dvec4& dropPosition,
                    const glm::dvec4& conveyorEnd);
    ~PhysicsConveyor() override;

    /// Computes the box from the depths of the two points and the screen, and replaces the six planes.
    void reposition(const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) override;
    /// Appends the pads, then seats every tray pad on its box in the physics world; returns none.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The tray's pads in the order they came.
    PadList getAllPads() const override;
    /// A random tray pad (taken out with pick).
    std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) override;
    /// The tray holds pad.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// Takes pad out of the tray and resets its collision count; "pad not found" when the tray lacks it.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// Unless paused: the stylus pushes, every pad is kept in the box and eases back to its size. Returns none.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// pad takes old's place in the tray.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Pads near the stylus are pushed away from it.
    void onStylus();
    /// Takes every pad out of the physics world and the scene and disposes it; ends the stylus; removes the
    /// sphere and the six planes.
    void clear() override;
    /// A point in the middle 80 % of the box's width and depth, 10 % to 30 % of its height above the floor.
    glm::dvec4 getRandomPosition() const override;
    /// Every tray pad takes the figure's orientation, keeping its place.
    void alignPads() override;
    /// True.
    bool canAlign() const override { return true; }
    /// Lays the pads out in rows, each colour in a slice of the width in proportion to its count.
    void sortPads() override;
    /// True.
    bool canSort() const override { return true; }
    /// Keeps pad inside the box (its centre only, or its outer radius; in depth too with testZ, and then the
    /// six planes push it back and a push counts as a collision).
    void checkPickedPad(const std::shared_ptr<PadObject>& pad, bool centerOnly, bool testZ) override;
    /// Lowers the bottom of clip to the tray's far floor edge on the screen.
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;

    /// A press below the tray's top line on the screen.
    bool check(gfx::Node* target, double viewX, double viewY) override;
    /// Nothing.
    void onMouseEnter(gfx::Node* target) override;
    /// Nothing.
    void onMouseLeave(gfx::Node* target) override;
    /// Passed on to the game view.
    void onClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey, bool shiftKey) override;
    /// With bit 0: drags the pad under the pointer, or on empty tray starts the stylus there.
    void onStartMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                            bool ctrlKey, bool shiftKey) override;
    /// With bit 0: ends the drag, or stops the stylus.
    void onEndMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                          bool ctrlKey, bool shiftKey) override;
    /// With bit 0 and no pad dragged: the stylus follows the pointer.
    void onMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                       bool ctrlKey, bool shiftKey) override;

    /// The tray's box for the two given points on the screen of host: lower-left-near and upper-right-far corners.
    static std::pair<glm::dvec3, glm::dvec3> BoxOf(const ConveyorBase& stage, const glm::dvec4& a,
                                                   const glm::dvec4& b);
    /// The lower-left-near and upper-right-far corners of the box.
    const glm::dvec3& box1() const { return _box1; }
    const glm::dvec3& box2() const { return _box2; }
    /// The six planes this tray has in the physics world (none before its first layout with a world).
    const std::array<std::shared_ptr<Plane>, 6>& physicPlanes() const { return _physicPlanes; }
    /// The stylus is pressed.
    bool stylus() const { return _stylus; }
    /// The stylus sphere.
    const std::shared_ptr<gfx::Node>& sphere() const { return _sphere; }
    /// The sphere's material (its "alpha" fades).
    const std::shared_ptr<OpaqueColorMaterial>& sphereMaterial() const { return _sphereMaterial; }
    /// The tray's top line on the screen: the view y of the far floor edge's middle.
    double topLine() const;

private:
    void makeSphere();
    /// The box from the depths of a and b and the screen; the six planes replace the tray's old ones.
    void layoutBox(const glm::dvec4& a, const glm::dvec4& b);
    void removePlanes();
    /// The sphere goes where the pointer's ray meets the height of a sphere resting on the floor, in the box.
    void moveSphere(double viewX, double viewY);
    void stopStylus();

    std::shared_ptr<ITrayHost> _tray;
    PadList _pads;
    std::shared_ptr<gfx::Node> _sphere;
    std::shared_ptr<OpaqueColorMaterial> _sphereMaterial;
    glm::dvec3 _box1{0.0}, _box2{0.0};
    bool _stylus = false;
    std::shared_ptr<LoopedSound> _sound;
    std::array<std::shared_ptr<Plane>, 6> _physicPlanes;
};

} // namespace quadrel
