/*
 * Checks the planes that clip the figure to the usable screen area, the planes around the free
 * centre, and the object position and size derived from them. ClipPlaneStage sets up a camera and
 * background and hands them to the view held by TweenHarness. ClipPlanesOnStage computes the
 * expected pixel rectangles from that same background, and compares them with the planes by
 * casting stage pixels out to the figure's depth. A stage case usually feeds a HUD frame to
 * initializeClipPlanes first, because the planes and the object position are read from that state
 * afterwards. The closing tests call ViewClipPlanes directly with hand-picked numbers and need no
 * stage.
 */
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DClipPlanes.h"
#include "hud/Background.h"
#include "hud/ViewClipPlanes.h"

#include "gfx/View.h"
#include "platform/World.h"
#include "figure/PaddedObject.h"
#include "support/BoxGridMesh.h"
#include "view/Player.h"
#include "support/FakeGameMode.h"
#include "support/FakeStage.h"
#include "gfx/NullDevice.h"
#include "support/TestNames.h"
#include "support/TweenHarness.h"
#include "support/HostOf.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace quadrel;

namespace {

// The z at which pixels are turned into world points here, and the z that computeObjectPosition
// must return.
constexpr double DIST = IGameView::DIST;

// The game view on a stage of the case's size, with the game's camera: at (0, 350, 0), aimed at
// (0, -140, 5000), its field of view fitted to the 4:3 play field.
class ClipPlaneStage {
public:
    // The stage takes the harness clock and the view takes the device, so both must be declared,
    // and thus built, ahead of their users.
    ClipPlaneStage(int width, int height) : stage(harness.clock, width, height), view(device) {
        view.setSize(width, height);
        gfx::Camera& camera = view.camera();
        camera.setPosition(glm::vec3(0, 350, 0));
        camera.lookAt(glm::vec3(0, -140, 5000));
        // Stages narrower than 4:3 get a larger field of view, so the play field's width still
        // fits. At 1000 x 1000, 3000 < 4000 gives s = 4000 / 3000 = 1.33; at 1024 x 768 both
        // products are 3072, so s stays 1.
        const double s = width * 3 < height * 4 ? (height * 4.0) / (width * 3.0) : 1.0;
        // With s = 1 the angle is 1.02 * atan(525 / 5000), about 6.11 degrees; with s = 1.33 it
        // grows to about 8.13 degrees.
        camera.lens().setFieldOfView(float(glm::degrees(1.02 * std::atan2(525.0 * s, 5000.0))));
        camera.lens().setNear(500);
        camera.lens().setFar(100000);
        harness.view.setup().setView(&view);
        harness.view.setup().setStageSize(width, height);
        // The w of 0 lets the camera's rotation act on the up axis but leaves its position out, so
        // the result is a direction.
        harness.view.clipPlaneArea().setCameraY(glm::dvec3(camera.sceneTransform() * glm::vec4(0, 1, 0, 0)));
        // The background needs its stage before onResize, and the point transforms that the
        // expected rectangles use are read after it.
        background().setStage(&stage);
        background().onResize();
    }
    // Members die in reverse order, so view and stage go before the harness. Both pointers are
    // cleared here so that the harness does not keep addresses of destroyed objects.
    ~ClipPlaneStage() {
        background().setStage(nullptr);
        harness.view.setup().setView(nullptr);
    }

    Background& background() { return harness.app.background(); }
    Quadrel3D& game() { return harness.view; }

    // The signed distance of the point at the figure's depth under the stage pixel (x, y) to plane.
    double distance(const ClipPlane& plane, double x, double y) const {
        const glm::dvec3 camera(view.camera().scenePosition());
        // The unprojected point only gives the direction of the pixel's ray. Scaling the ray by
        // the ratio of the z distances stretches it until it meets the depth DIST.
        glm::dvec3 dir = glm::dvec3(view.unproject(float(x), float(y))) - camera;
        dir *= (DIST - camera.z) / dir.z;
        // Positive on the side the normal points to, which is the side a plane keeps.
        return glm::dot(camera + dir - plane.pos, plane.normal);
    }

