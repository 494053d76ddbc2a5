/*
 * Puts materials on small meshes, renders them through a View and reads back what the NullDevice
 * recorded: program handles, uniform values, program builds, draws and created textures. A change
 * made to a material takes effect at the next render, so tests of drawing follow the same path:
 * show a material, render, change it, render again, compare. Blending and the spreading of lights
 * through a node tree are checked on the objects themselves, without a frame.
 */
#include "gfx/SurfaceMaterial.h"

#include <functional>

#include <gtest/gtest.h>

#include "gfx/BitmapMaterial.h"
#include "gfx/ColorMaterial.h"
#include "gfx/Mesh.h"
#include "gfx/View.h"
#include "gfx/NullDevice.h"

namespace gfx {
namespace {

// A step with one constant; records the prefixes it was asked for.
class Offset : public ShadingStep {
public:
    explicit Offset(float value) : value(value) {}
    std::string declarations(const std::string& p) const override { return "uniform float " + p + "amount;"; }
    // Every name the step uses carries the prefix, so two steps in one shader stay apart: with
    // uStep1_ the line reads color.r += uStep1_amount;
    std::string code(const std::string& p) const override { return "color.r += " + p + "amount;"; }
    void upload(GpuDevice& device, Program& program, const std::string& p) const override {
        // The location is looked up in the program passed in, under the name declarations() gave
        // it. The step keeps nothing about a program, which is what lets one object serve several
        // materials.
        device.setUniform(program.location(device, p + "amount"), value);
    }
    float value;
};

class SurfaceMaterialTest : public testing::Test {
protected:
    SurfaceMaterialTest() : view(device) {}
    // Meshes add up in the scene: after two calls the next render covers both materials.
    void show(const std::shared_ptr<Material>& m) {
        auto mesh = std::make_shared<Mesh>(
            std::make_shared<VertexBuffer>(3, std::vector<float>(9, 0.0f)),
            std::make_shared<VertexBuffer>(3, std::vector<float>(9, 0.0f)), nullptr,
            std::make_shared<IndexBuffer>(std::vector<uint32_t>{0, 1, 2}));
        mesh->setMaterial(m);
        view.scene().addChild(mesh);
    }
    GpuHandle programOf(const std::shared_ptr<Material>& m) { return m->program()->handle(device); }

