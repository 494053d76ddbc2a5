/*
 * Checks the floor gauge in two ways: what a recorded frame draws for a given count and clock
 * time, and where its parts sit after a rescale. The harness clock is set by hand, so the blinking
 * can be tested at chosen moments.
 */
#include "hud/Floor.h"

#include "support/HudHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quadrel {
namespace {

// Rounds halves upwards, also below zero: -0.5 gives 0, where std::round would give -1.
double R(double v) { return std::floor(v + 0.5); }

class FloorTest : public testing::Test {
protected:
    FloorTest() {
        h.root->addChild(floor);
        floor->setX(100);
        floor->setCenterY(300);
        floor->rescale(1);
    }
    // What the recorded frame draws of the gauge: the icons shown and the label's text ("" for none).
    std::string drawn() {
        // The answer comes from the recorded draw items, not from visibility flags, so a frame has
        // to be rendered first. A count of 5 reads "### +2": three icons, then the text of the
        // label.
        h.render();
        std::string out;
        for (const char* id : {"floorFirst", "floorSecond", "floorThird"})
            out += h.recorder.itemsOf(id).empty() ? '.' : '#';
        for (const auto* item : h.recorder.itemsOf("floorOverflow"))
            if (item->kind == ui::DrawKind::Text) out += " " + item->text;
        return out;
    }

    HudHarness h;
    std::shared_ptr<Floor> floor = std::make_shared<Floor>(h.clock);
};

TEST_F(FloorTest, CountsShowAsSteadyOrBlinkingIconsAndALabel) {
    struct Case {
        int32_t n;
        const char* on;   // in the first second of the rhythm
        const char* off;  // in the second one
    };
    const Case cases[] = {{5, "### +2", "### +2"}, {4, "### +1", "### +1"}, {3, "###", "..."},
                          {2, "##.", "..."},       {1, "#..", "..."},       {0, "...", "..."},
                          {-3, "...", "..."},      {1003, "### +1000", "### +1000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        h.clock.set(40500);  // the writer sets the count every frame
        floor->setVisiblePads(c.n);
        EXPECT_EQ(drawn(), c.on);
        // One second later the other half of the rhythm applies. Counts of 1 to 3 blink, while
        // from 4 on the icons stay lit and the label shows the count less 3.
        h.clock.set(41500);
        floor->setVisiblePads(c.n);
        EXPECT_EQ(drawn(), c.off);
        EXPECT_EQ(floor->visiblePads(), c.n);
    }
}

TEST_F(FloorTest, RescaleSizesIconsAndLabelAndCentresVertically) {
    for (const double s : {1.0, 0.5625, 1.3}) {
        SCOPED_TRACE(s);
        floor->rescale(s);
        EXPECT_EQ(floor->width(), R(160 * s));
        EXPECT_EQ(floor->height(), R(30 * s));
        // The height is rounded before it is halved. At 0.5625 it is 16.875, so 17, and y is
        // 291.5, so 292.
        EXPECT_EQ(floor->y(), R(300 - R(30 * s) / 2));
        EXPECT_EQ(floor->x(), 100) << "the left edge is set from outside";
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(floor->floors()[j]->width(), R(20 * s));
            // Each offset is rounded from the full product, so errors do not add up: at 0.5625 the
            // third icon sits at 22.5, so 23, not at twice 11.
            EXPECT_EQ(floor->floors()[j]->x(), R(j * 20 * s));
            EXPECT_EQ(floor->floors()[j]->y(), R(5 * s));
        }
        EXPECT_EQ(floor->overflow()->x(), R(66 * s));
        EXPECT_EQ(floor->overflow()->y(), R(5 * s));
        EXPECT_EQ(floor->overflow()->fontSize(), R(25 * s));
    }
}

} // namespace
} // namespace quadrel
