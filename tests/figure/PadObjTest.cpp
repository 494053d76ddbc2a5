/*
 * Checks one cell of a figure: the colour index it gets from its grid position, the sides of the
 * grid it lies on, its countdown as a special, the world position its pad must reach, and its
 * outline on the stage. The first checks work on bare cells, the later ones on cells of a loaded
 * and shown figure, since destination and outline depend on the figure's transform and on the
 * view. An outline is a flat list of triples, x and y on the stage and then the vertex number.
 */
#include "figure/PadObj.h"

#include <gtest/gtest.h>

#include <set>

#include "figure/PaddedObject.h"
#include "support/BoxGridMesh.h"
#include "support/FigureHarness.h"
#include "support/HostOf.h"
#include "gfx/NullDevice.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

class PadObjTest : public testing::Test {
protected:
    gfx::NullDevice device;
    FigureHarness h{device};
};

TEST_F(PadObjTest, ColourIndexFollowsTheGridPosition) {
    struct Case {
        uint32_t colors;
        int x, y, z;
        uint32_t index;
    };
    // The cases fit (11x + 3y + 7z) mod colours: (1, 1, 1) with 12 colours gives 21 mod 12 = 9,
    // and (1, 0, 0) with 6 gives 11 mod 6 = 5. With one colour the index is 0 everywhere.
    for (const Case& c : {Case{12, 0, 0, 0, 0}, Case{12, 1, 0, 0, 11}, Case{12, 0, 1, 0, 3}, Case{12, 0, 0, 1, 7},
                          Case{12, 1, 1, 1, 9}, Case{6, 1, 0, 0, 5}, Case{1, 3, 2, 1, 0}}) {
        h.game().setup().setGamePadColors(c.colors);
        EXPECT_EQ(PadObj(c.x, c.y, c.z, HostOf(h.game())).colorIndex, c.index) << c.colors << ": " << c.x << c.y << c.z;
    }
}

TEST_F(PadObjTest, SurfaceSidesAlongEachAxis) {
    struct Case {
        int index;
        uint32_t count;
        int side;
    };
    // On an axis with a single cell, index 0 is both first and last; the low side wins, so the
    // answer is -1.
    for (const Case& c : {Case{0, 3, -1}, Case{1, 3, 0}, Case{2, 3, 1}, Case{0, 1, -1}}) {
        PadObj cell(c.index, c.index, c.index);
        cell.setGridCounts(c.count, c.count, c.count);
        EXPECT_EQ(cell.surfaceX(), c.side) << c.index << " of " << c.count;
        EXPECT_EQ(cell.surfaceY(), c.side);
        EXPECT_EQ(cell.surfaceZ(), c.side);
    }
}

TEST_F(PadObjTest, SpecialCountsTwelveRedSeconds) {
    PadObj cell(0, 0, 0, HostOf(h.game()));
    // A slot without a pad reads as null.
    EXPECT_EQ(cell.getPad(0), nullptr);
    EXPECT_EQ(cell._pads.size(), 1u);
    cell.dropTime = h.tweens.clock.nowMs();
    // The clock counts milliseconds and the cell's times are in seconds, so 12000 becomes 12.0,
    // which is the whole lifetime.
    h.tweens.clock.advance(12000);
    EXPECT_DOUBLE_EQ(cell.actTime(), 12.0);
    EXPECT_DOUBLE_EQ(cell.lifeTime(), 12.0);
    EXPECT_EQ(cell.color(), 0xFF0000u);
}

