/*
 * Checks ReusableSegmentSet, which draws line segments from vertex and index lists that several
 * sets can share. The constructor raises the segment's end point a little unless told not to, and
 * a clone uses the lists and buffers of its source with a material of its own. Thickness, colour,
 * alpha and clip planes go on to that material. The sharing tests count the buffers made by a
 * NullDevice, also across a context loss.
 */
#include "scene3d/ReusableSegmentSet.h"

#include <gtest/gtest.h>

#include "gfx/View.h"
#include "content/MeshData.h"
#include "gfx/NullDevice.h"

namespace quadrel {
namespace {

// One segment from (0, 0, 0) to (10, 0, 0) in the mesh record's wire form.
std::shared_ptr<MeshData> oneSegment() {
    auto m = std::make_shared<MeshData>();
    m->partition = {1, 1, 1, 0};
    // The vertex list takes three numbers per vertex, so index 3 is the x of the second one. It
    // must be sized before it is written.
    m->setVerts(2);
    (*m->vertices)[3] = 10;
    m->addLineSegment(0, 0, 1);
    return m;
}

// A vertex takes seven numbers: this end at offsets 0 to 2, the other end at 3 to 5. The other end
// of vertex 2 thus starts at 2 * 7 + 3 = 17.
glm::dvec3 point(const std::vector<double>& v, size_t vertex, bool otherEnd) {
    size_t i = vertex * 7 + (otherEnd ? 3 : 0);
    return {v[i], v[i + 1], v[i + 2]};
}

TEST(ReusableSegmentSet, EndPointStaysRaisedByATenthThroughScaling) {
    auto m = oneSegment();
    // Building the set raises the end point from y = 0 to 0.1; the start point stays where it was.
    ReusableSegmentSet set(1, 0xFFFFFF, m->padLinesVertices[0], m->padLinesIndices[0]);
    const auto& v = *set.vertexList();
    // The end point is "other end" in vertices 0 and 2 and "this end" in vertices 1 and 3.
    for (size_t k = 0; k < 4; ++k) {
        const bool endIsOther = k == 0 || k == 2;
        EXPECT_EQ(point(v, k, endIsOther), glm::dvec3(10, 0.1, 0)) << k;
        EXPECT_EQ(point(v, k, !endIsOther), glm::dvec3(0, 0, 0)) << k;
    }
    // The 10 in x doubles to 20, but the raise must stay 0.1 and not become 0.2.
    set.scaleVertices(2);
    for (size_t k = 0; k < 4; ++k) {
        const bool endIsOther = k == 0 || k == 2;
        EXPECT_NEAR(point(v, k, endIsOther).x, 20, 1e-12);
        EXPECT_NEAR(point(v, k, endIsOther).y, 0.1, 1e-12) << k;
    }
    // Without patchDelta the lists are taken as they stand.
    auto plain = oneSegment();
    ReusableSegmentSet untouched(1, 0xFFFFFF, plain->padLinesVertices[0], plain->padLinesIndices[0], false);
    EXPECT_EQ(point(*untouched.vertexList(), 0, true), glm::dvec3(10, 0, 0));
}

TEST(ReusableSegmentSet, ThicknessColourAndAlpha) {
    auto m = oneSegment();
    ReusableSegmentSet set(1, 0xFFFFFF, m->padLinesVertices[0], m->padLinesIndices[0]);
    set.setThicknessScale(0.5);
    // thickness() gives back the value as set, while the material gets it times the scale: 0.08 *
    // 0.5 = 0.04.
    set.setThickness(0.08);
    EXPECT_DOUBLE_EQ(set.thickness(), 0.08);
    EXPECT_NEAR(set.segmentMaterial()->thickness(), 0.04, 1e-7);
    // Changing the scale works from the stored 0.08, not from the scaled 0.04, so the result is
    // 0.16.
    set.setThicknessScale(2);
    EXPECT_NEAR(set.segmentMaterial()->thickness(), 0.16, 1e-7);
    set.setAlpha(0.25);
    set.setColor(16728128);
    EXPECT_EQ(set.color(), 16728128u);
    EXPECT_DOUBLE_EQ(set.alpha(), 0.25);
    // Tweens reach the same values by name.
    set.setProperty("color", 0x30FF30);
    EXPECT_EQ(set.getProperty("color"), double(0x30FF30));
    set.setProperty("thickness", 0.2);
    // The named property goes through the scale as well: 0.2 * 2 = 0.4.
    EXPECT_NEAR(set.segmentMaterial()->thickness(), 0.4, 1e-7);
}

TEST(ReusableSegmentSet, CloneSharesListsAndBuffers) {
    gfx::NullDevice device;
    gfx::View view(device);
    auto m = oneSegment();
    auto cell = std::make_shared<ReusableSegmentSet>(1, 0xFF0000, m->padLinesVertices[0], m->padLinesIndices[0]);
    cell->setThicknessScale(0.5);
    auto holder = std::make_shared<gfx::Node>();
    holder->setPosition({0, 0, 100});
    holder->addChild(cell);
    view.scene().addChild(holder);
    ASSERT_TRUE(view.render());
    const int buffers = device.created[gfx::HandleKind::VertexBuffer] + device.created[gfx::HandleKind::IndexBuffer];
    // One vertex buffer and one index buffer: the count that must not grow when the clone is
    // drawn.
    ASSERT_EQ(buffers, 2);

    auto pad = ReusableSegmentSet::Clone(0.08, 0x00FF00, *cell);
    // These compare the pointers, so equal copies would not do.
    EXPECT_EQ(pad->vertexList(), cell->vertexList());
    EXPECT_EQ(pad->vertices(), cell->vertices());
    EXPECT_DOUBLE_EQ(pad->thicknessScale(), 0.5);
    // The clone takes over the scale of its source, so its 0.08 becomes 0.04 in its material.
    EXPECT_NEAR(pad->segmentMaterial()->thickness(), 0.04, 1e-7);
    EXPECT_EQ(cell->color(), 0xFF0000u);
    holder->addChild(pad);
    ASSERT_TRUE(view.render());
    EXPECT_EQ(device.created[gfx::HandleKind::VertexBuffer] + device.created[gfx::HandleKind::IndexBuffer], buffers);
    // A second raise on the shared list would show up as 0.2 here.
    EXPECT_EQ(point(*cell->vertexList(), 0, true), glm::dvec3(10, 0.1, 0)); // the clone patched nothing

    // After a context loss each shared buffer is made once more, not once per holder.
    device.forceContextLoss();
    device.forceContextRestore();
    ASSERT_TRUE(view.render());
    // Two more buffers make four in all; one pair for each of the two holders would have made six.
    EXPECT_EQ(device.created[gfx::HandleKind::VertexBuffer] + device.created[gfx::HandleKind::IndexBuffer],
              2 * buffers);
    // No handle from before the loss may be used after it.
    EXPECT_EQ(device.staleUses, 0);
}

TEST(ReusableSegmentSet, ClipPlanesRebuildTheProgram) {
    gfx::NullDevice device;
    gfx::View view(device);
    auto m = oneSegment();
    auto set = std::make_shared<ReusableSegmentSet>(1, 0xFFFFFF, m->padLinesVertices[0], m->padLinesIndices[0]);
    auto holder = std::make_shared<gfx::Node>();
    holder->addChild(set);
    view.scene().addChild(holder);
    std::vector<ClipPlane> planes{{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}};
    set->setClipPlanes(planes);
    ASSERT_TRUE(view.render());
    // This reference is read again after the plane changes below, so the material must keep the
    // same pass object.
    const auto& pass = set->segmentMaterial()->pass();
    ASSERT_EQ(pass.clipPlanes().size(), 2u);
    // The array in the shader has the number of planes built in, which is why another count needs
    // another program.
    EXPECT_NE(set->segmentMaterial()->program()->fragmentSource().find("uClipNormal[2]"), std::string::npos);
    // A list of the same length only moves the planes; none removes the fade.
    planes[1].normal = {0, -1, 0};
    set->setClipPlanes(planes);
    // No render is needed for this: the pass sees the new normal as soon as it is set.
    EXPECT_EQ(pass.clipPlanes()[1].normal, glm::vec4(0, -1, 0, 0));
    set->setClipPlanes(std::nullopt);
    ASSERT_TRUE(view.render());
    // Without planes the rebuilt program must not even declare the uniform.
    EXPECT_EQ(set->segmentMaterial()->program()->fragmentSource().find("uClipNormal"), std::string::npos);
}

TEST(ReusableSegmentSet, RefusesMaterialsOfOtherKinds) {
    ReusableSegmentSet set;
    set.setMaterial(std::make_shared<AlphaSegmentMaterial>(2, 0x123456));
    ASSERT_TRUE(set.segmentMaterial());
    EXPECT_EQ(set.color(), 0x123456u);
    // The smallest possible material, a kind that the set does not know.
    struct Other : gfx::Material {
        std::pair<std::string, std::string> programSources() const override { return {}; }
    };
    set.setMaterial(std::make_shared<Other>());
    // A refused material also removes the accepted one from before, so the set ends up with none.
    EXPECT_FALSE(set.material());
}

} // namespace
} // namespace quadrel
