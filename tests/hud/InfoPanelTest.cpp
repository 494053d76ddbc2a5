/*
 * Checks a score panel by driving a clock by hand and then reading the panel's nodes or the
 * recorded frame. The fixture builds the panel on a fake view, and tests change that view's
 * players, scale and descriptor to switch the form and the layout. Points enter the total at once,
 * while a one-second run carries the value in between to the labels, the bar's mask and the
 * threshold stars. A test that changes the number of players lays the bar out again, because that
 * helper passes the form on through the record call.
 */
#include "hud/InfoPanel.h"

#include "hud/GFX.h"
#include "support/FakeHudView.h"
#include "support/HudHarness.h"
#include "tween/Quart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quadrel {
namespace {

class InfoPanelTest : public testing::Test {
protected:
    // The bar is full at 330, a tenth beyond the last threshold of 300, so the third star stands
    // short of the bar's end. The panel has to hang under the root, or rendering the harness would
    // not draw it.
    InfoPanelTest() {
        view.desc = std::make_shared<ThresholdPadDesc>(100, 200, 300);  // M = 330
        panel->setHost(&view);
        h.root->addChild(panel);
        layOutBar();
    }
    // Places the bar's parts as the one-player layout does, in panel units by the view's layout scale.
    void layOutBar() {
        view.transformObjectPure(*panel->barBackground(), GFX::InfoAchievementBarX, GFX::InfoAchievementBarY,
                                 GFX::InfoAchievementBarW, GFX::InfoAchievementBarH);
        for (const auto& part : {panel->barScore(), panel->barMask()})
            view.transformObjectPure(*part, GFX::InfoAchievementBarX2, GFX::InfoAchievementBarY,
                                     GFX::InfoAchievementBarW2, GFX::InfoAchievementBarH);
        view.transformObjectPure(*panel->barEnd(), GFX::InfoAchievementBarX2, GFX::InfoAchievementBarY,
                                 GFX::InfoAchievementBarW3, GFX::InfoAchievementBarH);
        // A record of -1 that is not available keeps the record label hidden. The last argument
        // picks the one-player form, so view.players must be set before this helper runs.
        panel->setRecord(-1, false, view.players == 1);
    }
    // The width of the bar's fill that the recorded frame leaves visible (0 when it draws none).
    double shownFill() {
        // Renders first, because the recorder answers for a drawn frame. The visible width is what
        // the mask leaves of the fill, not the node's own width.
        h.render();
        const auto items = h.recorder.itemsOf("barScore");
        return items.empty() ? 0 : items[0]->visible.width;
    }
    // An item recorded with alpha 0 counts as not drawn, just like a missing one.
    bool drawn(const char* id) {
        h.render();
        const auto items = h.recorder.itemsOf(id);
        return !items.empty() && items[0]->alpha > 0;
    }

    // Declared before the panel, which takes the harness's clock when it is constructed; members
    // are built in this order and destroyed in reverse.
    HudHarness h;
    FakeHudView view;
    std::shared_ptr<InfoPanel> panel = std::make_shared<InfoPanel>(h.clock);
};

TEST_F(InfoPanelTest, MadeWhiteAtZeroWithItsCountersHidden) {
    EXPECT_EQ(panel->width(), 420);
    EXPECT_EQ(panel->height(), 140);
    for (const auto& label : {panel->time(), panel->score(), panel->scoreBig(), panel->recordLabel(),
                              panel->countFloor(), panel->achievementLabels()[0]})
        EXPECT_EQ(label->color(), 0xFFFFFFu) << label->id();
    EXPECT_EQ(panel->countFloor()->text(), "Floor: 0");
    EXPECT_EQ(panel->score()->text(), "0");
    EXPECT_EQ(panel->actScore(), 0);
    // The bar tests depend on this link: the mask clips the fill, so moving the mask is enough to
    // change the visible width.
    EXPECT_EQ(panel->barScore()->mask(), panel->barMask());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(panel->achievementLabels()[i]->visible());
        EXPECT_FALSE(panel->achievementImages()[i]->visible());
    }
    EXPECT_EQ(panel->floorPads().size(), 3u);
    EXPECT_EQ(panel->floorAchievements()[2]->id(), "floorStar2");
}

