/*
 * Drives the view's pointer through presses, moves, wheel turns and keys, and checks what reaches
 * the control chain, the host's log and the rotation bits. Most input is injected into a stage and
 * delivered by a step; some tests call the pointer's handlers directly to skip the press and
 * threshold logic. A press picks an owner from the chain in order, a move past the threshold turns
 * it into a drag, and the release ends the drag or clicks. Hover is a separate step that a test
 * runs itself, and a press takes its target from the last one. The harness holds the view, host,
 * stage and dealt pads that these paths share.
 */
#include "view/Quadrel3DPointer.h"

#include "core/PadFlags.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DRotation.h"
#include "stores/ISetting.h"
#include "stores/Settings.h"
#include "platform/StageEvent.h"
#include "figure/Axis.h"
#include "support/InputHarness.h"
#include "support/RecordingMouseControl.h"
#include "support/ScaleGameMode.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quadrel {
namespace {

using Type = platform::StageEvent::Type;
using Strings = std::vector<std::string>;

// Formats a point the way the recorders and the host log it. Rounding is to the nearest pixel, so
// 5.9 becomes 6 here even though the move threshold cuts it to 5.
std::string at(double x, double y) { return std::to_string(int(std::lround(x))) + " " + std::to_string(int(std::lround(y))); }

// Each test gets its own harness and recorder. The recorder takes no part until a test adds it to
// the chain, and with no claims set it lets presses pass to the next member.
class PointerTest : public testing::Test {
protected:
    // Each of these delivers its event before returning, so a test may check the outcome on the
    // next line.
    void press(glm::dvec2 p) { mouse(Type::MouseDown, p); }
    void moveTo(glm::dvec2 p) { mouse(Type::MouseMove, p); }
    void release(glm::dvec2 p) { mouse(Type::MouseUp, p); }
    void mouse(Type type, glm::dvec2 p) {
        // A move carries no button while press and release carry the left one, so a drag is known
        // from the press that came before it and not from the move event.
        h.stage.injectMouse(type, p.x, p.y, type == Type::MouseMove ? platform::MouseEvent::NONE
                                                                    : platform::MouseEvent::LEFT);
        // An injected event waits in the stage until this step; without it the checks would run
        // before the pointer had seen anything.
        h.stage.step();
    }
    // The frame loop's hover step.
    void hover() {
        // When the mouse has not moved, the hover target becomes null instead of being looked up
        // again, so a test that wants a target must call moveTo first.
        const glm::dvec2 p = h.view.pointer().lastMouse();
        h.view.pointer().onMouseOver(h.view.pointer().lastMouseMoved() ? h.host.computeMouseOver(p.x, p.y) : nullptr);
    }
    // Zoom limits 1 and 4 at zoom 2.
    void zoomAtTwo() {
        // From zoom 2 it takes about 69.7 factors of 1.01 to reach either limit, since 1.01^69.7
        // is about 2. The wheel rows step three times at most and so measure the step itself,
        // never the clamping.
        h.view.setZoomMin(1);
        h.view.setZoomMax(4);
        h.view.setZoomFactor(2);
    }
    // The ROTATE constants are bit positions and not masks, hence the shift. Several bits can be
    // set at once, for example by a mouse turn with control held.
    bool turning(uint32_t flag) const { return (h.view.rotation().rotating() & (1u << flag)) != 0; }