    // The rectangle the planes (left, right, top, bottom) keep, checked 3 pixels inside and outside
    // the middle of each edge.
    void expectPlanesAlong(const std::vector<ClipPlane>& planes, const Rectangle& r) const {
        // A failed ASSERT leaves only this helper, not the calling test, but it does so before
        // planes[0] to planes[3] are indexed.
        ASSERT_EQ(planes.size(), 4u);
        const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        const double right = r.x + r.width, bottom = r.y + r.height;
        for (const ClipPlane& p : planes) {
            EXPECT_NEAR(glm::length(p.normal), 1.0, 1e-9);
            EXPECT_GT(distance(p, cx, cy), 0) << "the middle lies inside every plane";
        }
        // The sign must flip within 6 pixels across each edge. That pins every plane to its own
        // edge and also proves the order left, right, top, bottom.
        EXPECT_GT(distance(planes[0], r.x + 3, cy), 0);
        EXPECT_LT(distance(planes[0], r.x - 3, cy), 0);
        EXPECT_GT(distance(planes[1], right - 3, cy), 0);
        EXPECT_LT(distance(planes[1], right + 3, cy), 0);
        EXPECT_GT(distance(planes[2], cx, r.y + 3), 0);
        EXPECT_LT(distance(planes[2], cx, r.y - 3), 0);
        EXPECT_GT(distance(planes[3], cx, bottom - 3), 0);
        EXPECT_LT(distance(planes[3], cx, bottom + 3), 0);
    }

    // Declared first, so it is built before the harness, stage and view and outlives them all.
    platform::World::Scope world;
    TweenHarness harness;
    platform::FakeStage stage;
    gfx::NullDevice device;
    gfx::View view;
};

struct StageCase {
    std::string name;
    int width, height;
};

// The shapes lie on both sides of the 4:3 limit in the ClipPlaneStage constructor; only the square
// stage takes the branch that widens the field of view.
const StageCase STAGES[] = {
    {"wide_16_9", 1280, 720},
    {"classic_4_3", 1024, 768},
    {"wider_than_16_9", 2560, 1080},
    {"narrower_than_4_3", 1000, 1000},
};

class ClipPlanesOnStage : public testing::TestWithParam<StageCase> {
protected:
    ClipPlaneStage on{GetParam().width, GetParam().height};

