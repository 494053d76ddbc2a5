// The main menu, with its build switch on: its buttons lead to the content
// browser, the options, the credits and the trailer and back, the layout
// offers only what the build has, and the banner frame stands at the top.
#include "shell/MainScreen.h"
#include "support/ShellScreens.h"

#include "shell/Quadrel.h"
#include "hud/Background.h"
#include "hud/TouchButton.h"
#include "shell/CreditsScreen.h"
#include "shell/IContentBrowser.h"
#include "shell/OptionsScreen.h"
#include "support/LoadedBrowser.h"
#include "support/ShellStage.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

#include <functional>

namespace quadrel {
namespace {

// Opens the menu on a ShellStage, clicks its controls and reads the outcome from the application's
// current screen name, from the visibility and places of the buttons, and from the links the
// fixture collects. The fixture switches the menu on, hooks up a browser and replaces the link
// opener before a test body runs, so a body only has to enter the menu with switchTo(). Tests that
// change the trailer text or the more-apps link do so before switchTo() and onResize(), because
// they then read or click a layout that depends on those values.
class MainScreenTest : public ::testing::Test {
protected:
    MainScreenTest() {
        browser.app = stage.app.get();
        stage.app->setContentBrowser(&browser);
        menu().setShowMainScreen(true);
        // The link is recorded instead of opened, so a test can compare the whole list and notice
        // a missing or a second opening.
        menu().setLinkOpener([this](const std::string& link) {
            opened.push_back(link);
            return true;
        });
    }
    MainScreen& menu() { return stage.app->mainScreen(); }
    // The centre of a control, in design units from the centre of the usable area.
    ui::Point designCentre(const ui::Node& node) {
        // Undoes the background's transform: it subtracts the pixel of design point 0 and divides
        // by the pixels per design unit. With the centre at pixel 640 and half a pixel per unit, a
        // control centred at pixel 724 gives (724 - 640) / 0.5 = 168, the 42 * 4 expected of the
        // play button.
        const Background& bg = stage.app->background();
        const ui::Point c = ShellStage::centre(node);
        return {(c.x - bg.transformPointX(0, true, true)) / bg.transformWidth(1),
                (c.y - bg.transformPointY(0, true, true)) / bg.transformHeight(1)};
    }

