// The picture layer: its built-in pictures, registration, placement on every
// resize, the show operations, the layer's own visibility and what a frame of
// it draws; bad registrations (no pixels, oversized pictures, numbers out of
// range) stay harmless.
#include "hud/Background.h"

#include <gtest/gtest.h>

#include "core/TraceSink.h"
#include "support/BackgroundOnStage.h"
#include "support/FakeStage.h"
#include "support/TestNames.h"
#include "ui/Image.h"
#include "ui/RecordingRenderer.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quadrel {
namespace {

using Indices = std::vector<uint32_t>;

// Test bodies are derived classes, so the protected base lets them use background, root, stage()
// and Picture() directly. Each test starts with its own layer, holding just the built-in pictures.
class BackgroundLayer : public testing::Test, protected BackgroundOnStage {
protected:
    // The ids the last frame drew, in drawing order.
    std::vector<std::string> drawn() {
        // Each call renders the tree anew with a fresh recorder, so the result reflects the state
        // at the time of the call.
        ui::RecordingRenderer renderer;
        renderer.render(*root, int(root->width()), int(root->height()));
        std::vector<std::string> ids;
        for (const ui::DrawItem& item : renderer.items()) ids.push_back(item.node->id());
        return ids;
    }
    // The stage rectangle that the last frame drew picture id into.
    ui::Box drawnBox(const std::string& id) {
        ui::RecordingRenderer renderer;
        renderer.render(*root, int(root->width()), int(root->height()));
        const auto items = renderer.itemsOf(id);
        // A picture drawn not at all or more than once gives an empty box, which then fails the
        // size checks of the caller.
        return items.size() == 1 ? items[0]->bounds : ui::Box{};
    }
    // Error-log lines written since the test began (no log is registered, so they wait).
    size_t logged() const { return TraceSink::Pending().size(); }
};

// Child order is drawing order, so the fill has to be the first child to lie beneath the pictures.
TEST_F(BackgroundLayer, BuiltInPicturesLieOverTheFillInIndexOrder) {
    ASSERT_EQ(background.imageCount(), 3u);
    std::vector<std::string> ids;
    for (const auto& child : background.layer()->children()) ids.push_back(child->id());
    EXPECT_EQ(ids, (std::vector<std::string>{"background-fill", "background-0", "background-1", "background-2"}));
    EXPECT_TRUE(background.layer()->fillsParent());
    EXPECT_EQ(background.first(), background.image(Background::FIRST_PICTURE));
    EXPECT_EQ(background.background(), background.image(Background::STANDARD_BACKGROUND));
    EXPECT_EQ(background.scala(), background.image(Background::STANDARD_SCALA));
    struct Expected {
        const char* mode;
        int32_t gapLeft;
        double w, h;
    };
    // A left gap of 100 puts all spare width on the left, which pushes the scala picture to the
    // right edge; 50 centres the other two.
    const Expected expected[] = {{"zoom", 50, 1920, 1080}, {"zoomh", 50, 1920, 1080}, {"zoomh", 100, 240, 1080}};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(background.fillMode(i), expected[i].mode) << i;
        EXPECT_EQ(background.gapLeft(i), expected[i].gapLeft) << i;
        EXPECT_EQ(background.gapTop(i), 50) << i;
        EXPECT_EQ(background.srcWidth(i), expected[i].w) << "read from the picture " << i;
        EXPECT_EQ(background.srcHeight(i), expected[i].h) << i;
        EXPECT_EQ(background.buttonScale(i), 1) << i;
        ASSERT_TRUE(background.picture(i)) << i;
    }
    EXPECT_TRUE(background.shown().empty());
    // Conversions have a reference picture even while none is shown.
    EXPECT_EQ(background.transformIndex(), Background::FIRST_PICTURE);
    EXPECT_EQ(logged(), 0u) << "every built-in picture is in the package";
}

// The returned index is the picture's lasting handle: it counts on from the three built-in ones
// and also forms the node id.
TEST_F(BackgroundLayer, RegisteredPicturesFollowFromIndex3EachOnTop) {
    EXPECT_EQ(background.addImage(Picture(10, 10), "zoom", 50, 50), 3u);
    EXPECT_EQ(background.addImage(Picture(20, 10), "fit", 50, 50), 4u);
    EXPECT_EQ(background.layer()->children().back()->id(), "background-4");
    EXPECT_EQ(background.shown(), Indices{}) << "registered hidden";
    EXPECT_EQ(background.srcWidth(4), 20);
}