    // HUD boxes near the usable area's sides: the zoom slider on the left, the star scale on the right.
    HudFrame hud() {
        // The boxes are placed relative to the transformed corners, not at fixed pixels, so the
        // same layout works for each stage size.
        const Background& bg = on.background();
        const double left = bg.transformPointX(0, true), right = bg.transformPointX(0, false, true);
        const double top = bg.transformPointY(0, true);
        return HudFrame{{left + 20, top + 100, 60, 300}, {right - 120, top + 60, 80, 400}, top + 90, 0};
    }
    Rectangle usableArea() {
        const Background& bg = on.background();
        const double left = bg.transformPointX(0, true), top = bg.transformPointY(0, true);
        return {left, top, bg.transformPointX(0, false, true) - left, bg.transformPointY(0, false, true) - top};
    }
    Rectangle centerArea() {
        // The expected centre keeps 5 pixels clear of the HUD. With the boxes of hud() it starts
        // 20 + 60 + 5 = 85 pixels from the left side, ends 120 + 5 = 125 before the right side and
        // begins 95 below the top.
        const HudFrame h = hud();
        const double left = h.zoomSlider.x + h.zoomSlider.width + 5, right = h.starScale.x - 5;
        const double top = h.pauseBottom + 5, bottom = on.background().transformPointY(-70, false, true);
        return {left, top, right - left, bottom - top};
    }
};

TEST_P(ClipPlanesOnStage, ClipPlanesRunAlongTheUsableAreaAndCentrePlanesAlongTheFreeCentre) {
    // Both sets of planes come out of this one call: the clip planes for the usable area and the
    // centre planes for the space between the HUD boxes.
    on.game().clipPlaneArea().initializeClipPlanes(hud());
    on.expectPlanesAlong(on.game().clipPlanes(), usableArea());
    on.expectPlanesAlong(on.game().clipPlaneArea().centerPlanes(), centerArea());
    for (const ClipPlane& p : on.game().clipPlanes())
        EXPECT_EQ(p.pos, glm::dvec3(on.view.camera().scenePosition())) << "every plane passes the camera";
}

TEST_P(ClipPlanesOnStage, ObjectPositionLiesInTheMiddleOfTheCentreAreaWhichItMeasures) {
    on.game().clipPlaneArea().initializeClipPlanes(hud());
    // Besides returning the position, this call stores the size that objectWidth and objectHeight
    // report further down, so it has to come first.
    const glm::dvec3 position = on.game().clipPlaneArea().computeObjectPosition();
    const Rectangle c = centerArea();
    const glm::vec3 onScreen = on.view.project(glm::vec3(position));
    // The depth must match exactly, while x and y are compared after projection with 1.5 pixels of
    // tolerance.
    EXPECT_DOUBLE_EQ(position.z, DIST);
    EXPECT_NEAR(onScreen.x, c.x + c.width / 2, 1.5);
    EXPECT_NEAR(onScreen.y, c.y + c.height / 2, 1.5);

    // The world size of the area at the figure's depth, measured along its middle lines.
    const auto atDepth = [&](double x, double y) {
        const glm::dvec3 camera(on.view.camera().scenePosition());
        glm::dvec3 dir = glm::dvec3(on.view.unproject(float(x), float(y))) - camera;
        return camera + dir * ((DIST - camera.z) / dir.z);
    };
    const double width = glm::length(atDepth(c.x, c.y + c.height / 2) - atDepth(c.x + c.width, c.y + c.height / 2));
    const double height = glm::length(atDepth(c.x + c.width / 2, c.y) - atDepth(c.x + c.width / 2, c.y + c.height));
    // One percent of slack, since the size measured here runs along the rays of the pixel edges
    // and need not match the planes to the last digit.
    EXPECT_NEAR(on.game().objectWidth(), width, width * 0.01);
    EXPECT_NEAR(on.game().objectHeight(), height, height * 0.01);
}

TEST_P(ClipPlanesOnStage, AFlatObjectFadesNowhereButStillHasItsCentre) {
    // Must be set before the planes are built, since initializeClipPlanes is where the flat case
    // leaves the clip planes empty.
    on.game().setup().setFlatObject(true);
    on.game().clipPlaneArea().initializeClipPlanes(hud());
    EXPECT_TRUE(on.game().clipPlanes().empty());
    on.expectPlanesAlong(on.game().clipPlaneArea().centerPlanes(), centerArea());
    on.game().clipPlaneArea().computeObjectPosition();
    EXPECT_GT(on.game().objectWidth(), 0);
    EXPECT_GT(on.game().objectHeight(), 0);
}

TEST_P(ClipPlanesOnStage, ACentreReachingBeyondTheUsableAreaCountsOnlyWhereTheyOverlap) {
    HudFrame wide = hud();
    const Rectangle usable = usableArea();
    // The slider's right side plus the margin is usable.x - 400 + 10 + 5 = usable.x - 385, so the
    // cut has to move the bound back to usable.x.
    wide.zoomSlider = {usable.x - 400, usable.y, 10, 10};  // left bound far outside the usable area
    wide.pauseBottom = usable.y - 300;                      // top bound above it
    on.game().clipPlaneArea().initializeClipPlanes(wide);
    const Rectangle c = centerArea();
    // Left and top come from the usable area, right and bottom from the untouched centre. The
    // width is therefore the centre's right edge minus usable.x.
    const Rectangle expected{usable.x, usable.y, c.x + c.width - usable.x, c.y + c.height - usable.y};
    on.expectPlanesAlong(on.game().clipPlaneArea().centerPlanes(), expected);
}

TEST_P(ClipPlanesOnStage, ARaisedCentreTopMovesTheObjectUpAndMakesItTaller) {
    on.game().clipPlaneArea().initializeClipPlanes(hud());
    const glm::dvec3 before = on.game().clipPlaneArea().computeObjectPosition();
    const double heightBefore = on.game().objectHeight();
    HudFrame lower = hud();
    lower.pauseBottom -= 40;  // the top edge of the centre area moves up by 40 pixels
    on.game().clipPlaneArea().initializeClipPlanes(lower);
    const glm::dvec3 after = on.game().clipPlaneArea().computeObjectPosition();
    EXPECT_GT(after.y, before.y);
    EXPECT_GT(on.game().objectHeight(), heightBefore);
    EXPECT_NEAR(after.x, before.x, 0.01) << "a change of the height keeps the horizontal centre";
}

TEST_P(ClipPlanesOnStage, EveryPlayersStagesNarrowBothAreasBeforeTheCentreIsCutToTheClipArea) {
    // Two players; each player's floor takes 40 pixels and its band 10 off the width of both rectangles.
    FakeGameMode mode;
    std::vector<std::shared_ptr<Player>> players;
    for (uint32_t i = 0; i < 2; ++i) {
        // The second player needs stages of its own; the clip shares are then set again on
        // whichever stages the mode currently holds.
        if (i > 0) mode.renewStages(std::to_string(i));
        mode.floorStage->clipShare = 40;
        mode.bandStage->clipShare = 10;
        players.push_back(std::make_shared<Player>(mode, 0, on.game(), i));
    }
    on.game().setup().setGamePlayers(players);
    on.game().clipPlaneArea().initializeClipPlanes(hud());

    Rectangle usable = usableArea();
    // Two players times 40 + 10 pixels make 100. The centre loses the same 100, which shows that
    // the narrowing is applied to both rectangles.
    usable.width -= 100;
    Rectangle center = centerArea();
    center.width -= 100;
    on.expectPlanesAlong(on.game().clipPlanes(), usable);
    on.expectPlanesAlong(on.game().clipPlaneArea().centerPlanes(), center);
    // The mode is local to this test while the view lives on in the fixture, so the players that
    // were built on it are taken out first.
    on.game().setup().setGamePlayers({});
}

// A 4 x 3 x 2 box figure in the scene at the origin, the running game's figure.
std::shared_ptr<PaddedObject> ShowFigure(ClipPlaneStage& on) {
    std::shared_ptr<PaddedObject> figure;
    // The callback writes to a local by reference, so it has to run before this function returns.
    // If it has not delivered a figure, the caller gets null and stops at its ASSERT.
    PaddedObject::LoadFrom(HostOf(on.game()), BoxGridMesh::Make(4, 3, 2), {"M"},
                           {std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF)}, 1, false,
                           [&](std::shared_ptr<PaddedObject> f) { figure = std::move(f); });
    if (!figure) return nullptr;
    on.view.scene().addChild(figure);
    on.game().setup().setPaddedObject(figure);
    return figure;
}

