// The content browser's switched-off controls, with their switches on: the
// reset and show-all buttons at the top level, the trailer button, and the
// back button that leads to the main menu while the menu shows. Driven by
// mouse clicks on the real screen.
#include "hud/TouchButton.h"
#include "stores/ResultState.h"
#include "stores/Results.h"
#include "shell/MainScreen.h"
#include "support/BrowserStage.h"
#include "support/FakeCatalogue.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

// Drives the content browser over a small catalogue: a root folder holding the folder "Tour", with
// one object inside it, and the object "Intro" beside it. A test that turns a switch on does so
// before s.open(root), then clicks buttons and reads back visibility, the active folder, the
// current screen or the stored results. enterTour() moves from the top level into the folder, for
// the checks that depend on depth.
class SelectionSwitchesTest : public ::testing::Test {
protected:
    SelectionSwitchesTest() {
        tour = root->addFolder("Tour");
        tour->addObject("Tour+inside");
        intro = root->addObject("Intro");
        intro->x = 1400, intro->y = 500;
    }
    // Needs the top level open, since the folder's button is looked up there. A failed ASSERT
    // leaves only this helper: the failure is recorded and the calling test runs on.
    void enterTour() {
        const auto b = s.buttonOf(*tour);
        ASSERT_NE(b, nullptr);
        s.click(*b);
        ASSERT_EQ(s.browser.activeFolder(), tour.get());
    }

    BrowserStage s;
    // Initialised here because the constructor body already adds to it.
    std::shared_ptr<CatalogueFolder> root = std::make_shared<CatalogueFolder>("");
    std::shared_ptr<CatalogueFolder> tour;
    std::shared_ptr<CatalogueObject> intro;
};

TEST_F(SelectionSwitchesTest, ResetAndShowAllStandAtTheTopLevelOnlyAndDoWhatTheySay) {
    // Stored before the page opens, under the names used in the catalogue, so that the first page
    // shows Intro's experience and a Tour that does not pulse.
    Results::Instance().setState("Tour", ResultState::RESULT_STATE_OPENED);
    Results::Instance().setExperience("Intro", 2);
    s.browser.setDebugButtons(true);
    s.open(root);
    ASSERT_TRUE(s.browser._reset->visible());
    ASSERT_TRUE(s.browser._showAll->visible());
    ASSERT_TRUE(s.buttonOf(*intro)->showExperience());
    ASSERT_FALSE(BrowserStage::pulsing(s.buttonOf(*tour)));

    s.click(*s.browser._reset);
    EXPECT_EQ(Results::Instance().getState("Tour"), 0u);
    // An absent experience reads -1, not 0, whereas a cleared state reads 0.
    EXPECT_EQ(Results::Instance().getExperience("Intro"), -1);
    // The button is looked up again after the click, as one fetched before it would belong to the
    // old page.
    EXPECT_FALSE(s.buttonOf(*intro)->showExperience()) << "the page is built anew";
    EXPECT_TRUE(BrowserStage::pulsing(s.buttonOf(*tour))) << "the folder counts as never entered again";

    EXPECT_FALSE(s.browser.showAll());
    s.click(*s.browser._showAll);
    EXPECT_TRUE(s.browser.showAll());
    s.click(*s.browser._showAll);
    EXPECT_FALSE(s.browser.showAll());

    // The debug switch is still on, so only the change of level can hide the two buttons.
    enterTour();
    EXPECT_FALSE(s.browser._reset->visible());
    EXPECT_FALSE(s.browser._showAll->visible());
}

TEST_F(SelectionSwitchesTest, TheDebugButtonsAreOffInThisBuild) {
    s.open(root);
    EXPECT_FALSE(s.browser._reset->visible());
    EXPECT_FALSE(s.browser._showAll->visible());
    EXPECT_FALSE(s.browser._trailer->visible()) << "no trailer text, no more-apps view";
}

TEST_F(SelectionSwitchesTest, WithATrailerTextTheTrailerButtonOpensTheTrailerScreen) {
    s.app.mainScreen().trailer().setTrailerText("Trailer");
    s.open(root);
    ASSERT_TRUE(s.browser._trailer->visible());
    s.click(*s.browser._trailer);
    EXPECT_EQ(s.app.getScreen(), "trailer");
}

TEST_F(SelectionSwitchesTest, WithTheMainMenuOnItCarriesTheTopLevelButtonsAndBackLeadsThere) {
    s.app.mainScreen().setShowMainScreen(true);
    s.open(root);
    EXPECT_TRUE(s.browser._cancel->visible());
    for (const auto& b : {s.browser._exit, s.browser._options, s.browser._credits, s.browser._trailer})
        EXPECT_FALSE(b->visible()) << b->id();
    enterTour();
    // Two clicks on the same button: from Tour the first reaches the root and stays on
    // "selection", and the second, now at the root, goes to "main".
    s.click(*s.browser._cancel);
    EXPECT_EQ(s.browser.activeFolder(), root.get()) << "below the top level back goes up a folder";
    EXPECT_EQ(s.app.getScreen(), "selection");
    s.click(*s.browser._cancel);
    EXPECT_EQ(s.app.getScreen(), "main");
}

} // namespace
} // namespace quadrel
