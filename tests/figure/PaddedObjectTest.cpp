/*
 * Loads figures from small mesh records and checks what PaddedObject makes of them. A test sets
 * the game setup first (flat or box figure, flags, area size), because the load takes its kind,
 * materials and scale from there. It then passes a record, surface names and pictures through the
 * harness and inspects the materials, cells, zoom limits or error text that come out. The last
 * tests also render through a null device, whose counters show which buffers, programs and draws
 * were made. Fixture objects outlive a test's locals, so tests that lend the setup a pointer to a
 * local take it back at the end.
 */
#include "figure/PaddedObject.h"

#include <gtest/gtest.h>

#include <cmath>

#include "figure/IGameMode.h"
#include "core/PadFlags.h"
#include "content/MeshTextReader.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "gfx/DirectionalLight.h"
#include "scene3d/OpaqueBitmapMaterial.h"
#include "scene3d/OpaqueColorMaterial.h"
#include "figure/PadSubMesh.h"
#include "scene3d/ReusableSegmentSet.h"
#include "support/BoxGridMesh.h"
#include "support/FakeFolderDesc.h"
#include "support/FakePadDesc.h"
#include "support/FigureHarness.h"
#include "gfx/NullDevice.h"
#include "support/ScaleGameMode.h"
#include "support/TestNames.h"
#include "support/HostOf.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

using Bitmaps = PaddedObject::Bitmaps;

// Each call gives a new bitmap, so two calls with equal arguments still differ when the pointers
// are compared.
std::shared_ptr<platform::Bitmap> picture(int w = 64, int h = 64, uint32_t rgba = 0xFF0000FF) {
    return std::make_shared<platform::Bitmap>(w, h, rgba);
}

std::shared_ptr<MeshData> rectangle(uint32_t nx, uint32_t ny, double aspect = 1.0) {
    auto m = std::make_shared<MeshData>();
    PadGenerated2DDesc::CreateTxtRect(*m, nx, ny, aspect);
    return m;
}

class FigureTest : public testing::Test {
protected:
    gfx::NullDevice device;
    // The harness is built on the device, so the device must be declared first: members are built
    // in this order and destroyed in reverse.
    FigureHarness h{device};
};

// --- Materials -------------------------------------------------------------

struct MaterialCase {
    const char* name;
    bool samePictureTwice; // the rectangle's one picture standing front and back
    size_t pictures;
    bool fill;
};

class MaterialOrder : public FigureTest, public testing::WithParamInterface<MaterialCase> {};

// The expected order for n pictures is the picture materials at 0 to n-1 and grey at n. With fill
// on, a fill material per picture follows at n+1 to 2n, and a plain colour one ends the list at
// 2n+1. Two pictures with fill therefore give 6 materials, with grey at 2 and the fills at 3 to 5.
TEST_P(MaterialOrder, PicturesThenGreyThenTheirFillCounterparts) {
    const MaterialCase& c = GetParam();
    h.game().setup().setGameFlags(c.fill ? PadFlags::FLAG_FILL_EMPTY_PADS : 0);
    h.game().setup().setFlatObject(true);
    Bitmaps bitmaps;
    auto first = picture();
    for (size_t i = 0; i < c.pictures; ++i) bitmaps.push_back(c.samePictureTwice ? first : picture());
    std::vector<std::string> surfaces = c.pictures == 1 ? std::vector<std::string>{"M"}
                                                        : std::vector<std::string>{"M0", "M1"};
    auto fig = h.load(rectangle(2, 2), surfaces, bitmaps);
    ASSERT_TRUE(fig);
    const auto& ms = fig->materials();
    const size_t n = c.pictures;
    ASSERT_EQ(ms.size(), c.fill ? 2 * n + 2 : n + 1);
    for (size_t i = 0; i < n; ++i) EXPECT_TRUE(std::dynamic_pointer_cast<OpaqueBitmapMaterial>(ms[i])) << i;
    EXPECT_TRUE(std::dynamic_pointer_cast<OpaqueColorMaterial>(ms[n]));
    if (c.fill) {
        // With n = 2 this visits 3 and 4, whose picture materials are i - n - 1, that is 0 and 1.
        // The texture is shared by pointer, so only the colour transform tells a fill material
        // from its picture material.
        for (size_t i = n + 1; i < 2 * n + 1; ++i) {
            auto m = std::dynamic_pointer_cast<OpaqueBitmapMaterial>(ms[i]);
            ASSERT_TRUE(m) << i;
            EXPECT_EQ(m->texture(), std::static_pointer_cast<OpaqueBitmapMaterial>(ms[i - n - 1])->texture());
            EXPECT_EQ(m->colorTransform(), (gfx::ColorTransform{0.5f, 0.5f, 0.5f, 1, 71, 108, 124, 0}));
        }
        EXPECT_TRUE(std::dynamic_pointer_cast<OpaqueColorMaterial>(ms.back()));
    }
    // With fill the index becomes n + 1 + i, the fill counterpart. Without fill the list has n + 1
    // entries, the index shrinks to i, and a material is its own invisible material.
    for (size_t i = 0; i <= n; ++i) EXPECT_EQ(fig->getInvisibleMaterial(ms[i]), ms[ms.size() - n - 1 + i]) << i;
    // One clipping method per picture, then the shared one of the grey and fill materials.
    ASSERT_EQ(fig->clippingMethods().size(), n + 1);
    // The clipping method has to be the first step of a material, ahead of whatever else it
    // carries.
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(ms[i]->steps().at(0), fig->clippingMethods()[i]);
    for (size_t i = n; i < ms.size(); ++i) EXPECT_EQ(ms[i]->steps().at(0), fig->clippingMethods().back());
    if (c.samePictureTwice && n == 2) {
        // A picture given twice is not merged: both entries stay, pointing to one bitmap, and each
        // still gets its own material and clipping method.
        EXPECT_EQ(fig->bitmaps()[0], fig->bitmaps()[1]);
    }
    // A flat figure is unlit.
    for (const auto& m : ms) EXPECT_TRUE(m->lights().empty());
}

