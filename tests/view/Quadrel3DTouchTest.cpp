/*
 * Plays finger gestures against a view in the input harness and checks which slot a finger takes
 * (pad, first turn, second turn or slider) and what follows from it. Most touches run from down,
 * move and up through the stage's event queue to Quadrel3DTouch; the results are read from its
 * slots, the rotation mask, the pointer, the zoom and the log of the harness host. Zoom, twist and
 * slider moves are read after h.frame(). Once a pad finger has lifted, waitGuard() must come
 * before a touch on empty space can start a turn.
 */
#include "view/Quadrel3DTouch.h"

#include "core/PadFlags.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DRotation.h"
#include "stages/FlyToCenterConveyor.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "platform/StageEvent.h"
#include "support/InputHarness.h"
#include "support/RecordingMouseControl.h"
#include "stores/ISetting.h"
#include "stores/Settings.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <type_traits>
#include <string>
#include <vector>

namespace quadrel {
namespace {

using Type = platform::StageEvent::Type;
using Strings = std::vector<std::string>;

// Whole pixels as the host's log writes them, so 100.6 and 50.2 give "101 50".
std::string at(double x, double y) { return std::to_string(int(std::lround(x))) + " " + std::to_string(int(std::lround(y))); }

// The figure's turn about the depth axis in degrees: the angle of its x axis in the screen plane.
double twistOf(const gfx::Node& figure) {
    // With w = 0 the figure's position drops out, and an even zoom scales x and y alike, so the
    // angle holds the twist alone.
    const glm::vec4 ex = figure.transform() * glm::vec4(1, 0, 0, 0);
    return std::atan2(double(ex.y), double(ex.x)) * 180 / std::numbers::pi;
}

class TouchTest : public testing::Test {
protected:
    // Touch has to rule before the first event, since the view ignores touches while the hand is
    // set to the mouse.
    TouchTest() { h.useTouch(); }
    void down(int id, glm::dvec2 p) { touch(Type::TouchBegin, id, p); }
    void move(int id, glm::dvec2 p) { touch(Type::TouchMove, id, p); }
    void up(int id, glm::dvec2 p) { touch(Type::TouchEnd, id, p); }
    void touch(Type type, int id, glm::dvec2 p) {
        h.stage.injectTouch(type, id, p.x, p.y);
        // Stepping after every injected event delivers it at once, so a test can check the state
        // between two events of a gesture.
        h.stage.step();
    }
    // Lets the guard after a lifted pad finger pass.
    void waitGuard() { h.pads.figure.tweens.clock.advance(Quadrel3DTouch::RELEASE_GUARD_MS); }
    Quadrel3DTouch& slots() { return h.view.touch(); }
    // A mask with one bit for each source of turning; finger turns are the bit 1u << ROTATE_TOUCH.
    uint32_t rotating() { return h.view.rotation().rotating(); }

