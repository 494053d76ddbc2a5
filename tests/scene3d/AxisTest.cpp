// The slice axes' interval logic: stepping an end, an end that follows the
// opened range and one that stays, what getMinMax writes, and the arrows'
// glide to their marks; and the colour material groups of the handles.
#include "scene3d/Axis.h"

#include <gtest/gtest.h>

#include "scene3d/ColorMaterialGroup.h"
#include "support/TestNames.h"
#include "support/TweenHarness.h"
#include "tween/Tween.h"

namespace quadrel {
namespace {

class AxisTest : public testing::Test {
protected:
    // The x axis of a box from -30 to 30 with 6 × 4 × 2 cells; opened range x 0 to 3, y 1 to 4, z 0 to 2.
    std::shared_ptr<Axis> xAxis() {
        // The box is 60 wide and has 6 cells along x, so mark k lies at -30 + 10 * k. The 0 after
        // the letters picks x out of the three-part values; the last two arguments are the lower
        // and upper bounds of the opened range.
        return std::make_shared<Axis>(glm::dvec3(-30, -20, -10), glm::dvec3(30, 20, 10),
                                      std::array<uint32_t, 3>{6, 4, 2}, "xyz", 0, 11674164, 11674164,
                                      Axis::Layers{0, 1, 0}, Axis::Layers{3, 4, 2});
    }
    // Runs frames of 50 ms for seconds.
    void run(double seconds) {
        // The small slack keeps a rounding error in the product from adding a frame: 0.25 seconds
        // gives t = 0, 50, 100, 150 and 200, five frames.
        for (double t = 0; t < seconds * 1000 - 1e-9; t += 50) tweens.frame(50);
    }