TEST_F(PadObjTest, DestinationFollowsTheFiguresTurnZoomAndPosition) {
    h.game().setup().setBoxObject(true);
    auto fig = h.load(BoxGridMesh::Make(2, 1, 1), {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF)});
    h.game().setup().setPaddedObject(fig);
    h.show(fig, {0, 0, 0});
    fig->setTransform(glm::vec3(5, -3, 200), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // The range is set before the factor, so that 2.5 lies inside it.
    h.game().setZoomMin(1);
    h.game().setZoomMax(4);
    h.game().setZoomFactor(2.5);
    PadObj& cell = *fig->cells()[1];
    // An offset with three different parts shows up a swapped axis or a wrong sign; it is
    // subtracted, so -7 moves the centre by +7 along x.
    cell._offset = {-7, 1, 2};
    // Where the cell's pad centre stands in the world: the figure's transform of the centre in its frame.
    const glm::dvec3 local = h.game().getActualCenter() - cell._offset;
    const glm::dvec3 want = glm::dvec3(glm::dmat4(fig->sceneTransform()) * glm::dvec4(local, 1.0));
    // The tolerance allows for the figure's transform being held in floats.
    const glm::dvec3 got = cell.destPosition();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-3) << k;
    // Turned by 90 degrees about y: x of the frame runs along -z of the world, 2.5 times as long.
    EXPECT_NEAR(got.z, 200 - 7 * 2.5, 1e-3);
    // The setup lets go of the figure before the test ends.
    h.game().setup().setPaddedObject(nullptr);
}

// The outline of a single cube seen from the camera at the origin with the figure at position.
PadBorderPolygon outline(FigureHarness& h, const glm::vec3& position, std::shared_ptr<PaddedObject>& fig) {
    h.game().setup().setBoxObject(true);
    fig = h.load(BoxGridMesh::Make(1, 1, 1), {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF)});
    h.show(fig, position);
    return fig->cells()[0]->computeBorder(*fig);
}

TEST_F(PadObjTest, OutlineOfAFaceSeenStraightOnHasFourCorners) {
    std::shared_ptr<PaddedObject> fig;
    PadBorderPolygon border = outline(h, {0, 0, 200}, fig);
    ASSERT_EQ(border.size(), 4u * 3);
    std::set<double> numbers;
    for (size_t i = 0; i < border.size(); i += 3) {
        // The vertex number travels as a double among the coordinates, so it is cast back before
        // it is used as an index.
        const uint32_t v = uint32_t(border[i + 2]);
        EXPECT_EQ(fig->_vertexMapping[v], v) << "lowest vertex number at its position";
        numbers.insert(border[i + 2]);
        // Each corner lies where the view projects the vertex.
        const auto& p = *fig->_vertices;
        glm::vec3 world = glm::vec3(fig->sceneTransform() * glm::vec4(p[3 * v], p[3 * v + 1], p[3 * v + 2], 1));
        glm::vec3 want = h.view.project(world);
        EXPECT_NEAR(border[i], want.x, 1e-3);
        EXPECT_NEAR(border[i + 1], want.y, 1e-3);
        // The front face of a cube centred on the view's axis is centred on the stage.
        EXPECT_NEAR(std::abs(border[i] - 64), std::abs(border[i + 1] - 64), 1e-3);
    }
    EXPECT_EQ(numbers.size(), 4u) << "the first corner is not repeated";
}

TEST_F(PadObjTest, OutlineOfACubeSeenFromACornerHasSixCorners) {
    std::shared_ptr<PaddedObject> fig;
    PadBorderPolygon border = outline(h, {80, 80, 200}, fig);
    // Three faces are in view. Of the cube's eight vertices the nearest falls inside the
    // silhouette and the farthest is hidden, which leaves six on the outline.
    ASSERT_EQ(border.size(), 6u * 3);
    std::set<double> numbers;
    for (size_t i = 2; i < border.size(); i += 3) numbers.insert(border[i]);
    EXPECT_EQ(numbers.size(), 6u);
}

TEST_F(PadObjTest, OutlineOfACellFacingAwayIsEmpty) {
    std::shared_ptr<PaddedObject> fig;
    h.game().setup().setBoxObject(true);
    fig = h.load(BoxGridMesh::Make(1, 1, 1), {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF)});
    h.show(fig, {0, 0, 200});
    // Keep only the +z face, which looks away from the camera.
    fig->cells()[0]->meshes.erase(fig->cells()[0]->meshes.begin() + 5);
    fig->cells()[0]->meshes.erase(fig->cells()[0]->meshes.begin(), fig->cells()[0]->meshes.begin() + 4);
    EXPECT_TRUE(fig->cells()[0]->computeBorder(*fig).empty());
}

} // namespace
} // namespace quadrel
