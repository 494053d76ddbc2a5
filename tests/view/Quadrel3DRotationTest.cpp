/*
 * Checks the ways the figure gets turned in the game view: by a pointer source between rotateStart
 * and rotateEnd, by the reset view button, by the flip on pause and by self-rotation. The tests
 * pass time in themselves as seconds to flipAnim and rotateAnim, then compare the whole rotation
 * matrix or just the twist about the depth axis. Expected matrices are products whose newest
 * world-axis turn stands on the left, so the figure's earlier rotation stays rightmost. Where
 * nothing may turn the figure, the raw transform is compared exactly.
 */
#include "view/Quadrel3DRotation.h"

#include "core/PadFlags.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DTouch.h"
#include "view/Quadrel3DTouch.h"
#include "gfx/View.h"
#include "support/InputHarness.h"
#include "support/TestNames.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace quadrel {
namespace {

constexpr double PI = std::numbers::pi;

// The figure's rotation (translation and uniform scale removed).
glm::dmat3 rotationOf(const gfx::Node& figure) {
    // The length of the first column stands for the scale of all three, so the result is a pure
    // rotation only while the scale is uniform and not zero.
    glm::dmat3 m(glm::mat3(figure.transform()));
    const double s = glm::length(m[0]);
    return m / s;
}

// A rotation by degrees about a world axis.
glm::dmat3 turn(double degrees, const glm::dvec3& axis) {
    return glm::dmat3(glm::rotate(glm::dmat4(1.0), degrees * PI / 180, axis));
}

// The tolerance leaves room for the figure's single-precision transform against expectations
// worked out in double. EXPECT_NEAR does not stop the test, so one failure shows every element
// that is off.
void expectNear(const glm::dmat3& a, const glm::dmat3& b, double tolerance = 1e-4) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(a[c][r], b[c][r], tolerance) << "column " << c << " row " << r;
}

// The twist of the figure about the depth axis, in degrees.
double twistOf(const gfx::Node& figure) {
    // The first column is where the figure's x axis points. The angle lies between -180 and 180,
    // so the difference of two twists is meaningful only if the turn between them does not cross
    // that seam.
    const glm::dmat3 m = rotationOf(figure);
    return std::atan2(m[0].y, m[0].x) * 180 / PI;
}

// The test framework builds a new fixture for each test, so flags, speed and pose set in one test
// do not reach the next.
class RotationTest : public testing::Test {
protected:
    Quadrel3DRotation& rotation() { return h.view.rotation(); }
    // Turns the flat figure to degrees about the depth axis from upright.
    void twistTo(double degrees) {
        // This adds to the rotation the figure already has, so the twist ends at the given degrees
        // only if the figure was upright before.
        h.figure->appendRotation(float(degrees), {0, 0, 1}, h.figure->position());
    }
    void flatFlipOnPause() {
        // Both settings are needed for a flip on pause: with the flag alone, on a figure that is
        // not flat, a pause starts no flip.
        h.view.setup().setFlatObject(true);
        h.view.setup().setGameFlags(PadFlags::FLAG_FLIP_WHEN_PAUSE);
    }

    InputHarness h;
};

// --- Turning sources -----------------------------------------------------------------------------------------

struct SourceCase {
    const char* name;
    // A bit position, not a mask: rotating() holds 1u << flag while the source runs.
    uint32_t flag;
};

const SourceCase SOURCES[] = {
    {"the mouse", Quadrel3D::ROTATE_MOUSE},
    {"the control key", Quadrel3D::ROTATE_CTRL},
    {"one finger", Quadrel3D::ROTATE_TOUCH},
};