    TweenHarness tweens;
};

TEST_F(AxisTest, StartsOnTheOpenedRangeWithItsArrowsOnTheirMarks) {
    auto axis = xAxis();
    EXPECT_EQ(axis->lower(), 0);
    EXPECT_EQ(axis->upper(), 3);
    EXPECT_EQ(axis->markPosition(0), -30);
    EXPECT_EQ(axis->markPosition(6), 30);
    EXPECT_EQ(axis->lowerArrow(), -30);
    // Layer 3 is the upper end, so its arrow stands at -30 + 3 * 10 = 0.
    EXPECT_EQ(axis->upperArrow(), 0);
    EXPECT_EQ(axis->letters(), "xyz");
}

TEST_F(AxisTest, SettingAnEndGlidesItsArrowToTheMarkInHalfASecond) {
    auto axis = xAxis();
    // An unchanged end returns false and starts no tween, which the empty tween list confirms.
    EXPECT_FALSE(axis->setMin(0)) << "the end it already is";
    EXPECT_EQ(Tween::ListedCount(), 0u);
    EXPECT_TRUE(axis->setMin(2));
    // The interval takes the new end at once; the arrow alone lags behind while it glides.
    EXPECT_EQ(axis->lower(), 2);
    EXPECT_EQ(Tween::ListedCount(), 1u);
    run(0.25);
    // Halfway through, the arrow is merely somewhere between marks 0 and 2, at -30 and -10. The
    // test leaves the easing open.
    EXPECT_GT(axis->lowerArrow(), -30);
    EXPECT_LT(axis->lowerArrow(), -10);
    run(0.25);
    EXPECT_DOUBLE_EQ(axis->lowerArrow(), -10);
    EXPECT_TRUE(axis->setMax(5));
    run(0.5);
    // Mark 5 lies at -30 + 5 * 10 = 20.
    EXPECT_DOUBLE_EQ(axis->upperArrow(), 20);
    EXPECT_DOUBLE_EQ(axis->lowerArrow(), -10) << "the other arrow stays";
}

// One row: the interval set by hand within the opened range 0 to 3, and what it must be once that
// range has grown to 0 to 4.
struct FollowCase {
    const char* name;
    int32_t lower, upper;  // the interval before new pads open layer 3
    int32_t lowerAfter, upperAfter;
};

// An end equal to the old bound moves with it, as 3 goes to 4. An end pulled inward, such as the
// upper 2 or the lower 1, keeps its layer.
const FollowCase kFollows[] = {
    {"both on the edges", 0, 3, 0, 4},
    {"upper moved inward", 0, 2, 0, 2},
    {"lower moved inward", 1, 3, 1, 4},
};

// Takes the axis and the tweens from AxisTest and adds the table row as the parameter.
class AxisFollow : public AxisTest, public testing::WithParamInterface<FollowCase> {};

TEST_P(AxisFollow, EndOnTheEdgeOfTheOpenedRangeFollowsItAndAnInnerEndStays) {
    const FollowCase& c = GetParam();
    auto axis = xAxis();
    // The ends must be set before setMinMax, since whether they follow depends on where they stand
    // against the old range.
    axis->setMin(c.lower);
    axis->setMax(c.upper);
    axis->setMinMax({0, 0, 0}, {4, 4, 2});
    EXPECT_EQ(axis->lower(), c.lowerAfter);
    EXPECT_EQ(axis->upper(), c.upperAfter);
    // All three bounds are stored, not just that of the axis itself: y's lower bound went from 1
    // to 0 here.
    EXPECT_EQ(axis->limits(), (Axis::Layers{4, 4, 2}));
    EXPECT_EQ(axis->lowest(), (Axis::Layers{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(OpenedRange, AxisFollow, testing::ValuesIn(kFollows), platform::TestNames());

TEST_F(AxisTest, RangeOpeningDownwardsTakesALowerEndOnItsEdgeAlong) {
    // The x range opens from 2 to 5 and then grows down to 1. A lower end of 2 is on the edge and
    // goes to 1; 3 is inside and stays.
    for (const int32_t lower : {2, 3}) {
        auto axis = std::make_shared<Axis>(glm::dvec3(-30, -20, -10), glm::dvec3(30, 20, 10),
                                           std::array<uint32_t, 3>{6, 4, 2}, "xyz", 0, 1, 1, Axis::Layers{2, 1, 0},
                                           Axis::Layers{5, 4, 2});
        axis->setMin(lower);
        axis->setMinMax({1, 1, 0}, {5, 4, 2});
        EXPECT_EQ(axis->lower(), lower == 2 ? 1 : 3) << lower;
    }
}

TEST_F(AxisTest, GetMinMaxWritesOnlyItsOwnAxis) {
    auto y = std::make_shared<Axis>(glm::dvec3(-30, -20, -10), glm::dvec3(30, 20, 10), std::array<uint32_t, 3>{6, 4, 2},
                                    "yxz", 1, 16777215, 16777215, Axis::Layers{0, 1, 0}, Axis::Layers{3, 4, 2});
    // 7 and 9 are no bounds of this axis, so any entry it should not have touched still shows
    // them.
    Axis::Layers lower{7, 7, 7}, upper{9, 9, 9};
    y->getMinMax(lower, upper);
    EXPECT_EQ(lower, (Axis::Layers{7, 1, 7}));
    EXPECT_EQ(upper, (Axis::Layers{9, 4, 9}));
    // Along y the box is 40 wide with 4 cells, so mark 1 lies at -20 + 10 = -10.
    EXPECT_EQ(y->markPosition(1), -10);
}

TEST(ColorMaterialGroup, ColourGoesToEveryMemberAndAlphaUnlessIgnored) {
    ColorMaterialGroup group;
    EXPECT_EQ(group.color(), 0u);
    EXPECT_EQ(group.alpha(), 1);
    auto a = group.create();
    EXPECT_EQ(a->alphaThreshold(), 0.1f);
    auto b = group.create();
    group.setColor(0x123456);
    EXPECT_EQ(a->color(), 0x123456u);
    EXPECT_EQ(b->color(), 0x123456u);
    group.setAlpha(0.5);
    EXPECT_EQ(a->alpha(), 0.5f);
    // From here on the group still records its alpha but no longer passes it to existing members,
    // so b can hold a value of its own.
    group.setIgnoreAlpha(true);
    b->setAlpha(0.25f);
    group.setAlpha(0.75);
    EXPECT_EQ(a->alpha(), 0.5f) << "members keep their own alphas";
    EXPECT_EQ(b->alpha(), 0.25f);
    EXPECT_EQ(group.alpha(), 0.75);
    group.setColor(0xABCDEF);
    EXPECT_EQ(b->color(), 0xABCDEFu) << "the colour still goes to every member";
    // Ignoring alpha is still on, yet it does not apply to the starting value of a member made
    // now.
    auto c = group.create();
    EXPECT_EQ(c->color(), 0xABCDEFu);
    EXPECT_EQ(c->alpha(), 0.75f) << "a new member starts at the group's alpha";
}

TEST(ColorMaterialGroup, RemoveTakesTheFirstOccurrenceOnly) {
    ColorMaterialGroup group;
    auto a = group.create();
    auto stranger = std::make_shared<gfx::ColorMaterial>();
    // create already listed a, so this puts it in twice. The list allows duplicates, and one
    // remove takes away one entry.
    group.add(a);
    // A material that is not in the group is passed over without an error.
    group.remove(stranger.get());
    EXPECT_EQ(group.materials().size(), 2u);
    group.remove(a.get());
    ASSERT_EQ(group.materials().size(), 1u);
    EXPECT_EQ(group.materials()[0], a);
}

} // namespace
} // namespace quadrel