// Frames of 250, 100 and 150 ms add up to 500 ms, where the ease stands at exactly half of the 100
// points. A pulse of 1 is a label at its natural size.
TEST_F(InfoPanelTest, ScoreRunsToTheTotalInOneSecondAndBothLabelsPulse) {
    panel->increaseScore(0);
    h.frame(100);
    EXPECT_EQ(panel->actScore(), 0);
    EXPECT_EQ(panel->scoreBig()->pulse(), 1) << "0 does nothing";
    panel->increaseScore(100);
    EXPECT_EQ(panel->actScore(), 100);
    EXPECT_EQ(panel->textScore(), 0) << "counted up, not set at once";
    h.frame(250);
    EXPECT_EQ(panel->textScore(), 3) << "Quart.easeInOut(0.25) x 100 = 3.125, cut";
    EXPECT_EQ(panel->animScore(), panel->textScore());
    EXPECT_GT(panel->score()->pulse(), 1);
    h.frame(100);
    EXPECT_NEAR(panel->scoreBig()->pulse(), 1.5, 1e-9) << "the pulse peaks at half its 0.7 s";
    h.frame(150);
    EXPECT_EQ(panel->textScore(), 50);
    EXPECT_EQ(panel->scoreBig()->text(), "50");
    // A second gain replaces the run, which goes on from the shown value, and restarts the pulses.
    panel->increaseScore(100);
    EXPECT_EQ(panel->score()->pulse(), 1) << "the running pulse was completed first";
    h.frame(500);
    // The new run starts at the shown 50 and covers the 150 missing to the total of 200, not just
    // the 100 points added, so half time gives 50 + 75 = 125.
    EXPECT_EQ(panel->textScore(), int32_t(Quart::easeInOut(0.5, 50, 150)));
    h.run(600);
    EXPECT_EQ(panel->textScore(), 200);
    EXPECT_EQ(panel->score()->text(), "200");
    EXPECT_EQ(panel->score()->pulse(), 1);
    // A reset stops a run that is still going.
    panel->increaseScore(50);
    h.frame(300);
    panel->resetScore();
    // Longer than the 700 ms the run had left, so a run that survived the reset would show 250
    // here.
    h.run(1000);
    EXPECT_EQ(panel->textScore(), 0);
    EXPECT_EQ(panel->animScore(), 0);
    EXPECT_EQ(panel->actScore(), 0);
}

TEST_F(InfoPanelTest, BarMaskShowsTheFillUpToTheScoreOfTheFullValue) {
    struct Case {
        uint32_t players;
        int32_t value;
        double fill;  // shown width of the fill
        bool cap;
    };
    // M = R(1.1 x 300) = 330; w = cut(500 x min(v, M) / M).
    const Case cases[] = {{1, 0, 0, false},     {1, 1, 1, false},   {1, 2, 3, true},     {1, 165, 250, true},
                          {1, 329, 498, true},  {1, 330, 500, true}, {1, 5000, 500, true}, {2, 165, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.players << " players");
        view.players = c.players;
        // Repeated for each case because the form is decided here; with two players neither fill
        // nor cap may be drawn.
        layOutBar();
        panel->setAnimScore(c.value);
        EXPECT_DOUBLE_EQ(shownFill(), c.fill);
        EXPECT_EQ(drawn("barEnd"), c.cap);
        if (c.cap) {
            EXPECT_EQ(panel->barEnd()->x() + panel->barEnd()->width(), 55 + c.fill) << "on the fill's edge";
        }
        panel->setAnimScore(0);
        EXPECT_DOUBLE_EQ(shownFill(), 0);
    }
    // Without a player list the value is only stored.
    view.players = 0;
    panel->setAnimScore(200);
    EXPECT_EQ(panel->animScore(), 200);
    // At fill 0 the mask stands its full 500 to the left of the bar's start at 55. A value of 200
    // would have moved it right by cut(500 x 200 / 330) = 303.
    EXPECT_EQ(panel->barMask()->x(), 55 - 500.0);
}