TEST_P(ClipPlanesOnStage, NewPlanesGlideTheFigureToTheNewObjectPositionAndTwiceEndsAtTheSamePlace) {
    const auto figure = ShowFigure(on);
    ASSERT_NE(figure, nullptr);
    // The length of the transform's first column is the figure's scale along x, whatever its
    // rotation.
    const glm::vec3 scale(glm::length(glm::vec3(figure->transform()[0])));
    HudFrame lower = hud();
    lower.pauseBottom += 60;
    on.game().clipPlaneArea().onNewClipPlanes(lower);
    const glm::dvec3 target = on.game().clipPlaneArea().computeObjectPosition();
    // The frame of 0 ms lets the glide begin, so that the next 375 ms count from its start.
    on.harness.frame(0);
    on.harness.frame(375);
    const glm::dvec3 halfway(figure->position());
    EXPECT_GT(glm::length(halfway), 1) << "under way after half the glide";
    EXPECT_GT(glm::length(target - halfway), 1) << "not yet there";
    // Another 1000 ms after the first 375 carries the clock well past the end of the glide.
    for (int i = 0; i < 10; ++i) on.harness.frame(100);
    EXPECT_NEAR(glm::length(glm::dvec3(figure->position()) - target), 0, 0.01);
    // The same HUD frame again, now with the figure already in place: the second glide must not
    // add an offset to the first.
    on.game().clipPlaneArea().onNewClipPlanes(lower);
    for (int i = 0; i < 12; ++i) on.harness.frame(100);
    EXPECT_NEAR(glm::length(glm::dvec3(figure->position()) - target), 0, 0.01);
    EXPECT_NEAR(glm::length(glm::vec3(figure->transform()[0])), scale.x, 1e-5) << "the glide keeps the scale";
    on.game().setup().setPaddedObject(nullptr);
}

