// The slice axes of a box figure seen through the game's camera: the interval
// logic (stepping an end, ends that follow the opened range and ends that
// stay, what getMinMax writes, the arrows' glide), the handles' cubes on the
// box edges and their alphas, the edge that faces the viewer, the arrows'
// highlight, picking and the pointer operations; and the colour material
// groups of the handles.
#include "figure/Axis.h"

#include <gtest/gtest.h>

#include "figure/PadObj.h"
#include "figure/AxisCube.h"
#include "scene3d/ColorMaterialGroup.h"
#include "support/BoxGridMesh.h"
#include "gfx/NullDevice.h"
#include "support/PadHarness.h"
#include "support/TestNames.h"
#include "tween/Tween.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

// The resting and lit colours of the arrows. They differ in every channel, so a fade that stops
// halfway equals neither one and fails the exact comparisons below.
constexpr uint32_t NORMAL = 0xB22234, HIGHLIGHT = 0xFFFFFF;
// Indexed by axis number. The first letter is the axis itself, the other two are the directions
// its four edges are spread over, so number 1 gives "yxz": y, across x and then z.
const char* const LETTERS[] = {"xyz", "yxz", "zyx"};

// Puts a shown box figure of 6 by 3 by 2 cells behind each test. A test makes its axes through
// axis() and lets time pass only through run(), so a glide or fade stands still until run() is
// called.
class AxisTest : public testing::Test {
protected:
    AxisTest() {
        h.game().setup().setBoxObject(true);
        // These cell counts must match the {6, 3, 2} that axis() hands to every Axis, because mark
        // positions and the clip checks rely on both describing the same grid.
        fig = h.figure.load(BoxGridMesh::Make(6, 3, 2), {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF)});
        h.show(fig);
        fig->getBox(boxMin, boxMax);
    }
    // An axis of the figure over the opened range (lowest, limits), hung into its cell container and brought up
    // to date as the game view does.
    std::shared_ptr<Axis> axis(uint32_t number, const Axis::Layers& lowest, const Axis::Layers& limits) {
        // The ranges count layer boundaries, not cells: lowest 1 and limit 4 along x open the
        // layers 1, 2 and 3. The box corners come from the constructor, so the figure must be
        // loaded first.
        auto a = std::make_shared<Axis>(&h.game(), &h.game(), &h.view(), boxMin, boxMax,
                                        std::array<uint32_t, 3>{6, 3, 2}, LETTERS[number], number, NORMAL, HIGHLIGHT,
                                        lowest, limits);
        fig->addSubChild(a);
        a->updateVisibleAxis();
        // The true asks for the fast update: alphas take their final value at once, and a test can
        // read them without running frames.
        a->updateVisible(true);
        return a;
    }
    std::shared_ptr<Axis> xAxis() { return axis(0, {0, 0, 0}, {6, 3, 2}); }
    // Runs frames of 50 ms for seconds.
    void run(double seconds) {
        // The small subtraction keeps rounding in seconds * 1000 from adding a frame. 0.25 s gives
        // t = 0, 50, 100, 150 and 200, which is five frames and exactly 250 ms.
        for (double t = 0; t < seconds * 1000 - 1e-9; t += 50) h.figure.tweens.frame(50);
    }
    // Where a cube lies in the figure's cell coordinates.
    static glm::dvec3 placeOf(const gfx::Node& cube) {
        // A cube hangs under its handle, so its place is the handle's position plus its own
        // offset. The parts are widened to double before the sum; turns and scales of the handle
        // are not considered.
        return glm::dvec3(cube.parent()->position()) + glm::dvec3(cube.position());
    }
    glm::dvec2 pixelOf(const gfx::Node& node) const { return h.pixelOf(glm::dvec3(node.scenePosition())); }

    // Must stay above h, which keeps to declaration order and is built with a reference to this
    // device.
    gfx::NullDevice device;
    PadHarness h{device};
    std::shared_ptr<PaddedObject> fig;
    glm::dvec3 boxMin, boxMax;
};