TEST_F(InfoPanelTest, ThresholdsLightTheirGoldStarsWithFirewheelsWhenTheRunReachesThem) {
    // The run to 250 passes 100 after about 473 ms and 200 after about 602 ms, some four frames of
    // 33 ms apart, so the loop can catch both moments. If one frame passed both, the count would
    // jump from 0 to 2, lit100 would stay -1 and the assertion after the loop would fail.
    panel->increaseScore(250);
    int lit100 = -1, lit200 = -1;
    for (int frame = 0; frame < 40 && lit200 < 0; ++frame) {
        h.frame(33);
        if (lit100 < 0 && view.firewheels.size() == 1) lit100 = frame;
        if (view.firewheels.size() == 2) lit200 = frame;
        if (lit100 == frame) {
            EXPECT_GE(panel->animScore(), 100) << "lit by the running bar value";
        }
    }
    ASSERT_GE(lit100, 0);
    ASSERT_GT(lit200, lit100) << "each threshold when the run passes it, not when the points arrive";
    EXPECT_EQ(view.firewheels[0].obj, panel->greyStars()[0].get());
    EXPECT_EQ(view.firewheels[1].obj, panel->greyStars()[1].get());
    EXPECT_DOUBLE_EQ(view.firewheels[0].duration, 0.7);
    h.run(1000);
    EXPECT_NEAR(panel->goldStars()[0]->alpha(), 1, 1e-9);
    EXPECT_NEAR(panel->goldStars()[1]->alpha(), 1, 1e-9);
    EXPECT_EQ(panel->goldStars()[2]->alpha(), 0);
    EXPECT_EQ(view.firewheels.size(), 2u);
    // One step over two thresholds lights both, each with its own firewheels.
    panel->setAnimScore(0);
    view.firewheels.clear();
    // The drop to 0 put the value back below thresholds whose stars were already lit, so this jump
    // crosses 100, 200 and 300 again and bursts three times.
    panel->setAnimScore(310);
    EXPECT_EQ(view.firewheels.size(), 3u);
    // In a two-player game the stars stay hidden but the firewheels still burst.
    view.players = 2;
    layOutBar();
    panel->setAnimScore(0);
    view.firewheels.clear();
    panel->setAnimScore(150);
    EXPECT_EQ(view.firewheels.size(), 1u);
    EXPECT_FALSE(drawn("expGold0"));
}

