// The coordinate system's maths: rounding, the usable area, fill modes,
// design units with their anchors, the tutorial finger points and what the
// conversions give without a reference picture.
#include "hud/Background.h"

#include <gtest/gtest.h>

#include "hud/GFX.h"
#include "hud/TutorialFingerPlace.h"
#include "gfx/View.h"
#include "platform/Assets.h"
#include "ui/Image.h"
#include "support/BackgroundOnStage.h"
#include "gfx/NullDevice.h"
#include "support/TestNames.h"

#include <string>

namespace quadrel {
namespace {

TEST(BackgroundRound, HalvesGoUpwardsAlsoBelowZero) {
    struct Case {
        double v, rounded;
    };
    // Rounding is floor(v + 0.5), so -2.5 gives floor(-2) = -2 and -0.51 gives floor(-0.01) = -1.
    // std::round takes halves away from zero and would give -3 for the first, so it cannot stand
    // in here.
    for (const Case& c : {Case{2.5, 3}, Case{-2.5, -2}, Case{0.49, 0}, Case{-0.5, 0}, Case{-0.51, -1},
                          Case{30.9, 31}, Case{-7, -7}})
        EXPECT_EQ(Background::Round(c.v), c.rounded) << c.v;
}

TEST(BackgroundButtonPlaces, ColumnsAndRowsStepBy150) {
    EXPECT_EQ(Background::ButtonX(), 100);
    EXPECT_EQ(Background::ButtonX(1), 250);
    EXPECT_EQ(Background::ButtonX(3), 550);
    EXPECT_EQ(Background::ButtonY(), 90);
    EXPECT_EQ(Background::ButtonY(2), 390);
    // 100 + 150 * INT32_MAX does not fit into 32 bits; the result has to stop at the largest value
    // and not wrap to a negative place.
    EXPECT_EQ(Background::ButtonX(INT32_MAX), INT32_MAX) << "a huge place index saturates";
}

// ------------------------------------------------------------ usable area

struct AreaCase {
    const char* name;
    double stageWidth, stageHeight;
    Background::Area area;  // width, height, offsetX, offsetY
};

class BackgroundUsableArea : public testing::TestWithParam<AreaCase> {};

TEST_P(BackgroundUsableArea, IsHeldBetween4to3And16to9WithEqualBars) {
    const AreaCase& c = GetParam();
    // A stage that is too wide keeps its height and gets bars at the sides, 1080 * 16 / 9 = 1920
    // and (2000 - 1920) / 2 = 40. One that is too narrow keeps its width and gets bars above and
    // below, 1280 * 3 / 4 = 960 and (1024 - 960) / 2 = 32.
    const Background::Area a = Background::UsableArea(c.stageWidth, c.stageHeight);
    EXPECT_EQ(a, c.area) << a.width << " x " << a.height << " bars " << a.offsetX << ", " << a.offsetY;
}

// When the rest is odd, the bar is rounded up and the area gives up the difference, so both bars
// stay equal and whole. For 1001 x 540 the rest is 1001 - 960 = 41, the bar R(20.5) = 21 and the
// area 1001 - 42 = 959 wide.
const AreaCase AREAS[] = {
    {"Exactly16to9", 1920, 1080, {1920, 1080, 0, 0}},
    {"Exactly4to3", 1024, 768, {1024, 768, 0, 0}},
    {"Between", 1600, 1000, {1600, 1000, 0, 0}},
    {"Wider", 2000, 1080, {1920, 1080, 40, 0}},
    {"Ultrawide21to9", 2520, 1080, {1920, 1080, 300, 0}},
    {"WiderByAnOddWidth", 1001, 540, {959, 540, 21, 0}},
    {"Narrower", 1280, 1024, {1280, 960, 0, 32}},
    {"OnePixelOver4to3", 1024, 769, {1024, 767, 0, 1}},
    {"Portrait", 1080, 1920, {1080, 810, 0, 555}},
};
INSTANTIATE_TEST_SUITE_P(Stages, BackgroundUsableArea, testing::ValuesIn(AREAS), platform::TestNames());

// -------------------------------------------------------------- fill modes

struct FillCase {
    const char* name;
    double stageWidth, stageHeight;
    double w, h;
    const char* mode;
    // Percentages of the free space that go before the picture: 0 keeps its left or top edge on
    // the area's, 100 its right or bottom edge. The free space is negative when the picture
    // overhangs: 720 - 1280 = -560 at gapTop 100 gives ty -560.
    double gapLeft, gapTop;
    // The expected scales, and the picture's top left corner in stage pixels with the bars
    // included.
    double sx, sy, tx, ty;
};

class BackgroundFillMode : public testing::TestWithParam<FillCase> {};

TEST_P(BackgroundFillMode, PlacesThePictureOnTheUsableArea) {
    const FillCase& c = GetParam();
    // "zoom" takes the larger of the two ratios, "fit" the smaller, "zoomh" the height's and
    // "stretch" each axis its own. On the portrait stage they are 1080 / 1920 = 0.5625 and 810 /
    // 1080 = 0.75. So "zoom" gives tx (1080 - 1440) / 2 = -180, and "fit" leaves 810 - 607.5 =
    // 202.5 free, half of it above: 555 + 101.25 = 656.25.
    const platform::Affine m = Background::PlaceImage(c.w, c.h, c.mode, c.gapLeft, c.gapTop, 1,
                                                      Background::UsableArea(c.stageWidth, c.stageHeight));
    EXPECT_NEAR(m.a, c.sx, 1e-9);
    EXPECT_NEAR(m.d, c.sy, 1e-9);
    EXPECT_NEAR(m.tx, c.tx, 1e-9);
    EXPECT_NEAR(m.ty, c.ty, 1e-9);
    // These two are compared exactly: no mode may turn or shear the picture.
    EXPECT_EQ(m.b, 0);
    EXPECT_EQ(m.c, 0);
}

// A 1920 x 1080 picture, centred (gaps 50), on four stages: 16:9 (1280 x 720),
// 4:3 (1024 x 768), 21:9 (2520 x 1080: bars of 300) and portrait (1080 x 1920:
// bars of 555, the area 1080 x 810); then the gaps on a square picture, the
// scala picture against the right edge, and pictures with no placement.
const FillCase FILLS[] = {
    {"Zoom16to9EqualRatiosFitWidth", 1280, 720, 1920, 1080, "zoom", 50, 50, 2.0 / 3, 2.0 / 3, 0, 0},
    {"Zoomh16to9", 1280, 720, 1920, 1080, "zoomh", 50, 50, 2.0 / 3, 2.0 / 3, 0, 0},
    {"Fit16to9", 1280, 720, 1920, 1080, "fit", 50, 50, 2.0 / 3, 2.0 / 3, 0, 0},
    {"Stretch16to9", 1280, 720, 1920, 1080, "stretch", 50, 50, 2.0 / 3, 2.0 / 3, 0, 0},
    {"Zoom4to3CutsBothSides", 1024, 768, 1920, 1080, "zoom", 50, 50, 768.0 / 1080, 768.0 / 1080, -512.0 / 3, 0},
    {"Zoomh4to3", 1024, 768, 1920, 1080, "zoomh", 50, 50, 768.0 / 1080, 768.0 / 1080, -512.0 / 3, 0},
    {"Fit4to3LeavesBandsAboveAndBelow", 1024, 768, 1920, 1080, "fit", 50, 50, 1024.0 / 1920, 1024.0 / 1920, 0, 96},
    {"Stretch4to3", 1024, 768, 1920, 1080, "stretch", 50, 50, 1024.0 / 1920, 768.0 / 1080, 0, 0},
    {"Zoom21to9", 2520, 1080, 1920, 1080, "zoom", 50, 50, 1, 1, 300, 0},
    {"Zoomh21to9", 2520, 1080, 1920, 1080, "zoomh", 50, 50, 1, 1, 300, 0},
    {"Fit21to9", 2520, 1080, 1920, 1080, "fit", 50, 50, 1, 1, 300, 0},
    {"Stretch21to9", 2520, 1080, 1920, 1080, "stretch", 50, 50, 1, 1, 300, 0},
    {"ZoomPortrait", 1080, 1920, 1920, 1080, "zoom", 50, 50, 0.75, 0.75, -180, 555},
    {"ZoomhPortrait", 1080, 1920, 1920, 1080, "zoomh", 50, 50, 0.75, 0.75, -180, 555},
    {"FitPortrait", 1080, 1920, 1920, 1080, "fit", 50, 50, 0.5625, 0.5625, 0, 656.25},
    {"StretchPortrait", 1080, 1920, 1920, 1080, "stretch", 50, 50, 0.5625, 0.75, 0, 555},
    {"ZoomSquareGapTop0KeepsTheTop", 1280, 720, 1000, 1000, "zoom", 50, 0, 1.28, 1.28, 0, 0},
    {"ZoomSquareGapTop100KeepsTheBottom", 1280, 720, 1000, 1000, "zoom", 50, 100, 1.28, 1.28, 0, -560},
    {"FitSquareGapLeft0", 1280, 720, 1000, 1000, "fit", 0, 50, 0.72, 0.72, 0, 0},
    {"FitSquareGapLeft100", 1280, 720, 1000, 1000, "fit", 100, 50, 0.72, 0.72, 560, 0},
    {"ZoomhGapLeft100RightEdgeOnTheArea", 1024, 768, 240, 1080, "zoomh", 100, 50, 768.0 / 1080, 768.0 / 1080,
     1024 - 240 * 768.0 / 1080, 0},
    {"ZoomhGapLeft0CutsOnTheRight", 1024, 768, 1920, 1080, "zoomh", 0, 50, 768.0 / 1080, 768.0 / 1080, 0, 0},
    {"UnknownModeUnscaledAtTheBars", 1080, 1920, 1920, 1080, "tile", 50, 50, 1, 1, 0, 555},
    {"NoSizeUnscaledAtTheBars", 2520, 1080, 0, 0, "zoom", 50, 50, 1, 1, 300, 0},
};
INSTANTIATE_TEST_SUITE_P(Modes, BackgroundFillMode, testing::ValuesIn(FILLS), platform::TestNames());

TEST(BackgroundFillMode, AspectRatioStretchesThePixelsAcross) {
    // Pixels twice as wide: a 960 x 1080 picture spans what a 1920 x 1080 one would.
    const platform::Affine m = Background::PlaceImage(960, 1080, "zoomh", 50, 50, 2, {1920, 1080, 0, 0});
    EXPECT_DOUBLE_EQ(m.a, 2);
    EXPECT_DOUBLE_EQ(m.d, 1);
    // The free space must be counted with the stretched width, 1920 - 960 * 2 = 0. With the plain
    // 960 the centred picture would start at 480.
    EXPECT_DOUBLE_EQ(m.tx, 0);
}

// ------------------------------------------------------------ conversions

class BackgroundConversion : public testing::Test, protected BackgroundOnStage {};

struct AnchorCase {
    const char* name;
    bool first, second;  // ofsLeft, ofsRight (or ofsTop, ofsBottom)
    double x, y;         // stage point of design point (10, 10)
};

// One flag alone measures from that edge of the usable area, both together from its centre, and
// neither from the picture's own left or top edge.
TEST_F(BackgroundConversion, AnchorsChooseTheEdgeTheCentreOrThePicturesOwnCorner) {
    // 2000 x 1080: bars of 40, the area 1920 x 1080. A 1000 x 500 picture at full height
    // against the right edge: scale 2.16, its left edge at 40 - 240 = -200.
    stage(2000, 1080);
    background.showImage(background.addImage(Picture(1000, 500), "zoomh", 100, 50));
    for (const AnchorCase& c : {AnchorCase{"left/top", true, false, 61.6, 21.6},
                                AnchorCase{"right/bottom", false, true, 1981.6, 1101.6},
                                AnchorCase{"centre", true, true, 1021.6, 561.6},
                                AnchorCase{"picture", false, false, -178.4, 21.6}}) {
        // Ten design units are 21.6 pixels, added to the anchor's stage position: 40, 1960, 1000
        // or -200 across. The offset is not turned round at the far edge, so 10 lands beyond it at
        // 1981.6, and a point inside the area needs a negative number.
        EXPECT_NEAR(background.transformPointX(10, c.first, c.second), c.x, 1e-9) << c.name;
        EXPECT_NEAR(background.transformPointY(10, c.first, c.second), c.y, 1e-9) << c.name;
    }
    EXPECT_NEAR(background.transformWidth(10), 21.6, 1e-9);
    // A length takes the scale alone, without bar or anchor, and keeps its sign and its fraction.
    EXPECT_NEAR(background.transformHeight(-10), -21.6, 1e-9);
    EXPECT_NEAR(background.layoutScale(), 2.16, 1e-12);

    // A picture fitted inside the area lies below its top edge: the picture's own top is 128 down.
    stage(1024, 768);
    background.showImage(background.addImage(Picture(1000, 500), "fit", 50, 50));
    // The fitted scale is 1.024, so the picture is 512 high with (768 - 512) / 2 = 128 above it.
    // Without a flag that 128 is added to 10.24; with the top flag the point counts from the
    // area's top at 0.
    EXPECT_NEAR(background.transformPointY(10), 138.24, 1e-9);
    EXPECT_NEAR(background.transformPointY(10, true), 10.24, 1e-9);
}

TEST_F(BackgroundConversion, UsableAreaEdgesAreDesignZeroFromEachAnchor) {
    // This stage has bars of 32 above and below and none at the sides, so a lost offset shows in
    // y: the edges are 32 and 1024 - 32 = 992, the centre 512.
    stage(1280, 1024);
    background.showBackground();
    EXPECT_EQ(background.transformPointX(0, true), 0);
    EXPECT_EQ(background.transformPointX(0, false, true), 1280);
    EXPECT_EQ(background.transformPointY(0, true), 32);
    EXPECT_EQ(background.transformPointY(0, false, true), 992);
    EXPECT_EQ(background.transformPointX(0, true, true), 640);
    EXPECT_EQ(background.transformPointY(0, true, true), 512);
}

TEST_F(BackgroundConversion, UnprojectTakesTheFlagsLeftTopRightBottom) {
    stage(1000, 540);  // bars of 20, the area 960 x 540
    background.showBackground();
    gfx::NullDevice device;
    gfx::View view(device);
    // The view gets the size of the stage, so that the expected values can be written as stage
    // points.
    view.setSize(1000, 540);
    // Left and bottom: the area's bottom-left corner.
    EXPECT_EQ(background.unproject(view, 0, 0, true, false, false, true), view.unproject(20, 540));
    // Top and right: its top-right corner.
    EXPECT_EQ(background.unproject(view, 0, 0, false, true, true, false), view.unproject(980, 0));
}

TEST_F(BackgroundConversion, LeftHandMirrorsPlacementsNotConversions) {
    stage(1000, 540);
    background.showBackground();
    background.setLeftHand(true);
    // The point stays at 20 + 10 * 0.5 = 25 with the left hand on; mirrored it would be 975. Code
    // that uses the conversions directly has to mirror for itself.
    EXPECT_EQ(background.transformPointX(10, true), 25);
    EXPECT_EQ(TutorialFingerPlace(background).originalTutorialFingerX(false), 650)
        << "the finger's own hand argument decides";
}

TEST_F(BackgroundConversion, WithoutReferenceConversionsGiveTheirInputAndFingerPointsZero) {
    stage(1000, 540);
    for (int i = 0; i < 7; ++i) background.addImage(Picture(16, 9), "zoom", 50, 50);
    // Having pictures is not enough: 12 names none of them, so there is no reference to convert
    // with.
    background.showImage(12);
    // The anchor flags are ignored as well, so neither the bar of 20 nor the far edge is added to
    // the input.
    EXPECT_EQ(background.transformPointX(5, true), 5);
    EXPECT_EQ(background.transformPointY(-5, false, true), -5);
    EXPECT_EQ(background.transformWidth(7), 7);
    EXPECT_EQ(background.transformHeight(8), 8);
    EXPECT_EQ(background.layoutScale(), 1);
    EXPECT_EQ(TutorialFingerPlace(background).originalTutorialFingerX(false), 0);
    EXPECT_EQ(TutorialFingerPlace(background).originalTutorialFingerY(), 0);
    // The finger methods differ from the conversions here: they give 0 even for a position of 100,
    // not the position itself.
    EXPECT_EQ(TutorialFingerPlace(background).transformTutorialFingerX(100, true), 0);
    EXPECT_EQ(TutorialFingerPlace(background).transformTutorialFingerY(100), 0);
    gfx::NullDevice device;
    gfx::View view(device);
    view.setSize(1000, 540);
    EXPECT_EQ(background.unproject(view, 5, 6, true, true), view.unproject(5, 6)) << "the numbers unconverted";
}

TEST_F(BackgroundConversion, TutorialFingerRestsRightOfTheCentreAboveTheBottom) {
    stage(1000, 540);  // bars of 20; the game background at scale 0.5
    background.showBackground();
    EXPECT_EQ(TutorialFingerPlace(background).originalTutorialFingerX(false), 650);  // 300 * 0.5 + 20 + 480
    EXPECT_EQ(TutorialFingerPlace(background).originalTutorialFingerX(true), 350);   // 150 left of the centre
    EXPECT_EQ(TutorialFingerPlace(background).originalTutorialFingerY(), 412);       // 540 - 256 * 0.5
    // The finger stands 15 pixels to the left of the given point, or to the right with the hand
    // argument true. Rounding comes after that shift, so 100.5 - 15 = 85.5 becomes 86.
    EXPECT_EQ(TutorialFingerPlace(background).transformTutorialFingerX(100, false), 85);
    EXPECT_EQ(TutorialFingerPlace(background).transformTutorialFingerX(100, true), 115);
    EXPECT_EQ(TutorialFingerPlace(background).transformTutorialFingerX(100.5, false), 86) << "85.5 rounds up";
    // The vertical shift is 45 pixels upwards, 100 - 45 = 55, and does not depend on the hand.
    EXPECT_EQ(TutorialFingerPlace(background).transformTutorialFingerY(100), 55);
    EXPECT_EQ(TutorialFingerPlace(background).transformTutorialFingerY(-14.5), -59) << "-59.5 rounds up to -59";
}

// A skin picture added by its package path is decoded when first shown, placed meanwhile by the skin table's size
// as the decoded picture would be; a second picture of the same package file shows the same pixels, decoded once.
TEST(BackgroundPackagedPicture, IsDecodedWhenFirstShownAndOncePerPackageFile) {
    BackgroundOnStage s;
    s.stage(1280, 720);
    Background& background = s.background;
    const std::string_view path = GFX::ChoiceBackgroundImage();
    // The path has to be in the skin table, because the size used before decoding comes from
    // there.
    ASSERT_TRUE(GFX::Find(path));
    // Looks up the layer's image by its id. A null result means "not decoded yet" to the checks
    // below, so a missing image is reported as a failure of its own; otherwise it would pass for
    // an undecoded one.
    auto shownPicture = [&](uint32_t index) {
        for (const auto& child : background.layer()->children())
            if (child->id() == "background-" + std::to_string(index))
                return std::dynamic_pointer_cast<ui::Image>(child)->picture();
        ADD_FAILURE() << "no layer image " << index;
        return std::shared_ptr<const platform::Bitmap>{};
    };
    const uint32_t a = background.addImage(path, "zoom", 50, 50);
    const uint32_t b = background.addImage(path, "zoomh", 100, 50);
    EXPECT_FALSE(shownPicture(a)) << "nothing decoded before it is shown";
    EXPECT_FALSE(shownPicture(b));

    const auto bytes = platform::Assets::Packed().read(path);
    ASSERT_TRUE(bytes);
    auto decoded = platform::Bitmap::decode(*bytes, platform::Bitmap::DEFAULT_MAX_PIXELS, true);
    ASSERT_TRUE(decoded);
    // The eager twins get pixels from the start and serve as the measure for the lazy pictures.
    // Each has the mode and gaps of its partner, so that the placements can be compared directly.
    const uint32_t eagerA = background.addImage(std::make_shared<platform::Bitmap>(*decoded), "zoom", 50, 50);
    const uint32_t eagerB = background.addImage(std::make_shared<platform::Bitmap>(*decoded), "zoomh", 100, 50);
    // At this point a and b have no pixels, so equal placements show that the table's size matches
    // the decoded one.
    EXPECT_EQ(background.placement(a), background.placement(eagerA)) << "placed as the decoded picture is";
    EXPECT_EQ(background.placement(b), background.placement(eagerB));

    background.showImage(a);
    const auto picture = shownPicture(a);
    ASSERT_TRUE(picture);
    const auto eager = shownPicture(eagerA);
    ASSERT_TRUE(eager);
    EXPECT_EQ(picture->width(), eager->width());
    EXPECT_EQ(picture->height(), eager->height());
    EXPECT_EQ(picture->pixel(picture->width() / 2, picture->height() / 2),
              eager->pixel(eager->width() / 2, eager->height() / 2));
    // Checked again after decoding: the picture must not jump when its real size replaces the
    // table's.
    EXPECT_EQ(background.placement(a), background.placement(eagerA));
    EXPECT_FALSE(shownPicture(b)) << "the other one is not shown yet";
    background.showImage(b);
    // Shared pointers compare by address, so this demands the same bitmap object and not just
    // equal pixels.
    EXPECT_EQ(shownPicture(b), picture) << "the same package file is decoded once";
    EXPECT_EQ(background.picture(b), background.picture(a));
}

} // namespace
} // namespace quadrel
