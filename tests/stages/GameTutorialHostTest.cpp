// The finger demo's game side on the real game screen: the finger picture it
// moves, the rest point and fingertip offsets of the background on either
// hand, the tutorial dialog, and the tutorial flags it ends and restarts.
#include "stages/GameTutorialHost.h"

#include <gtest/gtest.h>

#include "core/PadFlags.h"
#include "view/Quadrel3DRotation.h"
#include "figure/PaddedObject.h"
#include "gfx/View.h"
#include "layouts/GameOverScreenLayout.h"
#include "support/GameScreenStage.h"
#include "gfx/NullDevice.h"
#include "ui/Image.h"
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

// The host is built with references to the view and the screen before play() is first called. It
// is therefore declared last, after the stage and the 3D view it refers to.
class GameTutorialHostTest : public testing::Test {
protected:
    // A test may call this twice to restart on the other hand; the host stays the same and has to
    // answer for the new layout. All three tutorial flags are set, so that a test can tell which
    // of them are cleared.
    void play(bool leftHand) {
        stage.play([] { return std::make_shared<GameOverScreenLayout>(); }, 1, leftHand,
                   PadFlags::FLAG_TUTORIAL | PadFlags::FLAG_TUTORIAL_ACTIVE | PadFlags::FLAG_TUTORIAL_DEACTIVATE);
    }

    GameScreenStage stage;
    gfx::NullDevice device;
    gfx::View view3d{device};
    GameTutorialHost host{view3d, stage.view, *stage.screen};
};

TEST_F(GameTutorialHostTest, TheFingerIsTheScreensFingerPicture) {
    play(false);
    host.setFinger({321, 234});
    EXPECT_DOUBLE_EQ(stage.screen->hud().tutorialFinger()->x(), 321);
    EXPECT_DOUBLE_EQ(stage.screen->hud().tutorialFinger()->y(), 234);
    EXPECT_EQ(host.finger(), glm::dvec2(321, 234));
}

// The two hands are compared through the distance from the target: if the right hand's picture is
// placed at x = 570, the left hand's must be at 630, give or take one. The height does not depend
// on the hand.
TEST_F(GameTutorialHostTest, TheFingertipReachesLeftAndUpAndMirrorsForTheLeftHand) {
    play(false);
    const glm::dvec2 right = host.fingerFor({600, 400});
    const glm::dvec2 restRight = host.restPoint();
    EXPECT_LT(right.x, 600);
    EXPECT_LT(right.y, 400);
    play(true);
    const glm::dvec2 left = host.fingerFor({600, 400});
    EXPECT_NEAR(left.x - 600, 600 - right.x, 1) << "the same reach, to the other side";
    EXPECT_DOUBLE_EQ(left.y, right.y);
    EXPECT_NE(host.restPoint().x, restRight.x) << "the rest point is mirrored about the usable area";
    EXPECT_DOUBLE_EQ(host.restPoint().y, restRight.y);
}

TEST_F(GameTutorialHostTest, TheDialogAndTheFlagsAreTheGames) {
    play(false);
    EXPECT_FALSE(host.dialogVisible());
    stage.screen->hud().tutorialDialog()->setVisible(true);
    EXPECT_TRUE(host.dialogVisible());
    // Ending clears the active and deactivate flags but keeps FLAG_TUTORIAL, and restarting sets
    // the active flag again.
    host.endTutorial();
    EXPECT_EQ(stage.view.gameFlags() & (PadFlags::FLAG_TUTORIAL_ACTIVE | PadFlags::FLAG_TUTORIAL_DEACTIVATE), 0u);
    EXPECT_NE(stage.view.gameFlags() & PadFlags::FLAG_TUTORIAL, 0u);
    host.restartTutorial();
    EXPECT_NE(stage.view.gameFlags() & PadFlags::FLAG_TUTORIAL_ACTIVE, 0u);
    EXPECT_EQ(host.heldPad(), nullptr);
    // The position is rounded to the nearest pixel, not cut off: 10.4 becomes 10 and 20.6 becomes
    // 21.
    host.setLastMouse(10.4, 20.6);
    EXPECT_DOUBLE_EQ(stage.view.pointer().tutorialMouseX(), 10) << "the held pad follows whole pixels";
    EXPECT_DOUBLE_EQ(stage.view.pointer().tutorialMouseY(), 21);
}

// The figure is put into the view's setup before the flip is asked for, so that there is something
// to turn.
TEST_F(GameTutorialHostTest, TheFlipStepTurnsTheFigureOverByTheViewsFullFlip) {
    play(false);
    auto figure = std::make_shared<PaddedObject>();
    stage.view.setup().setPaddedObject(figure);
    host.flipOrientation();
    ASSERT_TRUE(stage.view.rotation().flipping());
    EXPECT_DOUBLE_EQ(stage.view.rotation().flipMaxTime(), Quadrel3D::FLIP_TIME) << "a whole turn over, not a half";
    EXPECT_EQ(stage.view.rotation().flipDirection(), 1);
}

} // namespace
} // namespace quadrel
