/*
 * Checks the shader code that ClippingMethod writes for its clip planes, how the opaque materials
 * report blending, and which materials a pad mesh accepts. The clipping tests count pieces of the
 * generated text, so they are tied to its exact wording. The mesh test loads a figure of one cell
 * on a NullDevice and looks at the mesh's material, transform and indices.
 */
#include "scene3d/ClippingMethod.h"

#include <gtest/gtest.h>

#include "figure/PaddedObject.h"
#include "scene3d/AlphaSegmentMaterial.h"
#include "scene3d/OpaqueBitmapMaterial.h"
#include "scene3d/OpaqueColorMaterial.h"
#include "figure/PadSubMesh.h"
#include "support/BoxGridMesh.h"
#include "support/FigureHarness.h"
#include "gfx/NullDevice.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

// Plane i sits at x = i, so a test can tell from the position which plane it is looking at.
std::vector<ClipPlane> planes(size_t n) {
    std::vector<ClipPlane> out;
    for (size_t i = 0; i < n; ++i) out.push_back({{double(i), 0, 0}, {1, 0, 0}});
    return out;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search goes on one character after the last hit, and npos ends it.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ClippingMethod, PlanesGoFourAtATimeThenOneByOne) {
    struct Case {
        size_t planes, groups, singles;
    };
    // Each full group of four multiplies the alpha twice, each left-over plane once. Five planes
    // make one group and one single: 2 * 1 + 1 = 3.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 0, 3}, Case{4, 1, 0}, Case{5, 1, 1}}) {
        ClippingMethod method(planes(c.planes));
        const std::string code = method.code("p_");
        EXPECT_EQ(count(code, "clipT1 = clamp"), c.groups) << c.planes;
        EXPECT_EQ(count(code, "color.a *="), 2 * c.groups + c.singles) << c.planes;
        EXPECT_EQ(method.declarations("p_").empty(), c.planes == 0);
        // regPos is the plane's place in the list, whether it went into a group or stands alone.
        for (size_t k = 0; k < c.planes; ++k) EXPECT_EQ(method.planes()[k].regPos, int(k));
    }
}

TEST(ClippingMethod, KeepsCopiesAndTakesOnlyAListOfItsLength) {
    auto given = planes(4);
    ClippingMethod method(given);
    given[0].pos = {9, 9, 9};
    // The positions are widened to four components with a 0 at the end; changing the caller's list
    // afterwards has no effect.
    EXPECT_EQ(method.planes()[0].pos, glm::vec4(0, 0, 0, 0));
    // A list of three for a method made with four is ignored as a whole, since the code was
    // written for four.
    method.setClipPlanes(planes(3));
    EXPECT_EQ(method.planes()[3].pos, glm::vec4(3, 0, 0, 0));
    auto moved = planes(4);
    moved[3] = {{1, 2, 3}, {0, 0, -1}};
    method.setClipPlanes(moved);
    EXPECT_EQ(method.planes()[3].pos, glm::vec4(1, 2, 3, 0));
    EXPECT_EQ(method.planes()[3].normal, glm::vec4(0, 0, -1, 0));
}

TEST(OpaqueMaterials, BlendByAlphaButSortAsAsked) {
    OpaqueColorMaterial grey(0x8F8F8F, 0.5);
    OpaqueBitmapMaterial picture;
    // An alpha of 0.5 does not make the colour material ask for blending, while the picture
    // material asks for it by default.
    EXPECT_FALSE(grey.requiresBlending());
    EXPECT_TRUE(picture.requiresBlending());
    grey.setProperty("alpha", 0.25);
    EXPECT_DOUBLE_EQ(grey.getProperty("alpha"), 0.25);
}

TEST(PadSubMesh, AcceptsOnlyLitMaterialsAndDrawsAtItsParent) {
    gfx::NullDevice device;
    FigureHarness h(device);
    h.game().setup().setBoxObject(true);
    auto fig = h.load(BoxGridMesh::Make(1, 1, 1), {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF)});
    auto mesh = fig->cells()[0]->meshes[0];
    auto def = mesh->defaultMaterial();
    mesh->setMaterial(std::make_shared<AlphaSegmentMaterial>());
    // A refused material leaves the mesh with none at all, not with the one it had, so
    // resetMaterial is needed to get the default back.
    EXPECT_FALSE(mesh->material());
    mesh->resetMaterial();
    EXPECT_EQ(mesh->material(), def);
    // Its own transform is ignored: it draws at the cell container's.
    mesh->setPosition({50, 0, 0});
    fig->cellContainer()->setPosition({0, 7, 0});
    // Column 3 of the matrix is the translation. It shows the container's 7 in y and nothing of
    // the mesh's own 50 in x.
    EXPECT_EQ(glm::vec3(mesh->sceneTransform()[3]), glm::vec3(0, 7, 0));
    EXPECT_EQ(mesh->triangleCount(), 2u);
    EXPECT_EQ(mesh->indexData(), (*fig->meshData()->padFacesIndices[0])[0]);
}

} // namespace
} // namespace quadrel
