// The fly-to-centre stages made through the mode's kinds for a real player:
// the band, the pass-through stage, the timeout floor and the flying stage
// talk to the player and the game view through the game's stage host. A tap
// on a correct flying pad reaches the flying stage through the player's solve;
// a pad reaching the centre is judged on the floor and solved from there.
#include "conveyor/EmptyConveyor.h"
#include "conveyor/FlyToCenterConveyor.h"
#include "conveyor/FlyingConveyor.h"
#include "conveyor/TimeoutConveyor.h"

#include "PadFlags.h"
#include "components/Quadrel3D.h"
#include "game/Player.h"
#include "pads/PadObj.h"
#include "pads/PadObject.h"
#include "support/PlayerHarness.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

// A mode whose kinds make the fly-to-centre stages.
class FlyToCenterStages : public FakeGameMode {
public:
    BandKind band() const override {
        return [](gfx::View& v, GameScreen& s, Quadrel3D& q, bool redrop, Player& p) {
            return std::make_shared<FlyToCenterConveyor>(v, s, q, redrop, p);
        };
    }
    ConveyorKind conveyor() const override {
        return [](Quadrel3D& q, gfx::View& v, gfx::Camera& c, const glm::dvec4& a, const glm::dvec4& b, Player& p) {
            return std::make_shared<EmptyConveyor>(q, v, c, a, b, p);
        };
    }
    FloorKind floor() const override {
        return [](gfx::View& v, gfx::Camera& c, Quadrel3D& q, const glm::dvec4& a, const glm::dvec4& b, Player& p) {
            return std::make_shared<TimeoutConveyor>(v, c, q, a, b, p);
        };
    }
    FlyingKind flying() const override {
        return [](gfx::View& v, GameScreen& s, Quadrel3D& q, Player& p) {
            return std::make_shared<FlyingConveyor>(v, s, q, p);
        };
    }
};

class FlyToCenterPlayerTest : public testing::Test {
protected:
    FlyToCenterPlayerTest() {
        h.game().setGameSettings(&mode);
        player = std::make_unique<Player>(mode, PadFlags::FLAG_CLICK_PADS | PadFlags::FLAG_SHOW_ALL_PADS, h.game(), 0);
        player->setPaddedObject(h.figure);
        h.game().setPlayers({player.get()});
        player->setDifficultyLevel(4);
        h.place({4});  // the centre of the 3 x 3 figure: its four side neighbours are open
        while (auto pad = h.deal(*player)) pads.push_back(pad);
        band().addPads(pads, 0, {});
    }
    ~FlyToCenterPlayerTest() override {
        h.game().setPlayers({});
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
}

TEST_F(FlyToCenterPlayerTest, APadReachingTheCentreCostsSixStarsAndIsSolvedFromTheFloor) {
    frames(1);
    const auto p = band().movingPads().at(0);
    frames(122);  // twelve seconds and a frame: it arrives, passes the conveyor stage and lands on the floor
    EXPECT_EQ(counter("nstars"), 6);
    EXPECT_EQ(counter("npads"), 1);
    EXPECT_FALSE(player->floor()->contains(p));
    EXPECT_FALSE(h.game().perfectGame());
    EXPECT_TRUE(player->flyingPads()->contains(p) || p->padObj()->placed);
    EXPECT_EQ(p->padObj()->scores, 0);
}

} // namespace
} // namespace quadrel
