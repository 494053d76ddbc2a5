/*
 * Draws figures, wires and backgrounds through a real OpenGL context into a 256 x 256 view and
 * judges the pixels read back. The fixture stacks a context, a device and a harness; its helpers
 * set the kind of figure, the object size, planes and lights in the harness's game before they
 * load a figure, and a test then places it, shows its wires and takes a frame. Expected places and
 * widths are worked out from a 60 degree lens, by which one unit at depth 150 is about 1.48
 * pixels. Colours are compared with a tolerance, except after a context loss, where the two frames
 * must be equal. The last test builds its own OpenGL ES context in place of the fixture.
 */
#include "figure/PaddedObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gfx/DirectionalLight.h"
#include "gfx/GlDevice.h"
#include "content/MeshTextReader.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "scene3d/BackgroundRenderer.h"
#include "figure/PadSubMesh.h"
#include "scene3d/ReusableSegmentSet.h"
#include "support/BoxGridMesh.h"
#include "support/CommittedSolids.h"
#include "support/FigureHarness.h"
#include "support/GlTestContext.h"
#include "support/Rgb.h"
#include "support/TestFiles.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

constexpr int SIZE = 256;

using platform::Rgb;
using platform::TestFiles;

// Whether a is within tol of b on every channel.
bool near(const Rgb& a, const Rgb& b, int tol = 12) { return a.near(b, tol); }

// A picture of four quadrants: red top-left, green top-right, blue bottom-left, yellow bottom-right.
std::shared_ptr<platform::Bitmap> quadrants(int size = 64) {
    // Pixels are written as RGBA with alpha in the low byte, so 0xFF0000FF is opaque red. The size
    // has to be even: with an odd one the halves would leave the last row and column at 0.
    auto p = std::make_shared<platform::Bitmap>(size, size, 0u);
    int h = size / 2;
    p->fillRect({0, 0, h, h}, 0xFF0000FF);
    p->fillRect({h, 0, h, h}, 0x00FF00FF);
    p->fillRect({0, h, h, h}, 0x0000FFFF);
    p->fillRect({h, h, h, h}, 0xFFFF00FF);
    return p;
}

class FigureGL : public testing::Test {
protected:
    // If the context fails, the assertion ends the set-up and the test body does not run, but
    // TearDown still does; it then resets two empty pointers, which does nothing.
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        device = std::make_unique<gfx::GlDevice>();
        h = std::make_unique<FigureHarness>(*device, SIZE, SIZE);
        // Several tests find the figure or a wire by looking for pixels that are not white, so the
        // background has to be pure white.
        h->view.setBackgroundColor(0xFFFFFF);
    }
    void TearDown() override {
        // The harness refers to the device, so it goes first. Both go while the context, a member
        // of the fixture, still exists.
        h.reset();
        device.reset();
    }
    platform::Bitmap frame(const std::string& name) { return gfx::GlTestContext::frame(h->view, name); }
    // Shows every cell's wires, thickness t.
    static void showWires(PaddedObject& fig, double t) {
        // A cell may have no wires, so its lines are checked before use.
        for (const auto& cell : fig.cells())
            if (cell->lines) {
                cell->lines->setVisible(true);
                cell->lines->setThickness(t);
            }
    }
    std::shared_ptr<PaddedObject> flatFigure() {
        h->game().setup().setFlatObject(true);
        h->game().clipPlaneArea().setObjectSize(100, 100);
        auto mesh = std::make_shared<MeshData>();
        PadGenerated2DDesc::CreateTxtRect(*mesh, 2, 2, 1.0);
        auto pic = quadrants();
        // Both materials get the same picture, so the expected colours do not depend on which of
        // them a face uses.
        auto fig = h->load(mesh, {"M0", "M1"}, {pic, pic});
        // 60 units a side scaled by 1.5: 90 units, about 133 pixels at depth 150.
        h->show(fig, {0, 0, 150});
        return fig;
    }
    // Loads the figure but does not show it: the caller has to call show(), unlike with
    // flatFigure(). The planes are set before the load, so the figure starts out with them.
    std::shared_ptr<PaddedObject> solidFigure(const std::vector<ClipPlane>& planes = {}) {
        h->game().setup().setBoxObject(true);
        h->game().setup().setGamePadColors(12);
        h->game().clipPlaneArea().setObjectSize(100, 100);
        h->game().clipPlaneArea().setClipPlanes(planes);
        auto key = std::make_shared<gfx::DirectionalLight>(glm::vec3(0.5f, -0.7f, 1.0f));
        auto fill = std::make_shared<gfx::DirectionalLight>(glm::vec3(-1.0f, 0.2f, 0.4f));
        // The second light is weaker and has no specular part, so faces turned differently get
        // clearly different brightness.
        fill->setDiffuse(0.4f);
        fill->setSpecular(0);
        key->setSpecular(0.2f);
        h->game().lights().setLights({key, fill});
        auto fig = h->load(BoxGridMesh::Make(2, 2, 2, 10), {"M"}, {quadrants()});
        return fig;
    }

    // Declared first, so the context is made before the device and the harness and destroyed after
    // them.
    gfx::GlTestContext gl{SIZE, SIZE};
    std::unique_ptr<gfx::GlDevice> device;
    std::unique_ptr<FigureHarness> h;
};