INSTANTIATE_TEST_SUITE_P(Figure, MaterialOrder,
                         testing::Values(MaterialCase{"OnePicture", false, 1, false},
                                         MaterialCase{"OnePictureFill", false, 1, true},
                                         MaterialCase{"TwoPictures", false, 2, false},
                                         MaterialCase{"TwoPicturesFill", false, 2, true},
                                         MaterialCase{"OnePictureTwice", true, 2, false},
                                         MaterialCase{"OnePictureTwiceFill", true, 2, true}),
                         platform::TestNames());

// A lookup with a material the figure does not own must not fail. It falls back to the last
// material, here the grey one at index 2, and logs the counts: 2 pictures plus grey make 3
// materials.
TEST_F(FigureTest, UnknownMaterialIsLoggedAndGivesTheLastOne) {
    h.game().setup().setFlatObject(true);
    auto fig = h.load(rectangle(1, 1), {"M0", "M1"}, {picture(), picture()});
    auto stranger = std::make_shared<OpaqueColorMaterial>(0x123456);
    EXPECT_EQ(fig->getInvisibleMaterial(stranger), fig->materials().back());
    EXPECT_NE(h.tweens.app.errorLog().text().find("error: materials - 3, bitmaps - 2"), std::string::npos);
}

TEST_F(FigureTest, SurfaceCodeBeyondTheSurfaceNamesIsGrey) {
    h.game().setup().setFlatObject(true);
    // Front -1000 and back -999: with one surface name the back is grey, with two it shows picture 1.
    for (size_t names : {1u, 2u}) {
        // Code + 1000 is the surface index, so the back asks for surface 1. With a single name
        // that index is out of range and the back becomes grey, even though a second picture was
        // supplied.
        std::vector<std::string> surfaces = names == 1 ? std::vector<std::string>{"M"}
                                                       : std::vector<std::string>{"M0", "M1"};
        auto fig = h.load(rectangle(1, 1), surfaces, {picture(), picture()});
        for (const auto& mesh : fig->cells()[0]->meshes) {
            if (mesh->faceType() == MeshData::FACE_FRONT) EXPECT_EQ(mesh->defaultMaterial(), fig->materials()[0]);
            else if (mesh->faceType() == MeshData::FACE_BACK)
                EXPECT_EQ(mesh->defaultMaterial(), fig->materials()[names == 1 ? 2 : 1]) << names;
            else EXPECT_EQ(mesh->defaultMaterial(), fig->materials()[2]);
        }
    }
}

// The blend is multiplier = alpha and offset = (1 - alpha) * 255 per colour channel for a white
// destination. Alpha 0.25 gives a multiplier of 0.25 and an offset of 191.25, while the alpha
// multiplier stays 1.
TEST_F(FigureTest, FillBlendFollowsTheDestinationColour) {
    h.game().setup().setFlatObject(true);
    for (bool fill : {false, true}) {
        h.game().setup().setGameFlags(fill ? PadFlags::FLAG_FILL_EMPTY_PADS : 0);
        auto fig = h.load(rectangle(1, 1), {"M"}, {picture()});
        h.game().setup().setDestPadColor(0xFFFFFFFF);
        fig->setInvisibleMaterialTextureAlpha(0.25);
        // With one picture and fill on, indices 0 and 1 are the picture and grey, which the call
        // must leave alone, and 2 and 3 are their fill counterparts.
        for (size_t i = 0; i < fig->materials().size(); ++i) {
            const gfx::ColorTransform& ct = fig->materials()[i]->colorTransform();
            if (!fill || i < 2) {
                EXPECT_FLOAT_EQ(ct.redMultiplier, i < 2 ? 1.0f : 0.5f) << "untouched " << i;
                continue;
            }
            EXPECT_FLOAT_EQ(ct.redMultiplier, 0.25f);
            EXPECT_FLOAT_EQ(ct.blueOffset, 0.75f * 255);
            EXPECT_FLOAT_EQ(ct.alphaMultiplier, 1.0f);
        }
        // A transparent destination colour shows the plain colour whatever the alpha.
        h.game().setup().setDestPadColor(0x00FFFFFF);
        fig->setInvisibleMaterialTextureAlpha(1.0);
        if (fill) {
            EXPECT_FLOAT_EQ(fig->materials().back()->colorTransform().greenOffset, 255.0f);
        }
    }
}

