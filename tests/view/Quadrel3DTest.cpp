/*
 * Checks the state a view keeps for its whole life: its registration as the one instance, the
 * flags it hands to the stored results, its lights and its physics world. The view tests use a
 * TestView, while the trace tests build a whole Quadrel inside a platform::World::Scope. TraceSink
 * is reached through static calls, so messages written while no application is alive wait there
 * for the next one.
 */
#include "support/WorldViewSettings.h"
#include "view/Quadrel3D.h"
#include "support/WorldServices.h"
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DSetup.h"

#include "shell/Quadrel.h"
#include "core/TraceSink.h"
#include "stores/Results.h"
#include "gfx/ColorMaterial.h"
#include "gfx/DirectionalLight.h"
#include "gfx/Mesh.h"
#include "physics/Physics.h"
#include "platform/Stores.h"
#include "platform/World.h"
#include "view/GameScreen.h"

#include <gtest/gtest.h>

using namespace quadrel;

namespace {

TEST(Quadrel3D, RegistersItselfAsTheOneInstance) {
    EXPECT_EQ(Quadrel3D::Instance(), nullptr);
    {
        TestView view;
        EXPECT_EQ(Quadrel3D::Instance(), &view);
        EXPECT_EQ(view.gameFlags(), PadFlags::FLAG_BUY_OUTLINE_ENABLED);
    }
    EXPECT_EQ(Quadrel3D::Instance(), nullptr);
}

TEST(Quadrel3D, TraceKeepsMessagesUntilTheApplicationExistsThenHandsThemOverInOrder) {
    platform::World::Scope world;
    TraceSink::Write("before the application exists");
    TraceSink::Write("from a loader");
    {
        Quadrel app{WorldServices()};
        app.errorLog().setViewCreated();
        TraceSink::Write("now reachable");
        // The two waiting messages must come out ahead of the live one, and comparing the whole
        // text also rules out that one is delivered twice.
        EXPECT_EQ(app.errorLog().text(), "before the application exists\r\nfrom a loader\r\nnow reachable\r\n");
    }
    TraceSink::Write("after the application is gone");
    // Comparing the whole list shows that the three messages delivered above have left the buffer.
    EXPECT_EQ(TraceSink::Pending(), std::vector<std::string>{"after the application is gone"});
}

TEST(Quadrel3D, TraceKeepsOnlyTheNewestMessagesWhileNoApplicationListens) {
    platform::World::Scope world;
    const std::string line(100, 'x');
    for (int i = 0; i < 1000; ++i) TraceSink::Write(line + std::to_string(i));
    const auto& pending = TraceSink::Pending();
    ASSERT_FALSE(pending.empty());
    EXPECT_LE(pending.size(), 100u);
    // A buffer that refused new messages once it was full would pass the size check but fail here.
    EXPECT_EQ(pending.back(), line + "999");
}

TEST(Quadrel3D, HandsTheTutorialFlagToTheStoredResults) {
    platform::World::Scope world;
    platform::Stores::useMemory();
    TestView view;
    Results& results = Results::Instance();
    view.setup().setGameFlags(PadFlags::FLAG_TUTORIAL);
    results.inc4Stars();
    results.incGoldStars();
    // From here on stars count again: the sum of 1 below comes from the second inc4Stars, as the
    // first one fell under the tutorial flag.
    view.setup().setGameFlags(0);
    results.inc4Stars();
    EXPECT_EQ(results.sum4Stars(), 1u);
    EXPECT_EQ(results.sumGoldStars(), 0u);
}

TEST(Quadrel3D, LightsEverySurfaceMaterialUnderAContainerUnlessTheObjectIsFlat) {
    TestView view;
    view.lights().setLights({std::make_shared<gfx::DirectionalLight>()});
    auto container = std::make_shared<gfx::Node>();
    auto inner = std::make_shared<gfx::Node>();
    auto lit = std::make_shared<gfx::Mesh>(), deeper = std::make_shared<gfx::Mesh>();
    lit->setMaterial(std::make_shared<gfx::ColorMaterial>());
    deeper->setMaterial(std::make_shared<gfx::ColorMaterial>());
    container->addChild(lit);
    container->addChild(inner);
    inner->addChild(deeper);

    // The flat case has to run first: the same meshes serve both cases and would still hold their
    // lights after a lit pass.
    view.setup().setFlatObject(true);
    view.applyLights(*container);
    EXPECT_TRUE(lit->material()->lights().empty()) << "a flat object stays unlit";
    view.setup().setFlatObject(false);
    view.applyLights(*container);
    EXPECT_EQ(lit->material()->lights(), view.getLights());
    EXPECT_EQ(deeper->material()->lights(), view.getLights());
}

TEST(Quadrel3D, OwnsOnePhysicsWorldForTheRun) {
    TestView view;
    ASSERT_NE(view.physics(), nullptr);
    EXPECT_EQ(static_cast<IGameView&>(view).physics(), view.physics());
}

} // namespace