    ShellStage stage;
    LoadedBrowser browser;
    std::vector<std::string> opened;
};

TEST_F(MainScreenTest, PlayOptionsAndCreditsLeadAwayAndTheirBackComesToTheMenu) {
    menu().switchTo();
    ASSERT_EQ(stage.app->getScreen(), "main");
    stage.clickOn(*menu()._selection);
    EXPECT_EQ(stage.app->getScreen(), "selection");

    // Buttons are kept as functions, so each is looked up at the moment of its click. The back
    // button is therefore asked of its screen only after that screen has been opened.
    struct Case {
        std::function<std::shared_ptr<TouchButton>()> button;
        const char* screen;
        std::function<std::shared_ptr<TouchButton>()> back;
    };
    const Case cases[] = {
        {[&] { return menu()._options; }, "options", [&] { return ScreenOf<OptionsScreen>(*stage.app)._back; }},
        {[&] { return menu()._credits; }, "credits", [&] { return ScreenOf<CreditsScreen>(*stage.app)._back; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Each round enters the menu by itself, so a back button that fails in one round does not
        // spoil the next.
        menu().switchTo();
        stage.clickOn(*c.button());
        ASSERT_EQ(stage.app->getScreen(), c.screen);
        stage.clickOn(*c.back());
        EXPECT_EQ(stage.app->getScreen(), "main");
    }
}

TEST_F(MainScreenTest, OnlyWhatTheBuildHasIsOfferedAndTheButtonsStandInTheirPlaces) {
    struct Case {
        const char* name;
        std::string trailerText, moreLink;
        bool trailer, more;
        // Neighbours stand (-24, +46) apart, as from {42, -32} to {18, 14}. A fourth button moves
        // the first three by half a step, (+12, -23), which turns {42, -32} into {54, -55}; the
        // fourth then follows the credits at x = 6 - 24 = -18.
        ui::Point play, options, credits;  // design offsets from the centre, at scale 4
    };
    const Case cases[] = {
        {"this build", "", "", false, false, {42, -32}, {18, 14}, {-6, 60}},
        {"with a more-apps link", "", "https://store.example/maker", false, true, {54, -55}, {30, -9}, {6, 37}},
        {"with a trailer", "Trailer", "", true, false, {42, -32}, {18, 14}, {-6, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu().trailer().setTrailerText(c.trailerText);
        menu().setMoreAppsLink(c.moreLink);
        menu().switchTo();
        menu().onResize(nullptr);
        EXPECT_TRUE(menu()._selection->visible() && menu()._options->visible() && menu()._credits->visible());
        EXPECT_TRUE(menu()._exit->visible());
        EXPECT_FALSE(menu()._achievements->visible()) << "the game services have no achievements view";
        EXPECT_EQ(menu()._trailer->visible(), c.trailer);
        EXPECT_EQ(menu()._more->visible(), c.more);
        const std::pair<const TouchButton*, ui::Point> big[] = {
            {menu()._selection.get(), c.play}, {menu()._options.get(), c.options}, {menu()._credits.get(), c.credits}};
        for (const auto& [button, offset] : big) {
            // The tolerance of 1.5 is in design units, not pixels, since designCentre has already
            // divided by the scale.
            EXPECT_NEAR(designCentre(*button).x, offset.x * 4, 1.5) << button->id();
            EXPECT_NEAR(designCentre(*button).y, offset.y * 4, 1.5) << button->id();
        }
        if (c.more) {
            EXPECT_NEAR(designCentre(*menu()._more).x, -18 * 4, 1.5);
        }
        // The row of small buttons: n counts bits 2 to 6, so this build's row starts at -150.
        if (c.trailer) {
            // These are full design units; unlike the offsets of the big buttons they take no
            // factor 4.
            EXPECT_NEAR(designCentre(*menu()._trailer).x, -300, 1.5);
            EXPECT_NEAR(designCentre(*menu()._trailer).y, 150, 1.5);
        }
        // Leaves the menu, so that the next case enters it from another screen with its own text
        // and link.
        stage.app->setScreen("selection");
    }
}

TEST_F(MainScreenTest, TheMoreButtonOpensTheMoreAppsLink) {
    menu().setMoreAppsLink("https://store.example/maker");
    menu().switchTo();
    menu().onResize(nullptr);
    stage.clickOn(*menu()._more);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/maker"});
    EXPECT_EQ(stage.app->getScreen(), "main");
}

TEST_F(MainScreenTest, TheBackKeyAndTheExitButtonEndTheRun) {
    int exits = 0;
    // The handler only counts, so the application goes on after the first exit and the second way
    // out can be tried in the same run.
    stage.app->setExit([&] { ++exits; });
    menu().switchTo();
    stage.app->onKeyBack();
    EXPECT_EQ(exits, 1);
    stage.clickOn(*menu()._exit);
    EXPECT_EQ(exits, 2);
}

TEST_F(MainScreenTest, TheBannerFrameIsCentredAtTheTopAndHiddenOnTheMenu) {
    menu().switchTo();
    ASSERT_TRUE(menu().isBannerReady());
    EXPECT_TRUE(menu().isTablet()) << "1280 pixels at DPI scale 1";
    EXPECT_DOUBLE_EQ(menu()._banner->width(), 728);
    EXPECT_DOUBLE_EQ(menu()._banner->height(), 90);
    const Background& bg = stage.app->background();
    // The frame's x is its left edge, so half of the 728 is added to compare centres. For y the
    // last flag is false, which measures from the top edge instead of the centre.
    EXPECT_NEAR(menu()._banner->x() + 364, bg.transformPointX(0, true, true), 1);
    EXPECT_DOUBLE_EQ(menu()._banner->y(), bg.transformPointY(0, true, false));
    EXPECT_FALSE(menu()._banner->visible()) << "the advert service shows no banner";
    // The position is cut to a whole number before 18 is added: a frame at 276.5 would give 276 +
    // 18 = 294.
    EXPECT_EQ(menu().getBannerPosX(), int32_t(menu()._banner->x()) + 18);
}

TEST(MainScreenPhone, ANarrowStageTakesThePhoneBanner) {
    ShellStage phone(800, 480);
    // This test runs without the fixture, on a stage of its own size, and so has to switch the
    // menu on itself.
    phone.app->mainScreen().setShowMainScreen(true);
    phone.app->mainScreen().switchTo();
    EXPECT_FALSE(phone.app->mainScreen().isTablet());
    EXPECT_DOUBLE_EQ(phone.app->mainScreen()._banner->width(), 320);
    EXPECT_DOUBLE_EQ(phone.app->mainScreen()._banner->height(), 50);
}

// ------------------------------------------------------------------ the trailer button

TEST_F(MainScreenTest, TheTrailerButtonOpensTheTrailerScreenWhenThereIsATrailerText) {
    menu().trailer().setTrailerText("Trailer");
    menu().switchTo();
    menu().onResize(nullptr);
    stage.clickOn(*menu()._trailer);
    EXPECT_EQ(stage.app->getScreen(), "trailer");
}

TEST_F(MainScreenTest, AnEchoLinkIsFetchedAndItsTextOpensOrTheButtonGivesWayToTheNoInternetPicture) {
    // Keeps the callbacks of the last request, so the test decides when the answer comes and can
    // look at the button between click and answer.
    struct Pending {
        std::string url;
        std::function<void(const std::string&)> onText;
        std::function<void()> onFailed;
    } pending;
    menu().trailer().setFetch([&](const std::string& url, std::function<void(const std::string&)> onText,
                                  std::function<void()> onFailed) { pending = {url, onText, onFailed}; });
    menu().trailer().setTrailerText("Trailer");  // shows the button
    menu().switchTo();
    menu().onResize(nullptr);
    // The text is cleared only after the layout has shown the button; no resize follows, so the
    // button stays and can be clicked.
    menu().trailer().setTrailerText("");  // the button now leads to the link
    menu().trailer().setTrailerLink("echo://https://maker.example/trailer.txt");
    // The failing round has to come last, because it hides the trailer button that the other round
    // clicks.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "fetch fails" : "fetch answers");
        opened.clear();
        stage.clickOn(*menu()._trailer);
        EXPECT_EQ(pending.url, "https://maker.example/trailer.txt");
        EXPECT_TRUE(menu()._trailer->selected()) << "selected while the link is fetched";
        if (fails) pending.onFailed();
        else pending.onText("  https://maker.example/trailer\n");
        EXPECT_FALSE(menu()._trailer->selected());
        EXPECT_EQ(opened, fails ? std::vector<std::string>{} : std::vector<std::string>{"https://maker.example/trailer"});
        EXPECT_EQ(menu()._trailer->visible(), !fails);
        EXPECT_EQ(menu()._noInternet->visible(), fails);
    }
    EXPECT_EQ(stage.app->getScreen(), "main");
}

} // namespace
} // namespace quadrel
