/*
 * Checks a vertical scale with a gliding pointer, four crown slots and a warning picture, to the
 * pixel and over time. Tests move the pointer by value or by star landings and then read
 * positions, pictures or the alpha in the rendered frame. The pointer lives between -25 and 25: a
 * value over the top lights a crown slot, and one under the bottom ends the game and freezes the
 * pointer. A separate future pointer changes at once, and landings have to bring the pointer to it
 * in whatever order they come.
 */
#include "hud/Scala.h"

#include "hud/GFX.h"
#include "sound/Sounds.h"
#include "support/HudHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace quadrel {
namespace {

// Rounds halves up below zero too: R(-2.5) is -2, where std::round gives -3. This matters for
// negative offsets such as the pointer's -14 x s.
double R(double v) { return std::floor(v + 0.5); }

class ScalaTest : public testing::Test {
protected:
    ScalaTest() {
        h.root->addChild(scala);
        scala->setCenterX(640);
        scala->setCenterY(520);  // the top of the scale, where the crown sits, on the stage
        // The four crown sounds are told apart by the address of their sound object, read here
        // before a sound has been played.
        for (int i = 0; i < 4; ++i) crown[i] = Sounds::GettingGoldStar()[i]->freeSounds().back().get();
        scala->reset();
    }

    // The crown slots whose sounds played since the last call (-1 for any other sound); the plays are
    // ended, so each entry's one sound object is back in its pool.
    std::vector<int> crownSounds() {
        std::vector<int> slots;
        for (; seen < h.audio.plays().size(); ++seen) {
            const auto play = h.audio.plays()[seen];
            int slot = -1;
            for (int i = 0; i < 4; ++i)
                if (play.sound.get() == crown[i]) slot = i;
            slots.push_back(slot);
            if (play.running()) h.audio.finish(play.handle);
        }
        return slots;
    }
    // The alpha at which the recorded frame draws the part named id, 0 when it draws nothing of it.
    double drawnAlpha(const std::string& id) {
        h.render();
        const auto items = h.recorder.itemsOf(id);
        return items.empty() ? 0 : items[0]->alpha;
    }
    // Sets the pointer to v and lets the glide end.
    void settle(int32_t v) {
        scala->setPointer(v);
        // Outlasts the pointer's half-second glide.
        h.run(600);
    }