TEST_F(BackgroundLayer, PicturesAreFirstPlacedOnTheStartAreaThenOnEveryResize) {
    const uint32_t early = background.addImage(Picture(1920, 1080), "zoom", 50, 50);
    // 1920 x 1280 at the start: the picture is wider, so it takes the full height.
    EXPECT_NEAR(background.placement(early).d, 1280.0 / 1080, 1e-12);
    // Scaled by 1280 / 1080 the picture is about 2275.6 wide, so centring it in 1920 puts its left
    // edge near -177.8.
    EXPECT_NEAR(background.placement(early).tx, (1920 - 1920 * 1280.0 / 1080) / 2, 1e-9);
    EXPECT_EQ(background.placement(Background::STANDARD_BACKGROUND), platform::Affine{})
        << "the built-in pictures wait for the first resize";

    // 1280 / 1920 and 720 / 1080 are both 2/3, so a 1920 x 1080 picture covers this stage exactly
    // and its placement is a pure scaling with no offset.
    stage(1280, 720);
    for (uint32_t i : {Background::FIRST_PICTURE, Background::STANDARD_BACKGROUND, early})
        EXPECT_EQ(background.placement(i), platform::Affine::scaling(2.0 / 3, 2.0 / 3)) << i;
    const platform::Affine scala = background.placement(Background::STANDARD_SCALA);
    EXPECT_NEAR(scala.tx + 240 * scala.a, 1280, 1e-9) << "the scala picture against the right edge";

    // No resize follows, so the placement checked next can only come from the registration itself.
    // In equal proportions "fit" and "zoom" agree.
    const uint32_t late = background.addImage(Picture(1920, 1080), "fit", 50, 50);
    EXPECT_EQ(background.placement(late), platform::Affine::scaling(2.0 / 3, 2.0 / 3)) << "placed at registration";
}

TEST_F(BackgroundLayer, AFrameDrawsTheFillAndTheVisiblePicturesOnly) {
    // A stage of 2000 is wider than the usable area of 1920, which therefore starts at (2000 -
    // 1920) / 2 = 40. The fill spans the whole stage, the picture just the usable area.
    stage(2000, 1080);
    const uint32_t folder = background.addImage(Picture(400, 300), "fit", 50, 50);
    background.showBackground();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"background-fill", "background-1"}));
    const ui::Box fill = drawnBox("background-fill"), picture = drawnBox("background-1");
    EXPECT_EQ(fill.width, 2000);
    EXPECT_EQ(fill.height, 1080);
    EXPECT_NEAR(picture.x, 40, 1e-9);
    EXPECT_NEAR(picture.width, 1920, 1e-9);
    EXPECT_NEAR(picture.height, 1080, 1e-9);

    // The flags add the game background and a scala picture; scala index 0 stands for the built-in
    // one. Drawing follows the index, not the order of the show calls.
    background.showImageBackground(folder, true, true, 0);
    EXPECT_EQ(drawn(),
              (std::vector<std::string>{"background-fill", "background-1", "background-2", "background-3"}))
        << "the scala picture over the game background, the folder's picture on top";

    // Hiding the layer takes the fill away too, not just the pictures.
    background.setVisible(false);
    EXPECT_TRUE(drawn().empty());
}

// One show operation and the state it must leave: reference is the picture that conversions go by,
// visible the pictures switched on, layerVisible the layer's own flag. The last two are
// independent: enterGame() switches picture 1 on and hides the layer. Over the game background the
// reference is 1, even when picture 7 lies on top; otherwise it is the index asked for, even one
// beyond the list.
struct ShowCase {
    const char* name;
    std::function<void(Background&)> show;
    uint32_t reference;
    Indices visible;
    bool layerVisible;
};

class BackgroundShow : public testing::TestWithParam<ShowCase> {};

