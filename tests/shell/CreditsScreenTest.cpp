// The credits screen driven as a player drives it: its back button and the
// back key return through the last opener's callback; the more-apps button
// opens its link and leaves the screen current, and hides without a link.
#include "shell/CreditsScreen.h"
#include "support/ShellScreens.h"

#include "shell/Quadrel.h"
#include "hud/Background.h"
#include "hud/TouchButton.h"
#include "support/ShellStage.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quadrel {
namespace {

// GoogleTest builds a new fixture for each test, so the stage and the list of opened links start
// afresh and no test sees another's clicks.
class CreditsScreenTest : public ::testing::Test {
protected:
    CreditsScreenTest() {
        // The opener only records the link and reports success, so nothing leaves the test
        // process. It captures this, which holds because the stage and its screen belong to the
        // same fixture.
        credits().setLinkOpener([this](const std::string& link) {
            opened.push_back(link);
            return true;
        });
    }
    CreditsScreen& credits() { return ScreenOf<CreditsScreen>(*stage.app); }

    ShellStage stage;
    std::vector<std::string> opened;
};

// The callbacks only count and do not change the screen, so credits stays current after a back
// action and can take the next one. The second opener is therefore called twice, by the key and
// then by the button, while the first stays at 1 once it has been replaced.
TEST_F(CreditsScreenTest, BackButtonAndBackKeyCallOnlyTheLastOpener) {
    int first = 0, second = 0;
    credits().switchTo([&] { ++first; });
    EXPECT_EQ(stage.app->getScreen(), "credits");
    EXPECT_EQ(stage.app->background().transformIndex(), Background::FIRST_PICTURE);
    stage.clickOn(*credits()._back);
    EXPECT_EQ(first, 1);
    credits().switchTo([&] { ++second; });
    stage.app->onKeyBack();
    stage.clickOn(*credits()._back);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(CreditsScreenTest, MoreAppsOpensItsLinkAndTheScreenStays) {
    int backs = 0;
    credits().setMoreAppsLink("https://store.example/apps?dev=maker");
    credits().switchTo([&] { ++backs; });
    ASSERT_TRUE(credits()._more->visible());
    stage.clickOn(*credits()._more);
    // The whole vector is compared, so a second opening from the one click would fail here too.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/apps?dev=maker"});
    EXPECT_EQ(stage.app->getScreen(), "credits");
    EXPECT_EQ(backs, 0);
}

TEST_F(CreditsScreenTest, LayoutPlacesTheButtonsAndHidesMoreAppsWithoutALink) {
    credits().setMoreAppsLink("https://store.example/apps");
    // The three shapes are 16:9, the narrower 4:3 and a much wider 25:9, so a position that is
    // right at only one aspect ratio fails.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2000, 720}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        stage.resize(w, h);
        credits().switchTo([] {});
        const Background& bg = stage.app->background();
        const ui::Point back = ShellStage::centre(*credits()._back);
        // The expected places go through the background's own transform, so the same design
        // coordinates serve at each size. The 2.5 tolerance leaves room for rounding to whole
        // pixels.
        EXPECT_NEAR(back.x, bg.transformPointX(100, true), 2.5);
        EXPECT_NEAR(back.y, bg.transformPointY(90, true), 2.5);
        const ui::Point more = ShellStage::centre(*credits()._more);
        EXPECT_NEAR(more.x, bg.transformPointX(0, true, true), 2.5) << "centred across the usable area";
        EXPECT_NEAR(more.y, bg.transformPointY(-240, false, true), 2.5) << "240 above the bottom edge";
        EXPECT_GT(credits()._more->width(), credits()._back->width()) << "the store button is four times as large";
        for (const auto& text : {credits()._text, credits()._text0, credits()._text1}) EXPECT_EQ(text->text(), "");
        // Leaving for another screen makes the next round's switchTo enter credits anew at the new
        // size, rather than open it while already current.
        stage.app->setScreen("selection");
    }
    credits().setMoreAppsLink("");
    stage.resize(1280, 720);
    credits().switchTo([] {});
    EXPECT_FALSE(credits()._more->visible());
    // The click goes to the point where the hidden button lies, to show that it no longer reacts
    // there. The check for no opened link covers the whole test, as the loop above only measures
    // the button.
    const ui::Point more = ShellStage::centre(*credits()._more);
    stage.click(more.x, more.y);
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace quadrel