class RotationSource : public RotationTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(RotationSource, TurnsHalfADegreePerPixelAboutTheVerticalThenTheHorizontalAxis) {
    const glm::dmat3 before = rotationOf(*h.figure);
    rotation().rotateStart(400, 300, GetParam().flag);
    rotation().rotateAction(420, 290);
    // −20 × 0.5 about y, then +10 × 0.5 about x, both after the figure's own rotation.
    expectNear(rotationOf(*h.figure), turn(5, {1, 0, 0}) * turn(-10, {0, 1, 0}) * before);
    // The anchor follows the pointer, so the next rotateAction turns by the distance since this
    // one and not since rotateStart.
    EXPECT_EQ(rotation().anchorX(), 420);
    EXPECT_EQ(rotation().anchorY(), 290);
    rotation().rotateEnd(GetParam().flag);
    EXPECT_EQ(rotation().rotating(), 0u);
    // With no source running the move is ignored. It lies 80 pixels right of and 10 below the
    // anchor and would otherwise turn the figure by another -40 and -5 degrees.
    rotation().rotateAction(500, 300);
    expectNear(rotationOf(*h.figure), turn(5, {1, 0, 0}) * turn(-10, {0, 1, 0}) * before);
}

INSTANTIATE_TEST_SUITE_P(Sources, RotationSource, testing::ValuesIn(SOURCES), platform::TestNames());

TEST_F(RotationTest, TheFirstTurnFingersPointLeadsTheTurningWhileItIsDown) {
    h.useTouch();
    h.view.touch().onTouchBegin({1, 400, 300}, true);
    h.view.touch().onTouchMove({1, 430, 300});
    // Taken after the move, because onTouchMove leaves the turning to the next rotateAction: the
    // finger's 30 pixels times 0.5 give the 15 degrees expected below. Had the passed (0, 0) been
    // used, the turn would be 200 degrees about y and 150 about x.
    const glm::dmat3 before = rotationOf(*h.figure);
    rotation().rotateAction(0, 0);  // the last pointer is not the finger
    expectNear(rotationOf(*h.figure), turn(-15, {0, 1, 0}) * before);
}

TEST_F(RotationTest, ASourceStartedWhileAnotherRunsKeepsTheEarlierAnchor) {
    rotation().rotateStart(100, 100, Quadrel3D::ROTATE_MOUSE);
    // The sources share one anchor. If this start moved it to 300, the pixels the mouse had still
    // to be credited for would be lost.
    rotation().rotateStart(300, 300, Quadrel3D::ROTATE_CTRL);
    EXPECT_EQ(rotation().anchorX(), 100);
    // Ending one source clears its own bit and leaves the other source turning.
    rotation().rotateEnd(Quadrel3D::ROTATE_MOUSE);
    EXPECT_EQ(rotation().rotating(), 1u << Quadrel3D::ROTATE_CTRL);
}

struct NoTurnCase {
    const char* name;
    bool flat;
    uint32_t flags;
};

const NoTurnCase NO_TURNS[] = {
    {"a flat figure", true, 0},
    {"turning switched off", false, PadFlags::FLAG_ROTATION_DISABLED},
};

class RotationBlocked : public RotationTest, public testing::WithParamInterface<NoTurnCase> {};

TEST_P(RotationBlocked, NoSourceTurnsTheFigure) {
    h.view.setup().setFlatObject(GetParam().flat);
    h.view.setup().setGameFlags(GetParam().flags);
    // Compared bit for bit at the end, without a tolerance, as even a tiny turn or shift would
    // mean that a source got through.
    const glm::mat4 before = h.figure->transform();
    for (uint32_t flag : {Quadrel3D::ROTATE_TOUCH, Quadrel3D::ROTATE_MOUSE, Quadrel3D::ROTATE_CTRL,
                          Quadrel3D::ROTATE_SHIFT}) {
        rotation().rotateStart(100, 100, flag);
        rotation().rotateAction(200, 250);
        rotation().rotateEnd(flag);
    }
    EXPECT_EQ(h.figure->transform(), before);
}

INSTANTIATE_TEST_SUITE_P(Figures, RotationBlocked, testing::ValuesIn(NO_TURNS), platform::TestNames());

