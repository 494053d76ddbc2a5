// The in-game HUD: what it shows when asked, and that a HUD not yet made
// leaves every request alone.
#include "hud/GameHud.h"

#include "hud/Clock.h"
#include "hud/InfoPanel.h"
#include "hud/TouchButton.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Timers.h"
#include "stores/IStarTally.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Rect.h"

#include <gtest/gtest.h>

using namespace quadrel;

namespace {

// Satisfies the interface that create() asks for and ignores the counts, since these tests do not
// look at the tally.
struct NoTally : IStarTally {
    void inc4Stars() override {}
    void incGoldStars() override {}
};

// A HUD that has been created on its own screen, with a manual clock and a fixed random seed. The
// constructor body runs after the members are built, so create() can use them although they are
// declared below it. The timers take the clock, so the clock must stay above them.
struct MadeHud {
    MadeHud() { hud.create(*screen, {.clock = clock, .timers = timers, .random = random, .stars = stars}); }

    platform::ManualClock clock{1000};
    platform::Timers timers{clock};
    platform::Random random{7};
    NoTally stars;
    std::shared_ptr<ui::Group> screen = std::make_shared<ui::Group>();
    GameHud hud;
};

using DragHint = IViewInputHost::DragHint;

} // namespace

TEST(GameHud, ShowsExactlyTheAskedDragHintAndHidesThemAll) {
    MadeHud made;
    const GameHud& hud = made.hud;
    // Each case names the one node its hint may show. The nodes have different types, so the
    // pointers are brought to ui::Node to be compared in one loop.
    const struct {
        DragHint hint;
        const ui::Node* shown;
    } cases[] = {{DragHint::Ctrl, hud.ctrl().get()},
                 {DragHint::TouchPicture, hud.touch2ndImg().get()},
                 {DragHint::TouchLabel, hud.touch2nd().get()}};
    for (const auto& c : cases) {
        made.hud.showDragHint(c.hint);
        for (const ui::Node* node : {static_cast<const ui::Node*>(hud.ctrl().get()),
                                     static_cast<const ui::Node*>(hud.touch2ndImg().get()),
                                     static_cast<const ui::Node*>(hud.touch2nd().get())})
            EXPECT_EQ(node->visible(), node == c.shown) << node->id() << " after hint " << int(c.hint);
        // Hiding after each case gives the next one a clean start, so a node left over from an
        // earlier hint cannot pass for the one just asked for.
        made.hud.hideDragHints();
        for (const ui::Node* node : {static_cast<const ui::Node*>(hud.ctrl().get()),
                                     static_cast<const ui::Node*>(hud.touch2ndImg().get()),
                                     static_cast<const ui::Node*>(hud.touch2nd().get())})
            EXPECT_FALSE(node->visible()) << node->id();
    }
}

TEST(GameHud, ShowsTheTimeOnTheFirstPanelAndTheClock) {
    MadeHud made;
    made.hud.clock()->setBPZ(1);
    // The text and the number travel separately: the panel shows the string as given, and the
    // clock turns its hand by the 90 seconds.
    made.hud.showTime("Time: 0:01:30", 90);
    EXPECT_EQ(made.hud.infoPanels()[0]->time()->text(), "Time: 0:01:30");
    EXPECT_NE(made.hud.infoPanels()[1]->time()->text(), "Time: 0:01:30") << "the second panel keeps its own";
    EXPECT_NE(made.hud.clock()->handAngle(), 0) << "the clock's hand turned";
}

TEST(GameHud, CutsTheStarScalesToTheUsableArea) {
    MadeHud made;
    made.hud.setUsableArea(20, 10, 960, 540);
    // Both numbers of each pair are checked because the clips have to follow the area's offset as
    // well as its size.
    for (const auto& clip : made.hud.screenClips()) {
        EXPECT_EQ(clip->x(), 20);
        EXPECT_EQ(clip->y(), 10);
        EXPECT_EQ(clip->width(), 960);
        EXPECT_EQ(clip->height(), 540);
    }
}

TEST(GameHud, CancelAndTutorialDialogFollowTheirRequests) {
    MadeHud made;
    // Starts with false and then goes back to true, so a setter that ignored its argument would
    // fail one of the two checks.
    made.hud.setCancelEnabled(false);
    EXPECT_FALSE(made.hud.cancel()->enabled());
    made.hud.setCancelEnabled(true);
    EXPECT_TRUE(made.hud.cancel()->enabled());
    // The dialog is shown directly through its node, so tutorialDialogVisible() has to read the
    // node's state rather than remember a request.
    made.hud.tutorialDialog()->setVisible(true);
    EXPECT_TRUE(made.hud.tutorialDialogVisible());
    made.hud.hideTutorialDialog();
    EXPECT_FALSE(made.hud.tutorialDialogVisible());
}

TEST(GameHud, IsMadeOnceInDrawingOrder) {
    MadeHud made;
    // Taken before the second create(), to show afterwards that nothing was added. Comparing the
    // pause button's pointer also shows that the parts were not replaced by new ones.
    const size_t children = made.screen->children().size();
    EXPECT_EQ(made.screen->children().front(), made.hud.touch2ndImg()) << "pictures lowest";
    EXPECT_EQ(made.screen->children().back(), made.hud.screenMasks()[1]) << "the masks last";
    const auto pause = made.hud.pause();
    made.hud.create(*made.screen,
                    {.clock = made.clock, .timers = made.timers, .random = made.random, .stars = made.stars});
    EXPECT_EQ(made.screen->children().size(), children) << "a second create adds nothing";
    EXPECT_EQ(made.hud.pause(), pause);
}

// The requests up to the dialog's hiding pass if they return without touching a component, as none
// exists yet. The questions answer false, and the accessors give null pointers, which callers must
// expect before create().
TEST(GameHud, BeforeItIsMadeEveryRequestIsLeftAlone) {
    GameHud hud;
    EXPECT_FALSE(hud.created());
    hud.showDragHint(DragHint::Ctrl);
    hud.hideDragHints();
    hud.showTime("Time: 0:00:01", 1);
    hud.setUsableArea(0, 0, 10, 10);
    hud.setCancelEnabled(false);
    hud.removeFireworks();
    hud.hideTutorialDialog();
    EXPECT_FALSE(hud.tutorialDialogVisible());
    EXPECT_FALSE(hud.touchHintHasPicture());
    EXPECT_EQ(hud.pause(), nullptr);
    for (const auto& panel : hud.infoPanels()) EXPECT_EQ(panel, nullptr);
}