TEST_P(BackgroundShow, ChoosesReferenceVisiblePicturesAndLayer) {
    const ShowCase& c = GetParam();
    BackgroundOnStage on;
    on.stage(1280, 720);
    // Seven more pictures fill indices 3 to 9, so 12, 20 and 30 in the table are beyond the list.
    for (int i = 3; i < 10; ++i) on.background.addImage(BackgroundOnStage::Picture(16, 9), "zoom", 50, 50);
    // No case expects picture 4, so an operation that fails to clear the earlier choice is caught.
    on.background.showImage(4);  // something else shown before
    c.show(on.background);
    EXPECT_EQ(on.background.transformIndex(), c.reference);
    EXPECT_EQ(on.background.shown(), c.visible);
    EXPECT_EQ(on.background.visible(), c.layerVisible);
}

// Ten pictures (indices 0 to 9).
const ShowCase SHOWS[] = {
    {"ImageBeyondTheListHidesTheLayer", [](Background& b) { b.showImage(12); }, 12, {}, false},
    {"ImageAlone", [](Background& b) { b.showImage(5); }, 5, {5}, true},
    {"GameBackground", [](Background& b) { b.showBackground(); }, 1, {1}, true},
    {"OverTheGameBackground", [](Background& b) { b.showImageBackground(7, true, false, 0); }, 1, {1, 7}, true},
    {"WithTheBuiltInScala", [](Background& b) { b.showImageBackground(7, false, true, 0); }, 7, {2, 7}, true},
    {"OverTheGameBackgroundWithItsOwnScala", [](Background& b) { b.showImageBackground(7, true, true, 9); }, 1,
     {1, 7, 9}, true},
    {"MissingPictureOverTheGameBackground", [](Background& b) { b.showImageBackground(20, true, false, 0); }, 1,
     {1}, true},
    {"MissingPictureAloneHidesTheLayer", [](Background& b) { b.showImageBackground(20, false, true, 0); }, 20, {2},
     false},
    {"MissingScala", [](Background& b) { b.showImageBackground(5, false, true, 30); }, 5, {5}, true},
    {"EnterGame", [](Background& b) { b.enterGame(); }, 1, {1}, false},
};
INSTANTIATE_TEST_SUITE_P(Operations, BackgroundShow, testing::ValuesIn(SHOWS), platform::TestNames());

// Coordinates are still converted while the layer is hidden, so hiding it must leave both the
// reference and the results alone.
TEST_F(BackgroundLayer, HidingTheLayerKeepsTheReference) {
    stage(1000, 540);
    background.showBackground();
    const double x = background.transformPointX(100, true);
    background.setVisible(false);
    EXPECT_EQ(background.transformPointX(100, true), x);
    EXPECT_EQ(background.transformIndex(), Background::STANDARD_BACKGROUND);
}

TEST_F(BackgroundLayer, ReturningToTheGameBringsTheGameBackgroundBackAsReference) {
    stage(1000, 540);
    // The last two arguments are aspect ratio 1 and button scale 2. A square picture is scaled
    // differently from the 1920 x 1080 game background, so the two references give different
    // widths.
    const uint32_t own = background.addImage(Picture(1000, 1000), "zoom", 50, 50, 1, 2);
    background.enterGame();  // the game starts
    const double x = background.transformPointX(100, true), w = background.transformWidth(100);
    background.showImage(own);  // a screen over the game with a picture of its own
    // Without a real change here, the equalities after the second enterGame() would prove nothing.
    ASSERT_NE(background.transformWidth(100), w);
    background.enterGame();  // back in the game
    EXPECT_EQ(background.transformPointX(100, true), x);
    EXPECT_EQ(background.transformWidth(100), w);
    EXPECT_FALSE(background.visible());
}