TEST_F(RotationTest, ShiftTwistsAboutTheDepthAxisByTheAngleRoundTheFiguresProjectedCentre) {
    const glm::vec3 c = h.pads.view().project(h.figure->position());
    // Flooring the start point first means the anchor loses nothing when stored, so the expected
    // angle below is worked out from the same numbers the code uses.
    const double ax = std::floor(c.x) + 100, ay = std::floor(c.y);  // the anchor is kept in whole pixels
    rotation().rotateStart(ax, ay, Quadrel3D::ROTATE_SHIFT);
    const double before = twistOf(*h.figure);
    rotation().rotateAction(c.x, c.y + 100);  // about a quarter turn on the screen (y down)
    // The new offset (0, 100) stands at 90 degrees and the anchor's offset at almost 0, so alpha
    // is about 90. With y running down a growing angle is clockwise on the screen, which is a
    // negative twist, hence -alpha.
    const double alpha = (std::atan2(100.0, 0.0) - std::atan2(ay - c.y, ax - c.x)) * 180 / PI;
    EXPECT_NEAR(twistOf(*h.figure) - before, -alpha, 1e-3);
    EXPECT_NEAR(alpha, 90, 0.5);
}

TEST_F(RotationTest, ShiftNearTheProjectedCentreWaitsButTheAnchorStillMoves) {
    const glm::vec3 c = h.pads.view().project(h.figure->position());
    rotation().rotateStart(c.x + 100, c.y, Quadrel3D::ROTATE_SHIFT);
    const glm::mat4 before = h.figure->transform();
    rotation().rotateAction(c.x + 6, c.y + 8);  // 10 pixels away: within the dead zone
    EXPECT_EQ(h.figure->transform(), before);
    // If the anchor stayed behind, the first move out of the dead zone would turn the figure by
    // the whole angle gathered inside it in one jump.
    EXPECT_EQ(rotation().anchorX(), int32_t(c.x + 6));
}

// --- Reset view -----------------------------------------------------------------------------------------------

TEST_F(RotationTest, TheResetViewButtonTurnsToTheStartRotationAtTheLeastZoomEvenWhenZoomedIn) {
    h.view.setZoomFactor(h.view.zoomMin() * 2);
    // A turn about another axis first, so the expected 90 degrees about depth can come out only if
    // the old rotation is replaced and not added to.
    h.figure->appendRotation(33, {0, 1, 0}, h.figure->position());
    const glm::vec3 position = h.figure->position();
    // Three axis components and then the angle in radians: PI / 2 is the 90 degrees expected
    // below.
    h.view.setup().setStartRotationForTest({0, 0, 1, PI / 2});
    h.view.rotation().resetOrientation();
    EXPECT_DOUBLE_EQ(h.view.zoomFactor(), h.view.zoomMin());
    expectNear(rotationOf(*h.figure), turn(90, {0, 0, 1}));
    // The figure's uniform scale is the zoom factor, so the length of a column shows that the zoom
    // reached the figure and not just the stored number.
    EXPECT_NEAR(glm::length(glm::vec3(h.figure->transform()[0])), h.view.zoomMin(), 1e-3);
    EXPECT_EQ(h.figure->position(), position);
    EXPECT_EQ(h.host.logged("slider zoom").size(), 1u);
}

TEST_F(RotationTest, AStartRotationWithoutAnAxisIsNoRotation) {
    h.figure->appendRotation(33, {0, 1, 0}, h.figure->position());
    // An axis of length zero cannot be normalised without dividing by zero. The angle of 1 is
    // therefore ignored and the figure ends at identity, with the 33 degrees gone as well.
    h.view.setup().setStartRotationForTest({0, 0, 0, 1});
    h.view.rotation().resetOrientation();
    expectNear(rotationOf(*h.figure), glm::dmat3(1.0));
}

// --- Flips ----------------------------------------------------------------------------------------------------