TEST_F(FigureGL, FlatFigureShowsItsPictureAndWires) {
    auto fig = flatFigure();
    showWires(*fig, 3.0);
    auto f = frame("figure_flat");
    // The figure is about 133 pixels wide, so 128 - 33 = 95 and 128 + 33 = 161 hit the middle of
    // each quadrant, away from the wires at the edges. Rows count downwards, so c - q is the upper
    // half.
    const int c = SIZE / 2, q = 33; // a quarter of the figure's width from the centre
    EXPECT_TRUE(near(Rgb::at(f, c - q, c - q), {255, 0, 0})) << Rgb::at(f, c - q, c - q).text();
    EXPECT_TRUE(near(Rgb::at(f, c + q, c - q), {0, 255, 0})) << Rgb::at(f, c + q, c - q).text();
    EXPECT_TRUE(near(Rgb::at(f, c - q, c + q), {0, 0, 255})) << Rgb::at(f, c - q, c + q).text();
    EXPECT_TRUE(near(Rgb::at(f, c + q, c + q), {255, 255, 0})) << Rgb::at(f, c + q, c + q).text();
    // The figure covers roughly pixels 61 to 195 both ways, so (4, 4) lies well outside it.
    EXPECT_TRUE(near(Rgb::at(f, 4, 4), {255, 255, 255})) << "background";
    // The wire between the cells, in the flat figure's one palette colour 0xFF4040.
    int wire = 0;
    // Nine columns are searched because the wire's exact column depends on rounding. The red
    // quadrant beside it cannot be taken for the wire: its green and blue are 0, which is 64 away
    // from the wire's and beyond the tolerance of 30.
    for (int x = c - 4; x <= c + 4; ++x) wire += near(Rgb::at(f, x, c - q), {255, 64, 64}, 30);
    EXPECT_GE(wire, 1);
}

TEST_F(FigureGL, SolidFigureIsLitAndOutlined) {
    auto fig = solidFigure();
    h->show(fig, {0, 0, 150});
    // Turning about the diagonal between x and y brings side faces into view; seen straight on,
    // only the front would show.
    fig->setTransform(glm::vec3(0, 0, 150), glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1, 1, 0))));
    showWires(*fig, 3.0);
    auto f = frame("figure_solid");
    // Two faces seen at different angles to the light come out in different brightness.
    const Rgb a = Rgb::at(f, SIZE / 2 - 30, SIZE / 2), b = Rgb::at(f, SIZE / 2 + 30, SIZE / 2 - 40);
    EXPECT_FALSE(near(Rgb::at(f, SIZE / 2, SIZE / 2), {255, 255, 255})) << "the figure covers the centre";
    EXPECT_FALSE(near(a, b, 8)) << a.text() << " " << b.text();
    // Some wire pixels in palette colours other than the faces'.
    int coloured = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            Rgb p = Rgb::at(f, x, y);
            // The picture's plain green does not count as the wire colour 0x30FF30: it differs by
            // 48 in red and blue, more than the tolerance of 40.
            coloured += near(p, {0x30, 0xFF, 0x30}, 40) || near(p, {0xFF, 0x7F, 0xFF}, 40) ||
                        near(p, {0x40, 0xDF, 0xDF}, 40);
        }
    EXPECT_GT(coloured, 20);
}

