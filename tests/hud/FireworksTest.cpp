/*
 * Drives a Fireworks layer frame by frame through the HUD harness and checks the sprites it puts
 * on the stage. Sprites come from pools kept per kind, live in overlays() while they animate, and
 * go back to their pool when their life ends, so the tests watch those two places. Single effects
 * are checked for path, size and life, and timed chains for how often they burst. Random draws
 * decide the details, so most expectations are ranges, while the fixed seed keeps each run the
 * same.
 */
#include "hud/Fireworks.h"

#include "platform/Random.h"
#include "support/HudHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>

namespace quadrel {
namespace {

class FireworksTest : public testing::Test {
protected:
    FireworksTest() {
        h.root->addChild(layer);
        layer->setSize(1920, 1080);
    }
    // The stage point on which a sprite is centred.
    static ui::Point centre(const ui::Image& sprite) {
        // Mapping the middle of the sprite, not its corner, keeps the point independent of the
        // sprite's growing size.
        return ui::apply(sprite.layoutTransform(), {sprite.width() / 2, sprite.height() / 2});
    }
    size_t idle() const {
        size_t n = 0;
        for (int k = 0; k < Fireworks::KINDS; ++k) n += layer->poolSize(k);
        return n;
    }
    // Steps frames for ms and counts the frames in which new sprites went live.
    int bursts(double ms) {
        int frames = 0;
        std::set<const ui::Image*> seen;
        for (const auto& s : layer->overlays()) seen.insert(s.get());
        // Sprites are told apart by address, and those live at the start are entered beforehand so
        // that they do not count. Two sprites that appear in the same frame make one burst. A call
        // with 2000 steps about 60 frames of 33.3 ms.
        for (double t = 0; t < ms; t += 1000 / 30.0) {
            h.frame(1000 / 30.0);
            bool spawned = false;
            for (const auto& s : layer->overlays()) spawned |= seen.insert(s.get()).second;
            frames += spawned;
        }
        return frames;
    }

