/*
 * Checks a slider that shows and sets a view's zoom: its scaled sizes, the mapping between knob
 * height and zoom, and the conditions under which it shows. A touch goes to the view's surface,
 * from there to the slider if it began in the slider's box, and back to the view as a zoom
 * request; the knob then follows the zoom the view settles on. Knob positions are local to the
 * slider, while touches are in stage pixels.
 */
#include "hud/TouchZoom.h"

#include "core/PadFlags.h"
#include "support/ControlStage.h"
#include "support/TestNames.h"
#include "support/FakeZoomView.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace quadrel {
namespace {

TEST(TouchZoom, RescaleSizesTrackAndKnob) {
    // Each size and the knob's x are scaled on their own and rounded to whole pixels: at 2/3 the x
    // is 32 x 2/3 = 21.33, so 21, where centring a 53 pixel knob in 97 would give 22.
    const struct {
        double scale, width, height, knobWidth, knobHeight, knobX;
    } cases[] = {{1, 146, 416, 80, 44, 32}, {0.5, 73, 208, 40, 22, 16}, {2.0 / 3, 97, 277, 53, 29, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        TouchZoom zoom(true);
        zoom.rescale(c.scale);
        EXPECT_EQ(zoom.width(), c.width);
        EXPECT_EQ(zoom.height(), c.height);
        EXPECT_EQ(zoom._slider->width(), c.knobWidth);
        EXPECT_EQ(zoom._slider->height(), c.knobHeight);
        EXPECT_EQ(zoom._slider->x(), c.knobX);
        EXPECT_EQ(zoom._background->width(), c.width);
    }
}

// The slider at (20, 30) of the stage at scale 1 over the view's surface; zoom 1 to 4. The knob
// travels T = 416 - 40 - 44 = 332 pixels below the top margin of 20: stage y 50 (zoom 1) to 382 (zoom 4).
class TouchZoomTest : public testing::Test {
protected:
    TouchZoomTest() {
        zoom->setPosition(20, 30);
        zoom->setView(&view);
        stage.add(view.surface);
        stage.add(zoom);
        // Asked for after setView, since a request made without a view leaves the slider hidden.
        zoom->setVisible(true);
    }
    double knobY() const { return zoom->_slider->y(); }

    ControlStage stage;
    const std::shared_ptr<TouchZoom> zoom = std::make_shared<TouchZoom>(true);
    // Declared after zoom, because members are made in declaration order and this one takes a
    // reference to the slider.
    FakeZoomView view{*zoom, ControlStage::WIDTH, ControlStage::HEIGHT};
};

TEST_F(TouchZoomTest, TheKnobStandsForTheZoom) {
    const struct {
        double zoom, knobY;
    } cases[] = {{1, 20}, {4, 352}, {2.5, 186}, {2, 131}}; // R(332 / 3 + 20) = R(130.67)
    for (const auto& c : cases) {
        zoom->onZoomChanged(view, c.zoom);
        EXPECT_EQ(knobY(), c.knobY) << c.zoom;
    }
}

TEST_F(TouchZoomTest, ATouchOnTheSliderDragsTheZoomAndTheKnobFollows) {
    EXPECT_TRUE(zoom->visible());
    // The slider takes no pointer itself: the touch reaches the view beneath it.
    EXPECT_EQ(ui::PointerRouter::HitTest(*stage.root, {90, 200}).get(), view.surface.get());
    stage.touchDown(90, 216); // local y 186: zoom 2.5
    EXPECT_DOUBLE_EQ(view.zoom, 2.5);
    EXPECT_EQ(knobY(), 186);
    stage.touchMove(90, 382); // the bottom of the travel: zoom 4
    EXPECT_DOUBLE_EQ(view.zoom, 4);
    EXPECT_EQ(knobY(), 352);
    // The finger may leave the slider: the view still drives it until the finger lifts.
    stage.touchMove(400, 161); // local y 131 - 20 = 111 of 332
    EXPECT_DOUBLE_EQ(view.zoom, 1 + 111.0 * 3 / 332);
    EXPECT_EQ(knobY(), 131);
    stage.touchUp(400, 161);
    stage.touchDown(400, 161);
    stage.touchMove(90, 382);
    EXPECT_DOUBLE_EQ(view.zoom, 1 + 111.0 * 3 / 332) << "a touch that began outside is the view's own";
}

TEST_F(TouchZoomTest, ATouchAboveTheTopMarginGivesTheLowerLimit) {
    // Starts away from the limit so that the clamp shows: local y 5 asks for 1 + (5 - 20) x 3 /
    // 332 = 0.86, and the view makes it 1.
    view.zoom = 3;
    zoom->onZoomChanged(view, 3);
    stage.touchDown(90, 35); // local y 5: below zoom 1, clamped by the view
    EXPECT_EQ(view.zoom, 1);
    EXPECT_EQ(knobY(), 20);
}

TEST_F(TouchZoomTest, AtTheLimitAlreadyTheKnobStays) {
    stage.touchDown(90, 35);
    EXPECT_EQ(view.zoomRequests, 1);
    EXPECT_EQ(view.zoom, 1);
    EXPECT_EQ(knobY(), 20);
}

// With min equal to max there is no span to divide by, so the knob keeps y 20 and even a direct
// onTouchMove sends no request.
TEST_F(TouchZoomTest, WithAnEmptyRangeNothingMoves) {
    view.min = view.max = 2;
    view.zoom = 2;
    zoom->setVisible(true);
    EXPECT_FALSE(zoom->visible());
    zoom->onZoomChanged(view, 2);
    zoom->onTouchMove(view, 90, 300);
    EXPECT_EQ(knobY(), 20);
    EXPECT_EQ(view.zoomRequests, 0);
}

TEST_F(TouchZoomTest, AHiddenSliderTakesNoTouch) {
    zoom->setVisible(false);
    stage.touchDown(90, 216);
    EXPECT_EQ(view.zoomRequests, 0);
    EXPECT_TRUE(stage.render().itemsOf("_slider").empty());
}

TEST_F(TouchZoomTest, TheBoxIsTheSlidersOwn) {
    // The box is in stage pixels and half-open: x from 20 up to but not including 166, y from 30
    // up to but not including 446. It covers the whole track, not just the knob.
    EXPECT_TRUE(zoom->consumesTouch(20, 30));
    EXPECT_TRUE(zoom->consumesTouch(165.9, 445.9));
    EXPECT_FALSE(zoom->consumesTouch(166, 200));
    EXPECT_FALSE(zoom->consumesTouch(90, 446));
    EXPECT_FALSE(zoom->consumesTouch(19.9, 200));
}

struct VisibleCase {
    const char* name;
    bool touchEvents, withView, asked;
    double min, max;
    uint32_t flags;
    bool flat, box;
    bool shown;
    friend void PrintTo(const VisibleCase& c, std::ostream* os) { *os << c.name; }
};

class TouchZoomVisible : public testing::TestWithParam<VisibleCase> {};

TEST_P(TouchZoomVisible, ShowsOnlyWhenItCanBeUsed) {
    const VisibleCase& c = GetParam();
    TouchZoom zoom(c.touchEvents);
    FakeZoomView view(zoom, 800, 480);
    view.min = c.min, view.max = c.max, view.flags = c.flags, view.flat = c.flat, view.box = c.box;
    if (c.withView) zoom.setView(&view);
    zoom.setVisible(c.asked);
    EXPECT_EQ(zoom.visible(), c.shown);
}

constexpr uint32_t AUTO_ROTATE = PadFlags::FLAG_AUTO_ROTATE;

// The hidden cases each change one condition of "Shown". Auto-rotation hides the slider only
// together with a box that is not flat, which the last two cases pin down.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchZoomVisible,
    testing::Values(VisibleCase{"Shown", true, true, true, 1, 4, 0, false, true, true},
                    VisibleCase{"NotAsked", true, true, false, 1, 4, 0, false, true, false},
                    VisibleCase{"NoTouchDevice", false, true, true, 1, 4, 0, false, true, false},
                    VisibleCase{"NoGameView", true, false, true, 1, 4, 0, false, true, false},
                    VisibleCase{"EmptyZoomRange", true, true, true, 2, 2, 0, false, true, false},
                    VisibleCase{"AutoRotatingBox", true, true, true, 1, 4, AUTO_ROTATE, false, true, false},
                    VisibleCase{"AutoRotatingFlatFigure", true, true, true, 1, 4, AUTO_ROTATE, true, true, true},
                    VisibleCase{"AutoRotateFlagWithoutABox", true, true, true, 1, 4, AUTO_ROTATE, false, false,
                                true}),
    platform::TestNames());

TEST(TouchZoom, IsMadeShownOnlyOnATouchDevice) {
    EXPECT_TRUE(TouchZoom(true).visible());
    EXPECT_FALSE(TouchZoom(false).visible());
    TouchZoom zoom(true);
    EXPECT_EQ(zoom.width(), 146);
    EXPECT_EQ(zoom.height(), 416);
}

} // namespace
} // namespace quadrel