TEST_F(FigureGL, CatalogueSolidRendersWithItsPictureAndWires) {
    const std::string text = CommittedSolids::text("key");
    const std::vector<uint8_t> pictureBytes = TestFiles::readBytes(TestFiles::source("content/solids/solid.jpg"));
    // These checks stop the test with a clear message before an empty text or picture reaches the
    // reader and the decoder.
    ASSERT_FALSE(text.empty()) << "the catalogue solid key.txt is missing";
    ASSERT_FALSE(pictureBytes.empty()) << "the solid texture solid.jpg is missing";
    auto mesh = std::make_shared<MeshData>();
    std::string error;
    ASSERT_TRUE(MeshTextReader::read(text, *mesh, error)) << error;
    auto decoded = platform::Bitmap::decode(pictureBytes);
    ASSERT_TRUE(decoded) << "the solid texture does not decode";
    auto picture = std::make_shared<platform::Bitmap>(std::move(*decoded));
    h->game().setup().setGamePadColors(12);
    h->game().clipPlaneArea().setObjectSize(100, 100);
    h->game().lights().setLights({std::make_shared<gfx::DirectionalLight>(glm::vec3(0.3f, -0.5f, 1.0f))});
    auto fig = h->load(mesh, {"M"}, {picture});
    ASSERT_TRUE(fig);
    glm::dvec3 lo, hi;
    fig->getBox(lo, hi);
    // Moves the middle of the bounding box to the figure's origin: a box from -10 to 30 is shifted
    // by -10. Without this an off-centre solid would swing sideways when turned and could leave
    // the view.
    fig->cellContainer()->setPosition(glm::vec3(-(lo + hi) * 0.5));
    h->show(fig, {0, 0, 150});
    fig->setTransform(glm::vec3(0, 0, 150), glm::angleAxis(glm::radians(25.0f), glm::vec3(0, 1, 0)),
                      glm::vec3(float(h->game().zoomMin())));
    showWires(*fig, 3.0);
    auto f = frame("figure_catalogue_solid");
    // The start values are crossed over, so an empty frame gives right - left = -257 and fails the
    // check below.
    int left = SIZE, right = -1;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            if (!near(Rgb::at(f, x, y), {255, 255, 255}, 3)) left = std::min(left, x), right = std::max(right, x);
    // At its smallest zoom the key's long side spans 90 % of the 100-unit object area (turned by 25 degrees),
    // 100 units being 148 pixels at depth 150.
    const double pixelsPerUnit = SIZE / (2 * 150 * std::tan(glm::radians(30.0)));
    // 90 units * 1.478 pixels * cos 25 = about 120.6 pixels.
    EXPECT_NEAR(right - left, 90 * pixelsPerUnit * std::cos(glm::radians(25.0)), 12);
}

// The vertical thickness in pixels of a horizontal wire crossing column x.
int bandHeight(const platform::Bitmap& f, int x) {
    // Counts every pixel of the column that is clearly not white, wherever it is, so it gives a
    // thickness only if a single wire crosses the column.
    int n = 0;
    for (int y = 0; y < f.height(); ++y) n += !near(Rgb::at(f, x, y), {255, 255, 255}, 60);
    return n;
}

