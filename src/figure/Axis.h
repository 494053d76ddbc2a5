#pragma once
// One slice axis of a box figure: along its direction only the cell layers
// inside an interval [lower, upper) are shown, so that the player can look
// into the figure. It keeps that interval and the range of layers the game has
// opened so far on all three axes (the lowest layer and one past the highest),
// and owns handles with which the interval could be dragged: a step mark at
// every layer boundary and an arrow at each end of the interval, each made of
// four small cubes, one on each box edge parallel to the axis, 25 units
// outside the opened part of the box. Only the cubes on one edge (the shown
// edge, chosen to face the viewer) are drawn.
//
// The game view makes three axes (numbers 0, 1, 2 for x, y, z), hangs them
// into the figure's cell container, steps their ends from its keys, widens
// them as pads open new layers, and clips the figure to the intervals. It
// keeps every axis invisible and out of its pointer chain, so no handle is
// ever drawn or touched; the display and pointer operations work all the same.
//
// Tween properties: "lowerArrow" and "upperArrow", the arrows' positions along
// the axis.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "figure/IMouseControl.h"
#include "gfx/Node.h"
#include "figure/MouseOverResult.h"
#include "tween/ITweenTarget.h"

namespace gfx {
class Mesh;
class View;
} // namespace gfx

namespace quadrel {

class AxisCube;
class IAxisHost;
class IRunningGame;
class ColorMaterialGroup;

class Axis : public gfx::Node, public ITweenTarget, public IMouseControl {
public:
    /// Layer indices (or limits) per axis x, y, z.
    using Layers = std::array<int32_t, 3>;

    /// Seconds an arrow takes to glide to the mark of a new end, a cube to a new edge, a cube to a new alpha.
    static constexpr double ARROW_GLIDE = 0.5;
    /// Seconds an arrow takes to turn to its highlight colour or back.
    static constexpr double COLOR_FADE = 0.25;
    /// Edge of a mark's cubes and of an arrow's cubes.
    static constexpr double SPHERE_SCALE = 3;
    static constexpr double ARROW_SCALE = 5;
    /// How far the box edges of the handles lie outside the opened part of the box.
    static constexpr double EDGE_MARGIN = 25;
    /// Marks closer together on screen than this many pixels are not shown.
    static constexpr double MIN_MARK_SPACING = 10;
    /// A pointer ray within this distance (in a cube's own frame) of an arrow cube's centre hits it.
    static constexpr double ARROW_HIT_RADIUS = 5;
    /// A dragged arrow moves only to a mark closer to the pointer than this squared number of pixels.
    static constexpr double FARTHEST_MARK2 = 10000000;
    /// The first edge shown.
    static constexpr int START_EDGE = 2;

    /// The axis number (0 x, 1 y, 2 z) of the figure's box [boxMin, boxMax] with counts cells per axis, in view
    /// (not owned, may be null), asking game (its input kind) and host (players, pointer, new clip) of the game
    /// view (not owned, both may be null); letters names its direction first, then the two others ("xyz",
    /// "yxz", "zyx"). The opened range starts as lowest and limits (copies), the interval as their entries at
    /// number; the handles are built on the opened range and their alphas set at once. Built by make_shared.
    Axis(const IRunningGame* game, IAxisHost* host, gfx::View* view, const glm::dvec3& boxMin,
         const glm::dvec3& boxMax, const std::array<uint32_t, 3>& counts, std::string letters, uint32_t number,
         uint32_t color, uint32_t highlightColor, const Layers& lowest, const Layers& limits);
    ~Axis() override;

    // --- The interval ----------------------------------------------------------------------------------------

    /// Makes value the lower end and glides the lower arrow to its mark; false (and nothing) when it is the end.
    bool setMin(int32_t value);
    /// Makes value the upper end and glides the upper arrow to its mark; false (and nothing) when it is the end.
    bool setMax(int32_t value);
    /// Writes this axis's lower end into lower and its upper end into upper, both at the axis number only.
    void getMinMax(Layers& lower, Layers& upper) const;
    /// Takes the newly opened range: an end that sat on the edge of the old range follows it to the new edge,
    /// an end moved inward stays; the ends are set (setMin, setMax), the cubes glide to the new box edges and
    /// the alphas follow.
    void setMinMax(const Layers& lowest, const Layers& limits);

    /// The interval of this axis.
    int32_t lower() const { return _lower; }
    int32_t upper() const { return _upper; }
    /// The opened range on all three axes.
    const Layers& lowest() const { return _lowest; }
    const Layers& limits() const { return _limits; }
    /// 0 for x, 1 for y, 2 for z; the letters as given.
    uint32_t number() const { return _number; }
    const std::string& letters() const { return _letters; }
    /// Where mark i (0 to the cell count) stands along the axis, in the figure's cell coordinates.
    double markPosition(int32_t i) const;
    /// The arrows' present positions along the axis.
    double lowerArrow() const { return _lowerArrow; }
    double upperArrow() const { return _upperArrow; }

