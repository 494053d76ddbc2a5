/*
 * Renders scenes through GlDevice in a real GL context and compares the resulting pixels with
 * colours worked out by hand from the blending, lighting and texture rules. The fixture opens the
 * context, then the device, then the view; a test hangs renderables under placed containers, takes
 * a frame as a bitmap and samples it where View::project says a world point lands. Two tests swap
 * in a renderer whose first step fills the frame before the scene is drawn. Others lose and
 * restore the context, or run generated programs in a GLSL ES context of their own.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "gfx/Gfx.h"
#include "gfx/GlDevice.h"
#include "support/GlTestContext.h"
#include "support/Rgb.h"

namespace gfx {
namespace {

// Side of the square frame in pixels, used for both the context and the view, so a projected point
// can be used directly as a pixel position. The middle is pixel 64.
constexpr int SIZE = 128;

using platform::Rgb;

// The tolerance applies to each channel separately, and 0 asks for an exact match. Blended or lit
// colours get a few steps for rounding.
void expectRgb(const Rgb& got, const Rgb& want, int tolerance, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// A cube of side 2 * half about the origin, one quad per face, wound clockwise seen from outside.
std::shared_ptr<Mesh> makeCube(float half) {
    std::vector<float> pos, nrm, uv;
    std::vector<uint32_t> idx;
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Any axis lying in the face will do. The y axis serves the side faces, but it is parallel
        // to the normal on the top and bottom, where z is used instead.
        glm::vec3 a = std::abs(n.y) > 0 ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::vec3 b = glm::cross(n, a); // cross(b, a) = n ... keep the pair with cross(u, v) = n
        glm::vec3 u = b, v = a;
        // The winding depends on u x v = n. For n = (0, 0, 1), a = (0, 1, 0) and b = (-1, 0, 0); b
        // x a is (0, 0, -1), so the two are swapped, and a x b gives n. With the camera looking
        // along +z, the corner order below is then clockwise from outside.
        if (glm::dot(glm::cross(u, v), n) < 0) std::swap(u, v);
        // Three floats per vertex, so this is the number of vertices so far: 0, 4, 8 and so on.
        // Corners are not shared between faces because each face needs its own normal, which makes
        // 24 vertices for the cube.
        uint32_t base = uint32_t(pos.size() / 3);
        for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            // The normal moves the corner onto the face and u and v spread it there. With half =
            // 20 the top face gets y = 20, and x and z of plus or minus 20.
            glm::vec3 p = (n + u * c.x + v * c.y) * half;
            pos.insert(pos.end(), {p.x, p.y, p.z});
            nrm.insert(nrm.end(), {n.x, n.y, n.z});
            // Maps -1..1 to 0..1 with v turned over, so corner (-1, 1) gets UV (0, 0) and (1, -1)
            // gets (1, 1).
            uv.insert(uv.end(), {(c.x + 1) / 2, (1 - c.y) / 2});
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return std::make_shared<Mesh>(std::make_shared<VertexBuffer>(3, pos), std::make_shared<VertexBuffer>(3, nrm),
                                  std::make_shared<VertexBuffer>(2, uv), std::make_shared<IndexBuffer>(idx));
}

// A square facing the camera (normal -z) in the z = 0 plane of its parent; UV (0, 0) at its top-left corner.
std::shared_ptr<Mesh> makeSquare(float half) {
    // Runs top left, top right, bottom right, bottom left, which is clockwise for a camera looking
    // along +z. The UV list follows the same order.
    std::vector<float> pos{-half, half, 0, half, half, 0, half, -half, 0, -half, -half, 0};
    std::vector<float> nrm{0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1};
    std::vector<float> uv{0, 0, 1, 0, 1, 1, 0, 1};
    std::vector<uint32_t> idx{0, 1, 2, 0, 2, 3};
    return std::make_shared<Mesh>(std::make_shared<VertexBuffer>(3, pos), std::make_shared<VertexBuffer>(3, nrm),
                                  std::make_shared<VertexBuffer>(2, uv), std::make_shared<IndexBuffer>(idx));
}

// Fades alpha from 0 on a plane to 1 at one unit of (p - pos) . normal.
class PlaneFade : public ShadingStep {
public:
    PlaneFade(glm::vec3 pos, glm::vec3 normal) : _pos(pos), _normal(normal) {}
    // The prefix keeps this step's uniforms apart from other names in the program. The same prefix
    // must reach declarations, code and upload: with x_ all three speak of x_pos and x_normal.
    std::string declarations(const std::string& p) const override {
        return "uniform vec3 " + p + "pos;\nuniform vec3 " + p + "normal;";
    }
    std::string code(const std::string& p) const override {
        // Scales the alpha computed so far instead of replacing it, so the material's own alpha
        // still counts. The snippet relies on color and vWorldPos being defined by the shader
        // around it. The normal is not normalized: its length sets the width of the fade, so a
        // length of 1/40 spreads it over 40 units.
        return "color.a *= clamp(dot(vWorldPos - " + p + "pos, " + p + "normal), 0.0, 1.0);";
    }
    void upload(GpuDevice& device, Program& program, const std::string& p) const override {
        device.setUniform(program.location(device, p + "pos"), _pos);
        device.setUniform(program.location(device, p + "normal"), _normal);
    }

private:
    glm::vec3 _pos, _normal;
};

class SceneGL : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // missing device or view.
        ASSERT_TRUE(gl.ok()) << gl.error();
        device = std::make_unique<GlDevice>();
        view = std::make_unique<View>(*device);
        view->setSize(SIZE, SIZE);
    }
    // Hangs renderable under a container placed at position.
    std::shared_ptr<Node> place(const std::shared_ptr<Renderable>& r, glm::vec3 position) {
        auto holder = std::make_shared<Node>();
        holder->setPosition(position);
        holder->addChild(r);
        view->scene().addChild(holder);
        return holder;
    }
    platform::Bitmap frame(const std::string& name) { return GlTestContext::frame(*view, name); }

    // Declared first so that it is destroyed last: the view goes, then the device, and both can
    // still reach the context while they clean up.
    GlTestContext gl{SIZE, SIZE};
    std::unique_ptr<GlDevice> device;
    std::unique_ptr<View> view;
};

TEST_F(SceneGL, LitCubeShowsThreeFacesInTheOrderOfTheirLight) {
    const glm::vec3 centre(0, 0, 150);
    // The offset is (72, 90, -120), to the right of the cube, above it and in front, which brings
    // the right, top and front faces into view.
    view->camera().setPosition(centre + glm::vec3(1.2f, 1.5f, -2.0f) * 60.0f);
    view->camera().lookAt(centre);
    auto light = std::make_shared<DirectionalLight>(-glm::vec3(0.3f, 0.9f, -0.5f));
    // Without a highlight the brightness of a white face is just the cosine between its normal and
    // the direction to the light.
    light->setSpecular(0);
    view->scene().addChild(light);
    auto material = std::make_shared<ColorMaterial>(0xFFFFFF);
    material->setLights({light});
    auto cube = makeCube(20);
    cube->setMaterial(material);
    place(cube, centre);
    auto f = frame("lit_cube");

    glm::vec3 l = glm::normalize(glm::vec3(0.3f, 0.9f, -0.5f));
    struct Face {
        const char* name;
        glm::vec3 normal;
    };
    // Above any channel value, so the first face always passes the comparison.
    int last = 256;
    for (Face face : {Face{"top", {0, 1, 0}}, Face{"front", {0, 0, -1}}, Face{"right", {1, 0, 0}}}) {
        glm::vec3 px = view->project(centre + face.normal * 20.0f);
        Rgb c = Rgb::at(f, px.x, px.y);
        // The direction (0.3, 0.9, -0.5) has length about 1.072, so the top gives 255 * 0.839 =
        // 214, the front 119 and the right 71.
        int expected = int(std::lround(255 * glm::dot(face.normal, l)));
        expectRgb(c, {expected, expected, expected}, 3, face.name);
        EXPECT_LT(c.r, last) << face.name << " should be darker than the face before";
        last = c.r;
    }
    // Off the cube the background shows.
    expectRgb(Rgb::at(f, 1, 1), {255, 255, 255}, 0, "background");
}

TEST_F(SceneGL, ColorTransformAndAlphaGiveTheExpectedPixels) {
    struct Case {
        const char* name;
        ColorTransform ct;
        float alpha;
        Rgb expected; // 0x808080 over white
    };
    // Four multipliers come first, then four offsets in 0..255 units. Grey 128 becomes 128 * 0.5 +
    // 10 = 74 in red, 128 + 20 = 148 in green and stays 128 in blue. At half alpha over white, red
    // is (74 + 255) / 2, about 165.
    ColorTransform tinted{0.5f, 1, 1, 1, 10, 20, 0, 0};
    // The alpha multiplier is 0, so the offset alone sets alpha to 64 / 255, about 0.25. Grey over
    // white is then 128 * 0.25 + 255 * 0.75, about 223.
    ColorTransform alphaFromOffset{1, 1, 1, 0, 0, 0, 0, 64};
    const Case cases[] = {
        {"tinted", tinted, 1, {74, 148, 128}},
        {"half_alpha", ColorTransform{}, 0.5f, {192, 192, 192}},
        {"tinted_half_alpha", tinted, 0.5f, {165, 202, 192}},
        {"alpha_offset", alphaFromOffset, 1, {223, 223, 223}},
    };
    auto material = std::make_shared<ColorMaterial>(0x808080);
    auto square = makeSquare(200);
    square->setMaterial(material);
    place(square, {0, 0, 100});
    for (const Case& c : cases) {
        material->setColorTransform(c.ct);
        material->setAlpha(c.alpha);
        // Asked for explicitly because the alpha_offset case leaves the material's alpha at 1 and
        // gets its transparency from the colour transform.
        material->setBlending(true);
        auto f = frame(std::string("color_transform_") + c.name);
        expectRgb(Rgb::at(f, SIZE / 2, SIZE / 2), c.expected, 2, c.name);
    }
}

TEST_F(SceneGL, TexturesShowTheirTopLeftPixelAtUvOrigin) {
    auto picture = std::make_shared<platform::Bitmap>(2, 2);
    // Pixels are written as red, green, blue, alpha from the highest byte down, so this one is
    // opaque red.
    picture->setPixel(0, 0, 0xFF0000FF);
    picture->setPixel(1, 0, 0x00FF00FF);
    picture->setPixel(0, 1, 0x0000FFFF);
    picture->setPixel(1, 1, 0xFFFFFFFF);
    auto material = std::make_shared<BitmapMaterial>(picture, false);
    auto square = makeSquare(30);
    square->setMaterial(material);
    place(square, {0, 0, 100});
    auto f = frame("texture_orientation");
    // Points 15 units from the middle of a square reaching 30 are at UV 0.25 and 0.75, the centres
    // of the four texels, so the colours can be checked exactly.
    glm::vec3 tl = view->project({-15, 15, 100}), br = view->project({15, -15, 100});
    expectRgb(Rgb::at(f, tl.x, tl.y), {255, 0, 0}, 0, "top left");
    expectRgb(Rgb::at(f, br.x, tl.y), {0, 255, 0}, 0, "top right");
    expectRgb(Rgb::at(f, tl.x, br.y), {0, 0, 255}, 0, "bottom left");
    expectRgb(Rgb::at(f, br.x, br.y), {255, 255, 255}, 0, "bottom right");
}

TEST_F(SceneGL, ShadingStepFadesAlphaAcrossAPlane) {
    auto material = std::make_shared<ColorMaterial>(0xFF0000);
    // The material's alpha is 1 and the fade happens in the shader, so blending is switched on by
    // hand.
    material->setBlending(true);
    // Alpha is x / 40, clamped. At x = -10 it is 0 and white shows; at 20 it is 0.5 and green and
    // blue fall to 128; at 50 it is 1 and the red is full.
    material->addStep(std::make_shared<PlaneFade>(glm::vec3(0, 0, 0), glm::vec3(1.0f / 40, 0, 0)));
    auto square = makeSquare(200);
    square->setMaterial(material);
    place(square, {0, 0, 100});
    auto f = frame("plane_fade");
    const int row = SIZE / 2;
    // Green drops from 255 to 0 as red covers the white, so along the row it may stay level or
    // fall but not rise.
    int previous = 256;
    for (int x = 0; x < SIZE; ++x) {
        int g = Rgb::at(f, x, row).g;
        EXPECT_LE(g, previous) << "at " << x;
        previous = g;
    }
    auto pixelOf = [&](float worldX) { return view->project({worldX, 0, 100}).x; };
    expectRgb(Rgb::at(f, pixelOf(-10), row), {255, 255, 255}, 1, "behind the plane");
    expectRgb(Rgb::at(f, pixelOf(20), row), {255, 128, 128}, 4, "half way");
    expectRgb(Rgb::at(f, pixelOf(50), row), {255, 0, 0}, 1, "past the fade");
}

TEST_F(SceneGL, BlendedRenderablesSortBackToFront) {
    auto nearRed = makeSquare(20);
    nearRed->setMaterial(std::make_shared<ColorMaterial>(0xFF0000, 0.5f));
    auto farBlue = makeSquare(60);
    farBlue->setMaterial(std::make_shared<ColorMaterial>(0x0000FF, 0.5f));
    // Blue over white is (128, 128, 255), and red over that is (191, 64, 128). The opposite order
    // would give (128, 64, 191), so the overlap pixel reveals which was drawn last.
    place(nearRed, {0, 0, 100}); // added first, drawn last
    place(farBlue, {0, 0, 200});
    auto f = frame("blend_order");
    // Blue over white, then red over that.
    expectRgb(Rgb::at(f, SIZE / 2, SIZE / 2), {191, 64, 128}, 2, "overlap");
    // x = 45 is inside the far square, which reaches 60, and beside the near one, which reaches
    // 20.
    glm::vec3 blueOnly = view->project({45, 0, 200});
    expectRgb(Rgb::at(f, blueOnly.x, blueOnly.y), {128, 128, 255}, 2, "far square alone");
}

TEST_F(SceneGL, FrameAfterContextLossAndRecreationIsIdentical) {
    const glm::vec3 centre(0, 0, 150);
    view->camera().setPosition(centre + glm::vec3(1.2f, 1.5f, -2.0f) * 60.0f);
    view->camera().lookAt(centre);
    auto light = std::make_shared<DirectionalLight>(-glm::vec3(0.3f, 0.9f, -0.5f));
    auto lit = std::make_shared<ColorMaterial>(0x80C0FF);
    // The two materials together cover what has to come back after a loss: lit and textured
    // programs, vertex and index buffers, a texture, and the uniforms of a shading step.
    lit->setLights({light});
    auto cube = makeCube(20);
    cube->setMaterial(lit);
    place(cube, centre);
    auto picture = std::make_shared<platform::Bitmap>(4, 4, 0x20A040FF);
    // One yellow corner on green makes the picture uneven, so a texture restored the wrong way
    // round would change the frame.
    picture->fillRect({0, 0, 2, 2}, 0xFFFF00FF);
    auto textured = std::make_shared<BitmapMaterial>(picture, true, true, true);
    textured->setAlpha(0.7f);
    textured->addStep(std::make_shared<PlaneFade>(centre, glm::vec3(0, 1.0f / 30, 0)));
    auto square = makeSquare(60);
    square->setMaterial(textured);
    place(square, centre + glm::vec3(0, 0, 40));

    auto before = frame("context_before");
    device->forceContextLoss();
    EXPECT_EQ(device->driverInfo(), "Disposed");
    EXPECT_FALSE(view->render());
    device->forceContextRestore();
    auto after = frame("context_after");
    ASSERT_EQ(before.width(), after.width());
    // Compares every byte, four per pixel, 65536 in all, with no tolerance.
    EXPECT_TRUE(std::equal(before.data(), before.data() + size_t(SIZE * SIZE * 4), after.data()));
    // One compile for the first frame and one after the restore; the refused render in between
    // adds none.
    EXPECT_EQ(lit->program()->compileCount(), 2);
}

// Draws a textured clip-space quad before the scene, as a baked background would be.
class BackgroundFirst : public Renderer {
public:
    explicit BackgroundFirst(std::shared_ptr<ClipPolygon> quad) : _quad(std::move(quad)) {}

protected:
    // Runs ahead of the scene's own draws, so the quad is already in the frame when they start.
    void drawFirstStep(RenderContext& ctx) override { drawSingle(ctx, *_quad); }

private:
    std::shared_ptr<ClipPolygon> _quad;
};

TEST_F(SceneGL, FirstStepDrawsAClipSpaceBackgroundBehindTheScene) {
    auto picture = std::make_shared<platform::Bitmap>(2, 1);
    picture->setPixel(0, 0, 0x00FF00FF); // left half green
    picture->setPixel(1, 0, 0x0000FFFF); // right half blue
    auto material = std::make_shared<BitmapMaterial>(picture, false);
    // The replacement vertex shader passes positions through with no camera matrix, so the quad's
    // coordinates are clip space. It reads locations 0 and 2, position and UV, and has no use for
    // normals.
    material->setProgramSources(std::make_pair(std::string(R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
out vec2 vUV;
void main() { vUV = aUV; gl_Position = vec4(aPosition, 1.0); }
)"),
                                               std::string(R"(in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV); }
)")));
    // x and y from -1 to 1 fill the frame whatever the camera does, and with w = 1 the depth stays
    // at 0.99, near the far end. The UVs put the picture's top row at y = 1.
    auto quad = std::make_shared<ClipPolygon>(
        std::vector<glm::vec3>{{-1, -1, 0.99f}, {-1, 1, 0.99f}, {1, 1, 0.99f}, {1, -1, 0.99f}},
        std::vector<glm::vec2>{{0, 1}, {0, 0}, {1, 0}, {1, 1}});
    quad->setMaterial(material);
    view->setRenderer(std::make_shared<BackgroundFirst>(quad));
    // The range from 500 to 100000 takes in both scene squares, at 5000 and at 90000.
    view->camera().lens().setNear(500);
    view->camera().lens().setFar(100000);
    auto square = makeSquare(200);
    square->setMaterial(std::make_shared<ColorMaterial>(0xFF0000));
    place(square, {0, 0, 5000}); // well in front of the background's depth
    auto beyond = makeSquare(20000);
    beyond->setMaterial(std::make_shared<ColorMaterial>(0x000000));
    place(beyond, {0, 0, 90000}); // behind it
    auto f = frame("background_first_step");
    // Sampled close to opposite corners, away from the red square in the middle.
    expectRgb(Rgb::at(f, 2, 2), {0, 255, 0}, 0, "background left");
    expectRgb(Rgb::at(f, SIZE - 3, SIZE - 3), {0, 0, 255}, 0, "background right");
    expectRgb(Rgb::at(f, SIZE / 2, SIZE / 2), {255, 0, 0}, 0, "scene over the background");
}

// Copies a texture onto the frame as its first step.
class CopyFirst : public Renderer {
public:
    explicit CopyFirst(GpuHandle texture) : _texture(texture) {}
    // The step returns nothing, so the result of the copy is kept here for the test to check after
    // the frame.
    bool copied = false;

protected:
    void drawFirstStep(RenderContext& ctx) override {
        copied = ctx.device.copyTextureToFrame(_texture, ctx.width, ctx.height);
    }

private:
    // Just the handle: this class neither makes nor deletes the texture, which must exist for as
    // long as frames are drawn with it.
    GpuHandle _texture;
};

TEST_F(SceneGL, TextureCopiedToTheFrameShowsItsTopLeftPixelForPixelBehindTheScene) {
    // Larger than the frame, every pixel its own colour: only the top-left SIZE x SIZE part shows.
    platform::Bitmap picture(2 * SIZE, SIZE + 7);
    // Red is x, green is y and blue is the low byte of their sum. The picture is 256 by 135, so x
    // and y each fit in one byte and no two pixels are alike; a shift by a single pixel or a flip
    // would show.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (uint32_t(x) << 24) | (uint32_t(y) << 16) | ((uint32_t(x + y) & 0xFF) << 8) | 0xFF);
    const GpuHandle texture = device->createTexture(picture, false);
    ASSERT_NE(texture, 0u);
    auto renderer = std::make_shared<CopyFirst>(texture);
    view->setRenderer(renderer);
    auto square = makeSquare(30);
    square->setMaterial(std::make_shared<ColorMaterial>(0xFF0000));
    place(square, {0, 0, 100});
    auto f = frame("texture_copy_behind_scene");
    EXPECT_TRUE(renderer->copied);
    // The scene lands on the same frame, over the copy.
    expectRgb(Rgb::at(f, SIZE / 2, SIZE / 2), {255, 0, 0}, 0, "scene over the copy");
    const glm::vec3 tl = view->project({-30, 30, 100}), br = view->project({30, -30, 100});
    int differing = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            // One extra pixel on each side allows for rounding at the square's edges, where either
            // the scene or the copy may win.
            const bool scene = x >= tl.x - 1 && x <= br.x + 1 && y >= tl.y - 1 && y <= br.y + 1;
            // Adds 1 for each mismatch, so a bad copy fails once with a total and not up to 16384
            // times.
            if (!scene) differing += f.pixel(x, y) != picture.pixel(x, y);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(device->copyTextureToFrame(texture + 1000, SIZE, SIZE)) << "a texture the device never made";
}

TEST_F(SceneGL, AlphaThresholdDiscardsFaintFragments) {
    struct Case {
        float alpha, threshold;
        bool drawn;
    };
    auto faint = std::make_shared<ColorMaterial>(0x0000FF);
    auto square = makeSquare(30);
    square->setMaterial(faint);
    place(square, {0, 0, 100});
    auto behind = makeSquare(60);
    behind->setMaterial(std::make_shared<ColorMaterial>(0xFF0000));
    place(behind, {0, 0, 200});
    // Alpha 0.05 is under the threshold 0.1 and is dropped, while 0.2 passes; with threshold 0
    // even 0.05 is drawn. A drawn blue takes some red away, leaving about 242 at 0.05 and 204 at
    // 0.2, whereas a dropped one leaves the red at exactly 255.
    for (Case c : {Case{0.05f, 0.1f, false}, Case{0.2f, 0.1f, true}, Case{0.05f, 0.0f, true}}) {
        faint->setAlpha(c.alpha);
        faint->setAlphaThreshold(c.threshold);
        auto f = frame("alpha_threshold");
        Rgb centre = Rgb::at(f, SIZE / 2, SIZE / 2);
        if (c.drawn)
            EXPECT_LT(centre.r, 255) << c.alpha << " / " << c.threshold;
        else
            expectRgb(centre, {255, 0, 0}, 0, "discarded");
    }
}

// The same generated programs (lit, textured, with a shading step and an alpha threshold) under GLSL ES 3.00.
TEST(SceneGLES, ProgramsCompileAndDrawAsGlslEs300) {
    // The last argument asks for an ES context, which the dialect check below confirms before
    // anything is drawn.
    GlTestContext es(SIZE, SIZE, true);
    ASSERT_TRUE(es.ok()) << es.error();
    GlDevice device;
    ASSERT_EQ(device.dialect(), ShaderDialect::GlslEs300);
    View view(device);
    view.setSize(SIZE, SIZE);
    // Shines along +z straight onto a square whose normal is -z, so the cosine is 1 and the
    // texture's (255, 128, 0) should come through undimmed.
    auto light = std::make_shared<DirectionalLight>(glm::vec3(0, 0, 1));
    light->setSpecular(0);
    auto picture = std::make_shared<platform::Bitmap>(2, 2, 0xFF8000FF);
    auto material = std::make_shared<BitmapMaterial>(picture, true, true, true);
    material->setLights({light});
    material->setAlphaThreshold(0.1f);
    // The plane is about 1000 units to the left, so the clamp gives 1 across the whole square. The
    // step is compiled and run without changing the colour.
    material->addStep(std::make_shared<PlaneFade>(glm::vec3(-1000, 0, 0), glm::vec3(1, 0, 0)));
    auto square = makeSquare(30);
    square->setMaterial(material);
    auto holder = std::make_shared<Node>();
    holder->setPosition({0, 0, 100});
    holder->addChild(square);
    view.scene().addChild(holder);
    ASSERT_TRUE(view.render());
    auto f = view.readPixels();
    ASSERT_TRUE(f.has_value());
    GlTestContext::save(*f, "es300");
    ASSERT_NE(material->program(), nullptr);
    EXPECT_GT(material->program()->compileCount(), 0);
    expectRgb(Rgb::at(*f, SIZE / 2, SIZE / 2), {255, 128, 0}, 2, "lit face-on");
}

} // namespace
} // namespace gfx