    HudHarness h;
    platform::Random random{7};
    // Members are built in the order they are declared, so random must stay above the layer that
    // is made from it.
    std::shared_ptr<Fireworks> layer = std::make_shared<Fireworks>(random);
};

TEST_F(FireworksTest, PoolsHoldTwentyHiddenSpritesOfEachKind) {
    ASSERT_EQ(layer->numChildren(), 80u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(layer->poolSize(k), 20u);
    EXPECT_EQ(layer->children()[0]->id(), "fireworks0");
    EXPECT_EQ(layer->children()[1]->id(), "fireworks256");
    // An id is the sprite's running number shifted left by 8, with its kind in the low byte. Child
    // 20 is the first of kind 1: 20 * 256 + 1 gives "fireworks5121".
    EXPECT_EQ(layer->children()[20]->id(), std::to_string(20 << 8 | 1).insert(0, "fireworks"));
    for (size_t i = 0; i < 80; ++i) {
        EXPECT_FALSE(layer->children()[i]->visible());
        EXPECT_EQ(Fireworks::KindOf(*layer->children()[i]), int(i / 20));
    }
    ui::Image far;
    // 9000000 * 256 + 3 is 2304000003, which exceeds the largest int32_t and turns into
    // -1990967293. The low byte is still 3, so the kind must come out right from a negative number
    // too.
    far.setId("fireworks" + std::to_string(int32_t(uint32_t(9000000) << 8 | 3)));  // the counter wraps negative
    EXPECT_EQ(Fireworks::KindOf(far), 3);
}

TEST_F(FireworksTest, ADurationOfZeroGivesOneBurstAndANegativeOneNone) {
    layer->addFireworks(100, 100, 200, 200, -0.01);
    EXPECT_TRUE(layer->overlays().empty());
    layer->addFireworks(100, 100, 200, 200, 0);
    const size_t first = layer->overlays().size();
    EXPECT_TRUE(first == 1 || first == 2) << first;
    // Two seconds outlast the longest sprite life, about 0.9 s, so the same call also brings the
    // layer to rest for the checks below.
    EXPECT_EQ(bursts(2000), 0) << "no further burst";
    EXPECT_TRUE(layer->overlays().empty()) << "every sprite has ended its life";
    EXPECT_EQ(idle(), 80u);
}

TEST_F(FireworksTest, AFireworkGrowsFadesRisesAndFallsBackNearItsStart) {
    for (int i = 0; i < 40; ++i) layer->addFirework(400, 500, 800, 600);
    struct Track {
        ui::Point start;
        double highest;
        double life = 0;
    };
    std::map<const ui::Image*, Track> tracks;
    for (const auto& s : layer->overlays()) {
        const ui::Point p = centre(*s);
        EXPECT_GE(p.x, 400);
        EXPECT_LT(p.x, 800);
        EXPECT_GE(p.y, 500);
        EXPECT_LT(p.y, 600);
        EXPECT_EQ(s->width(), 10);
        EXPECT_EQ(s->alpha(), 0);
        tracks[s.get()] = {p, p.y};
    }
    h.frame(100);
    for (const auto& s : layer->overlays()) EXPECT_NEAR(s->alpha(), 1, 1e-9) << "faded in within 0.1 s";
    // One frame of 100 ms has already passed, hence the start at 100. Steps of 10 ms sample the
    // path finely, and the limit of 1200 ends the loop even if a sprite never finishes.
    for (double t = 100; !layer->overlays().empty() && t < 1200; t += 10) {
        h.frame(10);
        for (auto& [sprite, track] : tracks) {
            if (!sprite->visible()) continue;
            // Stage y grows downwards, so the highest point is the smallest y.
            track.highest = std::min(track.highest, centre(*sprite).y);
            track.life = t + 10;
        }
    }
    EXPECT_TRUE(layer->overlays().empty());
    const double H = 1080;
    for (const auto& [sprite, track] : tracks) {
        // With H = 1080 the rise lies between 432 / 3.6 = 120 and 648 / 3.6 = 180. The 3 pixels of
        // slack allow for a peak that falls between two samples.
        const double rise = track.start.y - track.highest;
        EXPECT_GE(rise, 0.4 * H / 3.6 - 3) << "rises to dy / 3.6 with dy from 0.4 H";
        EXPECT_LE(rise, 0.6 * H / 3.6);
        // A finished sprite is hidden but keeps its last position and size, which is what these
        // checks read.
        const ui::Point end = centre(*sprite);
        EXPECT_GE(track.start.y - end.y, 0.1 * 0.4 * H - 1) << "ends 0.1 dy above its start";
        EXPECT_LE(track.start.y - end.y, 0.1 * 0.6 * H);
        EXPECT_LE(std::abs(end.x - track.start.x), 0.045 * 1920 + 1) << "drifts at most 4.5 % of the width";
        EXPECT_NEAR(sprite->width(), 200, 1e-9);
        EXPECT_GE(track.life, 590);
        EXPECT_LE(track.life, 910);
    }
    EXPECT_EQ(idle(), 80u);
}

TEST_F(FireworksTest, FireworksOfABoxWithoutWidthStayOnItsLeftEdge) {
    layer->addFireworks(300, 200, 300, 400, 1);
    std::set<double> xs;
    for (int frame = 0; frame < 60; ++frame) {
        for (const auto& s : layer->overlays()) xs.insert(centre(*s).x);
        h.frame(1000 / 30.0);
    }
    // The comparison is exact, and it also fails if no sprite was ever seen, because the set would
    // then be empty.
    EXPECT_EQ(xs, std::set<double>{300});
}

TEST_F(FireworksTest, AFirewheelSpiralsOutFromNearTheCentre) {
    // Only the width is doubled here, and only the height in the test of sizes further down; both
    // expect a scale of 2.
    layer->setSize(3840, 1080);  // s = 2
    for (int i = 0; i < 30; ++i) layer->addFirewheel(1000, 400, 1200, 600);
    std::map<const ui::Image*, ui::Point> starts;
    for (const auto& s : layer->overlays()) {
        const ui::Point c = centre(*s);
        EXPECT_GE(c.x, 1100 - 60);
        EXPECT_LE(c.x, 1100 + 60);
        EXPECT_GE(c.y, 500 - 60);
        EXPECT_LE(c.y, 500 + 60);
        EXPECT_EQ(s->width(), 50);
        starts[s.get()] = c;
    }
    h.run(1000, 10);
    EXPECT_TRUE(layer->overlays().empty());
    for (const auto& [sprite, start] : starts) {
        const ui::Point end = centre(*sprite);
        const double reach = std::hypot(end.x - start.x, end.y - start.y);
        EXPECT_GE(reach, 65 * 2 - 1e-6) << "g + r0 from 65 s";
        EXPECT_LE(reach, 95 * 2 + 1e-6) << "to 95 s";
        EXPECT_NEAR(sprite->width(), 400, 1e-9);
    }
}

TEST_F(FireworksTest, BurstsComeOftenerOverBiggerBoxesAndAtMostEverySecondFrame) {
    layer->setSize(2500, 1250);
    // A box a 25th of the layer each way: a burst every 0.11 to 0.31 s (frames round it up).
    layer->addFireworks(0, 0, 100, 50, 3);
    // The first burst happens inside addFireworks, before bursts() starts to look, hence the 1
    // added. The limits come to 7 and 28 bursts for the 3 seconds.
    const int small = 1 + bursts(4000);
    EXPECT_GE(small, int(3 / 0.38));
    EXPECT_LE(small, int(3 / 0.11) + 1);
    // The whole layer: the pause falls to about 0.01 s, so a burst every second frame.
    layer->addFireworks(0, 0, 2500, 1250, 1);
    // One second has 30 frames, and a burst in every second one makes 15, give or take one.
    const int big = 1 + bursts(1500);
    EXPECT_GE(big, 14);
    EXPECT_LE(big, 16);
    EXPECT_GT(big / 1.0, small / 3.0);
}

TEST_F(FireworksTest, RemoveAllClearsTheScreenButRunningChainsGoOn) {
    layer->addFireworks(100, 100, 600, 400, 1);
    h.run(300);
    ASSERT_FALSE(layer->overlays().empty());
    layer->removeAll();
    EXPECT_TRUE(layer->overlays().empty());
    EXPECT_EQ(idle(), 80u);
    for (const auto& child : layer->children()) EXPECT_FALSE(child->visible());
    EXPECT_GT(bursts(400), 0) << "the chain keeps spawning until its duration is used up";
    // The pauses count the duration down, and each takes at least two frames: here the
    // second of pauses of about 0.014 s lasts far longer than a second of frames.
    h.run(8000);
    EXPECT_EQ(bursts(1000), 0);
}

TEST_F(FireworksTest, EmptyPoolsMakeSpritesThatStayAndSizesFollowTheLayer) {
    // Each call needs at least one sprite, so 120 calls must go beyond the 80 in the pools. The
    // extra ones join the pools afterwards, which is why idle() later equals the raised child
    // count.
    for (int i = 0; i < 120; ++i) layer->addFirework(0, 0, 100, 100);
    EXPECT_GT(layer->numChildren(), 80u);
    const size_t made = layer->numChildren();
    h.run(1000);
    EXPECT_EQ(layer->numChildren(), made);
    EXPECT_EQ(idle(), made);
    layer->setSize(1920, 2160);  // s = 2
    layer->addFirework(0, 0, 100, 100);
    EXPECT_EQ(layer->overlays()[0]->width(), 20);
}

TEST_F(FireworksTest, ObjectsGiveTheirStageBox) {
    auto holder = std::make_shared<ui::Group>();
    auto star = std::make_shared<ui::Image>();
    // The fractions show the rounding: the box starts at 100 and 50, and its right edge is 130
    // rather than 130.7.
    holder->setPosition(100.7, 50.2);
    holder->addChild(star);
    star->setSize(30, 20);
    h.root->addChild(holder);
    layer->addFireworksTo(*star, 0);
    for (const auto& s : layer->overlays()) {
        const ui::Point c = centre(*s);
        EXPECT_GE(c.x, 100);
        EXPECT_LT(c.x, 130);
        EXPECT_GE(c.y, 50);
        EXPECT_LT(c.y, 70);
    }
    layer->addFirewheelsTo(*star, 0.5);
    EXPECT_FALSE(layer->overlays().empty());
}

} // namespace
} // namespace quadrel