    // --- The handles -----------------------------------------------------------------------------------------

    /// Chooses the box edge whose handles face the viewer, then updates the alphas (not fast).
    void updateVisibleAxis();
    /// Fades every cube to its alpha (0.5 s, or at once when fast): the marks of the opened range and the
    /// arrows on the shown edge, nothing elsewhere, nothing at all when the marks would crowd on screen.
    void updateVisible(bool fast);
    /// Every frame: an arrow turns to its highlight colour while it is pressed, or hovered while no control
    /// owns the pointer, and back to its normal colour otherwise.
    void onRenderTick(double elapsedMs);
    /// The nearest visible arrow cube on the pointer's ray through view pixel (x, y), with its distance.
    MouseOverResult getMouseOver(const gfx::View& view, double x, double y) const;

    /// The edge (0 to 3) whose handles are shown.
    int shownEdge() const { return _shownEdge; }
    /// The marks (one per layer boundary) and the arrows; each a node holding its four cubes.
    const std::vector<std::shared_ptr<gfx::Node>>& marks() const { return _marks; }
    const std::shared_ptr<gfx::Node>& lowerArrowHandle() const { return _lowerHandle; }
    const std::shared_ptr<gfx::Node>& upperArrowHandle() const { return _upperHandle; }
    /// The four cubes of a handle, in edge order.
    const std::array<std::shared_ptr<AxisCube>, 4>& cubesOf(const gfx::Node& handle) const;
    /// The colour groups of the marks and of the two arrows.
    const std::shared_ptr<ColorMaterialGroup>& markColors() const { return _markColors; }
    const std::shared_ptr<ColorMaterialGroup>& lowerColors() const { return _lowerColors; }
    const std::shared_ptr<ColorMaterialGroup>& upperColors() const { return _upperColors; }

    // --- The pointer (never reached: the axes stay out of the pointer chain) ---------------------------------

    /// Takes a press on an arrow cube that can be seen.
    bool check(gfx::Node* target, double viewX, double viewY) override;
    /// Over an arrow cube: every player's held pad turns transparent, and the arrow counts as hovered.
    void onMouseEnter(gfx::Node* target) override;
    /// Off an arrow cube: the held pads turn opaque again; no arrow counts as hovered any more.
    void onMouseLeave(gfx::Node* target) override;
    /// A click on an arrow moves its end to the edge of the opened range.
    void onClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey, bool shiftKey) override;
    /// With the first touch bit, the arrow under the press counts as pressed.
    void onStartMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                            bool ctrlKey, bool shiftKey) override;
    /// With the first touch bit, no arrow counts as pressed any more.
    void onEndMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                          bool ctrlKey, bool shiftKey) override;
    /// Drags the pressed arrow's end to the mark nearest to the pointer on screen.
    void onMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey, bool ctrlKey,
                       bool shiftKey) override;

    /// "lowerArrow" or "upperArrow"; 0 for any other name.
    double getProperty(std::string_view name) const override;
    /// Writes "lowerArrow" or "upperArrow" (and moves that arrow); other names are ignored.
    void setProperty(std::string_view name, double value) override;

private:
    enum class Arrow { None, Lower, Upper };

    std::shared_ptr<gfx::Node> makeHandle(double along, double edge, const std::shared_ptr<ColorMaterialGroup>& colors);
    glm::dvec3 cubePlace(int edge) const;
    glm::dvec3 handlePlace(double along) const;
    void glide(const char* arrow, int32_t mark);
    Arrow arrowOf(const gfx::Node* target) const;
    bool changeEnd(Arrow arrow, int32_t mark);
    glm::dvec3 pixelOf(const AxisCube& cube) const;
    bool pointerMovingOnView() const;

    const IRunningGame* _game;
    IAxisHost* _host;
    gfx::View* _view;
    std::string _letters;
    uint32_t _number;
    std::array<int, 2> _across;  // the two other dimensions: second and third letter
    glm::dvec3 _boxMin, _boxMax;
    std::array<uint32_t, 3> _counts;
    int32_t _lower, _upper;
    Layers _lowest, _limits;
    uint32_t _color, _highlightColor;
    double _lowerArrow, _upperArrow;
    std::shared_ptr<gfx::Mesh> _cube;
    std::shared_ptr<ColorMaterialGroup> _markColors, _lowerColors, _upperColors;
    std::vector<std::shared_ptr<gfx::Node>> _marks;
    std::shared_ptr<gfx::Node> _lowerHandle, _upperHandle;
    std::vector<std::pair<const gfx::Node*, std::array<std::shared_ptr<AxisCube>, 4>>> _cubes;
    const std::array<std::shared_ptr<AxisCube>, 4> _noCubes{};
    int _shownEdge = START_EDGE;
    Arrow _hovered = Arrow::None, _pressed = Arrow::None;
};

} // namespace quadrel