TEST_F(FigureGL, WireKeepsItsPixelWidthAtAnyDistance) {
    auto mesh = std::make_shared<MeshData>();
    mesh->partition = {1, 1, 1, 0};
    // Vertices are stored as x, y, z in a row, so index 0 is the x of the first point and index 3
    // that of the second. The wire reaches far past both sides of the view, which keeps its ends
    // out of the measured column.
    mesh->setVerts(2);
    (*mesh->vertices)[0] = -1000;
    (*mesh->vertices)[3] = 1000;
    mesh->addLineSegment(0, 0, 1);
    int widths[2];
    const float depths[2] = {100, 400};
    for (int i = 0; i < 2; ++i) {
        auto set = std::make_shared<ReusableSegmentSet>(12.0, 0x000000, mesh->padLinesVertices[0],
                                                        mesh->padLinesIndices[0], i == 0);
        auto holder = std::make_shared<gfx::Node>();
        holder->setPosition({0, 0, depths[i]});
        holder->addChild(set);
        h->view.scene().addChild(holder);
        auto f = frame(i == 0 ? "wire_near" : "wire_far");
        widths[i] = bandHeight(f, SIZE / 2);
        // Taken out before the next round, or the near wire would still be in the far frame and be
        // counted with it.
        holder->removeFromParent();
    }
    // 12 / 625 of the lens's x scale on each side: about 10.6 pixels in all.
    const double expected = 2 * 12.0 / 625 * h->view.camera().lens().projectionMatrix()[1][1] * SIZE / 2;
    // The formula holds no depth, so one value serves both distances. The two widths are then
    // compared with each other more strictly than the first is with the formula.
    EXPECT_NEAR(widths[0], expected, 2.0);
    EXPECT_NEAR(widths[1], widths[0], 1.0);
}

TEST_F(FigureGL, WireReachingBehindTheEyeIsDrawnFromTheNearPlane) {
    auto mesh = std::make_shared<MeshData>();
    mesh->partition = {1, 1, 1, 0};
    mesh->setVerts(4);
    // From far in front, past the eye to behind it; and a second segment wholly behind it.
    const double pts[4][3] = {{0, -20, 400}, {0, -20, -100}, {10, 10, -50}, {-10, 10, -60}};
    for (int v = 0; v < 4; ++v)
        for (int k = 0; k < 3; ++k) (*mesh->vertices)[3 * v + k] = pts[v][k];
    // The first segment has one end in front of the eye and one behind it. Dividing (0, -20, -100)
    // by its negative depth would give +0.2 and throw that end above the centre, although the
    // whole wire runs below it.
    mesh->addLineSegment(0, 0, 1);
    mesh->addLineSegment(0, 2, 3);
    auto set = std::make_shared<ReusableSegmentSet>(6.0, 0x000000, mesh->padLinesVertices[0], mesh->padLinesIndices[0]);
    auto holder = std::make_shared<gfx::Node>();
    holder->addChild(set);
    h->view.scene().addChild(holder);
    auto f = frame("wire_near_plane");
    // This wire runs along the column, so bandHeight() measures its visible length here and not
    // its thickness.
    EXPECT_GT(bandHeight(f, SIZE / 2) + bandHeight(f, SIZE / 2 + 2), 0) << "the front part shows";
    int dark = 0;
    // The front part lies below the centre, so anything dark up here could only come from a point
    // behind the eye. The 20 rows next to the centre are left out.
    for (int y = 0; y < SIZE / 2 - 20; ++y)
        for (int x = 0; x < SIZE; ++x) dark += !near(Rgb::at(f, x, y), {255, 255, 255}, 60);
    EXPECT_EQ(dark, 0) << "the part behind the eye draws nothing";
}

TEST_F(FigureGL, SolidFigureFadesAtAClipPlane) {
    // A plane through the camera; the usable side is x > 0, with one world unit of fade.
    auto fig = solidFigure({ClipPlane{{0, 0, 0}, {1, 0, 0}}});
    h->show(fig, {0, 0, 150});
    showWires(*fig, 3.0);
    auto f = frame("figure_clip");
    const int c = SIZE / 2;
    // 30 pixels are about 20 units at depth 150, so the two samples lie far outside the fade of
    // one unit: one fully cut away, the other fully shown.
    EXPECT_TRUE(near(Rgb::at(f, c - 30, c + 10), {255, 255, 255}, 2))
        << "beyond the plane: " << Rgb::at(f, c - 30, c + 10).text();
    EXPECT_FALSE(near(Rgb::at(f, c + 30, c + 10), {255, 255, 255}, 20)) << "inside the plane";
    // Moving the plane changes only its values; the figure shows again in full.
    h->game().clipPlaneArea().setClipPlanes({ClipPlane{{-1000, 0, 0}, {1, 0, 0}}});
    // The figure is not loaded again: its clipping methods are handed the new planes directly. The
    // number of planes stays at one.
    for (const auto& m : fig->clippingMethods()) m->setClipPlanes(h->game().clipPlanes());
    auto g = frame("figure_clip_moved");
    EXPECT_FALSE(near(Rgb::at(g, c - 30, c + 10), {255, 255, 255}, 20));
}

