// The trailer screen: pictures shown by their links, a tap opening its link,
// and back (button or key) leading to the content browser through the main
// menu's pass-through.
#include "shell/TrailerScreen.h"

#include "shell/Quadrel.h"
#include "hud/Background.h"
#include "hud/TouchButton.h"
#include "shell/IContentBrowser.h"
#include "support/LoadedBrowser.h"
#include "support/ShellStage.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quadrel {
namespace {

class TrailerScreenTest : public ::testing::Test {
protected:
    TrailerScreenTest() {
        browser.app = stage.app.get();
        stage.app->setContentBrowser(&browser);
        // The opener records the link instead of opening it, so a test can read from opened what a
        // tap asked for.
        trailer().setLinkOpener([this](const std::string& link) {
            opened.push_back(link);
            return true;
        });
    }
    TrailerScreen& trailer() { return stage.app->trailerScreen(); }

    ShellStage stage;
    LoadedBrowser browser;
    std::vector<std::string> opened;
};

TEST_F(TrailerScreenTest, WithoutLinksOnlyTheFirstPictureShowsAndATapOpensNothing) {
    // No links have been set here, so this is the state the screen starts with.
    trailer().switchTo();
    EXPECT_EQ(stage.app->getScreen(), "trailer");
    EXPECT_TRUE(trailer()._trailers[0]->visible());
    EXPECT_FALSE(trailer()._trailers[1]->visible());
    EXPECT_FALSE(trailer()._trailers[2]->visible());
    stage.clickOn(*trailer()._trailers[0]);
    EXPECT_TRUE(opened.empty());
}

TEST_F(TrailerScreenTest, PicturesShowByTheirLinksAndATapOpensItsOwn) {
    struct Case {
        std::array<std::string, 3> links;
        std::array<bool, 3> shown;
    };
    // The last row leaves a gap in the middle: visibility is decided picture by picture, not up to
    // the first empty link.
    const Case cases[] = {
        {{"https://a.example", "", ""}, {true, false, false}},
        {{"https://a.example", "https://b.example", ""}, {true, true, false}},
        {{"https://a.example", "", "https://c.example"}, {true, false, true}},
    };
    for (const Case& c : cases) {
        trailer().setLinks(c.links);
        trailer().switchTo();
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(trailer()._trailers[i]->visible(), c.shown[i]);
            if (!c.shown[i]) continue;
            // Clearing before each tap makes the comparison below exact: one tap, one link, and
            // that link the picture's own.
            opened.clear();
            stage.clickOn(*trailer()._trailers[i]);
            EXPECT_EQ(opened, std::vector<std::string>{c.links[i]});
        }
        // Leaves the trailer screen so that the next case enters it anew with its own links.
        stage.app->setScreen("selection");
    }
}

TEST_F(TrailerScreenTest, AFailingLinkIsDroppedAndThePlayerStays) {
    // Replaces the fixture's recording opener. The exception must not get out of the click, and
    // the error log has to stay empty.
    trailer().setLinkOpener([](const std::string&) -> bool { throw std::runtime_error("no browser"); });
    trailer().setLinks({"https://a.example", "", ""});
    trailer().switchTo();
    stage.clickOn(*trailer()._trailers[0]);
    EXPECT_EQ(stage.app->getScreen(), "trailer");
    EXPECT_EQ(stage.app->errorLog().text(), "");
}

TEST_F(TrailerScreenTest, BackButtonAndBackKeyLeadToTheContentBrowser) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        // The round before ended on the selection screen, so each way back starts by entering the
        // trailer again.
        trailer().switchTo();
        if (key) stage.app->onKeyBack();
        else stage.clickOn(*trailer()._back);
        stage.run(0.3);  // the main menu's pass-through takes 0.1 s the first time
        EXPECT_EQ(stage.app->getScreen(), "selection");
    }
    // One showing for each round; the count would also reveal a way back that showed the browser
    // twice.
    EXPECT_EQ(browser.shown, 2);
}

TEST_F(TrailerScreenTest, EachPictureShowsItsPackagedPicture) {
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& picture = trailer()._trailers[i]->picture();
        ASSERT_NE(picture, nullptr);
        // Twice the 659 by 395 units at which the layout test expects the picture to be drawn.
        EXPECT_EQ(picture->width(), 1318);
        EXPECT_EQ(picture->height(), 790);
    }
}

TEST_F(TrailerScreenTest, PicturesStandSideBySideAboveTheThird) {
    trailer().setLinks({"a", "b", "c"});
    trailer().switchTo();
    const Background& bg = stage.app->background();
    // Corners in background units. With a width of 659 the upper pictures span -710 to -51 and 50
    // to 709, and the third spans -330 to 329, so the group is centred on 0. The upper row ends at
    // -400 + 395 = -5, which leaves 75 units above the third.
    const double xs[] = {-710, 50, -330}, ys[] = {-400, -400, 70};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ui::Image& picture = *trailer()._trailers[i];
        // The expected values go through the background's own transform, so the check does not
        // depend on the size of the stage.
        EXPECT_NEAR(picture.x(), bg.transformPointX(xs[i], true, true), 1.5);
        EXPECT_NEAR(picture.y(), bg.transformPointY(ys[i], true, true), 1.5);
        EXPECT_NEAR(picture.width(), bg.transformWidth(659), 1.5);
        EXPECT_NEAR(picture.height(), bg.transformHeight(395), 1.5);
    }
}

} // namespace
} // namespace quadrel