TEST_F(RotationTest, PausingTurnsAFlatPictureEdgeOnInSixTenthsOfASecondAndResumingTurnsItBack) {
    flatFlipOnPause();
    const glm::dmat3 face = rotationOf(*h.figure);
    h.view.frameLoop().setPaused(true);
    EXPECT_TRUE(rotation().flipping());
    // Six steps of 0.1 s at 150 degrees a second make the 90 degrees.
    for (int i = 0; i < 6; ++i) rotation().flipAnim(0.1);
    expectNear(rotationOf(*h.figure), turn(90, {0, 1, 0}) * face);
    rotation().flipAnim(0.1);
    EXPECT_FALSE(rotation().flipping());
    h.view.frameLoop().setPaused(false);
    // Six steps cover the way back and the seventh goes past the end. The figure must stop at its
    // face and not run on by another 15 degrees.
    for (int i = 0; i < 7; ++i) rotation().flipAnim(0.1);
    EXPECT_FALSE(rotation().flipping());
    expectNear(rotationOf(*h.figure), face);
}

TEST_F(RotationTest, AResumeWhileTheFlipRunsReversesItFromWhereItStands) {
    flatFlipOnPause();
    const glm::dmat3 face = rotationOf(*h.figure);
    h.view.frameLoop().setPaused(true);
    rotation().flipAnim(0.2);
    expectNear(rotationOf(*h.figure), turn(30, {0, 1, 0}) * face);  // 150 degrees a second
    h.view.frameLoop().setPaused(false);
    // The time is mirrored within the 0.6 s flip: 0.2 s had run, so the reversed flip starts at
    // 0.4 and has 0.2 s left, just enough for the 30 degrees back.
    EXPECT_DOUBLE_EQ(rotation().flipTime(), 0.4);
    EXPECT_EQ(rotation().flipDirection(), -1);
    rotation().flipAnim(0.1);
    expectNear(rotationOf(*h.figure), turn(15, {0, 1, 0}) * face);
    rotation().flipAnim(0.1);
    expectNear(rotationOf(*h.figure), face);
    rotation().flipAnim(0.1);
    EXPECT_FALSE(rotation().flipping());
}

TEST_F(RotationTest, AFullFlipTurnsTheFigureOverInOnePointTwoSecondsAndAStartWhileItRunsChangesNothing) {
    const glm::dmat3 face = rotationOf(*h.figure);
    rotation().flipOrientation();
    ASSERT_TRUE(rotation().flipping());
    for (int i = 0; i < 6; ++i) rotation().flipAnim(0.1);
    expectNear(rotationOf(*h.figure), turn(90, {0, 1, 0}) * face);
    // Unlike a resume after a pause, a second full flip neither restarts nor reverses the running
    // one: the time stays at 0.6 and the direction at 1.
    rotation().flipOrientation();
    EXPECT_DOUBLE_EQ(rotation().flipTime(), 0.6) << "the running flip goes on";
    EXPECT_EQ(rotation().flipDirection(), 1);
    for (int i = 0; i < 6; ++i) rotation().flipAnim(0.1);
    expectNear(rotationOf(*h.figure), turn(180, {0, 1, 0}) * face);
    rotation().flipAnim(0.1);
    EXPECT_FALSE(rotation().flipping());
    expectNear(rotationOf(*h.figure), turn(180, {0, 1, 0}) * face);  // it stays turned over
}

TEST_F(RotationTest, OnlyAFlatFigureOfAFlipOnPauseGameFlipsAndThePauseScreensNeverFlip) {
    h.view.setup().setGameFlags(PadFlags::FLAG_FLIP_WHEN_PAUSE);
    h.view.frameLoop().setPaused(true);
    EXPECT_FALSE(rotation().flipping());
    h.view.frameLoop().setPaused(false);
    // Now the figure is flat and the flag is still set, so a plain pause would flip it. What
    // prevents it here is the call without flip.
    h.view.setup().setFlatObject(true);
    h.view.frameLoop().setPausedWithoutFlip(true);
    EXPECT_FALSE(rotation().flipping());
}

TEST_F(RotationTest, AFlatFigureDoesNotStartTurningWhileItFlips) {
    flatFlipOnPause();
    h.view.frameLoop().setPaused(true);
    rotation().rotateStart(10, 10, Quadrel3D::ROTATE_MOUSE);
    // The source is not even recorded, so no bit is left that could start turning once the flip is
    // over.
    EXPECT_EQ(rotation().rotating(), 0u);
}

