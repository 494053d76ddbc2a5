/*
 * Pins down when a star shows and where it sits: the hidden flag and visible settle what is drawn,
 * and rescale() keeps the star on its centre.
 */
#include "hud/Star.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quadrel {
namespace {

TEST(Star, HiddenOverridesVisibleUntilItIsCleared) {
    auto star = std::make_shared<Star>();
    struct Step {
        enum { Visible, Hidden } what;
        bool value;
        bool shown;
    };
    // Step 2 sets visible while hidden and the star stays away; step 4 clears hidden and shows it
    // although visible was last set to false.
    const Step steps[] = {
        {Step::Visible, true, true},  {Step::Hidden, true, false},  {Step::Visible, true, false},
        {Step::Visible, false, false}, {Step::Hidden, false, true}, // cleared: shown whatever visible said
        {Step::Visible, false, false}, {Step::Visible, true, true},
    };
    int i = 0;
    for (const Step& s : steps) {
        if (s.what == Step::Visible) star->setVisible(s.value);
        else star->setHidden(s.value);
        EXPECT_EQ(star->visible(), s.shown) << "step " << i++;
    }
}

TEST(Star, ThirtyUnitsSquareCentredOnItsPoint) {
    auto star = std::make_shared<Star>();
    star->setCenterX(100.5);
    star->setCenterY(-20.5);
    EXPECT_EQ(star->x(), 86);
    // Halves round up, also below zero: -35.5 becomes -35, where std::round would give -36.
    EXPECT_EQ(star->y(), std::floor(-20.5 - 15 + 0.5));
    star->rescale(0.55);
    EXPECT_EQ(star->width(), 17);  // R(16.5)
    EXPECT_EQ(star->x(), std::floor(100.5 - 8.5 + 0.5));
    EXPECT_EQ(star->y(), std::floor(-20.5 - 8.5 + 0.5));
}

} // namespace
} // namespace quadrel