// --- The interval --------------------------------------------------------------------------------------------

TEST_F(AxisTest, StartsOnTheOpenedRangeWithItsArrowsOnTheirMarks) {
    // Boundaries 1 and 4 are the opened range, and a new axis takes them as its interval, with no
    // glide needed to bring the arrows there.
    auto x = axis(0, {1, 0, 0}, {4, 3, 2});
    EXPECT_EQ(x->lower(), 1);
    EXPECT_EQ(x->upper(), 4);
    EXPECT_EQ(x->markPosition(0), boxMin.x);
    EXPECT_DOUBLE_EQ(x->markPosition(6), boxMax.x);
    EXPECT_DOUBLE_EQ(x->lowerArrow(), x->markPosition(1));
    EXPECT_DOUBLE_EQ(x->upperArrow(), x->markPosition(4));
    EXPECT_EQ(x->letters(), "xyz");
}

TEST_F(AxisTest, SettingAnEndGlidesItsArrowToTheMarkInHalfASecond) {
    auto x = xAxis();
    // The count of running tweens is taken before the call that changes nothing, so that a glide
    // started needlessly would show up as a higher count.
    const size_t before = Tween::ListedCount();
    EXPECT_FALSE(x->setMin(0)) << "the end it already is";
    EXPECT_EQ(Tween::ListedCount(), before) << "and no glide";
    EXPECT_TRUE(x->setMin(2));
    // The interval's end changes at once; only the arrow lags behind. Code that slices the figure
    // can therefore read lower() without waiting for the glide.
    EXPECT_EQ(x->lower(), 2);
    run(0.25);
    // Five frames in, half the time is gone, and the arrow must lie strictly between boundary 0
    // and boundary 2. The easing curve is left open.
    EXPECT_GT(x->lowerArrow(), x->markPosition(0));
    EXPECT_LT(x->lowerArrow(), x->markPosition(2));
    run(0.25);
    EXPECT_DOUBLE_EQ(x->lowerArrow(), x->markPosition(2));
    EXPECT_NEAR(x->lowerArrowHandle()->position().x, x->markPosition(2), 1e-3) << "the arrow's cubes go along";
    EXPECT_TRUE(x->setMax(5));
    run(0.5);
    EXPECT_DOUBLE_EQ(x->upperArrow(), x->markPosition(5));
    EXPECT_DOUBLE_EQ(x->lowerArrow(), x->markPosition(2)) << "the other arrow stays";
}

// One row of the rule for ends when more layers open: where the ends stood before, and where they
// must stand after the limit of x goes from 3 to 4.
struct FollowCase {
    const char* name;
    int32_t lower, upper;  // the interval of x, opened 0 to 3, before new pads open layer 3
    int32_t lowerAfter, upperAfter;
};

const FollowCase FOLLOWS[] = {
    {"both on the edges", 0, 3, 0, 4},
    {"upper moved inward", 0, 2, 0, 2},
    {"lower moved inward", 1, 3, 1, 4},
};

class AxisFollow : public AxisTest, public testing::WithParamInterface<FollowCase> {};