TEST_F(FigureTest, FillMaterialsPulseTheirAlpha) {
    h.game().setup().setGameFlags(PadFlags::FLAG_FILL_EMPTY_PADS);
    h.game().setup().setFlatObject(true);
    auto fig = h.load(rectangle(1, 1), {"M"}, {picture()});
    // The argument is a step, not an absolute time: after the opening frame of 0, one step of 1000
    // takes the fill alphas from 1 down to 0 and a second equal step brings them back.
    h.tweens.frame(0);
    h.tweens.frame(1000);
    EXPECT_NEAR(fig->materials()[2]->alpha(), 0.0, 1e-6);
    EXPECT_NEAR(fig->materials()[3]->alpha(), 0.0, 1e-6);
    EXPECT_FLOAT_EQ(fig->materials()[0]->alpha(), 1.0f);
    h.tweens.frame(1000);
    EXPECT_NEAR(fig->materials()[2]->alpha(), 1.0, 1e-6);
}

// --- Pictures --------------------------------------------------------------

TEST(PreparePicture, PowerOfTwoSidesOfAtMost2048) {
    struct Case {
        int w, h, wantW, wantH;
    };
    // Each side is rounded up to a power of two and capped at 2048 independently, so the
    // proportions may change. 4096 x 1000 becomes 2048 x 1024, although halving both sides would
    // have led to a height of 512.
    for (const Case& c : {Case{1000, 750, 1024, 1024}, Case{3000, 2000, 2048, 2048}, Case{4096, 1000, 2048, 1024},
                          Case{4096, 4096, 2048, 2048}, Case{5, 3, 8, 4}}) {
        auto p = PaddedObject::PreparePicture(picture(c.w, c.h));
        EXPECT_EQ(p->width(), c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(p->height(), c.wantH) << c.w << "x" << c.h;
    }
    auto fit = picture(512, 256);
    // A picture that already fits comes back as the same object, without a copy.
    EXPECT_EQ(PaddedObject::PreparePicture(fit), fit);
    // The redrawn picture is the old one scaled over the whole new size.
    auto red = PaddedObject::PreparePicture(picture(3, 3, 0xFF0000FF));
    EXPECT_EQ(red->pixel(0, 0), 0xFF0000FFu);
    // The 3 x 3 picture grows to 4 x 4, so pixel (3, 3) does not exist in the source. It is red
    // only if the picture was stretched rather than copied into a corner.
    EXPECT_EQ(red->pixel(3, 3), 0xFF0000FFu);
}

// --- Cells -----------------------------------------------------------------

TEST_F(FigureTest, CellsOfABoxGrid) {
    h.game().setup().setGamePadColors(12);
    h.game().setup().setBoxObject(true);
    h.game().lights().setLights({std::make_shared<gfx::DirectionalLight>(), std::make_shared<gfx::DirectionalLight>()});
    auto fig = h.load(BoxGridMesh::Make(2, 2, 2), {"M"}, {picture()});
    ASSERT_TRUE(fig);
    const auto& cells = fig->cells();
    ASSERT_EQ(cells.size(), 8u);
    struct Case {
        int x, y, z;
        uint32_t color;
    };
    // The expected colours agree with (11x + 3y + 7z) mod 12, where 12 is the number of pad
    // colours set above. Cell (1, 1, 1) gives 21 mod 12 = 9.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 0, 11}, Case{0, 1, 0, 3}, Case{0, 0, 1, 7}, Case{1, 1, 1, 9}}) {
        // Cells are stored with x varying slowest and z fastest, so (1, 0, 0) is cell 4, (0, 1, 0)
        // is cell 2 and (0, 0, 1) is cell 1.
        const PadObj& cell = *cells[size_t((c.x * 2 + c.y) * 2 + c.z)];
        EXPECT_EQ(cell._x, c.x);
        EXPECT_EQ(cell._y, c.y);
        EXPECT_EQ(cell._z, c.z);
        EXPECT_EQ(cell.colorIndex, c.color) << c.x << c.y << c.z;
        ASSERT_TRUE(cell.lines);
        EXPECT_EQ(cell.lines->color(), PaddedObject::Colors[c.color]);
    }
    // Cell 0's face groups: +x faces cell 4, -x outer, +y cell 2, -y outer, +z cell 1, -z outer.
    const PadObj& c0 = *cells[0];
    ASSERT_EQ(c0.neighbours.size(), 3u);
    EXPECT_EQ(c0.neighbours[0], cells[4].get());
    EXPECT_EQ(c0.neighbours[1], cells[2].get());
    EXPECT_EQ(c0.neighbours[2], cells[1].get());
    EXPECT_TRUE(c0.surface);
    EXPECT_FALSE(c0.inner || c0.empty || c0.placed);
    ASSERT_EQ(c0.meshes.size(), 6u);
    for (const auto& mesh : c0.meshes) {
        // A negative face code marks an outer face; zero or more is the index of the cell it
        // faces. Outer faces show the picture, while faces toward a neighbour start hidden and
        // grey.
        const bool outer = mesh->faceType() < 0;
        EXPECT_EQ(mesh->visible(), outer);
        EXPECT_EQ(mesh->defaultMaterial(), fig->materials()[outer ? 0 : 1]);
        EXPECT_EQ(mesh->parent(), fig->cellContainer().get());
    }
    EXPECT_TRUE(fig->hasInnerFaces());
    // 8 cells with 6 face groups each need 48 index buffers, one per group. The numbering follows
    // the groups, so cell 0's fourth group has index 3.
    EXPECT_EQ(fig->indexBufferCount(), 48u);
    EXPECT_EQ(c0.meshes[3]->getIndexBufferIndex(), 3u);
    EXPECT_FALSE(c0.lines->visible());
    // The wire scale is one over the natural logarithm of the cell count along a side, here 2.
    EXPECT_NEAR(c0.lines->thicknessScale(), 1 / std::log(2.0), 1e-12);
    EXPECT_DOUBLE_EQ(c0.lines->thickness(), PaddedObject::DefaultWireThickness);
    // Cell 0 lies on the low x side of the grid and cell 7 on the high side, hence -1 and 1.
    EXPECT_EQ(c0.surfaceX(), -1);
    EXPECT_EQ(cells[7]->surfaceX(), 1);
    // 3D figures are lit by the game view's lights.
    for (const auto& m : fig->materials()) EXPECT_EQ(m->lights().size(), 2u);
}

