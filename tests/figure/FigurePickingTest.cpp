// The cut figure's ray test, line of sight and pointer test, its centring of
// the placed and open part, its zoom limits after a resize and its wire
// pulses, on small box grids and rectangles on the null device.
#include "figure/PaddedObject.h"

#include <gtest/gtest.h>

#include "core/PadFlags.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "figure/PadSubMesh.h"
#include "scene3d/ReusableSegmentSet.h"
#include "support/BoxGridMesh.h"
#include "support/FigureHarness.h"
#include "gfx/NullDevice.h"
#include "support/ScaleGameMode.h"
#include "tween/Tween.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

// The order matters: a value is used directly as the index into a cell's meshes, so MinusZ picks
// entry 5, which for a single cube is the square at z = -10.
enum Face { PlusX, MinusX, PlusY, MinusY, PlusZ, MinusZ };

class FigurePicking : public testing::Test {
protected:
    // A non-flat grid of cubes scales by 2: cells 20 units a side, centred on the origin.
    std::shared_ptr<PaddedObject> box(uint32_t px, uint32_t py, uint32_t pz) {
        // A failed load is reported with EXPECT, because ASSERT returns without a value and can't
        // be used in a function that returns a pointer. The test then goes on with a null figure.
        auto fig = h.load(BoxGridMesh::Make(px, py, pz), {"M"}, {picture()});
        EXPECT_TRUE(fig);
        return fig;
    }
    std::shared_ptr<PaddedObject> rectangle(uint32_t nx, uint32_t ny) {
        auto m = std::make_shared<MeshData>();
        PadGenerated2DDesc::CreateTxtRect(*m, nx, ny, 1.0);
        auto fig = h.load(m, {"M"}, {picture()});
        EXPECT_TRUE(fig);
        return fig;
    }
    static std::shared_ptr<platform::Bitmap> picture() { return std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF); }
    static void placeAll(PaddedObject& f) {
        for (const auto& c : f.cells()) c->placed = true;
    }
    // True when the ray meets any triangle of the face group.
    static bool faceHit(const PaddedObject& f, const PadSubMesh& mesh, glm::dvec3 p0, glm::dvec3 p1) {
        // The index data holds vertex numbers, three to a triangle, while checkIfRayHits takes
        // offsets into the flat coordinate list. Vertex 5, for example, has its x at offset 15,
        // hence the factor of 3.
        const auto& idx = *mesh.indexData();
        // Comparing t + 2 with the size, rather than subtracting from an unsigned size, keeps the
        // loop from running on an empty list and skips an incomplete last triple.
        for (size_t t = 0; t + 2 < idx.size(); t += 3)
            if (f.checkIfRayHits(p0, p1, idx[t] * 3, idx[t + 1] * 3, idx[t + 2] * 3)) return true;
        return false;
    }
    // Returns the mean of the triangle's three corners, in the frame of the figure's own vertices.
    // The point lies inside the triangle, so sight tests that start from it don't depend on how
    // edges are treated. Triangle 1 reads index entries 3, 4 and 5.
    static glm::dvec3 centroid(const PaddedObject& f, const PadSubMesh& mesh, size_t triangle) {
        const auto& idx = *mesh.indexData();
        const auto& v = *f._vertices;
        glm::dvec3 sum(0.0);
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t i = idx[3 * triangle + k];
            sum += glm::dvec3(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
        }
        return sum / 3.0;
    }
    // The view pixel of a point in the cell container's frame.
    glm::vec3 pixelOf(const PaddedObject& f, glm::dvec3 p) {
        // The w of 1 makes the container's translation count. The transform is read on each call,
        // so a pixel asked for after the container has moved belongs to the new position.
        const glm::vec4 world = f.cellContainer()->sceneTransform() * glm::vec4(glm::vec3(p), 1.0f);
        return h.view.project(glm::vec3(world));
    }

    // Must stay above the harness, which is built from a reference to it. Members are built in
    // this order and destroyed in reverse, so the device outlives the harness.
    gfx::NullDevice device;
    FigureHarness h{device};
};

// --- Ray test ----------------------------------------------------------------------------------------------

