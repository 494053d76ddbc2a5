// The advert screen driven as a player meets it: the countdown from 8 to 0,
// back (button or key) refused until the back button shows at 9 s, a click on
// the advert opening its link, and the next advert taken from the rotation.
#include "shell/AdsScreen.h"
#include "support/ShellScreens.h"

#include "shell/Quadrel.h"
#include "hud/TouchButton.h"
#include "support/ShellStage.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

class AdsScreenTest : public ::testing::Test {
protected:
    AdsScreenTest() {
        // Replaces the opening of links with a recorder, so a test can compare which links the
        // clicks asked for. Returning true reports the link as opened.
        ads().setLinkOpener([this](const std::string& link) {
            opened.push_back(link);
            return true;
        });
    }
    AdsScreen& ads() { return ScreenOf<AdsScreen>(*stage.app); }

    ShellStage stage;
    std::vector<std::string> opened;
};

TEST_F(AdsScreenTest, CountdownHoldsThePlayerForNineSeconds) {
    int backs = 0;
    ads().switchTo([&] { ++backs; });
    EXPECT_EQ(stage.app->getScreen(), "ad");
    EXPECT_EQ(ads()._timer->text(), "8");
    EXPECT_FALSE(ads()._back->visible());
    EXPECT_TRUE(ads()._dummy->visible());
    EXPECT_FALSE(ads()._next->visible());
    // While the back button is hidden, _dummy is the visible node, so its centre is where the
    // player would press. It is read once and reused for the refused clicks.
    const ui::Point backPlace = ShellStage::centre(*ads()._dummy);
    stage.run(0.05);  // delayed calls count from the next frame
    // The short run before the loop puts each sample just past a whole second: pass s = 3 reads
    // the label about 3.05 s after the opening and expects "5".
    for (int s = 1; s <= 8; ++s) {
        stage.run(1);
        EXPECT_EQ(ads()._timer->text(), std::to_string(8 - s)) << s << " s";
        stage.app->onKeyBack();
        stage.click(backPlace.x, backPlace.y);
        EXPECT_EQ(backs, 0) << "back does nothing during the countdown";
        EXPECT_EQ(stage.app->getScreen(), "ad");
    }
    // The label already reached 0 in the eighth second; the back button takes one second more, so
    // this run brings the clock to about 9.05 s.
    stage.run(1);
    EXPECT_TRUE(ads()._back->visible());
    EXPECT_FALSE(ads()._dummy->visible());
    EXPECT_EQ(ads()._timer->text(), "0");
    stage.clickOn(*ads()._back);
    EXPECT_EQ(backs, 1);
    // The callback only counts and leaves the screen open, so the key can trigger it again after
    // the click, which makes 2.
    stage.app->onKeyBack();
    EXPECT_EQ(backs, 2);
}

TEST_F(AdsScreenTest, TheNextAdvertAndItsLinkComeFromTheRotation) {
    std::vector<std::optional<AdvertRecord>> rotation = {
        AdvertRecord{std::make_shared<platform::Bitmap>(400, 200, 0xFF0000FF), "https://maker.example/a"},
        std::nullopt};
    // Each request moves on by one entry, and the two entries match the two openings below, so the
    // source may be asked at most twice. The empty second entry stands for a rotation with nothing
    // to give.
    size_t pick = 0;
    ads().setAdvertSource([&] { return rotation[pick++]; });
    ads().switchTo([] {});
    stage.run(0.1);
    EXPECT_EQ(ads()._screen->sourceWidth(), 400);
    stage.clickOn(*ads()._screen);
    EXPECT_EQ(opened, std::vector<std::string>{"https://maker.example/a"});
    // No advert the second time: the picture and link stay.
    ads().switchTo([] {});
    stage.run(0.1);
    EXPECT_EQ(ads().url(), "https://maker.example/a");
    EXPECT_EQ(ads()._screen->sourceWidth(), 400);
    EXPECT_EQ(ads()._timer->text(), "8") << "a new opening starts the countdown again";
    // Together with the 0.1 s above this is 8.6 s after the second opening: the countdown has
    // ended but back is still hidden. The next 0.6 s passes the 9 s mark.
    stage.run(8.5);
    EXPECT_EQ(ads()._timer->text(), "0");
    EXPECT_FALSE(ads()._back->visible());
    stage.run(0.6);
    EXPECT_TRUE(ads()._back->visible());
}

TEST_F(AdsScreenTest, AdvertKeepsItsProportionsBetweenTheButtonPlaces) {
    ads().setAdvertSource([] {
        return AdvertRecord{std::make_shared<platform::Bitmap>(1000, 250, 0x00FF00FF), ""};
    });
    // One wide and one squarer stage, so that both shapes have to keep the picture's 1000 : 250 =
    // 4 ratio and its place in the middle, for example 640, 360 on the first.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        stage.resize(w, h);
        ads().switchTo([] {});
        stage.run(0.1);
        const ui::Image& advert = *ads()._screen;
        EXPECT_NEAR(advert.width() / advert.height(), 4, 0.05);
        const ui::Point c = ShellStage::centre(advert);
        EXPECT_NEAR(c.x, w / 2.0, 1.5);
        EXPECT_NEAR(c.y, h / 2.0, 1.5);
        // The picture must start right of the back button's place, with one pixel allowed for
        // rounding.
        EXPECT_GE(advert.x(), ads()._dummy->x() + ads()._dummy->width() - 1);
        stage.clickOn(advert);
        EXPECT_TRUE(opened.empty()) << "an advert without a link opens nothing";
        // Leaves the advert so that the next size opens it from another screen.
        stage.app->setScreen("selection");
    }
}

} // namespace
} // namespace quadrel

namespace quadrel {
namespace {

TEST(AdsScreenFromTheApplication, WithAdvertsOffTheRotationGivesNoneAndThePackagedPictureStays) {
    ShellStage stage;
    Quadrel& app = *stage.app;
    Ads& ads = app.ads();
    EXPECT_FALSE(ads.showAds());
    ads.loadWebView(int32_t(app.root()->width()));
    ads.resizeWebView(int32_t(app.root()->width()));
    ads.incInternalBanner();
    EXPECT_FALSE(ads.internalBanner().has_value());
    EXPECT_FALSE(ads.nextInternalScreen().has_value());
    ads.resetCounters();
    EXPECT_FALSE(ads.webViewVisible());
    const int packagedWidth = ScreenOf<AdsScreen>(app)._screen->sourceWidth();
    // Without a real width here, the comparison after switchTo could pass as 0 against 0 and prove
    // nothing about the picture.
    ASSERT_GT(packagedWidth, 0);
    ScreenOf<AdsScreen>(app).switchTo([] {});
    EXPECT_EQ(ScreenOf<AdsScreen>(app)._screen->sourceWidth(), packagedWidth);
    EXPECT_EQ(ScreenOf<AdsScreen>(app).url(), AdsScreen::MakerSiteBase);
}

} // namespace
} // namespace quadrel