TEST_F(FigureTest, InnerCellsArePlacedWhenInnerPadsAreSet) {
    h.game().setup().setBoxObject(true);
    // The final argument says that the inner pads are set. In a 3 x 3 x 3 grid only the centre has
    // no outer face, so it alone starts out placed.
    auto fig = h.load(BoxGridMesh::Make(3, 3, 3), {"M"}, {picture()}, 1, true);
    for (const auto& cell : fig->cells()) {
        const bool centre = cell->_x == 1 && cell->_y == 1 && cell->_z == 1;
        EXPECT_EQ(cell->surface, !centre);
        EXPECT_EQ(cell->inner, centre);
        EXPECT_EQ(cell->placed, centre);
    }
    // Cell 13 is the centre: (1 * 3 + 1) * 3 + 1. It counts as placed when asked with false but
    // not with true, so callers must choose the argument with care.
    EXPECT_TRUE(fig->cells()[13]->hasBeenPlaced(false));
    EXPECT_FALSE(fig->cells()[13]->hasBeenPlaced(true));
}

TEST_F(FigureTest, CellWithoutFacesOrWiresIsEmpty) {
    h.game().setup().setBoxObject(true);
    auto mesh = BoxGridMesh::Make(2, 1, 1);
    // Null lists, not empty ones, stand for a cell without faces or wires. The load has to check
    // them before reading, and the cell still keeps its place in the list so that the other
    // indices stay valid.
    mesh->padFacesSurfaces[1] = nullptr;
    mesh->padFacesIndices[1] = nullptr;
    mesh->padLinesVertices[1] = nullptr;
    mesh->padLinesIndices[1] = nullptr;
    auto fig = h.load(mesh, {"M"}, {picture()});
    EXPECT_TRUE(fig->cells()[1]->empty);
    EXPECT_TRUE(fig->cells()[1]->meshes.empty());
    EXPECT_FALSE(fig->cells()[0]->empty);
    // The empty cell's box stays inverted.
    EXPECT_GT(fig->cells()[1]->minBox().x, fig->cells()[1]->maxBox().x);
}

