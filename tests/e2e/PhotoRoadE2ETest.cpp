// The player's own photo on the whole application, driven as a player drives
// it: the photo object tapped in the content browser, the file dialog (a fake
// that answers a picture file written by the test) chosen, the piece count
// clicked, the mode chosen, the game played to its end by the scripted player
// and left through the way out back to the browser. A photo game is never one
// of the object's default settings: its result is only the opened mark. A
// dialog cancelled brings the same browser page back.
#include "e2e/RoadE2EHelpers.h"
#include "support/ShellScreens.h"
#include "core/IPadDesc.h"
#include "stores/Results.h"
#include "stores/ResultState.h"
#include "platform/Bitmap.h"
#include "platform/FileStore.h"
#include "platform/IFilePick.h"
#include "platform/Stores.h"
#include "shell/CutSettingScreen.h"
#include "support/AppPlayer.h"
#include "support/ContentFixture.h"
#include "support/JpegEncoder.h"
#include "support/PngBytes.h"
#include "support/ScratchCatalogue.h"
#include "support/ScratchDir.h"
#include "support/TestFiles.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "view/Quadrel3DFrameLoop.h"

namespace quadrel {
namespace {

namespace fs = std::filesystem;
using e2e::browser;
using e2e::chooseAndPlay;
using e2e::itemButton;
using e2e::pageItems;
using e2e::waitForBrowser;

constexpr int W = AppHarness::SMALLEST_WIDTH, H = AppHarness::SMALLEST_HEIGHT;
// The photo object goes by one name wherever its folder is.
const std::string PHOTO = "Generated2D";

// The built-in catalogue with the player's photo object among the shapes (its icon shares the cube's).
class PhotoCatalogue {
public:
    PhotoCatalogue() {
        _catalogue.addPicture("Object_/photo.icon.png/Puzzles+Shapes/\tObject_/cube.icon.png/Puzzles+Shapes/");
        _catalogue.addObject("Puzzles+Shapes.txt",
                             "photo-1-1-1-0/jpg/0/1/3/1,1,0,0.5,1/1391009991/1391009992/1391009993/gameoverone/gameoverone"
                             "/0/0/1170/560///80/160/240/");
    }

private:
    ScratchCatalogue _catalogue;
};

// What the fake dialog does: stays open for some looks, then answers.
struct Dialog {
    platform::IFilePick::State answer = platform::IFilePick::State::Chosen;
    std::string path;
    int pendingLooks = 3;
    int opened = 0;
};

class FakePick : public platform::IFilePick {
public:
    explicit FakePick(Dialog& d) : _d(d) {}
    State poll() override { return _looks++ < _d.pendingLooks ? State::Pending : _d.answer; }
    std::string path() override { return _d.path; }
    std::string error() override { return ""; }

private:
    Dialog& _d;
    int _looks = 0;
};

// A picture with a gradient and a bright corner, so that the pieces differ.
platform::Bitmap photoPicture(int w, int h) {
    platform::Bitmap picture(w, h, 0x3366CCFF);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, (uint32_t(x * 255 / w) << 24) | (uint32_t(y * 255 / h) << 16) | 0x80FF);
    return picture;
}

std::string jpegFile() {
    const std::vector<uint8_t> bytes = platform::JpegEncoder::encode(photoPicture(160, 90), platform::JpegEncoder::Kind::Baseline);
    return std::string(bytes.begin(), bytes.end());
}

std::string pngFile() {
    constexpr int w = 120, h = 90;
    std::vector<uint32_t> pixels;
    const platform::Bitmap picture = photoPicture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(picture.pixel(x, y));
    const auto bytes = platform::PngBytes()
                           .header(w, h, 8, platform::PngBytes::RGBA)
                           .data(platform::PngBytes::rgbaScanlines(pixels, w))
                           .end()
                           .bytes();
    return std::string(bytes.begin(), bytes.end());
}

// Taps the photo object in the browser, in the shapes' folder. An empty text when the tap was made, else what
// went wrong.
std::string tapPhoto(AppHarness& app) {
    if (!waitForBrowser(app)) return "the content browser never showed";
    app.run(1.5);  // the page's fade-ins and fireworks
    if (const auto folder = itemButton(app, "Puzzles++Shapes")) {
        app.clickNode(*folder);
        app.run(1.5);
    }
    const auto photo = itemButton(app, PHOTO);
    if (!photo) return "no button of the photo on the page: " + pageItems(app);
    app.clickNode(*photo);
    return "";
}

// The results store as the file in the data folder holds it.
std::unique_ptr<Results> resultsOnDisk(AppHarness& app) {
    const std::string path = app.dataDir() + "/" + platform::Stores::fileName(Results::STORE_NAME);
    return std::make_unique<Results>(std::make_shared<platform::FileStore>(Results::STORE_NAME, path));
}

// The application on the photo catalogue, past the start picture, its browser's dialog the fake one.
struct PhotoApp {
    PhotoCatalogue catalogue;
    Dialog dialog;
    AppHarness app{W, H};

    std::string start() {
        if (!app.ok()) return app.error();
        browser(app).setPickFactory([this] {
            ++dialog.opened;
            return std::make_unique<FakePick>(dialog);
        });
        app.run(2.5);
        return waitForBrowser(app) ? "" : "the browser never showed: " + app.errors();
    }
};

struct PictureCase {
    const char* name;
    const char* file;
    std::string (*bytes)();
    const char* mode;  ///< one of the modes a photo offers
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.file; }
};