// --- Self-rotation ----------------------------------------------------------------------------------------------

TEST_F(RotationTest, AFigureTurnsByItselfAboutTheDepthAxisAtItsSpeed) {
    h.view.rotation().setRotationSpeed(-20);
    const double before = twistOf(*h.figure);
    rotation().rotateAnim(0.5, false);
    EXPECT_NEAR(twistOf(*h.figure) - before, -10, 1e-3);
}

TEST_F(RotationTest, AFlatFlipOnPauseFigureStandsStillWhilePaused) {
    flatFlipOnPause();
    h.view.rotation().setRotationSpeed(20);
    h.view.frameLoop().setPausedWithoutFlip(true);
    const glm::mat4 before = h.figure->transform();
    // Tried with the game running and with it ended, since the two take different ways: turning at
    // the set speed, or going back upright.
    rotation().rotateAnim(0.5, false);
    rotation().rotateAnim(0.5, true);
    EXPECT_EQ(h.figure->transform(), before);
}

// One step turns 75 × dt degrees, and the number of steps is the twist divided by that, rounded
// up.
struct UprightCase {
    const char* name;
    double twist;     // degrees from upright when the game ends
    double dt;        // seconds per step
    int steps;        // steps until exactly upright
    double firstStep; // the first step's turn in degrees
};

// 170 / 2.5 gives exactly 68 steps. Two degrees are less than one step, so the step is cut to 2
// instead of overshooting. 100 / 7.5 needs 14: thirteen steps make 97.5 and the last turns the
// remaining 2.5.
const UprightCase UPRIGHTS[] = {
    {"minus 170 degrees back by the shorter way", -170, 1.0 / 30, 68, 2.5},
    {"two degrees land in one step of two and a half", 2, 1.0 / 30, 1, -2},
    {"plus 100 degrees back the other way", 100, 0.1, 14, -7.5},
};

class RotationUpright : public RotationTest, public testing::WithParamInterface<UprightCase> {};

TEST_P(RotationUpright, AfterTheGameASelfTurningFlatFigureGoesBackUprightAt75DegreesASecond) {
    const UprightCase& c = GetParam();
    h.view.setup().setFlatObject(true);
    // A speed other than zero makes this a self-turning figure. The way back does not use it: the
    // steps follow 75 degrees a second, not 30.
    h.view.rotation().setRotationSpeed(30);
    twistTo(c.twist);
    rotation().rotateAnim(c.dt, true);
    EXPECT_NEAR(twistOf(*h.figure), c.twist + c.firstStep, 1e-3);
    for (int i = 1; i < c.steps; ++i) rotation().rotateAnim(c.dt, true);
    EXPECT_NEAR(twistOf(*h.figure), 0, 1e-3);
    // One step more shows that the figure rests once upright and does not take up its own turning
    // again.
    rotation().rotateAnim(c.dt, true);
    EXPECT_NEAR(twistOf(*h.figure), 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Ends, RotationUpright, testing::ValuesIn(UPRIGHTS), platform::TestNames());

TEST_F(RotationTest, AfterTheGameA3DFigureStopsWhereItIs) {
    h.view.rotation().setRotationSpeed(30);
    twistTo(40);
    // The figure is not flat here, so the end of the game stops its turning without bringing the
    // 40 degrees back to 0.
    const glm::mat4 before = h.figure->transform();
    rotation().rotateAnim(0.5, true);
    EXPECT_EQ(h.figure->transform(), before);
}

TEST_F(RotationTest, ResetStopsTurningAndFlipping) {
    flatFlipOnPause();
    h.view.frameLoop().setPaused(true);
    // The game is still paused, so the flip ends through reset() and not through a resume.
    rotation().reset();
    EXPECT_FALSE(rotation().flipping());
    EXPECT_DOUBLE_EQ(rotation().flipTime(), Quadrel3DRotation::FLIP_TIME_IDLE);
    EXPECT_EQ(rotation().rotating(), 0u);
}

} // namespace
} // namespace quadrel