TEST_F(FigureTest, FaceTowardACellBeyondTheGridFromAMeshTextIsGreyHiddenAndOpensNothing) {
    h.game().setup().setBoxObject(true);
    // Two cells along x; cell 0 has a face group toward cell 5, which the grid does not have.
    const std::string text =
        "2,1,1\r\n3\r\n0,0,0,0,0,-1,0,0\r\n1,0,0,0,0,-1,1,0\r\n0,1,0,0,0,-1,0,1\r\n"
        "M:0,1,2\r\n5_0_0:0,2,1\r\n:a:0,1,2,0\r\n-\r\nM:0,1,2\r\n:b:0,1,2,0\r\n-";
    auto mesh = std::make_shared<MeshData>();
    std::string error;
    ASSERT_TRUE(MeshTextReader::read(text, *mesh, error)) << error;
    auto fig = h.load(mesh, {"M"}, {picture()});
    ASSERT_TRUE(fig);
    const PadObj& cell = *fig->cells()[0];
    ASSERT_EQ(cell.meshes.size(), 2u);
    // The group keeps code 5 although only cells 0 and 1 exist. The load must compare the code
    // with the cell count before using it as an index, and then treat the face as an inner one
    // without a neighbour.
    EXPECT_EQ(cell.meshes[1]->faceType(), 5);
    EXPECT_EQ(cell.meshes[1]->defaultMaterial(), fig->materials()[1]) << "the grey material";
    EXPECT_FALSE(cell.meshes[1]->visible());
    EXPECT_TRUE(cell.neighbours.empty());
}

TEST_F(FigureTest, NeighbourNamedTwiceStandsTwice) {
    h.game().setup().setBoxObject(true);
    auto mesh = BoxGridMesh::Make(2, 1, 1);
    (*mesh->padFacesSurfaces[0])[1] = 1; // the -x outer face now also faces cell 1
    auto fig = h.load(mesh, {"M"}, {picture()});
    ASSERT_EQ(fig->cells()[0]->neighbours.size(), 2u);
    fig->cells()[1]->placed = true;
    // Only one cell is placed, yet the answer is 2, because the count runs over neighbour entries
    // and not over distinct cells.
    EXPECT_EQ(fig->cells()[0]->countNeighboursWhichHaveBeenPlaced(false), 2);
}

TEST_F(FigureTest, SingleCellGridKeepsThePlainWireThickness) {
    h.game().setup().setBoxObject(true);
    auto fig = h.load(BoxGridMesh::Make(1, 1, 1), {"M"}, {picture()});
    // The logarithm of 1 is 0, so the usual formula would divide by zero for a single cell; the
    // scale stays 1 instead.
    EXPECT_DOUBLE_EQ(fig->cells()[0]->lines->thicknessScale(), 1.0);
    auto flat = h.load(rectangle(10, 1), {"M"}, {picture()});
    EXPECT_NEAR(flat->cells()[0]->lines->thicknessScale(), 1 / std::log(10.0), 1e-12);
}

TEST_F(FigureTest, VertexMapPointsToTheFirstVertexAtThePosition) {
    h.game().setup().setBoxObject(true);
    auto mesh = BoxGridMesh::Make(1, 1, 1);
    // Vertex 5 onto vertex 1 with the sign of zero flipped: equal numbers, equal position.
    for (int k = 0; k < 3; ++k) (*mesh->vertices)[15 + k] = (*mesh->vertices)[3 + k];
    (*mesh->vertices)[3] = 0.0;
    (*mesh->vertices)[15] = -0.0;
    auto fig = h.load(mesh, {"M"}, {picture()});
    const auto& map = fig->_vertexMapping;
    ASSERT_EQ(map.size(), 24u);
    EXPECT_EQ(map[0], 0u);
    // 0.0 and -0.0 are equal as numbers but differ in their bits, so a map keyed on raw bytes
    // would keep vertices 1 and 5 apart.
    EXPECT_EQ(map[5], 1u);
    for (uint32_t i = 0; i < 24; ++i) {
        // A vertex maps to itself or to an earlier one, never to a later one.
        EXPECT_LE(map[i], i);
        for (int k = 0; k < 3; ++k) EXPECT_EQ((*fig->_vertices)[3 * i + k], (*fig->_vertices)[3 * map[i] + k]);
    }
    // A cube's 24 face corners stand on 8 positions.
    std::vector<uint32_t> firsts(map.begin(), map.end());
    std::sort(firsts.begin(), firsts.end());
    firsts.erase(std::unique(firsts.begin(), firsts.end()), firsts.end());
    // Three faces meet at each corner, so moving two vertices away still leaves all eight corners
    // occupied.
    EXPECT_EQ(firsts.size(), 9u); // 8 corners, and vertex 5 moved onto its own ninth spot
}

// --- Scale and zoom limits -------------------------------------------------