TEST_F(InfoPanelTest, ExperienceStarsStandOnTheirThresholds) {
    // Half scale brings out two roundings: first in design units, R(100 x 500 / 330) = 152 and 55
    // - 25 + 152 = 182, then after scaling, where 333 x 0.5 = 166.5 gives 167. The 25 taken off is
    // half of a star 50 wide, so the star's centre stands on its threshold.
    view.sx = view.sy = 0.5;
    panel->updateExpStars();
    // 55 - 25 + R(t x 500 / 330): 182, 333 and 485 design units.
    const double lefts[3] = {182, 333, 485};
    for (int k = 0; k < 3; ++k) {
        for (const auto& star : {panel->greyStars()[k], panel->goldStars()[k]}) {
            EXPECT_EQ(star->x(), std::floor(lefts[k] * 0.5 + 0.5)) << star->id();
            EXPECT_EQ(star->y(), 35);
            EXPECT_EQ(star->width(), 25);
        }
    }
    EXPECT_EQ(panel->recordImage()->x(), 375);
    EXPECT_EQ(panel->recordImage()->width(), 50);
    // An object without thresholds gets 1, 2 and 3 and a full value of 3.
    view.desc = std::make_shared<ThresholdPadDesc>(0, 0, 0);
    // The new descriptor counts without another setHost. The full value follows the same rule as
    // before: R(1.1 x 3) = 3.
    EXPECT_EQ(panel->thresholds().t, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(panel->thresholds().full, 3);
    // Without an object nothing moves.
    view.desc = nullptr;
    // None of the places computed above is -7, so the value shows whether the star was touched.
    panel->greyStars()[0]->setX(-7);
    panel->updateExpStars();
    EXPECT_EQ(panel->greyStars()[0]->x(), -7);
}

// The label needs a record that is above zero and also available, yet its text is written in each
// case, hidden or not.
TEST_F(InfoPanelTest, RecordChoosesTheFormAndShowsARecordAboveZero) {
    struct Case {
        int32_t old;
        bool available, single;
        bool record;
        const char* text;
    };
    const Case cases[] = {{0, true, true, false, "(0)"},
                          {120, true, true, true, "(120)"},
                          {120, false, true, false, "(120)"},
                          {-1, false, false, false, "(-1)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old);
        panel->setRecord(c.old, c.available, c.single);
        EXPECT_EQ(panel->recordLabel()->visible(), c.record);
        EXPECT_EQ(panel->recordLabel()->text(), c.text);
        EXPECT_EQ(panel->record(), c.old);
        for (const auto& part :
             {panel->panelBig(), panel->barBackground(), panel->greyStars()[1], panel->goldStars()[2]})
            EXPECT_EQ(part->visible(), c.single) << part->id();
        EXPECT_EQ(panel->scoreBig()->visible(), c.single);
        EXPECT_EQ(panel->panel()->visible(), !c.single);
        EXPECT_EQ(panel->score()->visible(), !c.single);
        // setRecord leaves the fill and its cap hidden in both forms; in the bar test it is the
        // setAnimScore after it that brings them back.
        EXPECT_FALSE(panel->barScore()->visible());
        EXPECT_FALSE(panel->barEnd()->visible());
        // Compared by address, so scoreDest must return the label node itself. The casts give both
        // branches of the conditional one pointer type.
        EXPECT_EQ(&panel->scoreDest(), c.single ? static_cast<const ui::Node*>(panel->scoreBig().get())
                                                : static_cast<const ui::Node*>(panel->score().get()));
    }
}

TEST_F(InfoPanelTest, CountersStoreWriteAndPulseOnlyWhatChanged) {
    // The counters start at 0, so the middle one is unchanged here, while -1 is stored and written
    // like the 3.
    panel->updateAchievements(3, 0, -1);
    EXPECT_EQ(panel->achievements(), (std::array<int32_t, 3>{3, 0, -1}));
    EXPECT_EQ(panel->achievementLabels()[0]->text(), "3");
    EXPECT_EQ(panel->achievementLabels()[1]->text(), "0");
    EXPECT_EQ(panel->achievementLabels()[2]->text(), "-1");
    h.frame(1000);
    EXPECT_NEAR(panel->achievementLabels()[0]->pulse(), 2, 1e-9) << "a 2 s pulse to scale 2";
    EXPECT_EQ(panel->achievementLabels()[1]->pulse(), 1) << "unchanged: no pulse";
    // The label is hidden from the start, so without showing it by hand the check below would hold
    // even if the call did nothing.
    panel->achievementLabels()[0]->setVisible(true);
    panel->updateAchievements(3, 0, -1);
    EXPECT_FALSE(panel->achievementLabels()[0]->visible()) << "hidden on every call";
    h.frame(500);
    EXPECT_LT(panel->achievementLabels()[0]->pulse(), 2) << "the pulse was not restarted";
    panel->resetAchievements();
    EXPECT_EQ(panel->achievements(), (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(panel->achievementLabels()[2]->text(), "0");
    EXPECT_EQ(panel->achievementLabels()[0]->pulse(), 1) << "pulses completed";
}

} // namespace
} // namespace quadrel