TEST_F(FigureGL, FacesFadeLinearlyOverTheLastWorldUnit) {
    // A white flat figure filling the view at depth 30, over black; planes through the camera.
    h->view.setBackgroundColor(0x000000);
    h->game().setup().setFlatObject(true);
    h->game().clipPlaneArea().setObjectSize(100, 100);
    struct Case {
        const char* name;
        std::vector<ClipPlane> planes;
        double offset; // world x of the fade's start; alpha = clamp(x - offset) times the rest
        double others; // alpha factor of the other planes
    };
    // In the second case three planes lie at -100, far from all that is in view, and give a factor
    // of 1. The one at depth 29.5 has the figure at depth 30 only half a unit inside, which gives
    // the factor 0.5.
    const Case cases[] = {
        {"one plane", {{{0, 0, 0}, {1, 0, 0}}}, 0, 1},
        {"five planes, one half inside", {{{0, 0, 0}, {1, 0, 0}}, {{0, -100, 0}, {0, 1, 0}}, {{0, 0, -100}, {0, 0, 1}},
                                           {{-100, 0, 0}, {1, 0, 0}}, {{0, 0, 29.5}, {0, 0, 1}}}, 0, 0.5},
    };
    for (const Case& c : cases) {
        h->game().clipPlaneArea().setClipPlanes(c.planes);
        auto mesh = std::make_shared<MeshData>();
        PadGenerated2DDesc::CreateTxtRect(*mesh, 1, 1, 1.0);
        auto white = std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF);
        auto fig = h->load(mesh, {"M0", "M1"}, {white, white});
        h->show(fig, {0, 0, 30});
        auto f = frame(std::string("figure_fade_") + (c.planes.size() == 1 ? "one" : "five"));
        const double unitsPerPixel = 2 * 30 * std::tan(glm::radians(30.0)) / SIZE;
        // A pixel is about 0.135 units wide here, so the fade takes between seven and eight
        // columns. The 16 columns also cover the cut side and the full side: column 131 lies at x
        // = 0.474 and expects about 121 in the first case, while column 135 is past 1 and expects
        // 255.
        for (int col = SIZE / 2 - 4; col < SIZE / 2 + 12; ++col) {
            // The half puts x at the centre of the pixel, where the alpha is sampled.
            const double x = (col + 0.5 - SIZE / 2) * unitsPerPixel;
            const double alpha = std::clamp(x - c.offset, 0.0, 1.0) * c.others;
            EXPECT_NEAR(Rgb::at(f, col, SIZE / 2).r, alpha * 255, 6) << c.name << " column " << col;
        }
        // The next case loads its own figure into the same scene, so this one has to be gone by
        // then.
        fig->dispose(true);
    }
}

TEST_F(FigureGL, FigureSurvivesAForcedContextLoss) {
    auto fig = solidFigure();
    h->show(fig, {0, 0, 150});
    fig->setTransform(glm::vec3(0, 0, 150), glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 2, 0))));
    showWires(*fig, 3.0);
    auto before = frame("figure_before_loss");
    device->forceContextLoss();
    // While the context is lost a render reports failure, and the test goes on to the restore.
    EXPECT_FALSE(h->view.render());
    device->forceContextRestore();
    gl.bind();
    auto after = frame("figure_after_loss");
    int differing = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) differing += before.pixel(x, y) != after.pixel(x, y);
    // Nothing in the scene changed between the frames, so even one differing pixel means that
    // something did not come back as it was.
    EXPECT_EQ(differing, 0);
}

