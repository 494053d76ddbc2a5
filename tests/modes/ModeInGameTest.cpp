// A mode in a game view's running game: the tutorial master is the first
// player's band, asked anew at every call, the results screen gets the
// players' scores, and a counted achievement shows in the info panels.
#include <gtest/gtest.h>

#include "view/Player.h"
#include "modes/ConveyorMode.h"
#include "modes/DualRelaxedMode.h"
#include "modes/DualSearchMode.h"
#include "modes/FlyToCenterMode.h"
#include "modes/GameOverMode.h"
#include "modes/GameOverOneMode.h"
#include "modes/RelaxedSearchMode.h"
#include "modes/StackMode.h"
#include "modes/StackSearchMode.h"
#include "modes/TableSearchMode.h"
#include "platform/Stores.h"
#include "support/FakeAchievementScreen.h"
#include "support/GameViewHarness.h"
#include "hud/InfoPanel.h"
#include "gfx/NullDevice.h"
#include "support/PadHarness.h"
#include "support/TestNames.h"

#include <functional>
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

// Puts modes into a running game and checks what they read from it and what they push to the
// display. choose() hands a mode to the game's setup and steps frames until players exist; only
// then is there a band to teach with or a score to report. reset() takes the players away again,
// so a test can play several modes in turn. The last test uses a full game view, because it needs
// real info panels.
class ModeInGame : public testing::Test {
protected:
    ModeInGame() { platform::Stores::useMemory(); }
    // Chooses mode in the game view and runs frames until its players exist.
    void choose(IGameMode& mode) {
        h.game().setup().createConveyor(mode);
        // Players do not exist as soon as createConveyor() returns; they appear while frames run.
        // The limit of 20 steps turns a game that never starts into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 20 && h.game().setup().gamePlayers().empty(); ++i) h.figure.tweens.frame(50);
        ASSERT_EQ(h.game().setup().gamePlayers().size(), mode.players());
    }
    // Ends the game while the harness and device still exist, since members are destroyed only
    // after this body.
    ~ModeInGame() override { h.game().setup().reset(); }

    gfx::NullDevice device;
    // Built from device, so it must stay declared after it.
    PadHarness h{device};
};

TEST_F(ModeInGame, TheDragStackModesTeachWithTheFirstPlayersBand) {
    GameOverMode multi;
    EXPECT_EQ(multi.getTutorialMaster(), nullptr) << "no players yet";
    choose(multi);
    IConveyor* band = h.game().setup().gamePlayers()[0]->band().get();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(multi.getTutorialMaster(), band);
    h.game().setup().reset();
    // The same mode object now answers null, so it cannot have kept the band pointer from the
    // earlier call.
    EXPECT_EQ(multi.getTutorialMaster(), nullptr) << "asked anew: the players are gone";

    GameOverOneMode single;
    choose(single);
    EXPECT_EQ(single.getTutorialMaster(), h.game().setup().gamePlayers()[0]->band().get());
    h.game().setup().reset();
    StackMode stack;
    choose(stack);
    // A null answer here is the mode's own choice, as choose() has already made sure that a player
    // exists.
    EXPECT_EQ(stack.getTutorialMaster(), nullptr);
}

struct MasterCase {
    const char* name;
    // A factory rather than a mode, because the table is built before a test has chosen its store,
    // and each test needs a fresh mode.
    std::function<std::unique_ptr<IGameMode>()> makeMode;
    bool firstBandTeaches;
};

template <class M>
std::unique_ptr<IGameMode> makeMode() {
    return std::make_unique<M>();
}

// Three of the ten modes teach with the band: MultiStack, SingleStack and RelaxedSearch. The
// two-player DualRelaxed does not, although RelaxedSearch does.
const MasterCase MASTERS[] = {
    {"Conveyor", makeMode<ConveyorMode>, false},         {"Stack", makeMode<StackMode>, false},
    {"MultiStack", makeMode<GameOverMode>, true},        {"SingleStack", makeMode<GameOverOneMode>, true},
    {"StackSearch", makeMode<StackSearchMode>, false},   {"RelaxedSearch", makeMode<RelaxedSearchMode>, true},
    {"TableSearch", makeMode<TableSearchMode>, false},   {"DualSearch", makeMode<DualSearchMode>, false},
    {"DualRelaxed", makeMode<DualRelaxedMode>, false},   {"FlyToCenter", makeMode<FlyToCenterMode>, false},
};

class ModeTutorialMaster : public ModeInGame, public testing::WithParamInterface<MasterCase> {};

TEST_P(ModeTutorialMaster, IsTheFirstPlayersBandWhereTheModeTeaches) {
    const auto mode = GetParam().makeMode();
    choose(*mode);
    IConveyor* band = h.game().setup().gamePlayers()[0]->band().get();
    // Compared by address: it must be this player's own band, not an equal one.
    EXPECT_EQ(mode->getTutorialMaster(), GetParam().firstBandTeaches ? band : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTutorialMaster, testing::ValuesIn(MASTERS), platform::TestNames());

TEST_F(ModeInGame, TheResultsTakeEachPlayersScore) {
    DualSearchMode mode;
    choose(mode);
    h.game().setup().gamePlayers()[0]->updateScore(120);
    h.game().setup().gamePlayers()[1]->updateScore(75);
    FakeAchievementScreen screen;
    mode.showAchievements(screen);
    // Index 12 is read below. The first player's 11 calls fill indices 1 to 11, so the second
    // player's score comes right after them.
    ASSERT_GE(screen.calls.size(), 13u);
    EXPECT_EQ(screen.calls[1], "setRightScore score 120");
    EXPECT_EQ(screen.calls[12], "setLeftScore score 75");
}

TEST(ModeInGameViewPanels, ACountedAchievementShowsAtOnceInThePlayersPanel) {
    platform::Stores::useMemory();
    GameViewHarness h;
    ASSERT_TRUE(h.setUp()) << h.errors();
    GameOverMode mode;  // five result lines: pads, four-star chains and gold stars show in the panel
    mode.achieve(0, "pads", 1);  // before the game view took the mode: counted, no panel to refresh
    h.view.setup().createConveyor(mode);
    // Panels are tied to players, so the count has to wait until the game has some.
    ASSERT_TRUE(h.runUntil([&] { return !h.view.setup().gamePlayers().empty(); })) << h.errors();
    mode.achieve(0, "pads", 6);
    mode.achieve(0, "stars4", 2);
    // The panel shows the running total, not just what was counted since the game started: 1 + 6 =
    // 7 pads. The two chains follow, and gold stars stay 0.
    EXPECT_EQ(h.screen.hud().infoPanels()[0]->achievements(), (std::array<int32_t, 3>{7, 2, 0}));
}

} // namespace
} // namespace quadrel