// startGame() drops pixels only where a source can supply them again. Size and placement outlive
// the pixels, so a hidden picture can still serve as the reference.
TEST_F(BackgroundLayer, AGameHoldsNoneOfTheLayersPixelsThatCanBeMadeAgain) {
    stage(1280, 720);
    // A folder's background as the browser showed it: drawn, so its pixels are held, and made again from its
    // package file when needed.
    const auto folder = Picture(640, 360, 0x3366CCFF);
    // The source yields the same size and colour as the picture above, so the pixel read at the
    // end can be compared with the original value.
    folder->setSource([] { return std::optional<platform::Bitmap>(std::in_place, 640, 360, 0x3366CCFFu); });
    const uint32_t shown = background.addImage(folder, "zoom", 50, 50);
    // A picture from the content server: nothing could make it again.
    const auto fetched = Picture(300, 200, 0x22AA44FF);
    background.addImage(fetched, "zoom", 50, 50);
    background.showImage(shown);
    // Makes sure there are pixels to let go; otherwise the check after startGame() could pass
    // without anything being released.
    ASSERT_TRUE(background.picture(shown)->holdsPixels());

    background.startGame();
    EXPECT_FALSE(background.visible());
    EXPECT_EQ(background.transformIndex(), Background::STANDARD_BACKGROUND);
    EXPECT_FALSE(folder->holdsPixels()) << "the browser's picture is let go for the game";
    EXPECT_TRUE(fetched->holdsPixels()) << "a picture that cannot be made again is kept";
    const auto game = background.picture(Background::STANDARD_BACKGROUND);
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->holdsPixels()) << "the game background on the hidden layer is not decoded";
    EXPECT_EQ(game->width(), 1920) << "its size is known without its pixels";

    background.showImage(shown);  // back in the browser after the game
    EXPECT_EQ(folder->pixel(10, 10), 0x3366CCFFu) << "made again when drawn";
    // The low byte of a pixel is its alpha, so the mask checks opacity and leaves the colour open.
    EXPECT_EQ(game->pixel(0, 0) & 0xFF, 0xFFu) << "decoded when read: the opaque backdrop";
}

// The stored bitmap and the design size part ways here: pixels are halved, while source size and
// placement keep to 4097. Half of 4097 is 2048.5, held as 2049.
TEST_F(BackgroundLayer, OversizedPictureIsShownScaledDownAtItsFullDesignSize) {
    stage(1280, 720);
    const size_t before = logged();
    const uint32_t big = background.addImage(Picture(4097, 4097, 0xFF0000FF), "zoom", 50, 50);
    ASSERT_TRUE(background.picture(big));
    EXPECT_EQ(background.picture(big)->width(), 2049);
    EXPECT_EQ(background.picture(big)->height(), 2049);
    // The picture has a single colour, so scaling it down must not alter any pixel.
    EXPECT_EQ(background.picture(big)->pixel(1000, 1000), 0xFF0000FFu);
    EXPECT_EQ(background.srcWidth(big), 4097) << "design units stay those of the picture as sent";
    // The expected matrix is computed from the full 4097; using the stored 2049 would give about
    // twice the scale.
    EXPECT_EQ(background.placement(big), Background::PlaceImage(4097, 4097, "zoom", 50, 50, 1, background.area()));
    EXPECT_EQ(logged(), before + 1);
    background.showImage(big);
    const ui::Box box = drawnBox("background-3");
    EXPECT_NEAR(box.width, 1280, 1e-6) << "it still covers the area";
    // Covering a width of 1280 makes the square 1280 high as well, so centring in 720 puts its top
    // at (720 - 1280) / 2 = -280.
    EXPECT_NEAR(box.y, -280, 1e-6);
}

// Gaps are held within 0 to 100 and the button scale within 0.25 to 4; an aspect ratio of 0
// becomes 0.25, and a value that is not a number becomes 1. Each corrected number writes one log
// line, so gaps of 250 and -5 give two.
TEST_F(BackgroundLayer, RegistrationNumbersAreHeldInSaneRanges) {
    struct Case {
        const char* name;
        int32_t gapLeft, gapTop;
        double aspectRatio, buttonScale;
        int32_t heldLeft, heldTop;
        double heldAspect, heldButton;
        size_t lines;
    };
    // NaN compares false with every number, so a plain range comparison can let it through; it
    // needs cases of its own.
    const double nan = std::nan("");
    for (const Case& c : {
             Case{"in range", 0, 100, 1, 1.5, 0, 100, 1, 1.5, 0},
             Case{"gaps beyond percent", 250, -5, 1, 1, 100, 0, 1, 1, 2},
             Case{"button scale not a number", 50, 50, 1, nan, 50, 50, 1, 1, 1},
             Case{"button scale huge", 50, 50, 1, 100, 50, 50, 1, 4, 1},
             Case{"button scale zero", 50, 50, 1, 0, 50, 50, 1, 0.25, 1},
             Case{"button scale negative", 50, 50, 1, -2, 50, 50, 1, 0.25, 1},
             Case{"aspect ratio zero", 50, 50, 0, 1, 50, 50, 0.25, 1, 1},
             Case{"aspect ratio not a number", 50, 50, nan, 1, 50, 50, 1, 1, 1},
         }) {
        const size_t before = logged();
        const uint32_t i = background.addImage(Picture(8, 8), "zoom", c.gapLeft, c.gapTop, c.aspectRatio,
                                               c.buttonScale);
        EXPECT_EQ(background.gapLeft(i), c.heldLeft) << c.name;
        EXPECT_EQ(background.gapTop(i), c.heldTop) << c.name;
        EXPECT_EQ(background.aspectRatio(i), c.heldAspect) << c.name;
        EXPECT_EQ(background.buttonScale(i), c.heldButton) << c.name;
        EXPECT_EQ(logged() - before, c.lines) << c.name;
        const platform::Affine m = background.placement(i);
        // An aspect ratio of 0 or NaN must not end up in the matrix as an infinity or NaN, where
        // it would spoil every later conversion.
        EXPECT_TRUE(std::isfinite(m.a) && std::isfinite(m.d) && std::isfinite(m.tx) && std::isfinite(m.ty)) << c.name;
    }
}

