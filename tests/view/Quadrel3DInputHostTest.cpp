/*
 * Asks the input host which stage points belong to the game view, shows and hides the drag hints
 * through it, and queries players and pads. The fixture builds the game screen first and hands its
 * view to the host, so the effect of a host call can be read back from the screen's HUD.
 */
#include "view/Quadrel3DInputHost.h"

#include "hud/TouchButton.h"
#include "support/GameScreenStage.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

class InputHostTest : public testing::Test {
protected:
    // The stage point in the middle of node.
    static ui::Point middleOf(const ui::Node& node) { return node.localToGlobal({node.width() / 2, node.height() / 2}); }

    GameScreenStage stage;
    GameScreen& screen = *stage.screen;
    // Members are built in this order and destroyed in reverse. Both screen and host are
    // initialised from stage, so stage has to stay first.
    Quadrel3DInputHost host{stage.view};
};

TEST_F(InputHostTest, APointOnAControlOfTheGameScreenIsNotTheViewAndThePauseAndOptionsButtonsAreKnown) {
    for (const auto* button : {screen.hud().pause().get(), screen.hud().music().get()}) {
        ASSERT_TRUE(button);
        const ui::Point p = middleOf(*button);
        EXPECT_FALSE(host.hitsView(p.x, p.y)) << button->id();
        EXPECT_TRUE(host.onPauseOrOptionsButton(p.x, p.y)) << button->id();
    }
    const ui::Point away = middleOf(*screen.hud().pause());
    EXPECT_FALSE(host.onPauseOrOptionsButton(away.x + 400, away.y + 300));
}

TEST_F(InputHostTest, TheDragHintsShowOneAtATimeAndHideTogether) {
    host.showDragHint(IViewInputHost::DragHint::Ctrl);
    EXPECT_TRUE(screen.hud().ctrl()->visible());
    host.showDragHint(IViewInputHost::DragHint::TouchLabel);
    EXPECT_TRUE(screen.hud().touch2nd()->visible());
    host.hideDragHints();
    EXPECT_FALSE(screen.hud().ctrl()->visible());
    EXPECT_FALSE(screen.hud().touch2nd()->visible());
    EXPECT_FALSE(screen.hud().touch2ndImg()->visible());
}

// No game has been set up, so even index 0 names no player: the host answers with finished, null
// or zero instead of failing.
TEST_F(InputHostTest, APlayerThatIsNotThereHasFinishedAndHoldsNothing) {
    EXPECT_TRUE(host.playerFinished(0));
    EXPECT_EQ(host.activePad(1), nullptr);
    EXPECT_EQ(host.band(0), nullptr);
    EXPECT_EQ(host.deactivatePad(0, 1, 2, false), nullptr);
    EXPECT_EQ(host.remainingPads(), 0);
}

} // namespace
} // namespace quadrel