class PhotoRoadE2E : public testing::TestWithParam<PictureCase> {};

// The photo tapped, the picture chosen in the dialog, a piece count clicked, the game won; back in the browser
// the photo's result is only the opened mark.
TEST_P(PhotoRoadE2E, ChosenPictureIsCutPlayedToItsEndAndOnlyMarkedOpened) {
    const PictureCase& c = GetParam();
    PhotoApp p;
    ASSERT_EQ(p.start(), "");
    AppHarness& app = p.app;
    platform::ScratchDir files;
    p.dialog.path = files.write(c.file, c.bytes());

    ASSERT_EQ(tapPhoto(app), "") << app.errors();
    EXPECT_EQ(app.screen(), "loading") << "the loading screen stands while the dialog is open";
    ASSERT_TRUE(app.runUntilScreen("cut-setting", 5)) << "screen \"" << app.screen() << "\": " << app.errors();
    EXPECT_EQ(p.dialog.opened, 1);
    CutSettingScreen& cut = ScreenOf<CutSettingScreen>(app.quadrel());
    ASSERT_NE(cut.padDesc(), nullptr);
    EXPECT_EQ(cut.padDesc()->completeName(), PHOTO);
    app.run(1);  // the buttons fly in
    std::shared_ptr<TouchButton> first;
    for (const auto& button : cut.buttons())
        if (button && app.centreOf(*button)) {
            first = button;
            break;
        }
    ASSERT_NE(first, nullptr) << "no piece count shows";
    const int32_t* const count = std::any_cast<int32_t>(&first->userValue());
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(app.clickNode(*first));

    ASSERT_EQ(chooseAndPlay(app, c.mode), "") << app.errors();
    EXPECT_EQ(cut.padDesc()->pads(), *count) << "the photo is cut into the count clicked";
    EXPECT_GT(app.gameView().frameLoop().remainingPads(), 0);
    app.run(2.5);
    int misses = 0;
    ASSERT_EQ(AppPlayer::playToTheEnd(app, AppPlayer::PlayOf(c.mode), misses), "") << app.errors();
    GameScreen& game = app.gameScreen();
    ASSERT_TRUE(app.runUntil([&] { return app.centreOf(*game.hud().continueButton()).has_value() && game.hud().continueButton()->enabled(); }, 10))
        << "the way out never showed";
    app.clickNode(*game.hud().continueButton());
    ASSERT_TRUE(waitForBrowser(app, 10)) << "screen \"" << app.screen() << "\"";

    const std::unique_ptr<Results> disk = resultsOnDisk(app);
    EXPECT_EQ(disk->getState(PHOTO), ResultState::RESULT_STATE_OPENED) << "opened, nothing else";
    EXPECT_EQ(disk->getScore(PHOTO), 0) << "no best score for a photo game";
    EXPECT_EQ(disk->getExperience(PHOTO), -1) << "no stars for a photo game";
    EXPECT_EQ(disk->get4Stars(PHOTO), 0);
    EXPECT_EQ(disk->getGoldStars(PHOTO), 0);
    app.run(1.5);
    const std::shared_ptr<TouchButton> button = itemButton(app, PHOTO);
    ASSERT_NE(button, nullptr) << "the photo shows on the browser's page again: " << pageItems(app);
    EXPECT_EQ(button->experience(), -1) << "no stars in the browser";
    EXPECT_EQ(app.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(, PhotoRoadE2E,
                         testing::Values(PictureCase{"JpegSingleStack", "holiday.jpg", jpegFile, "gameoverone"},
                                         PictureCase{"PngStackSearch", "holiday.png", pngFile, "stacksearch"}),
                         platform::TestNames());

// The dialog cancelled: the loading screen gives way to the browser, on the page the photo was tapped on, as
// often as the player tries.
TEST(PhotoRoadCancelE2E, CancelledDialogBringsTheSameBrowserPageBack) {
    PhotoApp p;
    ASSERT_EQ(p.start(), "");
    AppHarness& app = p.app;
    p.dialog.answer = platform::IFilePick::State::Cancelled;
    ASSERT_EQ(tapPhoto(app), "") << app.errors();
    EXPECT_EQ(app.screen(), "loading");
    ASSERT_TRUE(waitForBrowser(app, 10)) << "screen \"" << app.screen() << "\": " << app.errors();
    EXPECT_EQ(p.dialog.opened, 1);
    app.run(1.5);
    const auto folder = browser(app).activeFolder();
    const std::string page = pageItems(app);
    for (int again = 2; again <= 3; ++again) {
        const std::shared_ptr<TouchButton> photo = itemButton(app, PHOTO);
        ASSERT_NE(photo, nullptr) << "the photo shows on the page it was tapped on: " << page;
        ASSERT_TRUE(app.clickNode(*photo));
        EXPECT_EQ(app.screen(), "loading");
        ASSERT_TRUE(waitForBrowser(app, 10)) << "screen \"" << app.screen() << "\": " << app.errors();
        EXPECT_EQ(p.dialog.opened, again);
        app.run(1.5);
        EXPECT_EQ(browser(app).activeFolder(), folder) << "the same folder";
        EXPECT_EQ(pageItems(app), page) << "the same page";
    }
    EXPECT_EQ(resultsOnDisk(app)->getState(PHOTO) & ~ResultState::RESULT_STATE_OPENED, 0u) << "no game was played";
    EXPECT_EQ(app.errors(), "");
}

}  // namespace
}  // namespace quadrel