// A null pointer and a 0 x 0 bitmap both use up an index, so the numbers handed out afterwards
// stay in step with the registrations. Each writes one log line.
TEST_F(BackgroundLayer, PictureWithoutPixelsKeepsItsIndexAndLiesUnscaled) {
    stage(2000, 1080);
    const size_t before = logged();
    const uint32_t none = background.addImage(std::shared_ptr<platform::Bitmap>(), "zoom", 50, 50);
    const uint32_t empty = background.addImage(Picture(0, 0), "zoom", 50, 50);
    EXPECT_EQ(none, 3u);
    EXPECT_EQ(empty, 4u);
    EXPECT_EQ(logged(), before + 2);
    EXPECT_FALSE(background.picture(none));
    EXPECT_TRUE(std::isnan(background.srcWidth(none)));
    // With no size to scale by, the scale is 1 and just the offset of the usable area remains,
    // (2000 - 1920) / 2 = 40. Point 10 below thus lands at 50.
    EXPECT_EQ(background.placement(empty), platform::Affine::translation(40, 0));
    background.showImage(empty);
    EXPECT_TRUE(background.visible());
    EXPECT_EQ(background.transformPointX(10, true), 50) << "conversions stay finite at scale 1";
    // The layer and the chosen index count as visible, yet a picture without pixels adds no draw
    // item.
    EXPECT_EQ(drawn(), std::vector<std::string>{"background-fill"});
}

TEST_F(BackgroundLayer, PackagedPicturesAreRegisteredByPath) {
    const size_t before = logged();
    const uint32_t choice = background.addImage(std::string_view("app:/skin/backdrop-choice.jpg"), "zoom", 50, 50);
    EXPECT_EQ(background.srcWidth(choice), 1920);
    EXPECT_EQ(background.srcHeight(choice), 1080);
    EXPECT_EQ(logged(), before);
    const uint32_t missing = background.addImage(std::string_view("app:/skin/no-such.png"), "zoom", 50, 50);
    // A path that cannot be loaded still takes the next index, like a registration without pixels.
    EXPECT_EQ(missing, choice + 1);
    EXPECT_FALSE(background.picture(missing));
    EXPECT_GE(logged(), before + 1);
    // The count taken beforehand is also the position of the first new line, which must name the
    // path.
    EXPECT_NE(TraceSink::Pending()[before].find("app:/skin/no-such.png"), std::string::npos);
}

TEST_F(BackgroundLayer, StageSizeWinsOverTheParentsAndWithNeitherNothingChanges) {
    platform::ManualClock clock;
    platform::FakeStage fake(clock, 2000, 1080);
    // The parent's size differs from the stage's, so the area shows which was used: 1080 high with
    // an offset of 40 can only come from 2000 x 1080.
    root->setSize(1280, 720);
    background.setStage(&fake);
    background.onResize();
    EXPECT_EQ(background.area(), (Background::Area{1920, 1080, 40, 0}));

    // This layer has neither stage nor parent, so onResize() finds no size and keeps the area it
    // started with.
    Background alone;
    alone.onResize();
    EXPECT_EQ(alone.area(), Background::Area{}) << "the start area, 1920 x 1280";
}

} // namespace
} // namespace quadrel