TEST_F(FigurePicking, RayMeetsTheTriangleAheadOfItsStartOnly) {
    auto fig = box(1, 1, 1);
    const PadSubMesh& front = *fig->cells()[0]->meshes[MinusZ]; // the square z = -10, x and y in -10..10
    struct Case {
        const char* name;
        glm::dvec3 p0, p1;
        bool hit;
    };
    // The two points give a start and a direction, not a segment: the ray that ends at z = -90
    // still meets the face at z = -10. A hit at distance zero counts, and so do edges and corners.
    // The slanting ray moves by (10, 10, 5) per step, so four steps from (-30, -30, -30) bring it
    // to the corner (10, 10, -10).
    const Case cases[] = {
        {"toward the face", {0, 0, -100}, {0, 0, -50}, true},
        {"beyond the second point", {3, 4, -100}, {3, 4, -90}, true},
        {"away from the face", {0, 0, -100}, {0, 0, -150}, false},
        {"parallel to the face", {0, 0, -100}, {5, 0, -100}, false},
        {"beside the face", {15, 0, -100}, {15, 0, 0}, false},
        {"on the face's edge", {10, 0, -100}, {10, 0, 0}, true},
        {"starting on the face", {0, 0, -10}, {0, 0, -100}, true},
        {"slanting onto a corner", {-30, -30, -30}, {-20, -20, -25}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(faceHit(*fig, front, c.p0, c.p1), c.hit) << c.name;
    // Three equal offsets name one vertex, so the triangle has no area and no plane to meet.
    EXPECT_FALSE(fig->checkIfRayHits({0, 0, -100}, {0, 0, 100}, 0, 0, 0)) << "a degenerate triangle";
    EXPECT_FALSE(fig->checkIfRayHits({0, 0, -100}, {0, 0, 100}, 0, 3, 3 * 1000000)) << "a vertex beyond the list";
}

// --- Line of sight -----------------------------------------------------------------------------------------

TEST_F(FigurePicking, AnEnclosedDestinationIsNeverInSight) {
    h.show(box(3, 3, 3), {0, 0, 200});
    // The cast is unchecked and relies on show() having put the figure last among the scene's
    // children.
    auto fig = std::static_pointer_cast<PaddedObject>(h.view.scene().children().back());
    placeAll(*fig);
    // Cells are numbered with x outermost and z innermost, so 13 = (1 * 3 + 1) * 3 + 1 is the cell
    // at (1, 1, 1), the one with neighbours on all six sides.
    PadObj& middle = *fig->cells()[13];
    middle.placed = false;
    // The sight test works in the frame of the pads, so the scene's origin is brought into it
    // first. With the figure shown at z = 200, the origin comes out near z = -200.
    const glm::dvec3 origin(fig->padsInverseSceneTransform() * glm::dvec4(0, 0, 0, 1));
    for (const auto& mesh : middle.meshes)
        for (size_t t = 0; t < mesh->indexData()->size() / 3; ++t)
            EXPECT_FALSE(fig->checkIfPointIsVisible(centroid(*fig, *mesh, t), origin)) << mesh->faceType();
}

TEST_F(FigurePicking, AnOuterFaceTowardTheOriginIsInSight) {
    auto fig = box(3, 1, 1);
    h.show(fig, {0, 0, 200});
    fig->cells()[0]->placed = true;
    const PadObj& dest = *fig->cells()[1];
    const glm::dvec3 origin(fig->padsInverseSceneTransform() * glm::dvec4(0, 0, 0, 1));
    EXPECT_NEAR(origin.z, -200, 1e-3);
    EXPECT_TRUE(fig->checkIfPointIsVisible(centroid(*fig, *dest.meshes[MinusZ], 0), origin));
    // The face toward the placed cell looks through it.
    const glm::dvec3 farLeft(-1000, 0, 0);
    // The placed cell spans x -30 to -10 and touches this face, so the line from x = -10 toward x
    // = -1000 runs straight through it.
    EXPECT_FALSE(fig->checkIfPointIsVisible(centroid(*fig, *dest.meshes[MinusX], 0), farLeft));
    // Cut away by the slice intervals, the placed cell blocks nothing.
    fig->setClip({1, 0, 0}, {3, 1, 1});
    EXPECT_TRUE(fig->checkIfPointIsVisible(centroid(*fig, *dest.meshes[MinusX], 0), farLeft));
}

// --- Pointer test ------------------------------------------------------------------------------------------

TEST_F(FigurePicking, PointerMeetsOnlyTheSetPartInsideTheIntervals) {
    auto fig = box(3, 1, 1);
    h.show(fig, {0, 0, 200});
    const glm::dvec3 centres[3] = {{-20, 0, 0}, {0, 0, 0}, {20, 0, 0}};
    // Goes from a point in the container's frame to its pixel and back through the pointer test,
    // so the expectations hold without fixed pixel numbers.
    auto over = [&](glm::dvec3 p) {
        const glm::vec3 px = pixelOf(*fig, p);
        return fig->getMouseOver(h.view, px.x, px.y);
    };
    EXPECT_FALSE(over(centres[1])) << "nothing placed yet";
    fig->cells()[0]->placed = true;
    EXPECT_TRUE(over(centres[0]));
    EXPECT_FALSE(over(centres[2])) << "an unplaced cell";
    placeAll(*fig);
    EXPECT_TRUE(over(centres[2]));
    EXPECT_FALSE(over({60, 0, 0})) << "beside the figure";
    EXPECT_FALSE(over({0, 25, 0})) << "above the figure";
    fig->setClip({0, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(over(centres[2])) << "a cell cut away";
    EXPECT_TRUE(over(centres[0]));
    // The shifted container is followed through its inverse transform.
    fig->setActualCenter({40, 0, 0}, 0);
    EXPECT_TRUE(over(centres[0]));
    EXPECT_FALSE(fig->getMouseOver(h.view, 2, 2));
}

// --- Centre ------------------------------------------------------------------------------------------------

TEST_F(FigurePicking, CentreOfTheSetAndOpenCells) {
    struct Case {
        const char* name;
        bool flat;
        std::vector<int> placed;
        PaddedObject::GridIndices clipMax;
        // The centre is the middle of the span covered by placed and open cells inside the
        // intervals. Flat with cell 0 placed, cells 0 and 1 span -67.5 to 22.5, giving -22.5; with
        // cell 1 cut away, -67.5 to -22.5 gives -45. The solid with cell 2 placed spans -10 to 30,
        // giving 10.
        glm::dvec3 centre;
    };
    // Flat: cells 45 units wide, x -67.5..67.5; otherwise 20 wide, x -30..30.
    const Case cases[] = {
        {"flat, first placed and second open", true, {0}, {3, 1, 1}, {-22.5, 0, 0}},
        {"flat, the open cell cut away", true, {0}, {1, 1, 1}, {-45, 0, 0}},
        {"flat, middle placed", true, {1}, {3, 1, 1}, {0, 0, 0}},
        {"flat, nothing placed", true, {}, {3, 1, 1}, {0, 0, 0}},
        {"solid, first placed and second open", false, {0}, {3, 1, 1}, {-10, 0, 0}},
        {"solid, last placed", false, {2}, {3, 1, 1}, {10, 0, 0}},
        {"solid, all placed", false, {0, 1, 2}, {3, 1, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set before the figure is loaded, because the cells' size depends on it: 45
        // units wide when flat, 20 otherwise.
        h.game().setup().setFlatObject(c.flat);
        auto fig = box(3, 1, 1);
        for (int i : c.placed) fig->cells()[size_t(i)]->placed = true;
        // Comes after the placed flags are set, since which cells are open follows from them.
        fig->computeDistances(false, false, false, false);
        fig->setClip({0, 0, 0}, c.clipMax);
        const glm::dvec3 got = fig->findCenter();
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[a], c.centre[a], 1e-9) << a;
    }
}

TEST_F(FigurePicking, SolidWithNothingSetOrOpenKeepsItsCentre) {
    auto fig = box(2, 1, 1);
    fig->computeDistances(false, false, false, false);
    fig->setActualCenter({5, 6, 7}, 0);
    // findCenter returns the point to be centred, while setActualCenter takes the shift that
    // brings it there, so the two have opposite signs. Negating the result gives back (5, 6, 7),
    // the shift already in force.
    EXPECT_EQ(fig->findCenter(), glm::dvec3(-5, -6, -7));
    EXPECT_FALSE(fig->setActualCenter(-fig->findCenter(), 1)) << "the game view's call moves nothing";
}

TEST_F(FigurePicking, RecentringTweensOnlyWhenTheCentreMoves) {
    auto fig = box(1, 1, 1);
    const auto container = fig->cellContainer();
    EXPECT_FALSE(fig->setActualCenter({0, 0, 0}, 1));
    EXPECT_TRUE(Tween::getTweensOf(container).empty());
    EXPECT_TRUE(fig->setActualCenter({0, 0, 1e-9}, 1)) << "any change counts";
    EXPECT_EQ(Tween::getTweensOf(container).size(), 1u);

    ASSERT_TRUE(fig->setActualCenter({-15, -5, 0}, 1));
    // The stored centre and the container's position are separate: the first jumps to the target,
    // the second follows with the tween. New requests are compared with the stored one, which is
    // why repeating the target below returns false.
    EXPECT_EQ(fig->getActualCenter(), glm::dvec3(-15, -5, 0)) << "the target at once";
    EXPECT_NE(container->position(), glm::vec3(-15, -5, 0));
    for (int i = 0; i < 40; ++i) h.tweens.frame(33);
    EXPECT_EQ(container->position(), glm::vec3(-15, -5, 0));
    EXPECT_FALSE(fig->setActualCenter({-15, -5, 0}, 1));

    ASSERT_TRUE(fig->setActualCenter({3, 0, 0}, 0));
    EXPECT_EQ(container->position(), glm::vec3(3, 0, 0)) << "duration 0 moves at once";
}

// --- Zoom after a resize -----------------------------------------------------------------------------------

TEST_F(FigurePicking, RescaleFollowsTheObjectArea) {
    struct Case {
        const char* name;
        bool fitMode;
        double widthAfter;
        double zoomRatio;
    };
    const Case cases[] = {
        {"unchanged area", false, 200, 1.0},
        {"half the width", false, 100, 0.5},
        {"half the width, fly to centre", true, 100, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleGameMode mode(c.fitMode);
        h.game().setup().setGameSettings(&mode);
        h.game().setup().setFlatObject(true);
        // Set before loading, so that the zoom limit read below as the starting value belongs to
        // this area.
        h.game().clipPlaneArea().setObjectSize(200, 300); // a square figure limited by its width
        auto fig = rectangle(2, 2);
        const double before = h.game().zoomMin();
        h.game().setZoomFactor(before);
        h.game().clipPlaneArea().setObjectSize(c.widthAfter, 300);
        fig->rescale();
        // The width is the tighter side, so going from 200 to 100 halves the fitting zoom. In fit
        // mode the limit is 1 at either width, which makes the ratio 1.
        EXPECT_NEAR(h.game().zoomMin(), before * c.zoomRatio, 1e-9);
        EXPECT_DOUBLE_EQ(h.game().zoomMax(), h.game().zoomMin());
        EXPECT_DOUBLE_EQ(h.game().zoomFactor(), h.game().zoomMin());
        if (c.fitMode) {
            EXPECT_NEAR(h.game().zoomMin(), 1.0, 1e-9);
        }
        // The mode is local to this pass of the loop, so the setup must let go of its address
        // before the pass ends. The zoom values are put back too, so that the next case doesn't
        // start from this one's limits.
        h.game().setup().setGameSettings(nullptr);
        h.game().setZoomMin(1);
        h.game().setZoomMax(4);
        h.game().setZoomFactor(1);
    }
}

TEST_F(FigurePicking, RescaleHandsOnTheClipPlanes) {
    h.game().clipPlaneArea().setClipPlanes({ClipPlane{{0, 0, 0}, {1, 0, 0}}, ClipPlane{{0, 0, 0}, {-1, 0, 0}}});
    auto fig = box(2, 1, 1);
    const double zoomMin = h.game().zoomMin();
    // The new planes differ from the first pair in both normal and position, so planes left over
    // from loading would fail the checks below.
    h.game().clipPlaneArea().setClipPlanes({ClipPlane{{0, 0, 7}, {0, 1, 0}}, ClipPlane{{0, 0, 7}, {0, -1, 0}}});
    fig->rescale();
    for (const auto& method : fig->clippingMethods()) {
        ASSERT_EQ(method->planes().size(), 2u);
        EXPECT_EQ(method->planes()[0].normal, glm::vec4(0, 1, 0, 0));
        EXPECT_EQ(method->planes()[1].pos.z, 7.0f);
    }
    EXPECT_DOUBLE_EQ(h.game().zoomMin(), zoomMin) << "a solid keeps its zoom limits";
}

TEST_F(FigurePicking, EndZoomOfABoxFitsTheArea) {
    h.game().setup().setBoxObject(true);
    h.game().clipPlaneArea().setObjectSize(300, 200);
    auto fig = box(2, 2, 2);
    glm::dvec3 lo, hi;
    fig->getBox(lo, hi);
    const glm::dvec3 size = hi - lo;
    // Depth shares the height's limit, so the larger of the two decides. For a box 40 units on
    // each side, 300 / 40 = 7.5 and 200 / 40 = 5, and the zoom would be 0.98 * 5 = 4.9.
    const double want = 0.98 * std::min(300 / size.x, 200 / std::max(size.y, size.z));
    // Once from within the limits, once from limits that lie above the fit (the tween is not held by them).
    for (double lowerLimit : {h.game().zoomMin(), want * 2}) {
        // The upper limit is raised first. The previous pass leaves both limits at the fit, and
        // setting the lower one to twice that first would put it above the upper one.
        h.game().setZoomMax(want * 4);
        h.game().setZoomMin(lowerLimit);
        h.game().setZoomFactor(lowerLimit);
        fig->zoomBoxToMax();
        for (int i = 0; i < 30; ++i) h.tweens.frame(33);
        EXPECT_NEAR(h.game().zoomFactor(), want, 1e-9);
        EXPECT_NEAR(h.game().zoomMin(), want, 1e-9);
        EXPECT_NEAR(h.game().zoomMax(), want, 1e-9);
    }
}

// --- Wire pulses -------------------------------------------------------------------------------------------

TEST_F(FigurePicking, ColourPulseOnAFlatFigureTakesEveryVisibleOpenCell) {
    h.game().setup().setFlatObject(true);
    auto fig = rectangle(4, 1); // colour index 0 everywhere
    fig->cells()[1]->placed = true;
    fig->computeDistances(false, false, false, false); // open: 0 and 2; unreached: 3
    fig->setClip({1, 0, 0}, {4, 1, 1});                // 0 cut away
    // Runs after the placing, the distances and the intervals, since these decide which cells
    // show.
    fig->checkVisibilities();
    // The cell passed in is itself unreached and does not pulse. Of the others, 0 is cut away and
    // 1 is placed, which leaves 2.
    fig->startAnimateColoredBoxes(*fig->cells()[3]);
    std::vector<size_t> pulsing;
    for (size_t i = 0; i < 4; ++i)
        if (!Tween::getTweensOf(fig->cells()[i]->lines).empty()) pulsing.push_back(i);
    EXPECT_EQ(pulsing, std::vector<size_t>{2});

    const auto& lines = *fig->cells()[2]->lines;
    for (int i = 0; i < 8; ++i) h.tweens.frame(33);
    EXPECT_GT(lines.thickness(), PaddedObject::DefaultWireThickness) << "thickening toward 0.2";
    // The stop is given a different cell from the start, and one that is cut away. It still ends
    // the pulse on cell 2, as the cells share colour index 0.
    fig->stopAnimateColoredBoxes(*fig->cells()[0]);
    for (int i = 0; i < 40; ++i) h.tweens.frame(33);
    EXPECT_DOUBLE_EQ(lines.thickness(), PaddedObject::DefaultWireThickness);
    EXPECT_EQ(lines.color(), PaddedObject::Colors[0]);
    EXPECT_TRUE(Tween::getTweensOf(fig->cells()[2]->lines).empty()) << "the endless pulse is replaced";
}

TEST_F(FigurePicking, WireBurstShowsThenHidesTheOutline) {
    h.game().setup().setGameFlags(PadFlags::FLAG_HIDE_DESTINATION_OUTLINE);
    auto fig = box(2, 1, 1);
    fig->cells()[0]->placed = true;
    fig->computeDistances(false, false, false, false);
    PadObj& cell = *fig->cells()[1];
    // Started before the visibility check, so that the check finds the burst under way and leaves
    // the outline showing despite the flag.
    fig->startAnimateLines(cell, 0x00FF00);
    fig->checkVisibilities();
    EXPECT_TRUE(cell.lines->visible()) << "a burst shows through the hidden outlines";
    for (int i = 0; i < 12; ++i) h.tweens.frame(33);
    EXPECT_NEAR(cell.lines->thickness(), 0.3, 0.02);
    for (int i = 0; i < 40; ++i) h.tweens.frame(33);
    EXPECT_FALSE(cell.lines->visible());
    // Visibility alone hides the outline at the end. Alpha and thickness are back at their normal
    // values, so the wires would look right when next shown.
    EXPECT_DOUBLE_EQ(cell.lines->alpha(), 1.0);
    EXPECT_FALSE(cell._linesAnimated);
    EXPECT_DOUBLE_EQ(cell.lines->thickness(), PaddedObject::DefaultWireThickness);
}

} // namespace
} // namespace quadrel