    HudHarness h;
    std::shared_ptr<Scala> scala = std::make_shared<Scala>();
    std::array<const platform::SoundData*, 4> crown{};
    size_t seen = 0;
};

TEST_F(ScalaTest, EveryPartIsItsDesignSizeTimesTheLayoutScaleRounded) {
    for (const double s : {1.0, 0.5625, 2.0 / 3, 1.37}) {
        SCOPED_TRACE(s);
        scala->setCenterX(640.3);
        scala->setCenterY(360.6);
        scala->rescale(s);
        // The left and top edges are rounded after the unrounded half size is taken off: at 0.5625
        // the width is R(60.75) = 61, but x is R(640.3 - 30.375) = 610.
        EXPECT_EQ(scala->width(), R(108 * s));
        EXPECT_EQ(scala->height(), R(1024 * s));
        EXPECT_EQ(scala->x(), R(640.3 - 54 * s));
        EXPECT_EQ(scala->y(), R(360.6 - 512 * s));
        for (const auto& part : {scala->scalaImage(), scala->warningImage(), scala->bar()}) {
            EXPECT_EQ(part->width(), R(108 * s));
            EXPECT_EQ(part->height(), R(1024 * s));
        }
        // The parts of a position are rounded one by one and then added, not rounded as a sum. At
        // 0.5625 the pointer's offset is R(-7.875) = -8, and the bar starts R(16.875) = 17 below
        // the pointer's top.
        const double pointerY = scala->getPointerPos(0) + R(-14 * s);
        for (const auto& p : {scala->pointerNormal(), scala->pointerGameOver()}) {
            EXPECT_EQ(p->width(), R(68 * s));
            EXPECT_EQ(p->height(), R(30 * s));
            EXPECT_EQ(p->x(), R(20 * s));
            EXPECT_EQ(p->y(), pointerY);
        }
        EXPECT_EQ(scala->bar()->y(), pointerY + R(30 * s));
        const int slots[4][2] = {{5, 34}, {20, 14}, {52, 14}, {68, 34}};
        for (int i = 0; i < 4; ++i) {
            for (const auto& star : {scala->stars()[i], scala->greys()[i]}) {
                EXPECT_EQ(star->width(), R(35 * s));
                EXPECT_EQ(star->height(), R(35 * s));
                EXPECT_EQ(star->x(), R(slots[i][0] * s));
                EXPECT_EQ(star->y(), R(slots[i][1] * s));
            }
        }
    }
    // The recorded frame shows the scale picture over the scale's box and cuts the bar to it.
    scala->rescale(0.5);
    h.render();
    const auto bar = h.recorder.itemsOf("scalaBar");
    ASSERT_EQ(bar.size(), 1u);
    // The bar is as tall as the scale but starts below the pointer, so it would hang out at the
    // bottom. The clip ends it at the lower edge of the box.
    EXPECT_DOUBLE_EQ(bar[0]->visible.y + bar[0]->visible.height, scala->y() + R(512)) << h.recorder.describe();
}

TEST_F(ScalaTest, PointerPlacesRunFromTheTopPlaceToTheBottomPlace) {
    struct Case {
        int32_t v;
        double s;
        int32_t pos;
    };
    // The places fit R(s x (936 - 854 x (v + 25) / 50)), with v first held to -25..25. For 15 that
    // is 936 - 683.2 = 252.8, so 253; for 0 at half scale it is 254.5, so 255.
    const Case cases[] = {{25, 1, 82},   {0, 1, 509},   {-25, 1, 936},      {26, 1, 82},
                          {-26, 1, 936}, {100, 1, 82},  {15, 1, 253},       {-15, 1, 765},
                          {0, 0.5, 255}, {25, 0.5, 41}, {-25, 2.0 / 3, 624}, {1, 1, int32_t(R(936 - 854 * 26 / 50.0))}};
    for (const Case& c : cases) {
        scala->rescale(c.s);
        EXPECT_EQ(scala->getPointerPos(c.v), c.pos) << c.v << " at scale " << c.s;
    }
}

// Five equal parts of the 854 between the end places are 170.8 high, with edges at 252.8, 423.6,
// 594.4 and 765.2. The value 15 stands at 253 and 5 at 424, just past an edge, so they belong to
// the lower band. The values -5 at 594 and -15 at 765 stop just short of one and stay in the upper
// band.
TEST_F(ScalaTest, PointerFramesFollowTheFiveHeightBands) {
    // At scale 1 the border values fall into the bands as the pixel rounding puts them.
    const std::pair<int32_t, int> cases[] = {{25, 0}, {16, 0}, {15, 1}, {6, 1},   {5, 2},  {-4, 2},
                                             {-5, 2}, {-14, 3}, {-15, 3}, {-24, 4}, {-25, 4}};
    for (const auto& [v, band] : cases) {
        scala->reset();
        settle(v);
        EXPECT_EQ(scala->pointer(), v);
        // The frames come in pairs, one pair per band: the even index is for the normal pointer,
        // the odd one for the game-over pointer.
        EXPECT_EQ(scala->pointerNormal()->picture(), scala->skull()[2 * band]) << v;
        EXPECT_EQ(scala->pointerGameOver()->picture(), scala->skull()[2 * band + 1]) << v;
    }
    for (const auto& frame : scala->skull()) {
        ASSERT_TRUE(frame);
        // The sheet of 272 x 300 is cut into two columns and five rows, which gives ten frames of
        // 136 x 60, twice the pointer's design size.
        EXPECT_EQ(frame->width(), 272 / 2);
        EXPECT_EQ(frame->height(), 300 / 5);
    }
}

TEST_F(ScalaTest, PointerGlidesHalfASecondEasingOutAndPicksFramesOnTheWay) {
    const double from = scala->pointerNormal()->y();
    scala->setPointer(-25);
    const double to = scala->getPointerPos(-25) - 14;
    // Collects a band when it differs from the last one seen. After 100 ms the ease-out stands at
    // 0.36, which is 509 + 427 x 0.36 = 663 and band 3; after 200 ms it stands at 0.64, which is
    // 782 and band 4.
    std::vector<int> bands;
    for (int i = 0; i < 5; ++i) {
        h.frame(100);
        for (int b = 0; b < 5; ++b)
            if (scala->pointerNormal()->picture() == scala->skull()[2 * b] && (bands.empty() || bands.back() != b))
                bands.push_back(b);
    }
    EXPECT_EQ(scala->pointerNormal()->y(), to);
    EXPECT_EQ(scala->bar()->y(), to + 30);
    EXPECT_EQ(bands.back(), 4);
    EXPECT_GE(bands.size(), 2u) << "the frame changes during the glide, not only at its end";
    // A new value replaces the running glide, which goes on from where the picture stands.
    scala->reset();
    scala->setPointer(-25);
    h.frame(250);
    const double halfway = scala->pointerGameOver()->y();
    EXPECT_NEAR(halfway, from + (to - from) * 0.75, 1e-9) << "quadratic ease-out at half time";
    scala->setPointer(-24);
    h.frame(250);
    const double target = scala->getPointerPos(-24) - 14;
    // The first glide had come to 495 + 427 x 0.75 = 815.25. The new one takes a full half second
    // from there to 919 - 14 = 905, so its half time lies at 882.56.
    EXPECT_NEAR(scala->pointerGameOver()->y(), halfway + (target - halfway) * 0.75, 1e-9);
}

TEST_F(ScalaTest, GoldLandingLightsACrownSlotForTwoPointTwoSecondsWithItsSound) {
    scala->reset(true);
    // A full reset leaves the pointer at 25. The 26 is held there, and the step beyond the top
    // lights a crown slot instead.
    scala->setPointer(26);
    EXPECT_EQ(scala->pointer(), 25);
    EXPECT_EQ(crownSounds(), std::vector<int>{0});
    h.run(200);
    EXPECT_DOUBLE_EQ(drawnAlpha("scalaStar0"), 1);
    // One bit per slot, set while the slot is free: 14 is 0b1110.
    EXPECT_EQ(scala->freeSlots(), 14u);
    h.run(1000);
    scala->setPointer(26);  // a second gold landing while slot 0 shines takes slot 1
    EXPECT_EQ(crownSounds(), std::vector<int>{1});
    EXPECT_EQ(scala->freeSlots(), 12u);
    h.run(790);
    EXPECT_DOUBLE_EQ(drawnAlpha("scalaStar0"), 1) << "1.99 s after it lit";
    // This makes 200 + 1000 + 790 + 211 = 2201 ms since slot 0 lit. Slot 1 lit at 1200 ms and
    // still shines, which leaves 0b1101 = 13.
    h.run(211);
    EXPECT_DOUBLE_EQ(drawnAlpha("scalaStar0"), 0) << "dark 2.2 s after it lit";
    EXPECT_EQ(scala->freeSlots(), 13u) << "the slot is free again";
    EXPECT_GT(drawnAlpha("scalaStar1"), 0);
    EXPECT_GT(drawnAlpha("scalaGrey0"), 0) << "the grey slot always shows";
}

TEST_F(ScalaTest, FiveGoldLandingsFillTheFourSlotsAndTheFifthShowsNothing) {
    scala->reset(true);
    for (int i = 0; i < 5; ++i) {
        scala->setPointer(26);
        // Steps of 99 ms light the slots at 0, 99, 198 and 297 ms, and the fifth landing at 396 ms
        // finds none free. The 1800 ms below lead to 2295 ms: slot 0 ended at 2200, but slot 1
        // holds until 2299, so exactly one bit is set.
        h.run(99);
    }
    EXPECT_EQ(crownSounds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(scala->freeSlots(), 0u);
    h.run(1800);  // slot 0 lit first and is free first
    EXPECT_EQ(scala->freeSlots(), 1u);
    scala->setPointer(26);
    EXPECT_EQ(crownSounds(), std::vector<int>{0});
    EXPECT_EQ(scala->freeSlots(), 0u);
}

TEST_F(ScalaTest, WarningHidesBlinksAndTurnsSteadyWithThePointer) {
    settle(-14);
    EXPECT_EQ(drawnAlpha("scalaWarning"), 0);
    scala->setPointer(-15);  // starts blinking
    h.frame(250);
    const double rising = scala->warningImage()->alpha();
    EXPECT_GT(rising, 0);
    h.frame(250);
    EXPECT_NEAR(scala->warningImage()->alpha(), 1, 1e-9);
    h.frame(250);
    // At 750 ms of a 1 s cycle the picture is fading. A restart here would make it rise, and it
    // would not reach 0 at 1000 ms as expected below.
    scala->setPointer(-16);  // the blink goes on unchanged
    EXPECT_LT(scala->warningImage()->alpha(), 1);
    h.frame(250);
    EXPECT_NEAR(scala->warningImage()->alpha(), 0, 1e-9) << "the cycle was not restarted";
    h.frame(500);
    EXPECT_NEAR(scala->warningImage()->alpha(), 1, 1e-9);
    scala->setPointer(-15);
    // Follows the -15 without a frame between them: -15 still belongs to the blink, and one step
    // up ends it.
    scala->setPointer(-14);  // fades out
    h.run(600);
    EXPECT_EQ(scala->warningImage()->alpha(), 0);
    h.run(1000);
    EXPECT_EQ(scala->warningImage()->alpha(), 0) << "and stays out";
}

TEST_F(ScalaTest, APointerBelowTheBottomIsGameOverAndFrozen) {
    settle(-25);
    EXPECT_FALSE(scala->gameOver());
    // -25 is still in play. The step below it is stored as -26, although the picture has no place
    // lower than the bottom.
    scala->setPointer(-26);
    EXPECT_EQ(scala->pointer(), -26);
    EXPECT_TRUE(scala->gameOver());
    h.run(600);
    EXPECT_NEAR(scala->warningImage()->alpha(), 1, 1e-9);
    // One and a half blink cycles, so a blink that stood at 1 before would stand at 0 now.
    h.run(1500);
    EXPECT_NEAR(scala->warningImage()->alpha(), 1, 1e-9) << "steady, not blinking";
    scala->setPointer(-25);  // a later gain
    EXPECT_EQ(scala->pointer(), -26);
    // Landings are ignored like direct values; otherwise a star still in flight at the end could
    // bring the pointer back into play.
    scala->landStar(1, false);
    EXPECT_EQ(scala->pointer(), -26);
    EXPECT_EQ(scala->pointerNormal()->y(), scala->getPointerPos(-25) - 14) << "the bottom place";
}

TEST_F(ScalaTest, FuturePointerStaysInRangeAndTellsTheGoldStarsToCome) {
    scala->changeFuturePointer(23);
    // This looks ahead without changing anything: 23 + 4 = 27 is two over the top. It has to be
    // asked before the same gain is added to the future pointer, or the answer would count from
    // the new value.
    EXPECT_EQ(scala->wouldGiveGoldStars(4), 2);
    EXPECT_EQ(scala->wouldGiveGoldStars(1), 0);
    EXPECT_FALSE(scala->isFuturePointerMaximal());
    scala->changeFuturePointer(5);
    EXPECT_EQ(scala->getFuturePointer(), 25);
    EXPECT_TRUE(scala->isFuturePointerMaximal());
    // 25 - 60 is held at -25, and the excess is forgotten, not owed.
    scala->changeFuturePointer(-60);
    EXPECT_EQ(scala->getFuturePointer(), -25);
    scala->changeFuturePointer(-1);
    EXPECT_EQ(scala->getFuturePointer(), -25);
    EXPECT_EQ(scala->getMinimumPointer(), -25);
    EXPECT_EQ(scala->pointer(), 0) << "only landings move the pointer";
}

TEST_F(ScalaTest, ScreenPointsAimAtTheFuturePointerAndTheTop) {
    scala->setCenterX(1200.9);
    scala->setCenterY(360.6);
    scala->rescale(0.5);
    scala->changeFuturePointer(-25);
    EXPECT_EQ(scala->getPointerX(), 1200);
    EXPECT_EQ(scala->getTopX(), 1200);
    // The points are cut from the unrounded centre and not taken from the rounded node: 104.6
    // gives 104, while y() would be 105. The pointer's point adds 936 x 0.5 = 468 and is cut to
    // 572; it follows the future pointer, as the pointer itself is still at 0.
    EXPECT_EQ(scala->getTopY(), int32_t(360.6 - 256));
    EXPECT_EQ(scala->getPointerY(), int32_t(360.6 - 256 + 468));
}

TEST_F(ScalaTest, FullResetPutsEverythingAtTheTopAtOnce) {
    settle(-20);
    scala->reset(true);
    scala->setPointer(26);
    h.run(300);
    // Comes 300 ms into the crown's 2.2 s, so the reset has to darken the star and free its slot
    // before its time is up.
    scala->reset(true);
    EXPECT_EQ(scala->pointer(), 25);
    EXPECT_EQ(scala->getFuturePointer(), 25);
    // No frame has run since the reset, so 82 - 14 = 68 was set directly and not reached by a
    // glide.
    EXPECT_EQ(scala->pointerNormal()->y(), 82 - 14);
    EXPECT_EQ(scala->pointerGameOver()->y(), 82 - 14);
    EXPECT_EQ(scala->bar()->y(), 82 - 14 + 30);
    EXPECT_EQ(scala->freeSlots(), 15u);
    EXPECT_EQ(drawnAlpha("scalaStar0"), 0);
    EXPECT_EQ(drawnAlpha("scalaWarning"), 0);
    EXPECT_EQ(scala->pointerNormal()->picture(), scala->skull()[0]);
    // The blink frame cross-fades for ever.
    h.frame(250);
    EXPECT_GT(scala->pointerGameOver()->alpha(), 0);
    h.run(2000);
    h.frame(10);
    EXPECT_LT(scala->pointerGameOver()->alpha(), 1);
}

TEST_F(ScalaTest, LandingsKeepThePointerWhereTheFuturePointerSaid) {
    // A gold star lands as gold although the pointer has not reached the top yet.
    settle(23);
    // The second argument says that the star was gold at its launch. Such a landing lights a crown
    // and leaves the pointer alone, because a gold star stands for a gain beyond the top.
    scala->landStar(1, true);
    EXPECT_EQ(scala->pointer(), 23);
    EXPECT_EQ(crownSounds(), std::vector<int>{0});
    // Gains that land on a full scale before an earlier loss are set off against it.
    scala->reset(true);
    scala->landStar(-1, false);
    scala->landStar(1, false);
    scala->landStar(1, false);
    scala->landStar(1, false);
    // The loss takes the pointer to 24 and the first gain back to 25. The other two gains find the
    // scale full and are remembered as a surplus of 2.
    EXPECT_EQ(scala->pointer(), 25);
    EXPECT_TRUE(crownSounds().empty()) << "a gain that was not gold at its launch lights no crown";
    scala->landStar(-1, false);
    scala->landStar(-1, false);
    // The two late losses have used up the surplus, so the pointer has not moved. The third finds
    // nothing left and takes it to 24, which agrees with the sum of three gains and four losses
    // from 25.
    EXPECT_EQ(scala->pointer(), 25);
    scala->landStar(-1, false);
    EXPECT_EQ(scala->pointer(), 24);
}

} // namespace
} // namespace quadrel