    InputHarness h;
    RecordingMouseControl member;
};

// --- The move threshold ---------------------------------------------------------------------------------------

struct ThresholdCase {
    const char* name;
    // Offset in pixels from the press to the point where the mouse is both moved and released.
    double dx, dy;
    bool click;
};

// The axes are tested apart: (5, 5) is about 7.07 pixels long and still a click, while (6, 0) is a
// move. Fractions are cut toward zero, so -5.9 counts as -5; rounding down would give -6 and turn
// that row into a move.
const ThresholdCase THRESHOLDS[] = {
    {"five by five is a click", 5, 5, true},
    {"six across is a move", 6, 0, false},
    {"six down is a move", 0, 6, false},
    {"six back is a move", -6, 0, false},
    {"fractions of a pixel are cut off", 5.9, -5.9, true},
    {"no move at all is a click", 0, 0, true},
};

// Joins the fixture with one table row; the TEST_P body runs once for each row handed to
// INSTANTIATE_TEST_SUITE_P, with a fresh harness each time.
class PointerThreshold : public PointerTest, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(PointerThreshold, APressThatTravelsMoreThanFivePixelsInXOrYMovesElseItClicks) {
    const ThresholdCase& c = GetParam();
    // Claiming every press makes the recorder the owner, so the click or the drag calls land in
    // its log instead of going to the pointer.
    member.claims = [](double, double) { return true; };
    h.view.pointer().addMouseControl(&member);
    const glm::dvec2 start = h.emptyPixel(), end = start + glm::dvec2(c.dx, c.dy);
    press(start);
    moveTo(end);
    release(end);
    // calls() leaves out the "check" entries that log keeps, so the question asked at the press
    // does not show up here.
    if (c.click) EXPECT_EQ(member.calls(), Strings{"click " + at(end.x, end.y)});
    else
        EXPECT_EQ(member.calls(), (Strings{"start -1 " + at(end.x, end.y), "move -1 " + at(end.x, end.y),
                                           "end -1 " + at(end.x, end.y)}));
    // The release must give up the owner and the state on both paths, or the next press would
    // begin with leftovers from this one.
    EXPECT_EQ(h.view.mouse(), nullptr);
    EXPECT_EQ(h.view.mouseState(), Quadrel3D::MOUSE_STATE_NONE);
}

INSTANTIATE_TEST_SUITE_P(Moves, PointerThreshold, testing::ValuesIn(THRESHOLDS), platform::TestNames());

TEST_F(PointerTest, TheFirstMoveBeyondTheThresholdStartsAndMovesLaterMovesOnlyMove) {
    member.claims = [](double, double) { return true; };
    h.view.pointer().addMouseControl(&member);
    const glm::dvec2 p = h.emptyPixel();
    press(p);
    // Three pixels stay within the threshold, so the owner hears nothing and the state stays at
    // pressed.
    moveTo(p + glm::dvec2(3, 0));
    EXPECT_TRUE(member.calls().empty());
    EXPECT_EQ(h.view.mouseState(), Quadrel3D::MOUSE_STATE_PRESSED);
    moveTo(p + glm::dvec2(7, 0));
    // This point is only 2 pixels from the press, yet it is reported as a move: the threshold
    // counts until the drag starts and is not applied again. The move to 7 gave both the start and
    // the first move at the same position.
    moveTo(p + glm::dvec2(2, 0));
    EXPECT_EQ(h.view.mouseState(), Quadrel3D::MOUSE_STATE_MOVING);
    EXPECT_EQ(member.calls(), (Strings{"start -1 " + at(p.x + 7, p.y), "move -1 " + at(p.x + 7, p.y),
                                       "move -1 " + at(p.x + 2, p.y)}));
}

TEST_F(PointerTest, AReleaseAfterTheScreenClearedTheStateEndsAMoveAndNeverClicks) {
    member.claims = [](double, double) { return true; };
    h.view.pointer().addMouseControl(&member);
    press(h.emptyPixel());
    // Clears the state while the button is still down and leaves the owner in place. A click needs
    // the pressed state, so the release arrives as an end, and a chain member has to cope with an
    // end that had no start before it.
    h.view.pointer().setMouseState(Quadrel3D::MOUSE_STATE_NONE);
    release(h.emptyPixel());
    EXPECT_EQ(member.calls(), Strings{"end -1 " + at(h.emptyPixel().x, h.emptyPixel().y)});
}

// --- The wheel --------------------------------------------------------------------------------------------------

struct WheelCase {
    const char* name;
    double delta;
    int steps;  // the zoom becomes 2 × 1.01^steps, within [1, 4]
};

// The step count is the delta rounded down, not cut toward zero: 2.5 gives 2 and -2.5 gives -3.
// Half a line down therefore zooms out one step while half a line up does nothing.
const WheelCase WHEEL[] = {
    {"half a line up changes nothing", 0.5, 0},
    {"two and a half lines up step twice", 2.5, 2},
    {"one line up steps once", 1, 1},
    {"three lines down step three times", -3, -3},
    {"half a line down steps once", -0.5, -1},
    {"two and a half lines down step three times", -2.5, -3},
    {"no turn changes nothing", 0, 0},
};

class PointerWheel : public PointerTest, public testing::WithParamInterface<WheelCase> {};

TEST_P(PointerWheel, EveryWholeLineUpMultipliesByOnePointZeroOneAndEveryStartedLineDownDivides) {
    const WheelCase& c = GetParam();
    zoomAtTwo();
    h.view.pointer().onMouseWheel(c.delta);
    // Three lines down give 2 / 1.030301, about 1.941. The comparison allows a few units in the
    // last place, which leaves room for the rounding of repeated steps against a single pow.
    EXPECT_DOUBLE_EQ(h.view.zoomFactor(), 2 * std::pow(1.01, c.steps));
}

INSTANTIATE_TEST_SUITE_P(Lines, PointerWheel, testing::ValuesIn(WHEEL), platform::TestNames());

TEST_F(PointerTest, TheWheelNeverLeavesTheZoomLimitsAndIgnoresDeltasThatAreNoNumber) {
    zoomAtTwo();
    // Unlimited, a thousand steps would multiply the zoom by about 21000, so the result must be
    // held at 4.
    h.view.pointer().onMouseWheel(1000);
    EXPECT_DOUBLE_EQ(h.view.zoomFactor(), h.view.zoomMax());
    // This delta is far beyond the range of an int, and converting it directly would be undefined
    // behaviour in C++. It must still end at the lower limit.
    h.view.pointer().onMouseWheel(-1e300);
    EXPECT_DOUBLE_EQ(h.view.zoomFactor(), h.view.zoomMin());
    h.view.pointer().onMouseWheel(std::nan(""));
    // The zoom stands at its minimum here, so an infinite delta treated as merely a very large one
    // would show up as a jump to the maximum.
    h.view.pointer().onMouseWheel(INFINITY);
    EXPECT_DOUBLE_EQ(h.view.zoomFactor(), h.view.zoomMin());
}

TEST_F(PointerTest, TheWheelArrivesThroughTheStage) {
    zoomAtTwo();
    // Takes the route of a real event instead of calling onMouseWheel, which proves that the
    // stage's wheel events are connected to the pointer. Two lines give 2 × 1.0201 = 2.0402.
    platform::StageEvent e;
    e.type = Type::MouseWheel;
    e.mouse.delta = 2;
    h.stage.inject(e);
    h.stage.step();
    EXPECT_DOUBLE_EQ(h.view.zoomFactor(), 2 * 1.01 * 1.01);
}

// --- The chain ----------------------------------------------------------------------------------------------------

TEST_F(PointerTest, TheFirstMemberWhoseCheckAnswersTrueOwnsThePressAndTheOnesBehindItAreNotAsked) {
    RecordingMouseControl first, second, third;
    second.claims = [](double, double) { return true; };
    third.claims = [](double, double) { return true; };
    // The order of adding is the order of asking. The first recorder has no claims and passes the
    // press on; the second and third would both take it, so the order alone decides between them.
    for (auto* m : {&first, &second, &third}) h.view.pointer().addMouseControl(m);
    const glm::dvec2 p = h.emptyPixel();
    press(p);
    EXPECT_EQ(h.view.mouse(), &second);
    release(p);
    // The full log is compared here, because being asked and being passed over shows only in its
    // "check" entry.
    EXPECT_EQ(first.log, Strings{"check " + at(p.x, p.y)});
    EXPECT_EQ(second.log, (Strings{"check " + at(p.x, p.y), "click " + at(p.x, p.y)}));
    EXPECT_TRUE(third.log.empty());
}

TEST_F(PointerTest, APressNoMemberClaimsBelongsToThePointerWhoseClickGoesToThePlayer) {
    RecordingMouseControl shy;
    h.view.pointer().addMouseControl(&shy);
    const glm::dvec2 p = h.emptyPixel();
    press(p);
    // The pointer is itself a mouse control and owns a press that the chain leaves unclaimed, even
    // though it was not added to the chain here. The cast compares it as the interface type that
    // mouse() returns.
    EXPECT_EQ(h.view.mouse(), static_cast<IMouseControl*>(&h.view.pointer()));
    release(p);
    EXPECT_EQ(h.host.logged("click"), Strings{"click 0 " + at(p.x, p.y)});
    EXPECT_EQ(h.host.logged("deselect"), Strings{"deselect pause"});
}

TEST_F(PointerTest, TheTrayClaimsPressesBelowItsEdgeAndTheViewTheRest) {
    RecordingMouseControl tray;
    tray.claims = [](double, double y) { return y > 400; };
    h.view.pointer().addMouseControl(&tray);
    // The pointer can also be a chain member. It goes in last because it takes presses anywhere in
    // the view; ahead of the tray it would take those below y = 400 too.
    h.view.pointer().addMouseControl(&h.view.pointer());
    press({100, 450});
    EXPECT_EQ(h.view.mouse(), &tray);
    release({100, 450});
    press({100, 350});
    EXPECT_EQ(h.view.mouse(), static_cast<IMouseControl*>(&h.view.pointer()));
    release({100, 350});
    EXPECT_EQ(tray.calls(), Strings{"click 100 450"});
}

TEST_F(PointerTest, ThePressTargetIsTheHoverTargetOfTheLastFrame) {
    member.claims = [](double, double) { return true; };
    h.view.pointer().addMouseControl(&member);
    moveTo(h.padPixel(0));
    // The press does no lookup of its own for its target. Without this hover step
    // mouseActiveTarget would not be the pad, although the mouse is over it.
    hover();
    press(h.padPixel(0));
    EXPECT_EQ(h.view.pointer().mouseActiveTarget(), h.dealt[0]);
    release(h.padPixel(0));
    EXPECT_EQ(member.targets.back(), h.dealt[0].get());
}

// --- Gates ----------------------------------------------------------------------------------------------------------

TEST_F(PointerTest, PressesOnAControlAboveTheViewAndPressesWhileTouchRulesAreDropped) {
    member.claims = [](double, double) { return true; };
    h.view.pointer().addMouseControl(&member);
    h.host.overControl = [](double, double y) { return y < 50; };
    press({100, 20});
    EXPECT_EQ(h.view.mouse(), nullptr);
    // The control is taken away before touch is switched on, so the second press at the same spot
    // can be dropped for the touch rule alone.
    h.host.overControl = nullptr;
    h.useTouch();
    press({100, 20});
    EXPECT_EQ(h.view.mouse(), nullptr);
    // Not even a "check" was logged: both gates come before the chain is asked.
    EXPECT_TRUE(member.log.empty());
}

TEST_F(PointerTest, ADragReleasedOverAControlStillEndsButAClickReleasedThereIsDropped) {
    member.claims = [](double, double) { return true; };
    h.view.pointer().addMouseControl(&member);
    h.host.overControl = [](double, double y) { return y < 50; };
    press({100, 100});
    // The release lies 80 pixels from the press, but no move event came between, so the state is
    // still pressed and this counts as a click. Over the control it is dropped.
    release({100, 20});
    EXPECT_TRUE(member.calls().empty());
    press({100, 100});
    // Forty pixels start the drag. Its end must get through even over the control, otherwise the
    // owner would stay in the middle of a drag.
    moveTo({100, 60});
    release({100, 20});
    EXPECT_EQ(member.calls(), (Strings{"start -1 100 60", "move -1 100 60", "end -1 100 20"}));
}

TEST_F(PointerTest, WhilePausedMovesAreDroppedSoAPressAndReleaseClickAndResume) {
    h.view.frameLoop().setPausedWithoutFlip(true);
    press(h.emptyPixel());
    // Fifty pixels would start a drag in a running game. Dropped while paused, the move leaves the
    // state at pressed, so the release is still a click, and that click resumes the game.
    moveTo(h.emptyPixel() + glm::dvec2(50, 0));
    release(h.emptyPixel() + glm::dvec2(50, 0));
    EXPECT_EQ(h.host.logged("click").size(), 1u);
    EXPECT_FALSE(h.view.frameLoop().paused());
}

TEST_F(PointerTest, AClickOnThePauseOrOptionsButtonDoesNotResume) {
    h.view.frameLoop().setPausedWithoutFlip(true);
    // With the click reported as being on one of those buttons, the pointer must neither resume
    // nor deselect; the button's own handling decides about the pause.
    h.host.onButton = [](double, double) { return true; };
    h.view.pointer().onClick(nullptr, 10, 10, false, false, false);
    EXPECT_TRUE(h.view.frameLoop().paused());
    EXPECT_TRUE(h.host.logged("deselect").empty());
}

// --- Hover --------------------------------------------------------------------------------------------------------

TEST_F(PointerTest, HoverChangesReachTheChainAtOnceWithoutAPressAndAfterThePressWithOne) {
    // The recorder claims no press here, so the pointer owns the one below. Hover calls reach the
    // recorder all the same, as they do not depend on who owns the press.
    h.view.pointer().addMouseControl(&member);
    moveTo(h.padPixel(0));
    hover();
    EXPECT_EQ(member.calls(), Strings{"enter"});
    press(h.padPixel(0));
    // While the press is owned the pressed pad stays the hover target; a changed hover waits.
    h.view.pointer().onMouseOver(h.dealt[1]);
    // The hover goes to pad 1, to nothing and back to pad 1 while the button is held. Only the
    // last value matters: the release reports one leave and one enter, not each change.
    h.view.pointer().onMouseOver(nullptr);
    h.view.pointer().onMouseOver(h.dealt[1]);
    EXPECT_EQ(member.calls(), Strings{"enter"});
    release(h.padPixel(1));
    EXPECT_EQ(member.calls(), (Strings{"enter", "leave", "enter"}));
    // The second to last call is the leave, and it must carry the old pad, not the new one.
    EXPECT_EQ(member.targets[member.targets.size() - 2], h.dealt[0].get());
    EXPECT_EQ(member.targets.back(), h.dealt[1].get());
    EXPECT_EQ(h.view.pointer().mouseOverNotifiedTarget(), h.dealt[1]);
}

TEST_F(PointerTest, AReleaseOverAControlOnlyTellsTheChainTheHoverWasLeft) {
    h.view.pointer().addMouseControl(&member);
    h.view.pointer().onMouseOver(h.dealt[0]);
    press(h.padPixel(0));
    // The changed hover waits for the release as before. Released over a control, the press gives
    // no click, but the waiting leave is still delivered, so the chain does not go on treating the
    // pad as hovered.
    h.view.pointer().onMouseOver(nullptr);
    h.host.overControl = [](double, double) { return true; };
    release(h.padPixel(0));
    EXPECT_EQ(member.calls(), (Strings{"enter", "leave"}));
    EXPECT_EQ(h.view.pointer().mouseOverNotifiedTarget(), nullptr);
}

// --- The view's move start and end -------------------------------------------------------------------------------

TEST_F(PointerTest, AMoveStartedOnEmptySpaceEndingOverAPadDragsThatPad) {
    const glm::dvec2 pad = h.padPixel(0);
    // The press lands 40 pixels left of the pad. Which pad is dragged is decided where the move
    // starts, not where the button went down.
    press(pad + glm::dvec2(-40, 0));
    moveTo(pad);
    EXPECT_TRUE(h.view.pointer().isPadDragged());
    EXPECT_EQ(h.host.sides[0].held, h.dealt[0]);
    EXPECT_EQ(h.host.logged("hint"), Strings{"hint ctrl"});
    // Taking a pad and turning the figure exclude each other for the same mouse move.
    EXPECT_FALSE(turning(Quadrel3D::ROTATE_MOUSE));
    release(pad + glm::dvec2(10, 0));
    EXPECT_FALSE(h.view.pointer().isPadDragged());
    // The pad is let go at the release position, 10 pixels right of the last move, and not at the
    // last position moved to.
    EXPECT_EQ(h.host.logged("deactivate"), Strings{"deactivate 0 " + at(pad.x + 10, pad.y)});
    EXPECT_EQ(h.host.logged("hide"), Strings{"hide hints"});
}

TEST_F(PointerTest, AMoveOnEmptySpaceTurnsTheFigureUntilTheRelease) {
    press(h.emptyPixel());
    moveTo(h.emptyPixel() + glm::dvec2(20, 0));
    EXPECT_TRUE(turning(Quadrel3D::ROTATE_MOUSE));
    EXPECT_FALSE(h.view.pointer().isPadDragged());
    release(h.emptyPixel() + glm::dvec2(20, 0));
    // The whole mask is compared with zero, so no other turning bit may be left behind either.
    EXPECT_EQ(h.view.rotation().rotating(), 0u);
}

struct DragBlockCase {
    const char* name;
    uint32_t flags;
    bool holding;  // player 0 already holds a pad
};

// Each row blocks the taking for one reason only, so a failing row names the rule that broke.
const DragBlockCase DRAG_BLOCKS[] = {
    {"taps only", PadFlags::FLAG_CLICK_PADS_ONLY, false},
    {"a pad already held", 0, true},
};

class PointerDragBlocked : public PointerTest, public testing::WithParamInterface<DragBlockCase> {};

TEST_P(PointerDragBlocked, AMoveStartOnAPadThatMayNotBeTakenTurnsTheFigureInstead) {
    h.view.setup().setGameFlags(GetParam().flags);
    if (GetParam().holding) h.host.sides[0].held = h.dealt[1];
    // Called directly with a point over pad 0, so the press and the threshold play no part. The
    // null target leaves the pad to be found from the coordinates.
    h.view.pointer().onStartMovePressed(nullptr, Quadrel3DPointer::MASK_MOUSE, h.padPixel(0).x, h.padPixel(0).y, false,
                              false, false);
    EXPECT_TRUE(h.host.logged("activate").empty());
    EXPECT_TRUE(turning(Quadrel3D::ROTATE_MOUSE));
}

INSTANTIATE_TEST_SUITE_P(Rules, PointerDragBlocked, testing::ValuesIn(DRAG_BLOCKS), platform::TestNames());

struct HintCase {
    const char* name;
    bool touch, picture;
    uint32_t flags;
    // The exact hint lines expected in the host's log; an empty list means that no hint may be
    // shown at all.
    Strings hints;
};

const HintCase HINTS[] = {
    {"the mouse shows the control key hint", false, false, 0, {"hint ctrl"}},
    {"touch shows the second finger picture", true, true, 0, {"hint picture"}},
    {"touch without a picture shows the label", true, false, 0, {"hint label"}},
    {"no hint where the figure may not turn", false, false, PadFlags::FLAG_ROTATION_DISABLED, {}},
};

class PointerDragHint : public PointerTest, public testing::WithParamInterface<HintCase> {};

TEST_P(PointerDragHint, TakingAPadShowsHowToTurnTheFigureMeanwhile) {
    const HintCase& c = GetParam();
    if (c.touch) h.useTouch();
    h.host.hintPicture = c.picture;
    h.view.setup().setGameFlags(c.flags);
    h.view.pointer().dragPadStart(h.dealt[0], 10, 20);
    EXPECT_EQ(h.host.logged("hint"), c.hints);
    // Checked for each row, also the one without a hint: a figure that may not turn loses the hint
    // but the pad is still taken.
    EXPECT_EQ(h.host.logged("activate"), Strings{"activate 0 10 20"});
}

INSTANTIATE_TEST_SUITE_P(Hints, PointerDragHint, testing::ValuesIn(HINTS), platform::TestNames());

// --- The tutorial ----------------------------------------------------------------------------------------------

class TutorialMode : public ScaleGameMode {
public:
    TutorialMode() : ScaleGameMode(false) {}
    IConveyor* getTutorialMaster() override { return master; }
    // Not owned. The tests point it at a stage of their own, which must stay alive while the mode
    // can be asked for it.
    IConveyor* master = nullptr;
};

TEST_F(PointerTest, AClickDuringTheTutorialGoesThroughWhenTheMasterEndsTheTutorialAtOnce) {
    TutorialMode mode;
    FakeTapStage master;
    mode.master = &master;
    // Ends the tutorial from inside the master's own step. The pointer must look at the flags
    // again after that call, otherwise the click that triggered it would still be held back.
    master.onTutorial = [this] { h.view.pointer().endTutorial(); };
    h.view.setup().setGameSettings(&mode);
    h.view.setup().setGameFlags(PadFlags::FLAG_TUTORIAL | PadFlags::FLAG_TUTORIAL_ACTIVE);
    press(h.emptyPixel());
    release(h.emptyPixel());
    EXPECT_EQ(master.tutorialSteps, 1);
    EXPECT_EQ(h.host.logged("click").size(), 1u);
    EXPECT_EQ(h.view.gameFlags() & (PadFlags::FLAG_TUTORIAL_ACTIVE | PadFlags::FLAG_TUTORIAL_DEACTIVATE), 0u);
}

TEST_F(PointerTest, WhileTheDemoHoldsAPadInputOnlyAsksTheTutorialToStopAndALaterOneGoesThrough) {
    TutorialMode mode;
    FakeTapStage master;
    mode.master = &master;
    h.view.setup().setGameSettings(&mode);
    h.view.setup().setGameFlags(PadFlags::FLAG_TUTORIAL | PadFlags::FLAG_TUTORIAL_ACTIVE);
    // This master has no callback, so the tutorial stays active. The drag is swallowed and leaves
    // the deactivate flag as a request, and the click that follows is swallowed as well.
    h.view.pointer().onStartMovePressed(nullptr, Quadrel3DPointer::MASK_MOUSE, h.padPixel(0).x, h.padPixel(0).y, false,
                              false, false);
    press(h.emptyPixel());
    release(h.emptyPixel());
    EXPECT_TRUE(h.host.logged("activate").empty());
    EXPECT_TRUE(h.host.logged("click").empty());
    EXPECT_NE(h.view.gameFlags() & PadFlags::FLAG_TUTORIAL_DEACTIVATE, 0u);
    h.view.pointer().endTutorial();  // the master's next stop
    press(h.emptyPixel());
    release(h.emptyPixel());
    // Exactly one click: the one made before the tutorial ended was dropped, not kept and
    // delivered later.
    EXPECT_EQ(h.host.logged("click").size(), 1u);
}

TEST_F(PointerTest, WithoutATutorialMasterTheTutorialStaysActiveAndClicksKeysAndDragsDoNothing) {
    h.view.setup().setGameFlags(PadFlags::FLAG_TUTORIAL | PadFlags::FLAG_TUTORIAL_ACTIVE);
    press(h.emptyPixel());
    release(h.emptyPixel());
    h.view.pointer().onStartMovePressed(nullptr, Quadrel3DPointer::MASK_MOUSE, h.padPixel(0).x, h.padPixel(0).y, false,
                              false, false);
    h.view.pointer().onKeyDown({platform::KeyEvent::CONTROL, 0});
    EXPECT_TRUE(h.host.logged("click").empty());
    EXPECT_TRUE(h.host.logged("activate").empty());
    EXPECT_EQ(h.view.rotation().rotating(), 0u);
    // With no master there is nothing to restart, and the call must leave the active flag as it
    // was.
    h.view.pointer().restartTutorial();
    EXPECT_NE(h.view.gameFlags() & PadFlags::FLAG_TUTORIAL_ACTIVE, 0u);
}

TEST_F(PointerTest, TheTutorialPointerIsKeptInWholePixels) {
    h.view.pointer().setLastMouse(12, 34);
    EXPECT_EQ(h.view.pointer().tutorialMouseX(), 12);
    EXPECT_EQ(h.view.pointer().tutorialMouseY(), 34);
}

// --- Keys -------------------------------------------------------------------------------------------------------

struct TurnKeyCase {
    const char* name;
    // The flag is the bit position that the key sets in rotating(), so the tests shift it before
    // comparing.
    uint32_t keyCode, flag;
};

const TurnKeyCase TURN_KEYS[] = {
    {"control turns", platform::KeyEvent::CONTROL, Quadrel3D::ROTATE_CTRL},
    {"shift twists", platform::KeyEvent::SHIFT, Quadrel3D::ROTATE_SHIFT},
};

class PointerTurnKey : public PointerTest, public testing::WithParamInterface<TurnKeyCase> {};

TEST_P(PointerTurnKey, HeldOnTheGameScreenItTurnsTheFigureUntilLetGo) {
    const TurnKeyCase& c = GetParam();
    // Gives the key a known place: with no mouse turn running, the anchor is taken from the last
    // mouse position, here x = 300.
    moveTo({300, 200});
    h.stage.injectKey(Type::KeyDown, c.keyCode);
    h.stage.injectKey(Type::KeyDown, c.keyCode);  // a repeat only sets the bit again
    h.stage.step();
    // Equality, not a bit test, so the key may set its own bit and nothing else.
    EXPECT_EQ(h.view.rotation().rotating(), 1u << c.flag);
    EXPECT_EQ(h.view.rotation().anchorX(), 300);
    h.stage.injectKey(Type::KeyUp, c.keyCode);
    h.stage.step();
    EXPECT_EQ(h.view.rotation().rotating(), 0u);
}

TEST_P(PointerTurnKey, DoesNothingForFlatFiguresOrOnAnotherScreen) {
    const TurnKeyCase& c = GetParam();
    h.view.setup().setFlatObject(true);
    h.view.pointer().onKeyDown({c.keyCode, 0});
    EXPECT_EQ(h.view.rotation().rotating(), 0u);
    // Lifts the first block before the screen is changed, so the second key press can fail for the
    // screen alone.
    h.view.setup().setFlatObject(false);
    h.pads.figure.tweens.app.setScreen("pause");
    h.view.pointer().onKeyDown({c.keyCode, 0});
    EXPECT_EQ(h.view.rotation().rotating(), 0u);
}

TEST_P(PointerTurnKey, LetGoOnAnotherScreenItStillStopsTurning) {
    const TurnKeyCase& c = GetParam();
    h.view.pointer().onKeyDown({c.keyCode, 0});
    h.pads.figure.tweens.app.setScreen("pause");
    // Unlike the key press, the release is not tied to the game screen. If it were, the bit would
    // stay set and the figure would go on turning after the screen came back.
    h.view.pointer().onKeyUp({c.keyCode, 0});
    EXPECT_EQ(h.view.rotation().rotating(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, PointerTurnKey, testing::ValuesIn(TURN_KEYS), platform::TestNames());

TEST_F(PointerTest, ControlPressedDuringAMouseTurnKeepsItsAnchorAndTurnsOnAfterTheButtonIsLetGo) {
    press({300, 300});
    moveTo({320, 300});
    // The turn began at 320, where the move passed the threshold, and the mouse is now at 340.
    // Control joins a turn already running and must keep 320; taking a new anchor at 340 would
    // break the turn in progress.
    moveTo({340, 300});
    h.view.pointer().onKeyDown({platform::KeyEvent::CONTROL, 0});
    EXPECT_EQ(h.view.rotation().anchorX(), 320);
    release({320, 300});
    // The release removes the mouse bit alone; the control bit stays until its own key is let go.
    EXPECT_EQ(h.view.rotation().rotating(), 1u << Quadrel3D::ROTATE_CTRL);
}

struct SliceCase {
    const char* name;
    std::string keys;
    // The axis is 0, 1 or 2 for x, y or z, followed by the ends expected after the last key. Equal
    // ends are an empty interval, which is allowed.
    int32_t axis, lower, upper;
};

// The figure has 3 layers along x and 1 along y and z; every interval starts as the whole figure.
const SliceCase SLICES[] = {
    {"a lowers the upper end of x", "a", 0, 0, 2},
    {"y raises it back", "ay", 0, 0, 3},
    {"y stops at the layer count", "y", 0, 0, 3},
    {"q raises the lower end of x", "q", 0, 1, 3},
    {"1 lowers it back", "q1", 0, 0, 3},
    {"1 stops at 0", "1", 0, 0, 3},
    {"q stops at the upper end", "qqqq", 0, 3, 3},
    {"a stops at the lower end", "qaaaa", 0, 1, 1},
    {"s lowers the upper end of y", "s", 1, 0, 0},
    {"x raises it back", "sx", 1, 0, 1},
    {"w raises the lower end of y", "w", 1, 1, 1},
    {"e and 3 move the lower end of z", "e3e", 2, 1, 1},
    {"d and c move the upper end of z", "dcd", 2, 0, 0},
    {"capitals are other keys", "AQ", 0, 0, 3},
};

class PointerSliceKey : public PointerTest, public testing::WithParamInterface<SliceCase> {};

TEST_P(PointerSliceKey, MovesOneEndOfOneAxisWithinTheLayers) {
    const SliceCase& c = GetParam();
    std::vector<std::shared_ptr<Axis>> axes;
    glm::dvec3 lo, hi;
    h.figure->getBox(lo, hi);
    // All three axes share the layer counts 3, 1 and 1 and differ in their index. Each starts at 0
    // and its full count, so x runs from 0 to 3.
    for (uint32_t i = 0; i < 3; ++i)
        axes.push_back(std::make_shared<Axis>(&h.view, &h.view, nullptr, lo, hi, std::array<uint32_t, 3>{3, 1, 1},
                                              "xyz", i, 0xFF0000, 0x00FF00, Axis::Layers{0, 0, 0},
                                              Axis::Layers{3, 1, 1}));
    h.view.setup().setAxes(axes);
    // The event carries the upper-case letter as key code and the typed character as character
    // code. For "A" and "a" the key code is the same, so the row with capitals proves that the
    // character decides. In "qaaaa" the lower end goes to 1, the upper from 3 to 2 to 1, and the
    // last two presses change nothing.
    for (char k : c.keys) h.view.pointer().onKeyDown({uint32_t(std::toupper(k)), uint32_t(k)});
    EXPECT_EQ(axes[size_t(c.axis)]->lower(), c.lower);
    EXPECT_EQ(axes[size_t(c.axis)]->upper(), c.upper);
    // Leaves the view without slice axes before the local list goes out of scope.
    h.view.setup().setAxes({});
}

INSTANTIATE_TEST_SUITE_P(Keys, PointerSliceKey, testing::ValuesIn(SLICES), platform::TestNames());

// --- The click ----------------------------------------------------------------------------------------------------

TEST_F(PointerTest, AClickOnAPadGoesToThatPadsPlayerWithThePad) {
    // No target is passed and no hover step has run, so the pad has to be found from the
    // coordinates.
    h.view.pointer().onClick(nullptr, h.padPixel(1).x, h.padPixel(1).y, false, false, false);
    EXPECT_EQ(h.host.logged("click"), Strings{"click 0 " + at(h.padPixel(1).x, h.padPixel(1).y)});
    EXPECT_EQ(h.host.clickTargets.back(), h.dealt[1]);
}

TEST_F(PointerTest, AClickOfAFinishedPlayerOrWhileTheScreenIsHiddenDoesNothing) {
    h.host.sides[0].finished = true;
    h.view.pointer().onClick(nullptr, 10, 10, false, false, false);
    // Resets the first reason before setting the second, so each click is stopped by one of them
    // alone.
    h.host.sides[0].finished = false;
    h.host.visible = false;
    h.view.pointer().onClick(nullptr, 10, 10, false, false, false);
    EXPECT_TRUE(h.host.logged("click").empty());
}

// --- The help toggle ---------------------------------------------------------------------------------------------

TEST_F(PointerTest, TheHelpToggleFadesTheEmptyCellsInAndOutAndStoresTheButtonState) {
    // The stored setting follows this button state: true after the first toggle and false after
    // the second.
    h.host.helpSelected = true;
    h.view.pointer().toggleFillEmptyPadsAlpha();
    EXPECT_NE(h.view.gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS_ALPHA, 0u);
    EXPECT_TRUE(Settings::Instance()->destPadAlpha());
    h.pads.figure.tweens.frame(0);  // the tween starts
    h.pads.figure.tweens.frame(150);
    const uint32_t half = h.view.destPadColor();
    // Half way, the alpha must lie strictly between 96 and 160 of 255. The window leaves room for
    // easing and rounding but fails for a colour that jumps straight to its end. The lower 24 bits
    // stay white, so only the opacity fades.
    EXPECT_GT(half >> 24, 0x60u);
    EXPECT_LT(half >> 24, 0xA0u);
    EXPECT_EQ(half & 0xFFFFFF, 0xFFFFFFu);
    h.pads.figure.tweens.frame(200);
    EXPECT_EQ(h.view.destPadColor(), Quadrel3DPointer::HELP_ON_COLOR);
    h.host.helpSelected = false;
    h.view.pointer().toggleFillEmptyPadsAlpha();
    // The frame of length 0 lets the new tween start before time passes; the 400 after it is long
    // enough for the fade to finish.
    h.pads.figure.tweens.frame(0);
    h.pads.figure.tweens.frame(400);
    EXPECT_EQ(h.view.destPadColor(), Quadrel3DPointer::HELP_OFF_COLOR);
    EXPECT_FALSE(Settings::Instance()->destPadAlpha());
}

// --- Reset ------------------------------------------------------------------------------------------------------

TEST_F(PointerTest, ResetForgetsThePressTheHoverTheChainAndTheTurning) {
    h.view.pointer().addMouseControl(&member);
    h.view.pointer().onMouseOver(h.dealt[0]);
    press(h.emptyPixel());
    h.view.pointer().onKeyDown({platform::KeyEvent::CONTROL, 0});
    // The reset is asked of the setup and not of the pointer, so this also proves that it is
    // passed on. The lines before leave an owner, a hover target, a chain member and a turning bit
    // to be cleared.
    h.view.setup().reset();
    EXPECT_EQ(h.view.mouse(), nullptr);
    EXPECT_EQ(h.view.pointer().mouseOverTarget(), nullptr);
    EXPECT_TRUE(h.view.pointer().mouseControlChain().empty());
    EXPECT_EQ(h.view.rotation().rotating(), 0u);
}

TEST_F(PointerTest, AfterAWonGameAClickOnTheCompleteFigureContinuesAndAfterALostGameNothingHappens) {
    h.view.frameLoop().setFinishedForTest(true);
    h.view.pointer().onClick(nullptr, h.figurePixel().x, h.figurePixel().y, false, false, false);
    // The finished flag does not tell a win from a loss; the cells still open in the figure do.
    EXPECT_TRUE(h.host.logged("continue").empty()) << "cells remain: the game was lost";
    // Fills the three cells of the figure, which makes the same click on the same spot count as
    // one after a win.
    h.pads.place(*h.figure, {0, 1, 2});
    h.view.pointer().onClick(nullptr, h.figurePixel().x, h.figurePixel().y, false, false, false);
    EXPECT_EQ(h.host.logged("continue").size(), 1u);
    // Once the game is finished, neither of the two clicks may reach the player or deselect the
    // pause button.
    EXPECT_TRUE(h.host.logged("click").empty());
    EXPECT_TRUE(h.host.logged("deselect").empty());
}

} // namespace
} // namespace quadrel
