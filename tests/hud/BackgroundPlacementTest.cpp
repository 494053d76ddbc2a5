// The placement operations of the coordinate system on stand-in controls:
// what each sets, in which order, with which rounding, and how the left-hand
// mirror moves it.
#include "hud/Background.h"

#include <gtest/gtest.h>

#include "support/BackgroundOnStage.h"
#include "support/FakeNotchedSlider.h"
#include "support/FakePlacedControl.h"
#include "ui/Label.h"
#include "ui/Rect.h"

#include <functional>
#include <vector>

namespace quadrel {
namespace {

using Call = FakePlacedControl::Call;
using Calls = std::vector<Call>;

// A 1000 x 540 stage: bars of 20 either side, the usable area 960 x 540 from x 20 to 980.
// The game background is the reference: scale 0.5, its left edge on the area's.
class BackgroundPlacement : public testing::Test, protected BackgroundOnStage {
protected:
    // GoogleTest builds a new fixture for each test, so this setup runs again before every body.
    // The picture's scale of 0.5 is 540 / 1080, and the positions below come from it: 20 for the
    // bar plus half the design number.
    BackgroundPlacement() {
        stage(1000, 540);
        background.showBackground();
    }
};

TEST_F(BackgroundPlacement, CentredControlsGetCentreThenLayoutScale) {
    using Place = std::function<void(Background&, IPlacedControl&)>;
    // The star scale 63 in from the right edge on the middle line, as the layouts put it.
    const std::vector<std::pair<const char*, Place>> ops = {
        {"scala", [](Background& b, IPlacedControl& c) { b.transformScala(c, -63, 0, false, true, true, true); }},
        {"clock", [](Background& b, IPlacedControl& c) { b.transformClock(c, -63, 0, false, true, true, true); }},
        {"star", [](Background& b, IPlacedControl& c) { b.transformStar(c, -63, 0, false, true, true, true); }},
    };
    // The three operations share one expectation. Each pass builds its own control, because the
    // recorded calls add up and are compared as a whole.
    for (const auto& [name, place] : ops) {
        for (bool leftHand : {false, true}) {
            FakePlacedControl control(108, 1024);
            background.setLeftHand(leftHand);
            place(background, control);
            // 980 - 31.5, or mirrored about the centre: 31.5 in from the left edge.
            const double x = leftHand ? 51.5 : 948.5;
            // Comparing the whole list fixes the order and the number of calls as well as their
            // values. The centre arrives unrounded, 948.5 and not 949, and the control's own 108 x
            // 1024 plays no part in it.
            EXPECT_EQ(control.calls(), (Calls{{"centerX", x}, {"centerY", 270}, {"rescale", 0.5}}))
                << name << (leftHand ? " left hand" : "");
        }
    }
}

TEST_F(BackgroundPlacement, PanelPartsUseTheScalesAloneAndAreNeverMirrored) {
    // The left hand is switched on to show that it has no effect here. The bar is left out too:
    // design x 10 gives 10 * 0.5 = 5, where an anchored placement would give 25.
    background.setLeftHand(true);
    FakePlacedControl star(30, 30);
    background.transformStarPure(star, 10, 20);
    EXPECT_EQ(star.calls(), (Calls{{"centerX", 5}, {"centerY", 10}, {"rescale", 0.5}}));

    FakePlacedControl floor(30, 30);
    // The two coordinates are treated differently: x becomes the node's left edge directly and so
    // leaves no recorded call, while y is handed over as a centre, 15 * 0.5 = 7.5.
    background.transformFloorPure(floor, 10.3, 15, true, true, true, true);
    EXPECT_EQ(floor.node().x(), 10.3 * 0.5) << "the left edge, not rounded; the flags play no part";
    EXPECT_EQ(floor.calls(), (Calls{{"centerY", 7.5}, {"rescale", 0.5}}));

    auto box = std::make_shared<ui::Rect>();
    background.transformObjectPure(*box, 10, 20, 30, 40);
    EXPECT_EQ(box->x(), 5);
    EXPECT_EQ(box->y(), 10);
    EXPECT_EQ(box->width(), 15);
    EXPECT_EQ(box->height(), 20);
}

TEST_F(BackgroundPlacement, SliderTopLeftIsTheRoundedPointThenItIsRescaled) {
    for (bool leftHand : {false, true}) {
        FakePlacedControl slider(127, 416);
        background.setLeftHand(leftHand);
        // Mirroring comes before rounding. The point is 20 + 5.5 = 25.5, mirrored 1000 - 25.5 =
        // 974.5, which rounds to 975; rounding first would give 1000 - 26 = 974. The slider's
        // width is not subtracted.
        background.transformSlider(slider, 11, 21, true, true);
        EXPECT_EQ(slider.node().x(), leftHand ? 975 : 26) << "25.5 rounds up; mirrored 974.5 too";
        EXPECT_EQ(slider.node().y(), 11) << "10.5 rounds up";
        EXPECT_EQ(slider.calls(), (Calls{{"rescale", 0.5}}));
    }
}

TEST_F(BackgroundPlacement, ZoomSliderIsRescaledFirstAndMirroredByItsNewWidth) {
    FakePlacedControl zoom(146, 416);
    background.transformZoom(zoom, 20, 30, true, true);
    EXPECT_EQ(zoom.calls(), (Calls{{"rescale", 0.5}}));
    EXPECT_EQ(zoom.node().x(), 30);
    EXPECT_EQ(zoom.node().y(), 15);

    FakePlacedControl mirrored(146, 416);
    background.setLeftHand(true);
    // Rescaling has to come first because the mirrored place needs the final width: 146 * 0.5 = 73
    // gives x 897, while the old width would give 1000 - 30 - 146 = 824.
    background.transformZoom(mirrored, 20, 30, true, true);
    EXPECT_EQ(mirrored.node().width(), 73);
    EXPECT_EQ(mirrored.node().x(), 1000 - 30 - 73) << "its far edge where its near edge would have been";
}

TEST_F(BackgroundPlacement, NotchedSliderHangsFromTheCentreOfTheArea) {
    for (bool leftHand : {false, true}) {
        FakeNotchedSlider slider;
        background.setLeftHand(leftHand);
        background.transformSliders(slider, 10, -100, 100);
        const double x = leftHand ? 495 : 505;  // 20 + 480 + 5, mirrored
        // Both vertical numbers count from the middle line at 270, so -100 and 100 become 270 - 50
        // = 220 and 270 + 50 = 320. The mirror changes x alone.
        EXPECT_EQ(slider.calls(), (std::vector<FakeNotchedSlider::Call>{
                                      {"centerX", x}, {"setVert", 220, 320}, {"rescale", 0.5}}));
    }
}

TEST_F(BackgroundPlacement, ObjectEdgesAreRoundedApartSoNeighboursShareThem) {
    // The new stage size takes effect on the picture already shown, so showBackground need not be
    // called again.
    stage(1920, 1080);  // scale 1, no bars
    auto box = std::make_shared<ui::Rect>();
    background.transformObject(*box, 10.5, 0, 20.4, 10, true, true);
    EXPECT_EQ(box->x(), 11);
    EXPECT_EQ(box->width(), 20) << "R(30.9) - 11";

    // The shared edges lie on halves to catch a size that is rounded alone. Box a runs from R(0.5)
    // = 1 to R(11) = 11 and is 10 high; R(10.5) = 11 as its height would end it at 12, one pixel
    // into b, which starts at 11.
    auto a = std::make_shared<ui::Rect>(), b = std::make_shared<ui::Rect>();
    background.transformObject(*a, 0, 0.5, 10.5, 10.5, true, true);
    background.transformObject(*b, 10.5, 11, 10.5, 10.5, true, true);
    EXPECT_EQ(a->x() + a->width(), b->x());
    EXPECT_EQ(a->y() + a->height(), b->y());
}

TEST_F(BackgroundPlacement, MirroredBoxEndsAsFarFromTheRightEdgeAsItStoodFromTheLeft) {
    auto box = std::make_shared<ui::Rect>();
    background.setLeftHand(true);
    // Unmirrored, the box would run from 20 + 25 = 45 to 95. Mirrored, it runs from 1000 - 95 =
    // 905 to 955, so the whole box moves and keeps its width.
    background.transformObject(*box, 50, 0, 100, 10, true, true);
    EXPECT_EQ(box->x() + box->width(), 980 - 50 * 0.5);
    EXPECT_EQ(box->width(), 50);
    // Anchored to the right edge, the box comes over to the left.
    background.transformObject(*box, -150, 0, 100, 10, false, true, true);
    // Unmirrored, the left edge is 980 - 75 = 905 and the right edge 955, and 1000 - 955 = 45.
    EXPECT_EQ(box->x(), 20 + 25);
}

TEST_F(BackgroundPlacement, FontSizeIsScaledAndRounded) {
    ui::Label label;
    background.transformFontSize(label, 25);
    EXPECT_EQ(label.fontSize(), 13) << "12.5 rounds up";
    stage(1280, 720);  // scale 2/3
    background.transformFontSize(label, 30);
    EXPECT_EQ(label.fontSize(), 20);
}

TEST_F(BackgroundPlacement, ButtonDistanceFromAnAnchoredEdgeGrowsWithItsScale) {
    struct Case {
        const char* name;
        double scale;
        double x, y;  // its centre
    };
    // Design (100, 90): anchored to the left edge, y measured from the picture's own top.
    for (const Case& c : {Case{"scale 1", 1, 70, 45}, Case{"scale 2", 2, 120, 45}}) {
        FakePlacedControl button(170, 85);
        // The scale stretches the distance from the anchored edge but not the bar: 20 + 100 * 0.5
        // * 2 = 120. With neither top nor bottom flag y keeps the plain scale, 90 * 0.5 = 45 in
        // both cases.
        background.transformButton(button, 100, 90, true, false, false, false, c.scale);
        EXPECT_EQ(button.calls(), (Calls{{"centerX", c.x}, {"centerY", c.y}, {"rescale", 0.5 * c.scale}})) << c.name;
    }
}

TEST_F(BackgroundPlacement, ButtonScaleOfTheReferencePictureSizesAndSpacesButtons) {
    background.showImage(background.addImage(Picture(1920, 1080), "zoomh", 50, 50, 1, 1.5));
    FakePlacedControl button(170, 85);
    background.transformButton(button, -100, -90, false, false, true, true);
    // k = 1.5: 75 left of the right edge, 67.5 above the bottom edge, sized 0.75.
    EXPECT_EQ(button.calls(), (Calls{{"centerX", 905}, {"centerY", 472.5}, {"rescale", 0.75}}));
}

TEST_F(BackgroundPlacement, ButtonEndsWithAPureTranslationToItsCorner) {
    FakePlacedControl button(170, 85);
    ui::Node& node = button.node();
    node.setRotation(30);
    node.setScaleX(2);
    node.setScaleY(3);
    node.setMatrix(platform::Affine::scaling(4, 4));
    // The node starts with a rotation, scales and a matrix that would all move or distort the
    // button if they survived. The corner is rounded from the centre and the rounded size: 70 -
    // 42.5 = 27.5 gives 28, and 45 - 21.5 = 23.5 gives 24.
    background.transformButton(button, 100, 90, true, true);
    EXPECT_FALSE(node.matrix());
    EXPECT_EQ(node.layoutTransform(), platform::Affine::translation(28, 24)) << "centre (70, 45), size 85 x 43";
}

TEST_F(BackgroundPlacement, Button2TurnsEdgeBitsIntoPlaceIndices) {
    struct Case {
        const char* name;
        double x, y;
        uint32_t align;
        double centreX, centreY;
    };
    // Bit 1 is left, 2 top, 4 right and 8 bottom. With one edge bit on an axis the number is a
    // place index, turned into 100 + 150 * n across or 90 + 150 * n down. With no bit it counts
    // from the picture's own corner, here x 20 and y 0.
    for (const Case& c : {
             // Right edge only: x 1 is the second place, 250 left of the edge.
             Case{"right", 1, 0, 4, 980 - 125, 0},
             // All four bits: numbers from the centre, unconverted.
             Case{"centre", 10, 20, 15, 505, 280},
             // Left edge only, the index cut towards zero: place 2 at 400.
             Case{"left", 2.7, 0, 1, 220, 0},
             // Bottom edge only: place 1 at 240 above it.
             Case{"bottom", 0, 1, 8, 20, 420},
             // Top edge only, place 0.
             Case{"top", 0, 0.9, 2, 20, 45},
         }) {
        FakePlacedControl button(170, 85);
        background.transformButton2(button, c.x, c.y, c.align);
        // This has to be an ASSERT, since the next lines index into the list.
        ASSERT_EQ(button.calls().size(), 3u) << c.name;
        EXPECT_EQ(button.calls()[0], (Call{"centerX", c.centreX})) << c.name;
        EXPECT_EQ(button.calls()[1], (Call{"centerY", c.centreY})) << c.name;
    }
}

TEST_F(BackgroundPlacement, MirroredButtonMovesToTheOtherColumn) {
    background.setLeftHand(true);
    FakePlacedControl button(170, 85);
    // Column 0 has its centre at 20 + 100 * 0.5 = 70 from the left, and the mirror puts it as far
    // from the right edge of the stage.
    background.transformButton2(button, 0, 0, 1 | 2);
    EXPECT_EQ(button.calls()[0], (Call{"centerX", 1000 - 70}));
}

TEST_F(BackgroundPlacement, WithoutReferenceNothingIsPlaced) {
    // An index that names no picture takes away the reference the fixture had set.
    background.showImage(99);
    FakePlacedControl control(100, 100);
    FakeNotchedSlider slider;
    auto box = std::make_shared<ui::Rect>();
    // The box and the label start with values of their own, so that a write of zero would show as
    // well as a write of a converted number.
    box->setPosition(1, 2);
    box->setSize(3, 4);
    ui::Label label;
    label.setFontSize(17);
    background.transformButton(control, 1, 2, true);
    background.transformButton2(control, 1, 2, 15);
    background.transformScala(control, 1, 2);
    background.transformClock(control, 1, 2);
    background.transformStar(control, 1, 2);
    background.transformStarPure(control, 1, 2);
    background.transformFloorPure(control, 1, 2);
    background.transformSlider(control, 1, 2);
    background.transformZoom(control, 1, 2);
    background.transformSliders(slider, 1, 2, 3);
    background.transformObject(*box, 5, 6, 7, 8);
    background.transformObjectPure(*box, 5, 6, 7, 8);
    background.transformFontSize(label, 30);
    EXPECT_TRUE(control.calls().empty());
    // The node is checked besides the calls because some operations, such as transformSlider and
    // transformZoom, set the position on the node without a recorded call.
    EXPECT_EQ(control.node().x(), 0);
    EXPECT_TRUE(slider.calls().empty());
    EXPECT_EQ(box->layoutTransform(), platform::Affine::translation(1, 2));
    EXPECT_EQ(box->width(), 3);
    EXPECT_EQ(label.fontSize(), 17);
}

} // namespace
} // namespace quadrel