TEST_P(ClipPlanesOnStage, TheVisibleRangeCoversThePlacedAndOpenCellsOnly) {
    const auto figure = ShowFigure(on);
    ASSERT_NE(figure, nullptr);
    figure->computeDistances(false, false, false, false);  // nothing placed: every cell unreached
    std::array<int32_t, 3> min{}, max{};
    // The arrays are filled as a half-open range for each axis: min is the lowest visible index
    // and max is one past the highest.
    on.game().clipPlaneArea().getMinMaxVisible(min, max);
    EXPECT_EQ(min, (std::array<int32_t, 3>{4, 3, 2})) << "no placed or open cell: min stays at the counts";
    EXPECT_EQ(max, (std::array<int32_t, 3>{1, 1, 1})) << "and max at 1";

    figure->findStartPad(false);
    figure->computeDistances(false, false, false, false);
    on.game().clipPlaneArea().getMinMaxVisible(min, max);
    // The start cell is the first corner; it and its three open neighbours span two cells per axis.
    EXPECT_EQ(min, (std::array<int32_t, 3>{0, 0, 0}));
    // The highest visible index is 1 on each axis, so max is 2. The axis with 4 cells is cut to 2,
    // while the one with 2 cells is covered whole.
    EXPECT_EQ(max, (std::array<int32_t, 3>{2, 2, 2}));
    on.game().setup().setPaddedObject(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stages, ClipPlanesOnStage, testing::ValuesIn(STAGES), platform::TestNames());

TEST(ViewClipPlanes, LeftHandedPlayMirrorsTheCentreBoundsBetweenStarScaleAndZoomSlider) {
    // The slider ends at 40 + 60 = 100 and the scale starts at 1100; 5 pixels of margin on each
    // side give 105 and 1095.
    const HudFrame hud{{40, 0, 60, 300}, {1100, 0, 80, 400}, 0, 0};
    const Rectangle right = ViewClipPlanes::CenterBounds(hud, false);
    EXPECT_DOUBLE_EQ(right.x, 105);
    EXPECT_DOUBLE_EQ(right.x + right.width, 1095);
    // With the sides swapped the scale bounds the left, 20 + 80 + 5 = 105, and the slider the
    // right, 1180 - 5 = 1175.
    const HudFrame mirrored{{1180, 0, 60, 300}, {20, 0, 80, 400}, 0, 0};
    const Rectangle left = ViewClipPlanes::CenterBounds(mirrored, true);
    EXPECT_DOUBLE_EQ(left.x, 105);
    EXPECT_DOUBLE_EQ(left.x + left.width, 1175);
}

TEST(ViewClipPlanes, DisjointRectanglesOverlapInAnEmptyRectangle) {
    // Plain subtraction would give a width of 10 - 20 = -10 and a height of 10 - 30 = -20; both
    // must be held at 0.
    const Rectangle r = ViewClipPlanes::Intersect({0, 0, 10, 10}, {20, 30, 5, 5});
    EXPECT_DOUBLE_EQ(r.width, 0);
    EXPECT_DOUBLE_EQ(r.height, 0);
}

TEST(ViewClipPlanes, ObjectPositionSortsThePlanesByTheirNormalsAndIgnoresOthers) {
    const glm::dvec3 camera(0, 350, 0);
    const auto unit = [&](glm::dvec3 n) { return ClipPlane{camera, glm::normalize(n)}; };
    // Each normal is chosen so its edge is easy to read. At z = 5000 the left plane meets x =
    // -300, as 5000 * -300 + 300 * 5000 = 0, and the right one x = 500. The middle thus lies at x
    // = 100, to the right of the camera.
    const ClipPlane left = unit({5000, 0, 300}), right = unit({-5000, 0, 500});
    const ClipPlane top = unit({0, -5000, 200}), bottom = unit({0, 5000, 250});
    const ObjectArea ordered = ViewClipPlanes::ObjectPosition({left, right, top, bottom}, camera, DIST);
    const ClipPlane shallowTwin = unit({4000, 0, 3000});  // a second left plane with a larger z: not used
    const ClipPlane depthPlane = unit({0, 0, 1});        // neither side nor horizontal: ignored
    // The order is mixed and two extra planes are added, so a result equal to the ordered one can
    // only come from looking at the normals.
    const ObjectArea shuffled =
        ViewClipPlanes::ObjectPosition({bottom, depthPlane, right, shallowTwin, top, left}, camera, DIST);
    EXPECT_NEAR(glm::length(shuffled.position - ordered.position), 0, 1e-9);
    EXPECT_DOUBLE_EQ(shuffled.width, ordered.width);
    EXPECT_DOUBLE_EQ(shuffled.height, ordered.height);
    EXPECT_GT(ordered.position.x, camera.x) << "the right edge is farther out than the left one";
    EXPECT_NEAR(ordered.width, 300 + 500, 8) << "half-widths of about 300 and 500 at the depth";
}

TEST(ViewClipPlanes, ObjectPositionWithoutBothSidesHasNoArea) {
    const glm::dvec3 camera(0, 350, 0);
    // One side plane and one horizontal plane leave both pairs incomplete. The position then falls
    // back to straight ahead of the camera at the given depth.
    const ObjectArea area =
        ViewClipPlanes::ObjectPosition({ClipPlane{camera, {1, 0, 0}}, ClipPlane{camera, {0, -1, 0}}}, camera, DIST);
    EXPECT_EQ(area.position, glm::dvec3(0, 350, DIST));
    EXPECT_EQ(area.width, 0);
    EXPECT_EQ(area.height, 0);
}

} // namespace
