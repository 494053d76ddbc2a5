/*
 * Checks small pieces of state in the view's parts: the screen scale, the pointer chain, the
 * connect timer, the perfect game mark and the left-handed layout. Apart from the scale, which is
 * computed from its arguments alone, each test opens a platform world first and builds its view
 * inside it. The tests for the left hand also depend on the global Settings record, so they create
 * or drop it themselves. Players are handed over as bare pointers and taken back with an empty
 * list before they are destroyed.
 */
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DLights.h"
#include "view/IViewSettings.h"

#include "figure/IMouseControl.h"
#include "stores/ISetting.h"
#include "stores/Settings.h"
#include "platform/Stores.h"
#include "platform/World.h"
#include "support/PadHarness.h"
#include "support/TestNames.h"
#include "support/TweenHarness.h"

#include <gtest/gtest.h>

#include <string>

using namespace quadrel;

namespace {

struct DpiCase {
    std::string name;
    bool ios;
    double longSide, dpi, scale;
};

// The iOS rows show that the scale does not simply grow with the longer side: 960 gives 2 but 1000
// and 1024 give 1, and 1920 gives 3 but 2048 gives 2. The other two rows are the dots per inch
// divided by 160: 96 / 160 = 0.6 and 480 / 160 = 3.
const DpiCase DPI_CASES[] = {
    {"ios_959", true, 959, 326, 1},        {"ios_960", true, 960, 326, 2},    {"ios_1000", true, 1000, 132, 1},
    {"ios_1024", true, 1024, 132, 1},      {"ios_1280", true, 1280, 264, 2},  {"ios_1920", true, 1920, 401, 3},
    {"ios_2048", true, 2048, 264, 2},      {"ios_2732", true, 2732, 264, 2},  {"desktop_96_dpi", false, 1920, 96, 0.6},
    {"phone_480_dpi", false, 2400, 480, 3},
};

class DpiScale : public testing::TestWithParam<DpiCase> {};

TEST_P(DpiScale, FollowsTheLongerSideOnIosAndTheDotsPerInchElsewhere) {
    const DpiCase& c = GetParam();
    EXPECT_DOUBLE_EQ(Quadrel3DLights::DPIScale(c.ios, c.longSide, c.dpi), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, DpiScale, testing::ValuesIn(DPI_CASES), platform::TestNames());

// A chain member that takes nothing.
class IdleControl : public IMouseControl {
public:
    // Never claims the pointer, so the control can stand in the chain without taking part in
    // anything.
    bool check(gfx::Node*, double, double) override { return false; }
    void onMouseEnter(gfx::Node*) override {}
    void onMouseLeave(gfx::Node*) override {}
    void onClick(gfx::Node*, double, double, bool, bool, bool) override {}
    void onStartMovePressed(gfx::Node*, int32_t, double, double, bool, bool, bool) override {}
    void onMovePressed(gfx::Node*, int32_t, double, double, bool, bool, bool) override {}
    void onEndMovePressed(gfx::Node*, int32_t, double, double, bool, bool, bool) override {}
};

TEST(Quadrel3DState, PointerChainKeepsItsOrderAndIgnoresRemovingAStranger) {
    platform::World::Scope world;
    TweenHarness h;
    IdleControl first, second, stranger;
    h.view.pointer().addMouseControl(&first);
    h.view.pointer().addMouseControl(&second);
    // Removing a control that was never added must leave the others and their order untouched.
    h.view.pointer().removeMouseControl(&stranger);
    EXPECT_EQ(h.view.pointer().mouseControlChain(), (std::vector<IMouseControl*>{&first, &second}));
    h.view.pointer().removeMouseControl(&first);
    EXPECT_EQ(h.view.pointer().mouseControlChain(), std::vector<IMouseControl*>{&second});
}

TEST(Quadrel3DState, TimeSinceLastConnectCountsSecondsFromTheLastStamp) {
    platform::World::Scope world;
    TweenHarness h;
    h.view.setup().setClock(&h.clock);
    h.view.frameLoop().setTimeSinceLastConnect();
    // The clock counts milliseconds and the result is in seconds, so 1500 reads as 1.5.
    h.clock.advance(1500);
    EXPECT_DOUBLE_EQ(h.view.frameLoop().timeSinceLastConnect(), 1.5);
    h.view.frameLoop().setTimeSinceLastConnect();
    EXPECT_DOUBLE_EQ(h.view.frameLoop().timeSinceLastConnect(), 0);
    h.view.setup().setClock(nullptr);
}

TEST(Quadrel3DState, PerfectGameEndsWithTheFirstMistake) {
    platform::World::Scope world;
    TweenHarness h;
    EXPECT_TRUE(h.view.frameLoop().perfectGame());
    h.view.frameLoop().notPerfect();
    // A second mistake must not switch the mark back on, as a toggle would.
    h.view.frameLoop().notPerfect();
    EXPECT_FALSE(h.view.frameLoop().perfectGame());
}

struct HandCase {
    std::string name;
    int32_t control;
    uint32_t players;
    bool leftHand;
};

const HandCase HAND_CASES[] = {
    {"left_hand_one_player", Settings::ControlLeftHand, 1, true},
    {"left_hand_two_players", Settings::ControlLeftHand, 2, false},
    {"left_hand_no_players", Settings::ControlLeftHand, 0, false},
    {"right_hand_one_player", Settings::ControlRightHand, 1, false},
    {"mouse_one_player", Settings::ControlMouse, 1, false},
};

class LeftHand : public testing::TestWithParam<HandCase> {
protected:
    LeftHand() {
        // The memory stores must be in place before Init, so that the settings do not come from,
        // or go to, the device's real storage.
        platform::Stores::useMemory();
        Settings::Init({});
    }
    ~LeftHand() override { Settings::Reset(); }
    platform::World::Scope world;
    TweenHarness h;
};

TEST_P(LeftHand, MirrorsOnlyASinglePlayerWhoPlaysLeftHanded) {
    const HandCase& c = GetParam();
    ASSERT_NE(Settings::Instance(), nullptr);
    Settings::Instance()->setControl(c.control);
    std::vector<FakePlayer> players;
    for (uint32_t i = 0; i < c.players; ++i) players.emplace_back(i);
    // The pointers are collected in a second loop because emplace_back may move the players while
    // the vector grows, which would leave earlier pointers dangling.
    std::vector<IPlayer*> list;
    for (FakePlayer& p : players) list.push_back(&p);
    h.view.setup().setPlayers(list);
    EXPECT_EQ(h.view.setup().leftHand(), c.leftHand);
    // The players die at the end of this body, before the fixture's view does, so the view must
    // let go of them here.
    h.view.setup().setPlayers({});
}

INSTANTIATE_TEST_SUITE_P(Hands, LeftHand, testing::ValuesIn(HAND_CASES), platform::TestNames());

TEST(Quadrel3DState, WithoutSettingsNobodyPlaysLeftHanded) {
    platform::World::Scope world;
    // Drops any record that an earlier test may have left, since the record is global.
    Settings::Reset();
    TweenHarness h;
    FakePlayer one;
    h.view.setup().setPlayers({&one});
    EXPECT_FALSE(h.view.setup().leftHand());
    h.view.setup().setPlayers({});
}

// Settings handed to the view: a record the test swaps in and out.
class HandedSettings : public IViewSettings {
public:
    ISetting* settings() const override { return record; }
    ISetting* record = nullptr;
};

TEST(Quadrel3DState, ReadsTheUsersSettingsThroughWhatItIsHandedNotTheRunsRecord) {
    platform::World::Scope world;
    platform::Stores::useMemory();
    Settings::Init({});
    // The run's record says left hand from the start, so a view that read it directly would
    // already fail the first check below.
    Settings::Instance()->setControl(Settings::ControlLeftHand);
    HandedSettings handed;
    {
        Quadrel3D view(&handed);
        FakePlayer one;
        view.setup().setPlayers({&one});
        EXPECT_FALSE(view.setup().leftHand()) << "the handed settings have no record yet";
        handed.record = Settings::Instance();
        // The answer changes without the players being set again, so leftHand() asks the handed
        // settings at each call and keeps no copy.
        EXPECT_TRUE(view.setup().leftHand());
        view.setup().setPlayers({});
    }
    Settings::Reset();
}

} // namespace