TEST_F(FigureGL, BackgroundLiesBehindAFigureNearTheFarPlane) {
    auto renderer = std::make_shared<BackgroundRenderer>(&h->game());
    h->view.setRenderer(renderer);
    auto bg = std::make_shared<platform::Bitmap>(SIZE, SIZE, 0x202080FF);
    // The three lists run side by side, with one entry each for the one picture.
    renderer->setBackground(std::make_shared<BackgroundRenderer::Images>(BackgroundRenderer::Images{bg}),
                            std::make_shared<BackgroundRenderer::Transforms>(BackgroundRenderer::Transforms{{}}),
                            std::make_shared<BackgroundRenderer::ClipRects>(BackgroundRenderer::ClipRects{std::nullopt}));
    auto fig = flatFigure();
    // Deep in the view, near the bottom-left corner where the quad comes nearest.
    fig->setPosition({-1300, -1300, 2900});
    auto f = frame("figure_background");
    EXPECT_TRUE(near(Rgb::at(f, SIZE - 10, 10), {0x20, 0x20, 0x80})) << Rgb::at(f, SIZE - 10, 10).text();
    const glm::vec3 p = h->view.project({-1300, -1300, 2900});
    EXPECT_FALSE(near(Rgb::at(f, int(p.x), int(p.y)), {0x20, 0x20, 0x80})) << "the figure shows over the background";
}

TEST(FigureGLES, FigureWiresAndBackgroundCompileAsGlslEs300) {
    // The third argument asks for an ES context. It is declared before the device and the harness,
    // so it outlives both.
    gfx::GlTestContext es(SIZE, SIZE, true);
    ASSERT_TRUE(es.ok()) << es.error();
    gfx::GlDevice device;
    // Without this check the test could pass on desktop shaders and say nothing about the ES ones.
    ASSERT_EQ(device.dialect(), gfx::ShaderDialect::GlslEs300);
    FigureHarness h(device, SIZE, SIZE);
    auto renderer = std::make_shared<BackgroundRenderer>(&h.game());
    h.view.setRenderer(renderer);
    renderer->setBackground(
        std::make_shared<BackgroundRenderer::Images>(
            BackgroundRenderer::Images{std::make_shared<platform::Bitmap>(SIZE, SIZE, 0x202080FF)}),
        std::make_shared<BackgroundRenderer::Transforms>(BackgroundRenderer::Transforms{{}}),
        std::make_shared<BackgroundRenderer::ClipRects>(BackgroundRenderer::ClipRects{std::nullopt}));
    h.game().setup().setBoxObject(true);
    h.game().clipPlaneArea().setObjectSize(100, 100);
    // Only the first two planes cut anything; the three at -1000 are there to bring the count to
    // five.
    h.game().clipPlaneArea().setClipPlanes({ClipPlane{{0, 0, 0}, {1, 0, 0}}, ClipPlane{{0, 0, 0}, {0, 1, 0}},
                            ClipPlane{{-1000, 0, 0}, {1, 0, 0}}, ClipPlane{{0, -1000, 0}, {0, 1, 0}},
                            ClipPlane{{0, 0, -1000}, {0, 0, 1}}});
    h.game().lights().setLights({std::make_shared<gfx::DirectionalLight>(glm::vec3(0, 0, 1))});
    auto fig = h.load(BoxGridMesh::Make(2, 2, 2, 10), {"M"}, {quadrants()});
    h.show(fig, {0, 0, 150});
    for (const auto& cell : fig->cells()) {
        cell->lines->setVisible(true);
        cell->lines->setThickness(3);
    }
    ASSERT_TRUE(h.view.render());
    auto f = h.view.readPixels();
    ASSERT_TRUE(f.has_value());
    gfx::GlTestContext::save(*f, "figure_es300");
    // The outer faces draw with the picture material (the grey one only shows on cut faces).
    ASSERT_TRUE(fig->materials()[0]->program());
    // A count above 0 shows that the program was really built under this dialect.
    EXPECT_GT(fig->materials()[0]->program()->compileCount(), 0);
    ASSERT_TRUE(fig->cells()[0]->lines->material()->program());
    EXPECT_GT(fig->cells()[0]->lines->material()->program()->compileCount(), 0);
    // Five planes (a group of four and one more) cut away all but the quarter x > 0, y > 0.
    EXPECT_TRUE(near(Rgb::at(*f, SIZE / 2 - 30, SIZE / 2 + 30), {0x20, 0x20, 0x80})) << "background";
    // Rows count downwards, so 30 to the right and 30 up is the quarter with x and y above 0, and
    // the sample before it is the opposite one.
    EXPECT_FALSE(near(Rgb::at(*f, SIZE / 2 + 30, SIZE / 2 - 30), {0x20, 0x20, 0x80})) << "figure";
}

} // namespace
} // namespace quadrel