// An end equal to the old limit counts as not moved by the player and goes along: upper 3 becomes
// 4. An end at 2 was set on purpose and stays 2, even though layer 3 is now open.
TEST_P(AxisFollow, EndOnTheEdgeOfTheOpenedRangeFollowsItAndAnInnerEndStays) {
    const FollowCase& c = GetParam();
    auto x = axis(0, {0, 0, 0}, {3, 3, 2});
    x->setMin(c.lower);
    x->setMax(c.upper);
    x->setMinMax({0, 0, 0}, {4, 3, 2});
    EXPECT_EQ(x->lower(), c.lowerAfter);
    EXPECT_EQ(x->upper(), c.upperAfter);
    EXPECT_EQ(x->limits(), (Axis::Layers{4, 3, 2}));
    EXPECT_EQ(x->lowest(), (Axis::Layers{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(OpenedRange, AxisFollow, testing::ValuesIn(FOLLOWS), platform::TestNames());

TEST_F(AxisTest, RangeOpeningDownwardsTakesALowerEndOnItsEdgeAlong) {
    for (const int32_t lower : {2, 3}) {
        // A fresh axis for each round, since setMinMax changes the opened range. A lower end at 2
        // sits on the old edge and drops to 1; one at 3 is an inner end and stays.
        auto x = axis(0, {2, 0, 0}, {5, 3, 2});
        x->setMin(lower);
        x->setMinMax({1, 0, 0}, {5, 3, 2});
        EXPECT_EQ(x->lower(), lower == 2 ? 1 : 3) << lower;
    }
}

TEST_F(AxisTest, GetMinMaxWritesOnlyItsOwnAxis) {
    auto y = axis(1, {0, 1, 0}, {6, 3, 2});
    // The fill values 7 and 9 lie outside the grid, so a component the axis must not touch is
    // recognised by keeping them. Three axes can thus fill one pair of arrays between them.
    Axis::Layers lower{7, 7, 7}, upper{9, 9, 9};
    y->getMinMax(lower, upper);
    EXPECT_EQ(lower, (Axis::Layers{7, 1, 7}));
    EXPECT_EQ(upper, (Axis::Layers{9, 3, 9}));
}

// --- The handles ---------------------------------------------------------------------------------------------

TEST_F(AxisTest, HandlesStandOnTheFourBoxEdgesOutsideTheOpenedRange) {
    auto y = axis(1, {1, 0, 0}, {4, 2, 1});  // y across x (second letter) and z (third)
    ASSERT_EQ(y->marks().size(), 4u) << "one mark per layer boundary";
    const double cellX = (boxMax.x - boxMin.x) / 6, cellZ = (boxMax.z - boxMin.z) / 2;
    // The cubes stand 25 units outside the opened range, not outside the whole box: the low x edge
    // is boundary 1 minus 25, the high one boundary 4 plus 25.
    const double xLow = boxMin.x + cellX - 25, xHigh = boxMin.x + 4 * cellX + 25;
    const double zLow = boxMin.z - 25, zHigh = boxMin.z + cellZ + 25;
    // The edge order goes round the range: 0 is low in both directions, 1 is high in the second
    // letter, 2 is high in both, 3 is high in the third letter only. The second component here is
    // z.
    const glm::dvec2 edges[4] = {{xLow, zLow}, {xHigh, zLow}, {xHigh, zHigh}, {xLow, zHigh}};
    for (size_t i = 0; i < y->marks().size(); ++i) {
        const auto& cubes = y->cubesOf(*y->marks()[i]);
        for (int k = 0; k < 4; ++k) {
            const glm::dvec3 p = placeOf(*cubes[size_t(k)]);
            EXPECT_NEAR(p.x, edges[k].x, 1e-3) << "mark " << i << " edge " << k;
            EXPECT_NEAR(p.y, y->markPosition(int32_t(i)), 1e-3);
            EXPECT_NEAR(p.z, edges[k].y, 1e-3);
            // The first matrix element is the scale along x, which tells a mark's cube from an
            // arrow's larger or smaller one; it reads as a plain scale only while the cube is not
            // turned.
            EXPECT_NEAR(cubes[size_t(k)]->transform()[0][0], Axis::SPHERE_SCALE, 1e-6);
        }
    }
    const auto& arrow = y->cubesOf(*y->upperArrowHandle());
    EXPECT_NEAR(arrow[2]->transform()[0][0], Axis::ARROW_SCALE, 1e-6);
    EXPECT_NEAR(placeOf(*arrow[2]).y, y->markPosition(2), 1e-3);
    EXPECT_EQ(arrow[2]->material()->color(), NORMAL);

    // New layers open: the cubes glide out to the new edges.
    y->setMinMax({0, 0, 0}, {6, 3, 2});
    run(0.5);
    // Edge 2 is the corner high in x and z, edge 0 the one low in both. With every layer open both
    // stand 25 units off the box itself.
    EXPECT_NEAR(placeOf(*y->cubesOf(*y->marks()[0])[2]).x, boxMax.x + 25, 1e-3);
    EXPECT_NEAR(placeOf(*y->cubesOf(*y->marks()[0])[2]).z, boxMax.z + 25, 1e-3);
    EXPECT_NEAR(placeOf(*y->cubesOf(*y->marks()[0])[0]).x, boxMin.x - 25, 1e-3);
}

TEST_F(AxisTest, OnlyTheShownEdgeOfTheOpenedRangeCanBeSeen) {
    auto x = xAxis();
    x->setMin(1);
    x->setMax(5);
    // Moving the ends changes which marks are dimmed, so the alphas are brought up to date at once
    // before they are read.
    x->updateVisible(true);
    const int shown = x->shownEdge();
    for (size_t i = 0; i < x->marks().size(); ++i) {
        const auto& cubes = x->cubesOf(*x->marks()[i]);
        // Marks 0 and 6 lie outside the interval 1 to 5 but inside the opened range, so they keep
        // full alpha. Only 1 and 5, where the arrows stand, are at half.
        const double expected = i == 1 || i == 5 ? 0.5 : 1.0;  // the interval's ends are dimmed
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(float(cubes[size_t(k)]->alpha()), float(k == shown ? expected : 0)) << i << " " << k;
    }
    for (const auto* handle : {x->lowerArrowHandle().get(), x->upperArrowHandle().get()})
        for (int k = 0; k < 4; ++k) EXPECT_EQ(x->cubesOf(*handle)[size_t(k)]->alpha(), k == shown ? 1 : 0);

    // Marks beyond the opened range stay hidden; not fast, the fade takes half a second.
    auto narrow = axis(0, {0, 0, 0}, {4, 3, 2});
    EXPECT_EQ(narrow->cubesOf(*narrow->marks()[5])[size_t(narrow->shownEdge())]->alpha(), 0);
    EXPECT_EQ(narrow->cubesOf(*narrow->marks()[2])[size_t(narrow->shownEdge())]->alpha(), 1);
    narrow->setMinMax({0, 0, 0}, {6, 3, 2});
    // Mark 5 has just come into the opened range, yet it still reads 0 because no frame has run.
    // The next half second brings it to 1.
    EXPECT_EQ(narrow->cubesOf(*narrow->marks()[5])[size_t(narrow->shownEdge())]->alpha(), 0);
    run(0.5);
    EXPECT_EQ(narrow->cubesOf(*narrow->marks()[5])[size_t(narrow->shownEdge())]->alpha(), 1);
}

TEST_F(AxisTest, RangeOfTwoLayersOrMarksThatCrowdShowNothing) {
    // The opened range along z spans boundaries 0 to 2, too short to offer slicing, so marks and
    // arrows alike stay at alpha 0.
    auto z = axis(2, {0, 0, 0}, {6, 3, 2});  // two layers along z
    for (const auto& mark : z->marks())
        for (const auto& cube : z->cubesOf(*mark)) EXPECT_EQ(cube->alpha(), 0);
    for (const auto& cube : z->cubesOf(*z->lowerArrowHandle())) EXPECT_EQ(cube->alpha(), 0);

    // The whole figure far away: the marks lie within a few pixels of each other.
    fig->setPosition({0, 0, 500000});
    // Made after the figure has been moved away, so that its first update already measures the
    // crowded marks on screen.
    auto x = xAxis();
    for (const auto& mark : x->marks())
        for (const auto& cube : x->cubesOf(*mark)) EXPECT_EQ(cube->alpha(), 0);
}

TEST_F(AxisTest, TheXAxisShowsOnTheFrontBottomEdgeToAViewerAbove) {
    auto x = xAxis();
    EXPECT_EQ(x->shownEdge(), 0) << "low y, low z: nearest the camera, lowest on screen";
    EXPECT_EQ(x->cubesOf(*x->marks()[3])[0]->alpha(), 1);
    EXPECT_EQ(x->cubesOf(*x->marks()[3])[2]->alpha(), 0);
}

TEST_F(AxisTest, HoveredArrowLightsUpAndMakesTheHeldPadsTransparent) {
    auto x = xAxis();
    // The axis is given no pad directly. It finds the held one through the setup's players, so the
    // pad has to be the player's active pad and the player has to be listed.
    auto held = PadObject::CloneFrom(fig, fig->cells()[0], &h.player);
    h.player.setActivePad(held);
    h.game().setup().setPlayers({&h.player});
    gfx::Node* cube = x->cubesOf(*x->lowerArrowHandle())[size_t(x->shownEdge())].get();
    EXPECT_TRUE(x->check(cube, 0, 0));
    EXPECT_FALSE(x->check(x->cubesOf(*x->marks()[2])[0].get(), 0, 0)) << "marks take no press";
    x->onMouseEnter(cube);
    EXPECT_TRUE(held->states().transparent());
    // The pads turn transparent within the mouse call itself, but the colour is checked only after
    // a render tick and a quarter of a second of frames.
    x->onRenderTick(33);
    run(0.25);
    // The cubes of one arrow share a colour group, so hovering the cube on the shown edge also
    // lights cube 0, while the upper arrow's group keeps its colour.
    EXPECT_EQ(x->lowerColors()->color(), HIGHLIGHT);
    EXPECT_EQ(x->cubesOf(*x->lowerArrowHandle())[0]->material()->color(), HIGHLIGHT);
    EXPECT_EQ(x->upperColors()->color(), NORMAL);
    x->onMouseLeave(cube);
    EXPECT_FALSE(held->states().transparent());
    x->onRenderTick(33);
    run(0.25);
    EXPECT_EQ(x->lowerColors()->color(), NORMAL);
}

TEST_F(AxisTest, PointerFindsTheNearestVisibleArrowCube) {
    auto x = xAxis();
    const auto& cube = x->cubesOf(*x->upperArrowHandle())[size_t(x->shownEdge())];
    const glm::dvec2 px = pixelOf(*cube);
    const MouseOverResult hit = x->getMouseOver(h.view(), px.x, px.y);
    EXPECT_EQ(hit.object, cube);
    EXPECT_LT(hit.distance, MouseOverResult::NONE);
    EXPECT_EQ(x->getMouseOver(h.view(), 5, 5).object, nullptr);
    x->updateVisible(true);
    // Hides the arrow on all four edges, not just the shown one, so that the same pixel that hit
    // before has no cube left to find.
    for (const auto& c : x->cubesOf(*x->upperArrowHandle())) c->setProperty("alpha", 0);
    EXPECT_EQ(x->getMouseOver(h.view(), px.x, px.y).object, nullptr) << "a cube that cannot be seen";
}

TEST_F(AxisTest, ClicksAndDragsMoveTheEndsAndClipTheFigure) {
    auto x = xAxis();
    auto y = axis(1, {0, 0, 0}, {6, 3, 2});
    auto z = axis(2, {0, 0, 0}, {6, 3, 2});
    // The clip needs an interval in all three directions and each axis supplies only its own, so
    // all three are registered although only x is moved.
    h.game().setup().setAxes({x, y, z});
    for (const auto& cell : fig->cells()) cell->placed = true;
    gfx::Node* upper = x->cubesOf(*x->upperArrowHandle())[size_t(x->shownEdge())].get();

    // Dragging the upper arrow to mark 4: the last two x layers are cut away.
    x->onStartMovePressed(upper, 1, 0, 0, false, false, false);
    // The drag goes by screen position: the pointer is put on the pixel of mark 4 on the shown
    // edge, and the end snaps to that boundary, from 6 to 4.
    const glm::dvec2 mark4 = pixelOf(*x->cubesOf(*x->marks()[4])[size_t(x->shownEdge())]);
    x->onMovePressed(upper, 1, mark4.x, mark4.y, false, false, false);
    EXPECT_EQ(x->upper(), 4);
    // Cells are indexed as (x * 3 + y) * 2 + z. Layer 5 starts at cell 30 and is cut away; layer 3
    // starts at cell 18 and is the last one kept, since the upper end 4 is exclusive.
    EXPECT_EQ(fig->cells()[(5 * 3 + 0) * 2 + 0]->clipped, 0);
    EXPECT_EQ(fig->cells()[(3 * 3 + 0) * 2 + 0]->clipped, 1);
    x->onRenderTick(33);
    run(0.25);
    EXPECT_EQ(x->upperColors()->color(), HIGHLIGHT) << "pressed";
    x->onEndMovePressed(upper, 1, 0, 0, false, false, false);

    // A click on it brings the end back to the edge of the opened range.
    x->onClick(upper, 0, 0, false, false, false);
    // The end jumps from 4 to the limit 6, and layer 5 comes back into the figure at the same
    // call.
    EXPECT_EQ(x->upper(), 6);
    EXPECT_EQ(fig->cells()[(5 * 3 + 0) * 2 + 0]->clipped, 1);

    // A drag that names no arrow is logged and moves nothing.
    x->onMovePressed(nullptr, 1, mark4.x, mark4.y, false, false, false);
    EXPECT_EQ(x->upper(), 6);
    EXPECT_NE(h.figure.tweens.app.errorLog().text().find("target: "), std::string::npos);
}

// --- Colour groups -------------------------------------------------------------------------------------------

TEST(ColorMaterialGroup, ColourGoesToEveryMemberAndAlphaUnlessIgnored) {
    ColorMaterialGroup group;
    EXPECT_EQ(group.color(), 0u);
    EXPECT_EQ(group.alpha(), 1);
    auto a = group.create();
    EXPECT_EQ(a->alphaThreshold(), 0.1f);
    auto b = group.create();
    group.setColor(0x123456);
    EXPECT_EQ(a->color(), 0x123456u);
    EXPECT_EQ(b->color(), 0x123456u);
    group.setAlpha(0.5);
    EXPECT_EQ(a->alpha(), 0.5f);
    group.setIgnoreAlpha(true);
    b->setAlpha(0.25f);
    group.setAlpha(0.75);
    EXPECT_EQ(a->alpha(), 0.5f) << "members keep their own alphas";
    EXPECT_EQ(b->alpha(), 0.25f);
    // The group remembers 0.75 although it passed it to nobody. That stored value is what a
    // material created later starts with, even while alpha is being ignored.
    EXPECT_EQ(group.alpha(), 0.75);
    group.setColor(0xABCDEF);
    EXPECT_EQ(b->color(), 0xABCDEFu) << "the colour still goes to every member";
    auto c = group.create();
    EXPECT_EQ(c->color(), 0xABCDEFu);
    EXPECT_EQ(c->alpha(), 0.75f) << "a new member starts at the group's alpha";
}

TEST(ColorMaterialGroup, RemoveTakesTheFirstOccurrenceOnly) {
    ColorMaterialGroup group;
    auto a = group.create();
    auto stranger = std::make_shared<gfx::ColorMaterial>();
    // The material is now listed twice, once by create() and once by add(). Removing a material
    // that was never a member must leave both entries, and removing this one must leave one.
    group.add(a);
    group.remove(stranger.get());
    EXPECT_EQ(group.materials().size(), 2u);
    group.remove(a.get());
    ASSERT_EQ(group.materials().size(), 1u);
    EXPECT_EQ(group.materials()[0], a);
}

} // namespace
} // namespace quadrel