    InputHarness h;
};

TEST_F(TouchTest, AScriptedGameOfDragPinchAndTwistThroughTheStagesTouchEvents) {
    // Drag: the pad finger takes the pad under it and, while it drags, the pad follows a point above it.
    const glm::dvec2 pad = h.padPixel(0);
    // The stage is 800 x 600, and the lift is a share of width plus height. The test that lifts a
    // pad over a control writes the same lift as 70 pixels.
    const double lift = (800 + 600) * Quadrel3D::FINGER_OFFSET;
    down(7, pad);
    EXPECT_TRUE(slots().slotTaken(Quadrel3DTouch::PAD_FINGER));
    EXPECT_EQ(h.host.sides[0].held, h.dealt[0]);
    EXPECT_EQ(h.host.logged("hint"), Strings{"hint label"});
    move(7, pad + glm::dvec2(40, 0));
    // Screen y grows downwards, so taking the lift off y puts the dragged point above the finger,
    // where the finger does not hide the pad.
    EXPECT_EQ(h.view.pointer().lastMouse(), pad + glm::dvec2(40, -lift));
    up(7, pad + glm::dvec2(60, 0));
    EXPECT_EQ(h.host.logged("deactivate"), Strings{"deactivate 0 " + at(pad.x + 60, pad.y - lift)});
    EXPECT_FALSE(h.view.pointer().isPadDragged());
    EXPECT_TRUE(slots().allSlotsFree());
    EXPECT_FALSE(h.view.pointer().lastMouseMoved());

    // Pinch: after the guard, a first finger on empty space turns, a second makes the two a pinch.
    waitGuard();
    const glm::dvec2 a{300, 300}, b{400, 300};
    down(1, a);
    EXPECT_EQ(rotating(), 1u << Quadrel3D::ROTATE_TOUCH);
    down(2, b);
    EXPECT_EQ(rotating(), 0u);
    EXPECT_TRUE(slots().pinchStarted());
    // The fingers stand at x 300 and x 400; this length of 100 is what later distances are divided
    // by.
    EXPECT_DOUBLE_EQ(slots().touchStartLen(), 100);
    const double zoom = h.view.zoomFactor();
    // The distance grows from 100 to 150 pixels, which makes 1.5 times the zoom held when the
    // pinch began. The direction between the fingers stays level, so no twist may appear.
    move(2, {450, 300});
    h.frame();
    EXPECT_NEAR(h.view.zoomFactor(), zoom * 1.5, 1e-9);
    EXPECT_NEAR(twistOf(*h.figure), 0, 1e-3);

    // Twist: the second finger goes round the first by a quarter turn; the figure turns the other way.
    move(2, {300, 150});
    h.frame();
    EXPECT_NEAR(twistOf(*h.figure), 90, 1e-3);
    EXPECT_NEAR(h.view.zoomFactor(), zoom * 1.5, 1e-9);

    // Lifting the first finger of the pinch hands the turning to the second, lifting that one ends it.
    up(1, a);
    EXPECT_EQ(rotating(), 1u << Quadrel3D::ROTATE_TOUCH);
    // The anchor must be the second finger's own last point. Keeping the lifted finger's point
    // would make the figure jump at the next move.
    EXPECT_EQ(h.view.rotation().anchorX(), 300);
    EXPECT_EQ(h.view.rotation().anchorY(), 150);
    up(2, {300, 150});
    EXPECT_EQ(rotating(), 0u);
    EXPECT_TRUE(slots().allSlotsFree());
}

TEST_F(TouchTest, InTheTapOnlyModesATouchOnAPadIsJudgedAtOnceByEveryPlayersBandAndFloor) {
    h.view.setup().setGameFlags(PadFlags::FLAG_CLICK_PADS | PadFlags::FLAG_CLICK_PADS_ONLY);
    down(3, h.padPixel(1));
    EXPECT_EQ(h.host.sides[0].band.clicked, std::vector<std::shared_ptr<PadObject>>{h.dealt[1]});
    EXPECT_EQ(h.host.sides[0].floor.clicked, std::vector<std::shared_ptr<PadObject>>{h.dealt[1]});
    // The tap is judged on touch-down and the finger gets no slot, which is why the move and the
    // lift below add no second click and activate no pad.
    EXPECT_FALSE(slots().slotTaken(Quadrel3DTouch::PAD_FINGER));
    EXPECT_EQ(h.view.mouse(), nullptr);
    move(3, h.padPixel(1) + glm::dvec2(30, 0));
    up(3, h.padPixel(1) + glm::dvec2(30, 0));
    EXPECT_EQ(h.host.sides[0].band.clicked.size(), 1u);
    EXPECT_TRUE(h.host.logged("activate").empty());
}

struct FlyTapCase {
    const char* name;
    size_t pad;     // pad 0's cell is open, pad 1's is not
    bool dummy;
    bool correct;
};

const FlyTapCase FLY_TAPS[] = {
    {"a pad of an open cell is correct", 0, false, true},
    {"a pad of a cell not yet open is wrong", 1, false, false},
    {"a dummy pad is wrong", 0, true, false},
};

class TouchFlyToCenterTap : public TouchTest, public testing::WithParamInterface<FlyTapCase> {};

TEST_P(TouchFlyToCenterTap, APadTappedWithinTheToleranceIsJudgedWhenTheFingerLifts) {
    const FlyTapCase& c = GetParam();
    h.view.setup().setGameFlags(PadFlags::FLAG_CLICK_PADS);
    const auto& pad = h.dealt[c.pad];
    // A marker value: finding 77 in the band's record shows that the scores come from the tapped
    // pad itself.
    pad->padObj()->scores = 77;
    if (c.dummy) h.host.sides[0].dummies.insert(pad.get());
    // Copied before the tap, so the comparison below does not depend on what judging does to the
    // pad afterwards.
    const glm::vec3 position = pad->position();
    down(4, h.padPixel(c.pad));
    // Within the tolerance of (800 + 600) / 400 = 3.5 pixels of the press point in whole pixels.
    move(4, h.padPixel(c.pad) + glm::dvec2(2, 2));
    // The offset (2, 2) is about 2.83 pixels long, under the 3.5 allowed, so this still counts as
    // a tap.
    up(4, h.padPixel(c.pad) + glm::dvec2(2, 2));
    ASSERT_EQ(h.host.logged("deactivate").size(), 1u);
    // The pad is let go with the "ignore" mark, which a real drag does not carry: the tap is
    // judged by the band and must not count as a drop as well.
    EXPECT_NE(h.host.logged("deactivate")[0].find("ignore"), std::string::npos);
    EXPECT_FALSE(h.view.pointer().isPadDragged());
    if (c.correct) {
        EXPECT_EQ(h.host.logged("solve"), Strings{"solve 0"});
        ASSERT_EQ(h.host.sides[0].band.correct.size(), 1u);
        EXPECT_EQ(h.host.sides[0].band.correct[0].scores, 77);
        EXPECT_EQ(h.host.sides[0].band.correct[0].position, glm::dvec3(position));
    } else {
        // A wrong tap solves no cell; the band is told where the pad lay and the pad is hidden.
        EXPECT_TRUE(h.host.logged("solve").empty());
        EXPECT_EQ(h.host.sides[0].band.wrong, std::vector<glm::dvec3>{glm::dvec3(position)});
        EXPECT_FALSE(pad->visible());
    }
}

// The touch input finds the fly-to-centre band by its tap-judging face.
static_assert(std::is_base_of_v<IFlyToCenterBand, FlyToCenterConveyor>);

INSTANTIATE_TEST_SUITE_P(Taps, TouchFlyToCenterTap, testing::ValuesIn(FLY_TAPS), platform::TestNames());

TEST_F(TouchTest, InTheFlyToCenterModeATouchThatLeavesTheToleranceDragsAndLetsGoLikeAMouseDrag) {
    h.view.setup().setGameFlags(PadFlags::FLAG_CLICK_PADS);
    down(4, h.padPixel(0));
    move(4, h.padPixel(0) + glm::dvec2(4, 0));  // the tolerance is (800 + 600) / 400 = 3.5 pixels
    EXPECT_FALSE(slots().touchClick());
    up(4, h.padPixel(0) + glm::dvec2(4, 0));
    ASSERT_EQ(h.host.logged("deactivate").size(), 1u);
    EXPECT_EQ(h.host.logged("deactivate")[0].find("ignore"), std::string::npos);
    // Leaving the tolerance once turns the gesture into a drag for good, so lifting the finger
    // judges no tap.
    EXPECT_TRUE(h.host.sides[0].band.correct.empty());
}

struct GuardCase {
    const char* name;
    double after;  // ms since the pad finger was lifted
    bool turns;
};

// The two rows pin the edge of the guard: 999 ms after the lift still blocks, and exactly 1000 ms
// lets the touch through.
const GuardCase GUARDS[] = {
    {"just before the second is over", 999, false},
    {"a second later", 1000, true},
};

class TouchReleaseGuard : public TouchTest, public testing::WithParamInterface<GuardCase> {};

TEST_P(TouchReleaseGuard, ATouchOnEmptySpaceRightAfterThePadFingerLiftedStartsNothing) {
    down(1, h.padPixel(0));
    up(1, h.padPixel(0));
    const double lifted = slots().touchLastRelease();
    // The clock is set from the release time that the touch input itself stored, so the age of the
    // release is exact whatever time the two events above took.
    h.pads.figure.tweens.clock.set(lifted + GetParam().after);
    // Calls the handler directly, so no stage step lies between setting the clock and the check of
    // the guard.
    h.view.touch().onTouchBegin({2, 500, 400}, true);
    EXPECT_EQ(slots().slotTaken(Quadrel3DTouch::TURN_FINGER), GetParam().turns);
    EXPECT_EQ(rotating() != 0, GetParam().turns);
}

INSTANTIATE_TEST_SUITE_P(Guard, TouchReleaseGuard, testing::ValuesIn(GUARDS), platform::TestNames());

TEST_F(TouchTest, OnA3DFigureAFirstFingerOutsideTheClipPlanesStartsNothingButASecondFingerWhileAPadIsHeldTurns) {
    // One plane through the camera keeps the right half of the screen.
    const glm::dvec3 camera(h.pads.view().camera().scenePosition());
    // The plane faces along x from the camera, so on the 800 wide stage the point x = 200 is cut
    // away and x = 600 is kept.
    h.view.clipPlaneArea().setClipPlanes({ClipPlane{camera, {1, 0, 0}}});
    down(1, {200, 300});
    EXPECT_TRUE(slots().allSlotsFree());
    down(2, {600, 300});
    EXPECT_TRUE(slots().slotTaken(Quadrel3DTouch::TURN_FINGER));
    up(2, {600, 300});
    waitGuard();
    down(3, h.padPixel(0));
    // The same point that started nothing as a first finger is accepted now, because a pad finger
    // is already down.
    down(4, {200, 300});
    EXPECT_TRUE(slots().slotTaken(Quadrel3DTouch::TURN_FINGER));
    EXPECT_EQ(rotating(), 1u << Quadrel3D::ROTATE_TOUCH);
}

TEST_F(TouchTest, AFifthFingerAndAThirdTurnFingerAreIgnored) {
    down(1, h.padPixel(0));
    down(2, {500, 300});
    down(3, {550, 300});
    // Finger 1 holds the pad and fingers 2 and 3 hold both turn slots. Finger 4 is not inside the
    // slider either, so it gets no slot and its move must not reach the slot of finger 3.
    down(4, {600, 300});
    EXPECT_EQ(slots().slotX(Quadrel3DTouch::SECOND_TURN_FINGER), 550);
    EXPECT_FALSE(slots().slotTaken(Quadrel3DTouch::SLIDER_FINGER));
    move(4, {610, 300});
    EXPECT_EQ(slots().slotX(Quadrel3DTouch::SECOND_TURN_FINGER), 550);
}

TEST_F(TouchTest, TheSliderFingerDrivesTheZoomSliderAndASecondTouchInsideReplacesIt) {
    h.host.sliderVisible = true;
    h.host.inSlider = [](double x, double) { return x < 100; };
    down(1, {50, 200});
    // Finger 1 is still down, but the slider slot now belongs to finger 2; lifting finger 2 below
    // is therefore enough to free it.
    down(2, {60, 260});
    EXPECT_EQ(h.host.logged("slider"), (Strings{"slider 50 200", "slider 60 260"}));
    move(2, {60, 300});
    h.frame();
    EXPECT_EQ(h.host.logged("slider").back(), "slider 60 300");
    up(2, {60, 300});
    EXPECT_FALSE(slots().slotTaken(Quadrel3DTouch::SLIDER_FINGER));
}

TEST_F(TouchTest, WithAPadHeldTheToleranceIsMeasuredFromThePadFingersPressPointForEveryFinger) {
    down(1, h.padPixel(0));
    EXPECT_TRUE(slots().touchClick());
    down(2, {700, 100});
    // One pixel is within the tolerance of this finger's own press point, yet the tap is over,
    // because the distance is taken from where the pad finger pressed.
    move(2, {701, 100});
    EXPECT_FALSE(slots().touchClick());
}

TEST_F(TouchTest, WhilePausedMovesAreDroppedAndFingersKeepTheirOldPoints) {
    down(1, {500, 300});
    h.view.frameLoop().setPausedWithoutFlip(true);
    // 60 pixels are far beyond the tolerance. Both the old x and the tap state must survive, which
    // shows that the move was dropped before either was updated.
    move(1, {560, 300});
    EXPECT_EQ(slots().slotX(Quadrel3DTouch::TURN_FINGER), 500);
    EXPECT_TRUE(slots().touchClick());
}

TEST_F(TouchTest, APadDraggedAndLiftedOverAControlStaysHeldUntilTheNextGestureOnAPadEnds) {
    h.host.overControl = [](double, double y) { return y < 50; };
    down(1, h.padPixel(0));
    move(1, {200, 40});
    // The finger lifts at y = 40, inside the control's area above 50. Its slot is freed, but the
    // pad is not let go, so the drag outlives the finger.
    up(1, {200, 40});
    EXPECT_TRUE(h.host.logged("deactivate").empty());
    EXPECT_TRUE(h.view.pointer().isPadDragged());
    EXPECT_TRUE(slots().allSlotsFree());
    EXPECT_EQ(h.view.mouse(), nullptr);
    waitGuard();
    down(2, h.padPixel(1));
    up(2, h.padPixel(1));
    // A single entry in the log: the end of the second gesture lets go of pad 0, held since the
    // first, at pad 1's pixel less the lift.
    EXPECT_EQ(h.host.logged("deactivate"), Strings{"deactivate 0 " + at(h.padPixel(1).x, h.padPixel(1).y - 70)});
}

TEST_F(TouchTest, ATurnFingerLiftedOverAControlHandsNothingOver) {
    down(1, {500, 300});
    down(2, {600, 300});
    h.host.overControl = [](double, double) { return true; };
    // Over free space the second finger would take over the turning, as in the scripted game
    // above; over a control the pinch ends with no finger turning.
    up(1, {500, 300});
    EXPECT_EQ(rotating(), 0u);
    up(2, {600, 300});
    EXPECT_EQ(rotating(), 0u);
    EXPECT_TRUE(slots().allSlotsFree());
}

TEST_F(TouchTest, TheMouseIsIgnoredWhileTouchRulesAndTouchWhileTheHandIsTheMouse) {
    // First half: the harness has set touch, so a mouse press leaves the view without a mouse
    // point.
    h.stage.injectMouse(Type::MouseDown, 500, 300);
    h.stage.step();
    EXPECT_EQ(h.view.mouse(), nullptr);
    Settings::Instance()->setControl(Settings::ControlMouse);
    down(1, {500, 300});
    EXPECT_TRUE(slots().allSlotsFree());
}

TEST_F(TouchTest, TwoTurnFingersThatBeginAtOnePointZoomOnlyOnceTheyHaveParted) {
    const double zoom = h.view.zoomFactor();
    down(1, {400, 300});
    down(2, {400, 300});
    EXPECT_DOUBLE_EQ(slots().touchStartLen(), 0);
    // A start length of 0 would make the ratio of distances a division by zero. The frame has to
    // leave the zoom alone and the figure's matrix finite.
    h.frame();
    EXPECT_DOUBLE_EQ(h.view.zoomFactor(), zoom);
    EXPECT_TRUE(std::isfinite(h.figure->transform()[0][0]));
    move(2, {450, 300});
    h.frame();  // the pinch starts here, at 50 pixels
    EXPECT_DOUBLE_EQ(h.view.zoomFactor(), zoom);
    // 75 pixels over the 50 at which the pinch really started give 1.5; the 0 of the touch-down
    // must not be the base.
    move(2, {475, 300});
    h.frame();
    EXPECT_NEAR(h.view.zoomFactor(), zoom * 1.5, 1e-9);
}

TEST_F(TouchTest, WhileTheSecondTurnFingerIsDownTheFirstFingersMovesDoNotTurnTheFigure) {
    down(1, {500, 300});
    down(2, {600, 300});
    // The upper 3 x 3 part holds turn and scale, so the loop below catches a turn by finger 1 as
    // well as a zoom.
    const glm::mat4 before = h.figure->transform();
    move(1, {520, 300});
    move(2, {620, 300});  // both move alike: no zoom, no twist
    h.frame();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(h.figure->transform()[c][r], before[c][r], 1e-3);
}

TEST_F(TouchTest, ADragTutorialDemoHoldingAPadTurnsATouchOnAPadIntoAStopRequestOnly) {
    h.view.setup().setGameFlags(PadFlags::FLAG_TUTORIAL | PadFlags::FLAG_TUTORIAL_ACTIVE);
    down(1, h.padPixel(0));
    EXPECT_TRUE(slots().allSlotsFree());
    EXPECT_EQ(h.view.mouse(), nullptr);
    // The touch asks the demo to stop and does nothing more: it takes no slot, sets no mouse point
    // and activates no pad.
    EXPECT_NE(h.view.gameFlags() & PadFlags::FLAG_TUTORIAL_DEACTIVATE, 0u);
    EXPECT_TRUE(h.host.logged("activate").empty());
}

TEST_F(TouchTest, TouchMovesOfThePadFingerGoToThePressOwner) {
    RecordingMouseControl band;
    // Claims every point, so this control owns the press although a pad lies under the finger. It
    // gets the finger's own points, such as 100 100, without the lift of a dragged pad.
    band.claims = [](double, double) { return true; };
    h.view.pointer().addMouseControl(&band);
    down(1, h.padPixel(0));
    move(1, {100, 100});
    up(1, {120, 100});
    EXPECT_EQ(band.calls(), (Strings{"enter", "start 1 " + at(h.padPixel(0).x, h.padPixel(0).y), "move 1 100 100",
                                     "end 1 120 100", "leave"}));
}

// --- After the game ---------------------------------------------------------------------------------------------

class TouchAfterTheGame : public TouchTest {
protected:
    // A won game is a finished one with no cell left open, so all three pads are placed first.
    // Setting the finished flag alone stands for a lost game.
    void won() {
        h.pads.place(*h.figure, {0, 1, 2});
        h.view.frameLoop().setFinishedForTest(true);
    }
};

TEST_F(TouchAfterTheGame, ATapOnTheCompleteFigureContinuesAndLeavesNoFingerBehind) {
    won();
    down(1, h.figurePixel());
    up(1, h.figurePixel());
    EXPECT_EQ(h.host.logged("continue").size(), 1u);
    EXPECT_TRUE(slots().allSlotsFree());
    EXPECT_EQ(rotating(), 0u);
}

TEST_F(TouchAfterTheGame, ATouchThatMovedBeyondTheToleranceDoesNotContinue) {
    won();
    down(1, h.figurePixel());
    // 10 pixels exceed the 3.5 allowed, so the touch is no tap any more, even though the figure is
    // complete.
    move(1, h.figurePixel() + glm::dvec2(10, 0));
    up(1, h.figurePixel() + glm::dvec2(10, 0));
    EXPECT_TRUE(h.host.logged("continue").empty());
}

TEST_F(TouchAfterTheGame, AfterALostGameATapOnTheFigureDoesNothing) {
    h.view.frameLoop().setFinishedForTest(true);  // cells remain
    down(1, h.figurePixel());
    up(1, h.figurePixel());
    EXPECT_TRUE(h.host.logged("continue").empty());
}

TEST_F(TouchAfterTheGame, ATouchOnAPadDoesNothing) {
    h.view.frameLoop().setFinishedForTest(true);
    down(1, h.padPixel(0));
    EXPECT_TRUE(slots().allSlotsFree());
    EXPECT_EQ(h.view.mouse(), nullptr);
    EXPECT_TRUE(h.host.logged("activate").empty());
}

} // namespace
} // namespace quadrel
