// The fly-to-centre stages made through the mode's kinds for a real player:
// the band, the pass-through stage, the timeout floor and the flying stage
// talk to the player and the game view through the game's stage host. A tap
// on a correct flying pad reaches the flying stage through the player's solve
// and the game view sets it; a pad reaching the centre is judged on the floor
// and solved from there.
#include "modes/ModeKinds.h"
#include "stages/EmptyConveyor.h"
#include "stages/FlyToCenterConveyor.h"
#include "stages/FlyingConveyor.h"
#include "stages/TimeoutConveyor.h"

#include "core/PadFlags.h"
#include "shell/Quadrel.h"
#include "hud/Background.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "ui/Group.h"
#include "view/Player.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "support/CountingStarTally.h"
#include "support/PlayerHarness.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

// A mode whose kinds make the fly-to-centre stages.
class FlyToCenterStages : public FakeGameMode {
public:
    BandKind band() const override { return ModeKinds::band(BandStage::FlyToCenterConveyor, stars); }
    ConveyorKind conveyor() const override { return ModeKinds::conveyor(ConveyorStage::EmptyConveyor, stars); }
    FloorKind floor() const override { return ModeKinds::floor(FloorStage::TimeoutConveyor, stars); }
    FlyingKind flying() const override { return ModeKinds::flying(stars); }

    mutable CountingStarTally stars;
};

class FlyToCenterPlayerTest : public testing::Test {
protected:
    FlyToCenterPlayerTest() {
        h.game().setup().setGameSettings(&mode);
        player = std::make_unique<Player>(mode, PadFlags::FLAG_CLICK_PADS | PadFlags::FLAG_SHOW_ALL_PADS, h.game(), 0);
        player->setPaddedObject(h.figure);
        h.game().setup().setPlayers({player.get()});
        player->setDifficultyLevel(4);
        h.place({4});  // the centre of the 3 x 3 figure: its four side neighbours are open
        while (auto pad = h.deal(*player)) pads.push_back(pad);
        band().addPads(pads, 0, {});
    }
    ~FlyToCenterPlayerTest() override {
        h.game().setup().setPlayers({});
        player->reset();
    }
    FlyToCenterConveyor& band() { return dynamic_cast<FlyToCenterConveyor&>(*player->band()); }
    int32_t counter(const std::string& key) { return mode.actAchievement(0, key); }
    void frames(int n, int ms = 100) {
        for (int i = 0; i < n; ++i) {
            now += ms;
            player->animateConveyors(ms, now, false);
        }
    }

    PlayerHarness h;
    FlyToCenterStages mode;
    std::unique_ptr<Player> player;
    PadList pads;
    double now = 1000;
};

TEST_F(FlyToCenterPlayerTest, TheModesKindsMakeTheFlyToCenterStages) {
    EXPECT_TRUE(dynamic_cast<FlyToCenterConveyor*>(player->band().get()));
    EXPECT_TRUE(dynamic_cast<EmptyConveyor*>(player->conveyor().get()));
    EXPECT_TRUE(dynamic_cast<TimeoutConveyor*>(player->floor().get()));
    EXPECT_TRUE(dynamic_cast<FlyingConveyor*>(player->flyingPads().get()));
    EXPECT_EQ(band().intervalTime(), 2) << "the level reached the band";
    EXPECT_EQ(band().getAllPads().size(), 8u);
    EXPECT_GE(band().dummies().size(), 72u);
    for (const auto& d : band().dummies()) EXPECT_TRUE(player->isDummy(d)) << "the player's own dummies";
}

TEST_F(FlyToCenterPlayerTest, TheLaunchFrameComesFromTheSharedBackgroundsAnchoredDesignPoints) {
    Background& background = h.pads.figure.tweens.app.background();
    const auto stage = std::make_shared<ui::Group>();
    stage->addChild(background.layer());
    stage->setSize(800, 600);  // the 3D view's size
    background.onResize();
    background.showBackground();
    player->reposition();

    const auto pixel = [&](const glm::dvec3& p) { return h.pads.pixelOf(p); };
    const glm::dvec3 c = band().center();
    EXPECT_NEAR(c.z, Quadrel3D::DROP_POSITION.z, 1e-6);
    struct Case {
        glm::dvec3 at;
        double x, y;
    };
    const double midX = background.transformPointX(0, true, true), midY = background.transformPointY(0, true, true);
    const Case cases[] = {
        {c, midX, midY},
        {c + band().left(), background.transformPointX(150, true), midY},
        {c + band().right(), background.transformPointX(-150, false, true), midY},
        {c + band().up(), midX, background.transformPointY(150, true)},
        {c + band().down(), midX, background.transformPointY(-150, false, true)},
    };
    for (const Case& k : cases) {
        EXPECT_NEAR(pixel(k.at).x, k.x, 0.05);
        EXPECT_NEAR(pixel(k.at).y, k.y, 0.05);
    }
    EXPECT_LT(background.transformPointX(150, true), midX) << "150 in from the left edge";
    EXPECT_GT(background.transformPointY(-150, false, true), midY) << "150 up from the bottom edge";
}

TEST_F(FlyToCenterPlayerTest, ATappedCorrectPadFliesIntoItsCellThroughThePlayer) {
    frames(1);
    ASSERT_EQ(band().movingPads().size(), 1u) << "only correct pads qualify: no dummy shows a placed cell";
    const auto p = band().movingPads()[0];
    ASSERT_TRUE(p->padObj()->isOpen());
    frames(9);  // one second of flight
    band().onPadClicked(p);
    EXPECT_FALSE(band().contains(p));
    EXPECT_TRUE(player->flyingPads()->contains(p));
    EXPECT_EQ(p->padObj()->scores, 100);
    EXPECT_EQ(counter("stars"), 4);
    EXPECT_EQ(counter("pads"), 1);

    const auto cell = p->padObj();
    frames(13);  // the flight of 1.25 s into the cell
    EXPECT_FALSE(player->flyingPads()->contains(p));
    EXPECT_TRUE(cell->placed) << "the game view set it as a placement the player did not drag";
    EXPECT_EQ(h.errors().find("not built yet"), std::string::npos) << h.errors();
}

TEST_F(FlyToCenterPlayerTest, APadReachingTheCentreCostsSixStarsAndIsSolvedFromTheFloor) {
    frames(1);
    const auto p = band().movingPads().at(0);
    frames(122);  // twelve seconds and a frame: it arrives, passes the conveyor stage and lands on the floor
    EXPECT_EQ(counter("nstars"), 6);
    EXPECT_EQ(counter("npads"), 1);
    EXPECT_FALSE(player->floor()->contains(p));
    EXPECT_FALSE(h.game().frameLoop().perfectGame());
    ASSERT_TRUE(player->flyingPads()->contains(p));
    const auto cell = p->padObj();
    EXPECT_EQ(cell->scores, 0);
    frames(13);
    EXPECT_TRUE(cell->placed);
    EXPECT_EQ(h.errors().find("not built yet"), std::string::npos) << h.errors();
}

} // namespace
} // namespace quadrel
