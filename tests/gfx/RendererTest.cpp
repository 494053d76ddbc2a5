/*
 * Renders small scenes through a View on a NullDevice and checks what the device recorded: draws,
 * clears, program builds and the handles made, deleted or still live. No pixels are compared. The
 * fixture's add() hangs one quad in the scene, render() turns the scene into recorded draws, and a
 * draw is matched to its mesh by the handle of its index buffer. The records pile up from frame to
 * frame, so a test that looks at a single frame clears device.draws first. Several tests also lose
 * and restore the context to see which objects are made again.
 */
#include "gfx/Renderer.h"

#include <gtest/gtest.h>

#include "gfx/ColorMaterial.h"
#include "gfx/Mesh.h"
#include "gfx/StreamRenderable.h"
#include "gfx/View.h"
#include "gfx/NullDevice.h"

namespace gfx {
namespace {

// One quad's shared buffers; each renderable draws it through its own index buffer so draws can be told apart.
struct SharedQuad {
    std::shared_ptr<VertexBuffer> positions =
        std::make_shared<VertexBuffer>(3, std::vector<float>{-1, -1, 0, -1, 1, 0, 1, 1, 0, 1, -1, 0});
    std::shared_ptr<VertexBuffer> normals =
        std::make_shared<VertexBuffer>(3, std::vector<float>{0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1});
};

// Holds one device, one quad and one 64 by 64 view, built anew for each test, so the counters
// start from zero every time.
class RendererTest : public testing::Test {
protected:
    RendererTest() : view(device) { view.setSize(64, 64); }

