// The stage kinds of every mode make stages of the classes the mode names, with
// the constructor form of their role, in a game view with a 3D view, a game
// screen and a player; the flying stage is the same in every mode, and a flat
// figure that shows all pads gets the table where the mode's floor is the tray.
#include <gtest/gtest.h>

#include "stages/BandConveyor.h"
#include "stages/EmptyConveyor.h"
#include "stages/FlyToCenterConveyor.h"
#include "stages/FlyingConveyor.h"
#include "stages/FreeConveyor.h"
#include "stages/GameOverConveyor.h"
#include "stages/GameOverOneConveyor.h"
#include "stages/PhysicsConveyor.h"
#include "stages/PipesConveyor.h"
#include "stages/SinglePipeConveyor.h"
#include "stages/TimeoutConveyor.h"
#include "view/Player.h"
#include "modes/ConveyorMode.h"
#include "stages/ClickPipeConveyor.h"
#include "stages/ClickRelaxedPipeConveyor.h"
#include "stages/ClickTableConveyor.h"
#include "stages/TableConveyor.h"
#include "modes/DualRelaxedMode.h"
#include "modes/DualSearchMode.h"
#include "modes/FlyToCenterMode.h"
#include "modes/GameOverMode.h"
#include "modes/GameOverOneMode.h"
#include "modes/ModeKinds.h"
#include "modes/RelaxedSearchMode.h"
#include "modes/StackMode.h"
#include "modes/StackSearchMode.h"
#include "modes/TableSearchMode.h"
#include "platform/Stores.h"
#include "gfx/NullDevice.h"
#include "support/PadHarness.h"
#include "support/TestNames.h"

#include <functional>
#include <set>

namespace quadrel {
namespace {

// The class of a stage, among those built so far.
std::string classOf(const IConveyor* stage) {
    if (!stage) return "none";
    if (dynamic_cast<const PipesConveyor*>(stage)) return "PipesConveyor";
    if (dynamic_cast<const SinglePipeConveyor*>(stage)) return "SinglePipeConveyor";
    if (dynamic_cast<const FlyToCenterConveyor*>(stage)) return "FlyToCenterConveyor";
    if (dynamic_cast<const EmptyConveyor*>(stage)) return "EmptyConveyor";
    if (dynamic_cast<const GameOverConveyor*>(stage)) return "GameOverConveyor";
    if (dynamic_cast<const GameOverOneConveyor*>(stage)) return "GameOverOneConveyor";
    if (dynamic_cast<const TimeoutConveyor*>(stage)) return "TimeoutConveyor";
    if (dynamic_cast<const FlyingConveyor*>(stage)) return "FlyingConveyor";
    if (dynamic_cast<const BandConveyor*>(stage)) return "BandConveyor";
    if (dynamic_cast<const FreeConveyor*>(stage)) return "FreeConveyor";
    if (dynamic_cast<const PhysicsConveyor*>(stage)) return "PhysicsConveyor";
    if (dynamic_cast<const ClickRelaxedPipeConveyor*>(stage)) return "ClickRelaxedPipeConveyor";
    if (dynamic_cast<const ClickPipeConveyor*>(stage)) return "ClickPipeConveyor";
    if (dynamic_cast<const ClickTableConveyor*>(stage)) return "ClickTableConveyor";
    if (dynamic_cast<const TableConveyor*>(stage)) return "TableConveyor";
    return "another class";
}

// The stage classes whose kinds are not in the game yet.
const std::set<std::string> NOT_BUILT{};

using Make = std::function<std::unique_ptr<BaseMode>()>;
template <class M>
Make make() {
    return [] { return std::make_unique<M>(); };
}

struct KindCase {
    const char* name;
    Make makeMode;
};

const KindCase CASES[] = {
    {"Conveyor", make<ConveyorMode>()},       {"Stack", make<StackMode>()},
    {"MultiStack", make<GameOverMode>()},     {"SingleStack", make<GameOverOneMode>()},
    {"StackSearch", make<StackSearchMode>()}, {"RelaxedSearch", make<RelaxedSearchMode>()},
    {"TableSearch", make<TableSearchMode>()}, {"DualSearch", make<DualSearchMode>()},
    {"DualRelaxed", make<DualRelaxedMode>()}, {"FlyToCenter", make<FlyToCenterMode>()},
};

class ModeKindsMake : public testing::TestWithParam<KindCase> {
protected:
    ModeKindsMake() {
        platform::Stores::useMemory();
        mode = GetParam().makeMode();
        player = std::make_unique<Player>(*mode, 0u, h.game(), 0u);
    }
    ~ModeKindsMake() override {
        for (const auto& stage : made) stage->clear();
    }
    // Checks that kind makes a stage of className, or that no kind is given while the class is not built.
    template <class Kind, class... Args>
    void expectStage(const Kind& kind, const std::string& className, Args&&... args) {
        if (NOT_BUILT.count(className)) {
            EXPECT_FALSE(kind) << className;
            return;
        }
        ASSERT_TRUE(kind) << className;
        const std::shared_ptr<IConveyor> stage = kind(std::forward<Args>(args)...);
        made.push_back(stage);
        EXPECT_EQ(classOf(stage.get()), className);
    }

    gfx::NullDevice device;
    PadHarness h{device};
    std::unique_ptr<BaseMode> mode;
    std::unique_ptr<Player> player;
    std::vector<std::shared_ptr<IConveyor>> made;
    const glm::dvec4 start{350, 280, 7000, 1}, end{140, 105, 5000, 1}, drop{-140, -105, 4500, 1};
};

TEST_P(ModeKindsMake, StagesOfTheNamedClasses) {
    GameScreen& screen = h.figure.tweens.screen;
    gfx::Camera& camera = h.view().camera();
    expectStage(mode->band(), ModeKinds::nameOf(mode->bandStage()), h.view(), screen, h.game(), mode->redrop(),
                *player);
    expectStage(mode->conveyor(), ModeKinds::nameOf(mode->conveyorStage()), h.game(), h.view(), camera, start, end,
                *player);
    expectStage(mode->floor(), ModeKinds::nameOf(mode->floorStage()), h.view(), camera, h.game(), drop, end, *player);
    expectStage(mode->flatShowAllFloor(), ModeKinds::nameOf(mode->flatShowAllFloorStage()), h.view(), camera,
                h.game(), drop, end, *player);
    expectStage(mode->flying(), "FlyingConveyor", h.view(), screen, h.game(), *player);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeKindsMake, testing::ValuesIn(CASES), platform::TestNames());

} // namespace
} // namespace quadrel