TEST_F(FigureTest, FlatFigureFillsItsAreaAndCannotZoom) {
    h.game().setup().setFlatObject(true);
    h.game().clipPlaneArea().setObjectSize(300, 200);
    // A square rectangle cut 2 x 2: 60 units a side, cells of 30.
    auto fig = h.load(rectangle(2, 2), {"M"}, {picture()});
    // The load brings a cell side of 30 to 45, a scale of 1.5.
    const double s = 45.0 / 30.0;
    EXPECT_NEAR(fig->loadScale(), s, 1e-9);
    const double fit = std::min(300.0 / 60, 200.0 / 60);
    // The fit is min(5, 3.33) for the unscaled 60 units. It is divided by the load scale because
    // the vertices already carry that scale, which gives about 2.178. Equal limits are what stop a
    // flat figure from zooming.
    EXPECT_NEAR(h.game().zoomMin(), fit * 0.98 / s, 1e-9);
    EXPECT_DOUBLE_EQ(h.game().zoomMax(), h.game().zoomMin());
    glm::dvec3 lo, hi;
    fig->getBox(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 60 * s, 1e-9);
    EXPECT_NEAR(fig->cells()[0]->maxBox().x - fig->cells()[0]->minBox().x, 30 * s, 1e-9);
}

TEST_F(FigureTest, RotatingFlatFigureFitsEitherWay) {
    h.game().setup().setFlatObject(true);
    h.game().setup().setRotatingObject(true);
    h.game().clipPlaneArea().setObjectSize(300, 200);
    auto fig = h.load(rectangle(2, 2), {"M"}, {picture()});
    // A rotating figure gets 0.8 of the flat scale, so 1.2. The shorter area side limits the fit,
    // and the minimum zoom becomes about 2.722.
    const double s = 45.0 / 30.0 * 0.8;
    EXPECT_NEAR(fig->loadScale(), s, 1e-9);
    EXPECT_NEAR(h.game().zoomMin(), (200.0 / 60) * 0.98 / s, 1e-9);
}

TEST_F(FigureTest, ModeScaleReplacesTheFlatScale) {
    ScaleGameMode mode(true);  // the fly-to-centre pad scale
    h.game().setup().setGameSettings(&mode);
    h.game().setup().setFlatObject(true);
    h.game().clipPlaneArea().setObjectSize(300, 200);
    auto fig = h.load(rectangle(2, 2), {"M"}, {picture()});
    // The mode's scale already includes the fit to the area and its 0.98 margin, about 3.267, so
    // the zoom that remains is 1.
    EXPECT_NEAR(fig->loadScale(), (200.0 / 60) * 0.98, 1e-9);
    EXPECT_NEAR(h.game().zoomMin(), 1.0, 1e-9);
    // The setup was given the address of a local and outlives it, so the pointer is cleared before
    // the mode goes away.
    h.game().setup().setGameSettings(nullptr);
}

TEST_F(FigureTest, BoxFigureScalesByItsCellDiagonal) {
    h.game().setup().setBoxObject(true);
    h.game().clipPlaneArea().setObjectSize(300, 200);
    auto mesh = BoxGridMesh::Make(2, 2, 2, 10);
    auto vertices = mesh->vertices;
    // Read before the load, which overwrites this very list with scaled values.
    const double x0 = (*vertices)[0];
    auto fig = h.load(mesh, {"M"}, {picture()});
    // A cell of 10 x 10 x 10 has a diagonal of sqrt(300), about 17.32, which is brought to 65: a
    // scale of about 3.753. With a fit of 10 and a margin of 0.9 the minimum zoom is about 2.398.
    const double s = 65.0 / std::sqrt(300.0);
    EXPECT_NEAR(fig->loadScale(), s, 1e-9);
    const double fit = std::min(300.0 / 20, 200.0 / 20);
    EXPECT_NEAR(h.game().zoomMin(), fit * 0.9 / s, 1e-9);
    EXPECT_NEAR(h.game().zoomMax(), 4 * h.game().zoomMin(), 1e-9);
    // The record's own vertex list is scaled in place, and so are the wires.
    EXPECT_NEAR((*vertices)[0], x0 * s, 1e-9);
    const auto& wire = *fig->cells()[0]->lines->vertexList();
    EXPECT_NEAR(wire[0], x0 * s, 1e-9);
}

TEST_F(FigureTest, OtherFigureScalesByItsCellVolume) {
    h.game().clipPlaneArea().setObjectSize(300, 200);
    // Not a box, not flat: 2 cells of 10 x 10 x 10 in a row, pad scale 2.
    auto fig = h.load(BoxGridMesh::Make(2, 1, 1, 10), {"M"}, {picture()}, 2.0);
    // The volume per cell is 2000 / 2 = 1000, with a cube root of 10, so the scale is 40 / 10 = 4.
    // The fit is min(15, 20) = 15, which puts the zoom between 3.375 and 13.5.
    const double s = 20 * 2.0 / std::cbrt(20.0 * 10 * 10 / 2);
    EXPECT_NEAR(fig->loadScale(), s, 1e-9);
    const double fit = std::min(300.0 / 20, 200.0 / 10);
    EXPECT_NEAR(h.game().zoomMin(), fit * 0.9 / s, 1e-9);
    EXPECT_NEAR(h.game().zoomMax(), 4 * h.game().zoomMin(), 1e-9);
}