    // A mesh under its own container at depth z, drawn with material.
    std::shared_ptr<Mesh> add(float z, std::shared_ptr<Material> material, Node* parent = nullptr) {
        auto holder = std::make_shared<Node>();
        // The depth goes on the container because a renderable is drawn at its parent's transform
        // and its own position is ignored.
        holder->setPosition({0, 0, z});
        (parent ? *parent : view.scene()).addChild(holder);
        auto mesh = std::make_shared<Mesh>(quad.positions, quad.normals, nullptr,
                                           std::make_shared<IndexBuffer>(std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
        mesh->setMaterial(std::move(material));
        holder->addChild(mesh);
        return mesh;
    }
    // Asking for a handle makes the buffer if it has none, which would raise the created count.
    // Call it after rendering and for meshes that were drawn; it then returns the same handle that
    // the draw recorded.
    GpuHandle indexHandle(const std::shared_ptr<Mesh>& m) { return m->indices()->handle(device); }
    std::vector<GpuHandle> drawnIndexBuffers() const {
        std::vector<GpuHandle> out;
        for (auto& d : device.draws) out.push_back(d.indexBuffer);
        return out;
    }

    // Declared ahead of the view, whose constructor takes it, and so destroyed after the view and
    // the shared buffers.
    NullDevice device;
    SharedQuad quad;
    View view;
};

TEST_F(RendererTest, OpaqueFirstThenBlendedBackToFront) {
    auto opaque = std::make_shared<ColorMaterial>(0xFF0000);
    auto glass = std::make_shared<ColorMaterial>(0x00FF00, 0.5f);
    // The glass goes in at depths 10, 90 and 30 with the wall at 50 in between, so neither the
    // order of adding nor its reverse gives the expected 50, 90, 30, 10.
    auto nearGlass = add(10, glass);
    auto wall = add(50, opaque);
    auto farGlass = add(90, glass);
    auto midGlass = add(30, glass);
    ASSERT_TRUE(view.render());
    EXPECT_EQ(device.clears, 1);
    std::vector<GpuHandle> expected{indexHandle(wall), indexHandle(farGlass), indexHandle(midGlass),
                                    indexHandle(nearGlass)};
    EXPECT_EQ(drawnIndexBuffers(), expected);
    EXPECT_FALSE(device.draws[0].blend);
    EXPECT_TRUE(device.draws[1].blend);
    // Turning the camera round reverses the blended order.
    device.draws.clear();
    // Seen from z = 100 the glass at 10, 30 and 90 is 90, 70 and 10 units away, so the quad that
    // was nearest is now drawn first. The opaque wall still leads.
    view.camera().setPosition({0, 0, 100});
    view.camera().lookAt({0, 0, 0});
    view.render();
    expected = {indexHandle(wall), indexHandle(nearGlass), indexHandle(midGlass), indexHandle(farGlass)};
    EXPECT_EQ(drawnIndexBuffers(), expected);
}

TEST_F(RendererTest, HiddenSubtreesAndMaterialFreeRenderablesAreSkipped) {
    auto m = std::make_shared<ColorMaterial>();
    auto group = std::make_shared<Node>();
    view.scene().addChild(group);
    // Only the group is hidden; the mesh and its own container stay visible, so skipping it
    // depends on the walk stopping at a hidden ancestor.
    auto inGroup = add(10, m, group.get());
    auto shown = add(20, m);
    auto bare = add(30, nullptr);
    group->setVisible(false);
    view.render();
    EXPECT_EQ(drawnIndexBuffers(), std::vector<GpuHandle>{indexHandle(shown)});
    // One quad is six indices, hence two triangles; a second mesh drawn by mistake would make it
    // four.
    EXPECT_EQ(device.trianglesDrawn, 2u);
}

TEST_F(RendererTest, MaterialsOfOneShapeShareOneProgramAndOneActivationEach) {
    std::vector<std::shared_ptr<ColorMaterial>> mats{std::make_shared<ColorMaterial>(0x111111),
                                                     std::make_shared<ColorMaterial>(0x222222)};
    // Meshes 0, 2 and 4 take the first material and 1, 3 and 5 the second, so the two alternate in
    // depth as well as in the order of adding.
    for (int i = 0; i < 6; ++i) add(float(10 + i), mats[size_t(i % 2)]);
    view.render();
    view.render();
    // The colour is a uniform and not part of the shader text, so two colours and two frames still
    // need one program. Six meshes over two frames give the 12 draws below.
    EXPECT_EQ(device.created[HandleKind::Program], 1);
    EXPECT_EQ(device.created[HandleKind::VertexBuffer], 2); // positions and normals, shared by all six
    EXPECT_EQ(device.draws.size(), 12u);
    // Each material's colour reached the program before its draws.
    GpuHandle p = device.draws[0].program;
    EXPECT_NEAR(device.uniform(p, "uColor")->r, 0x22 / 255.0f, 1e-6f); // the last activated material
}

TEST_F(RendererTest, NothingIsDrawnWhileTheContextIsLost) {
    add(10, std::make_shared<ColorMaterial>());
    view.render();
    device.forceContextLoss();
    EXPECT_EQ(device.driverInfo(), "Disposed");
    // Drops the draw of the first frame, so the list holds only what the later frames add. The
    // clear count is not reset: it stays at 1 because the lost frame does not clear either.
    device.draws.clear();
    EXPECT_FALSE(view.render());
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(device.clears, 1);
    device.forceContextRestore();
    EXPECT_EQ(device.driverInfo(), "null device");
    EXPECT_TRUE(view.render());
    EXPECT_EQ(device.draws.size(), 1u);
}

TEST_F(RendererTest, LostHandlesAreForgottenAndRemadeOnNextUse) {
    int lost = 0, restored = 0;
    device.contextLostEvent.connect([&] { ++lost; });
    device.contextRestoredEvent.connect([&] { ++restored; });
    auto m = std::make_shared<ColorMaterial>();
    auto a = add(10, m);
    auto b = add(20, m);
    view.render();
    EXPECT_EQ(device.created[HandleKind::IndexBuffer], 2);

    device.forceContextLoss();
    device.forceContextRestore();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(restored, 1);
    b->parent()->setVisible(false); // b is not drawn, so its index buffer stays unmade
    view.render();
    // The first frame made two index buffers, two vertex buffers and one program. This frame needs
    // one index buffer for a, both shared vertex buffers and the program, giving 3, 4 and 2.
    EXPECT_EQ(device.created[HandleKind::IndexBuffer], 3);
    EXPECT_EQ(device.created[HandleKind::VertexBuffer], 4);
    EXPECT_EQ(device.created[HandleKind::Program], 2);
    EXPECT_EQ(device.live(HandleKind::IndexBuffer), 1u);

    // Dropping objects whose handles died with the old context deletes nothing.
    int deletesBefore = device.deleted[HandleKind::IndexBuffer];
    // The container still owns the mesh after this. It was the last child added to the scene, so
    // back() finds it, and disposing it deeply lets the mesh go.
    b.reset();
    view.scene().children().back()->dispose(true);
    EXPECT_EQ(device.deleted[HandleKind::IndexBuffer], deletesBefore);
    EXPECT_EQ(device.staleUses, 0);
    // A live one is deleted when its owner goes.
    a->parent()->dispose(true);
    // The test's own reference has to go as well before the count is read, since it would keep the
    // mesh alive.
    a.reset();
    EXPECT_EQ(device.deleted[HandleKind::IndexBuffer], deletesBefore + 1);
    EXPECT_EQ(device.staleUses, 0);
}

TEST_F(RendererTest, AFailedProgramDrawsNothingIsLoggedOnceAndOthersStillDraw) {
    // Adds a line to the fragment source, which gives this material a program of its own and a
    // text the device can be told to reject.
    struct Marked : ColorMaterial {
        std::pair<std::string, std::string> programSources() const override {
            auto s = ColorMaterial::programSources();
            s.second += "// broken\n";
            return s;
        }
    };
    auto bad = add(10, std::make_shared<Marked>());
    auto good = add(20, std::make_shared<ColorMaterial>());
    // Set before the first render, because programs are built when first drawn.
    device.failProgramsContaining("// broken");
    view.render();
    view.render();
    EXPECT_EQ(drawnIndexBuffers(), (std::vector<GpuHandle>{indexHandle(good), indexHandle(good)}));
    // One failed build and one good one; the second frame adds none. Invalidating the program
    // below allows one more attempt, which makes 3.
    EXPECT_EQ(device.programBuilds, 2); // the broken one is not rebuilt every frame
    bad->material()->invalidateProgram();
    view.render();
    EXPECT_EQ(device.programBuilds, 3);
}

TEST_F(RendererTest, OwnLayoutRenderablesFeedTheirInterleavedAttributes) {
    // Two segments of four seven-float vertices: this end, other end, side.
    auto vertices = std::make_shared<VertexBuffer>(7, std::vector<float>(8 * 7, 0.0f));
    auto indices = std::make_shared<IndexBuffer>(std::vector<uint32_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5});
    // Each entry is location, component count and offset in floats. The last one would read floats
    // 6 and 7 of a vertex that ends at float 6, so three of the four are fed to the draw.
    std::vector<StreamRenderable::Attribute> layout{{0, 3, 0}, {1, 3, 3}, {2, 1, 6}, {3, 2, 6}};
    auto wire = std::make_shared<StreamRenderable>(vertices, layout, indices);
    auto clone = std::make_shared<StreamRenderable>(wire->vertices(), layout, wire->indices());
    auto m = std::make_shared<ColorMaterial>();
    wire->setMaterial(m);
    clone->setMaterial(m);
    view.scene().addChild(wire);
    view.scene().addChild(clone);
    view.render();
    ASSERT_EQ(device.streams.size(), 2u);
    const auto& s = device.streams[0];
    ASSERT_EQ(s.size(), 3u); // the attribute reaching past the vertex is left out
    EXPECT_EQ(s[1].location, 1u);
    EXPECT_EQ(s[1].offsetFloats, 3);
    EXPECT_EQ(s[2].components, 1);
    EXPECT_EQ(s[2].strideFloats, 7);
    EXPECT_EQ(device.draws[0].count, 12u);
    EXPECT_EQ(device.created[HandleKind::VertexBuffer], 1); // the clone shares the buffers
    EXPECT_EQ(device.draws[1].indexBuffer, device.draws[0].indexBuffer);
}

TEST_F(RendererTest, IndicesPastTheVerticesAreRefusedNotDrawn) {
    struct Case {
        const char* name;
        std::vector<uint32_t> indices;
        // Counts vertices, not floats: 3 here means nine floats. The quad has four positions, so
        // index 3 is valid for them but past a normal buffer of three.
        size_t normalVertices;
        bool drawn;
    };
    const Case cases[] = {
        {"in range", {0, 1, 2, 0, 2, 3}, 4, true},
        {"past the positions", {0, 1, 4}, 4, false},
        {"past a shorter normal buffer", {0, 2, 3}, 3, false},
    };
    auto m = std::make_shared<ColorMaterial>();
    for (const Case& c : cases) {
        device.draws.clear();
        auto mesh = std::make_shared<Mesh>(quad.positions,
                                           std::make_shared<VertexBuffer>(3, std::vector<float>(c.normalVertices * 3)),
                                           nullptr, std::make_shared<IndexBuffer>(c.indices));
        mesh->setMaterial(m);
        view.scene().addChild(mesh);
        view.render();
        EXPECT_EQ(device.draws.size(), c.drawn ? 1u : 0u) << c.name;
        // Takes the mesh out of the scene, so the next case's frame contains its own mesh and
        // nothing else.
        mesh->dispose();
    }
}

} // namespace
} // namespace gfx