    // The device must stay declared before the view: members are built in this order, and the view
    // is constructed with the device.
    NullDevice device;
    View view;
};

TEST_F(SurfaceMaterialTest, OneStepServesSeveralMaterialsAndStepsDoNotClash) {
    auto shared = std::make_shared<Offset>(0.25f);
    auto second = std::make_shared<Offset>(0.5f);
    auto lit = std::make_shared<ColorMaterial>(0x808080);
    lit->setLights({std::make_shared<DirectionalLight>()});
    lit->addStep(shared);
    auto plain = std::make_shared<ColorMaterial>(0x808080);
    // With second added first, shared is step 1 in this program but step 0 in the lit one, so its
    // value has to arrive under two different names.
    plain->addStep(second);
    plain->addStep(shared);
    show(lit);
    show(plain);
    view.render();
    // Fatal on purpose: with one common program, uStep0_amount could not be 0.25 and 0.5 in the
    // checks below.
    ASSERT_NE(programOf(lit), programOf(plain));
    // Each program got the shared step's constant under the name it declared there.
    EXPECT_FLOAT_EQ(device.uniform(programOf(lit), "uStep0_amount")->x, 0.25f);
    EXPECT_FLOAT_EQ(device.uniform(programOf(plain), "uStep0_amount")->x, 0.5f);
    EXPECT_FLOAT_EQ(device.uniform(programOf(plain), "uStep1_amount")->x, 0.25f);
    // The step code runs after lighting.
    const std::string& fs = lit->program()->fragmentSource();
    EXPECT_LT(fs.find("color.rgb = albedo.rgb * diffuse"), fs.find("color.r += uStep0_amount"));
}

// The cases run in order on one material and their changes add up, so each is judged against the
// state the previous one left. The threshold 0.1 needs a new program because there was none
// before; 0.3 then only changes its value. Reordering the table changes the expected results.
TEST_F(SurfaceMaterialTest, ProgramsFollowChangesOfShape) {
    struct Case {
        const char* name;
        std::function<void(ColorMaterial&)> change;
        bool newProgram;
    };
    // Serves as the material's first light and again in the two-light case, which raises the count
    // from one to two.
    auto light = std::make_shared<DirectionalLight>();
    const Case cases[] = {
        {"another colour", [](ColorMaterial& m) { m.setColor(0x123456); }, false},
        {"other lights, same count", [](ColorMaterial& m) { m.setLights({std::make_shared<DirectionalLight>()}); },
         false},
        {"one more light", [&](ColorMaterial& m) { m.setLights({light, light}); }, true},
        {"an alpha threshold", [](ColorMaterial& m) { m.setAlphaThreshold(0.1f); }, true},
        {"another threshold", [](ColorMaterial& m) { m.setAlphaThreshold(0.3f); }, false},
        {"a step", [](ColorMaterial& m) { m.addStep(std::make_shared<Offset>(1)); }, true},
        {"an invalidation", [](ColorMaterial& m) { m.invalidateProgram(); }, true},
    };
    auto m = std::make_shared<ColorMaterial>();
    m->setLights({light});
    show(m);
    // Builds the starting program here, so that the first case does not count it as its own.
    view.render();
    for (const Case& c : cases) {
        int before = device.programBuilds;
        c.change(*m);
        view.render();
        EXPECT_EQ(device.programBuilds > before, c.newProgram) << c.name;
    }
}

TEST_F(SurfaceMaterialTest, BlendingFollowsAlphaAndTheFlag) {
    ColorMaterial m(0xFFFFFF);
    EXPECT_FALSE(m.requiresBlending());
    m.setAlpha(0.99f);
    EXPECT_TRUE(m.requiresBlending());
    // Alpha is held at 1 at most, so 2 also ends the blending that 0.99 had switched on.
    m.setAlpha(2);
    EXPECT_FLOAT_EQ(m.alpha(), 1);
    EXPECT_FALSE(m.requiresBlending());
    // The flag asks for blending even at full alpha.
    m.setBlending(true);
    EXPECT_TRUE(m.requiresBlending());
}

TEST_F(SurfaceMaterialTest, ABitmapMaterialWithoutPictureDrawsNothing) {
    auto m = std::make_shared<BitmapMaterial>();
    show(m);
    // A frame in which the only mesh is left out still counts as rendered.
    EXPECT_TRUE(view.render());
    EXPECT_TRUE(device.draws.empty());
    // The mesh stays in the scene, so the picture alone makes the next frame draw it.
    m->setPicture(std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF));
    view.render();
    EXPECT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.created[HandleKind::Texture], 1);
}

TEST_F(SurfaceMaterialTest, LightsReachEveryMaterialUnderAContainer) {
    auto pad = std::make_shared<Node>();
    auto inner = std::make_shared<Node>();
    pad->addChild(inner);
    // Material a sits directly under pad, b one level deeper and c outside the tree, so the test
    // covers descent through nested nodes as well as its limit.
    auto a = std::make_shared<ColorMaterial>(), b = std::make_shared<ColorMaterial>(), c = std::make_shared<ColorMaterial>();
    auto meshA = std::make_shared<Mesh>(), meshB = std::make_shared<Mesh>(), outside = std::make_shared<Mesh>();
    meshA->setMaterial(a);
    meshB->setMaterial(b);
    outside->setMaterial(c);
    pad->addChild(meshA);
    inner->addChild(meshB);
    inner->addChild(std::make_shared<Mesh>()); // no material: skipped
    std::vector<std::shared_ptr<DirectionalLight>> lights{std::make_shared<DirectionalLight>(),
                                                          std::make_shared<DirectionalLight>()};
    DirectionalLight::applyLights(*pad, lights);
    // Comparing vectors of shared pointers compares addresses: the materials must hold the same
    // light objects in the same order, not equal copies.
    EXPECT_EQ(a->lights(), lights);
    EXPECT_EQ(b->lights(), lights);
    EXPECT_TRUE(c->lights().empty());
}

} // namespace
} // namespace gfx