// --- Bad records -----------------------------------------------------------

TEST_F(FigureTest, MalformedRecordsFailWithAReason) {
    h.game().setup().setBoxObject(true);
    struct Case {
        const char* what;
        void (*spoil)(MeshData&);
    };
    // The first entry is text that must occur in the error message, so rewording a message in the
    // loader means changing it here too. Each function spoils one aspect of an otherwise valid
    // record.
    const Case cases[] = {
        {"vertex index out of range", [](MeshData& m) { (*(*m.padFacesIndices[0])[0])[0] = 9999; }},
        {"codes and face groups differ", [](MeshData& m) { m.padFacesSurfaces[0]->pop_back(); }},
        {"vertex lists do not match", [](MeshData& m) { m.uvs->pop_back(); }},
        {"per-cell lists do not match", [](MeshData& m) { m.padLinesIndices.pop_back(); }},
        {"not a number", [](MeshData& m) { (*m.vertices)[4] = std::nan(""); }},
        {"wire index out of range", [](MeshData& m) { (*m.padLinesIndices[0])[2] = 500; }},
        {"a cell count is 0", [](MeshData& m) { m.partition[1] = 0; }},
        {"no extent", [](MeshData& m) {
             for (double& v : *m.vertices) v = 1;
         }},
    };
    for (const Case& c : cases) {
        // A fresh record per case keeps the damage done by one case out of the next.
        auto mesh = BoxGridMesh::Make(2, 1, 1);
        c.spoil(*mesh);
        try {
            h.load(mesh, {"M"}, {picture()});
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

TEST_F(FigureTest, MissingPictureDrawsNothingAndBreaksNothing) {
    h.game().setup().setFlatObject(true);
    // A picture that never arrived, and more surface names than pictures.
    auto fig = h.load(rectangle(2, 2), {"M0", "M1", "M2"}, {nullptr, picture()});
    ASSERT_TRUE(fig);
    // Materials follow the pictures, not the names: two pictures, one of them null, plus grey make
    // 3, and the third name adds nothing.
    EXPECT_EQ(fig->materials().size(), 3u);
    h.show(fig, {0, 0, 200});
    ASSERT_TRUE(h.view.render());
    // Every shown face group draws but those of the missing picture.
    size_t shown = 0, missing = 0;
    for (const auto& cell : fig->cells())
        for (const auto& mesh : cell->meshes) {
            shown += mesh->visible();
            missing += mesh->visible() && mesh->material() == fig->materials()[0];
        }
    // The missing picture is on the front of each of the 2 x 2 cells. Those four groups stay
    // visible but are skipped when drawing, so the draw count falls short of the shown groups by
    // exactly 4.
    EXPECT_EQ(missing, 4u);
    EXPECT_EQ(device.draws.size(), shown - missing);
}

// --- Sibling pictures ------------------------------------------------------

class SiblingDesc : public FakePadDesc {
public:
    explicit SiblingDesc(std::string name, uint32_t rgba) : FakePadDesc(std::move(name)), _picture(picture(4, 4, rgba)) {}
    // Only stores the callback, so the picture counts as arrived when the test calls report().
    void load(std::function<void()> callback) override { _pending = std::move(callback); }
    std::shared_ptr<platform::Bitmap> getImage(int32_t index) const override { return index == 0 ? _picture : nullptr; }
    void report() {
        // The callback is taken out before it runs, so a second report does nothing, and neither
        // does a report from an object that was never asked to load.
        if (auto cb = std::exchange(_pending, nullptr)) cb();
    }
    bool asked() const { return bool(_pending); }

private:
    std::shared_ptr<platform::Bitmap> _picture;
    std::function<void()> _pending;
};

class ChildDesc : public FakePadDesc {
public:
    using FakePadDesc::FakePadDesc;
    IFolderDesc* parent() const override { return folder; }
    // Not owned. It is filled in after construction because the folder's list needs this object
    // first; the folder must outlive its use here.
    IFolderDesc* folder = nullptr;
};

TEST_F(FigureTest, SiblingPicturesJoinOnceAllHaveArrived) {
    h.game().setup().setFlatObject(true);
    h.game().setup().setGameFlags(PadFlags::FLAG_USE_MULTIPLE_IMAGES);
    auto self = std::make_shared<ChildDesc>("self");
    std::vector<std::shared_ptr<IPadDesc>> objects{self};
    std::vector<std::shared_ptr<SiblingDesc>> others;
    for (uint32_t i = 0; i < 6; ++i) {
        others.push_back(std::make_shared<SiblingDesc>("o" + std::to_string(i), 0x10u << 8 | i));
        objects.push_back(others.back());
    }
    FakeFolderDesc folder(objects);
    self->folder = &folder;
    h.game().setup().setPadDesc(self);

    std::shared_ptr<PaddedObject> built;
    int calls = 0;
    // Called directly rather than through the harness, because the callback cannot run until the
    // siblings report.
    PaddedObject::LoadFrom(HostOf(h.game()), rectangle(2, 2), {"M"}, {picture()}, 1, false, [&](auto f) {
        built = f;
        ++calls;
    });
    EXPECT_EQ(calls, 0);
    int asked = 0;
    for (auto& o : others) asked += o->asked();
    // Six siblings are available but only four are asked. With the figure's own picture that makes
    // 5 bitmaps, and grey brings the materials to 6.
    EXPECT_EQ(asked, 4);
    // Picking siblings must leave the folder's own list intact, with the object itself and its six
    // siblings.
    EXPECT_EQ(folder.objects().size(), 7u);
    for (auto& o : others) o->report();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(built->bitmaps().size(), 5u);
    EXPECT_EQ(built->materials().size(), 6u);
    h.game().setup().setPadDesc(nullptr);
}

TEST_F(FigureTest, FolderWithOnlyTheObjectBuildsAtOnce) {
    h.game().setup().setFlatObject(true);
    h.game().setup().setGameFlags(PadFlags::FLAG_USE_MULTIPLE_IMAGES);
    auto self = std::make_shared<ChildDesc>("self");
    FakeFolderDesc folder({self});
    self->folder = &folder;
    h.game().setup().setPadDesc(self);
    // With no sibling to wait for, no report would ever trigger the build, so the callback has to
    // run within the load itself.
    auto fig = h.load(rectangle(2, 2), {"M"}, {picture()});
    ASSERT_TRUE(fig);
    EXPECT_EQ(fig->bitmaps().size(), 1u);
    h.game().setup().setPadDesc(nullptr);
}

// --- GPU buffers -----------------------------------------------------------

TEST_F(FigureTest, BuffersAreMadeAtLoadAndSurviveAContextLoss) {
    h.game().setup().setBoxObject(true);
    auto fig = h.load(BoxGridMesh::Make(2, 1, 1), {"M"}, {picture()});
    // Three vertex buffers serve the whole figure, while each of the 2 x 6 face groups has its own
    // index buffer.
    EXPECT_EQ(device.created[gfx::HandleKind::VertexBuffer], 3);
    EXPECT_EQ(device.created[gfx::HandleKind::IndexBuffer], 12);
    h.show(fig, {0, 0, 200});
    // Wires start hidden. Showing one makes its own vertex and index buffer part of the first
    // frame, so the counts below include them.
    fig->cells()[0]->lines->setVisible(true);
    ASSERT_TRUE(h.view.render());
    const int vbAfterFirstFrame = device.created[gfx::HandleKind::VertexBuffer];
    const int programs = device.programBuilds;

    device.forceContextLoss();
    // A lost context makes the frame fail quietly; drawing resumes only after the restore.
    EXPECT_FALSE(h.view.render());
    device.forceContextRestore();
    ASSERT_TRUE(h.view.render());
    EXPECT_EQ(device.staleUses, 0);
    // The three shared buffers come back once (not once per face group), every index buffer of a drawn group too.
    EXPECT_EQ(device.created[gfx::HandleKind::VertexBuffer] - vbAfterFirstFrame, 3 + 1);
    // 12 at load and 1 for the wire in the first frame; after the restore 10 face groups and the
    // wire again. The two groups where the cells face each other are hidden, so their buffers are
    // not remade.
    EXPECT_EQ(device.created[gfx::HandleKind::IndexBuffer], 12 + 1 + 10 + 1);
    EXPECT_GT(device.programBuilds, programs);

    fig->dispose(true);
    EXPECT_EQ(device.staleUses, 0);
    // Disposal must release the remade buffers without touching handles from the lost context,
    // which would show up as stale uses.
    EXPECT_EQ(device.live(gfx::HandleKind::IndexBuffer), 0u);
    EXPECT_EQ(device.live(gfx::HandleKind::VertexBuffer), 0u);
}

TEST_F(FigureTest, ActivationMarksEveryProgramStale) {
    h.game().setup().setFlatObject(true);
    auto fig = h.load(rectangle(1, 1), {"M0", "M1"}, {picture(), picture()});
    h.show(fig, {0, 0, 200});
    ASSERT_TRUE(h.view.render());
    const int builds = device.programBuilds;
    ASSERT_TRUE(h.view.render());
    // A second frame builds nothing, so the increase after onContextUpdate() comes from that call
    // alone.
    EXPECT_EQ(device.programBuilds, builds);
    fig->onContextUpdate();
    ASSERT_TRUE(h.view.render());
    EXPECT_GT(device.programBuilds, builds);
}

} // namespace
} // namespace quadrel
