// The game screen's load hands an object to the game view, which reads its
// settings and loads it; a reset makes a late load answer count for nothing.
#include "core/PadFlags.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "loader/ContentList.h"
#include "loader/ContentServer.h"
#include "descriptors/PadDesc.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "platform/MainQueue.h"
#include "view/GameScreen.h"
#include "support/ContentFixture.h"
#include "support/ErrorLogCapture.h"
#include "support/FakeHttpClient.h"
#include "hud/Fireworks.h"
#include "hud/InfoPanel.h"
#include "hud/OverlayManager.h"
#include "hud/Scala.h"
#include "hud/Star.h"
#include "hud/TouchButton.h"
#include "platform/Random.h"
#include "platform/Timers.h"
#include "ui/Image.h"
#include "platform/Clock.h"
#include "tween/Tween.h"
#include "stores/Results.h"

#include <gtest/gtest.h>

using namespace quadrel;

namespace {

// Builds an object's description as the list of its fields. Only name, flags and colours vary; the
// rest is shared by both objects, such as "1,0,0,0.5,2.5", from which the solid one gets its start
// rotation (1, 0, 0, 0.5) and its scale 2.5.
std::vector<std::string> objectLine(const std::string& name, const std::string& flags, const std::string& colors) {
    return ContentList::Split(name + "/png/" + flags + "/31/" + colors +
                                  "/1,0,0,0.5,2.5/4/5/0/gameover/gameover/0/30/1/2///1/2/3/",
                              '/');
}

// Connects the screen to the log's view and to an HTTP client whose answers pass through the
// queue, so a test decides when they arrive. The queue is declared before http because http is
// constructed from it.
class GameScreenTest : public ::testing::Test {
protected:
    GameScreenTest() : http(queue) {
        fixture.connect(&http, nullptr);
        screen.attachView(log.view());
        Tween::SetClock(&clock);  // the set-up's waits are delayed calls
    }
    ~GameScreenTest() override {
        // Tween keeps its state and its clock outside the fixture. Waiting calls are dropped and
        // the clock detached before the member clock is destroyed; otherwise the next test would
        // find a pointer to a dead clock.
        Tween::Reset();
        Tween::SetClock(nullptr);
    }
    platform::ManualClock clock{1000};
    ErrorLogCapture log;
    ContentFixture fixture{ContentFixture::CatalogueFolder(), false};
    platform::MainQueue queue;
    platform::FakeHttpClient http;
    GameScreen screen;
};

TEST_F(GameScreenTest, LoadReadsTheObjectAndLoadsIt) {
    auto photo = std::make_shared<PadGenerated2DDesc>(nullptr, "", objectLine("photo-1-1-1-0", "0", "1"));
    // The mask has every bit set except FLAG_SHOW_ALL_PADS, so it can take away that flag and no
    // other.
    screen.load(photo, ~int32_t(PadFlags::FLAG_SHOW_ALL_PADS));
    Quadrel3D& view = log.view();
    EXPECT_EQ(view.padDesc(), photo);
    EXPECT_EQ(view.gameFlags(), PadFlags::FLAG_RANDOM_START_PAD) << "the object's flags masked by andFlags";
    EXPECT_TRUE(view.setup().contentLoaded()) << "the photo object loads at once";
    EXPECT_TRUE(view.flatObject());
    // The description says 2.5, but a flat object is shown at scale 1; the solid object below does
    // use the 2.5.
    EXPECT_EQ(view.padScale(), 1);
    EXPECT_EQ(view.gamePadColors(), 1u);
    EXPECT_FALSE(view.rotatingObject());

    auto solid = std::make_shared<PadDesc>(nullptr, "P", objectLine("cube-2-2-2-8", "12", "5"));
    const std::string base = ContentServer::DEFAULT_CONTENT_SERVER_BASE;
    // Holds the answers back, so that the reset can come between the request and its answer.
    http.hold(true);
    // The 4 and 5 in the two rnd queries match the fields after the rotation in objectLine; if
    // those change, these addresses must change too.
    http.answer(base + "Object_/cube-2-2-2-8.txt/P/?rnd=4", "rectangle");
    http.answer(base + "Object_/cube.png/P/?rnd=5", ContentFixture::SkyPicture());
    screen.load(solid);
    EXPECT_EQ(view.gameFlags(), 12u);
    EXPECT_EQ(view.padScale(), 2.5);
    EXPECT_EQ(view.gamePadColors(), 5u);
    EXPECT_TRUE(view.rotatingObject());
    EXPECT_EQ(view.setup().startRotation(), glm::dvec4(1, 0, 0, 0.5));
    EXPECT_FALSE(view.setup().contentLoaded());
    // The order matters: the reset comes while both answers are still held, and release and drain
    // then deliver them to a load that no longer counts.
    view.setup().reset();
    http.release();
    queue.drain();
    EXPECT_FALSE(view.setup().contentLoaded()) << "the answers came after a reset";
    EXPECT_EQ(view.padDesc(), solid) << "kept for a retry";
    // This load completes without another drain, which shows that the late answers were kept by
    // the loaders even though the view ignored them.
    screen.load(solid);  // a retry: the loaders hold what they fetched
    EXPECT_TRUE(view.setup().contentLoaded());
}

} // namespace

namespace {

// Covers the other way to get a view: nothing is attached, so createChildren() makes the view and
// the HUD, and the screen has neither until then. The rest checks that the parts are linked to
// each other and stacked in the right order.
TEST(GameScreenChildren, WithoutAViewTheScreenMakesTheOneGameViewAndIsItsScreen) {
    platform::ManualClock clock{1000};
    platform::Timers timers{clock};
    platform::Random random{3};
    GameScreen screen;
    EXPECT_FALSE(screen.childrenCreated());
    screen.createChildren({clock, timers, random, Results::Instance()});
    ASSERT_TRUE(screen.childrenCreated());
    // Must stop the test on failure, since the lines below go through the pointer.
    ASSERT_NE(screen.view(), nullptr);
    EXPECT_EQ(Quadrel3D::Instance(), screen.view()) << "the view registers itself";
    EXPECT_EQ(screen.view()->setup().gameScreen(), &screen);
    // Index 1 is checked because a list filled in the wrong order, or twice with the first
    // player's part, would show there.
    EXPECT_EQ(screen.hud().scalas()[1]->id(), "scala1") << "the lists go by player index";
    EXPECT_EQ(screen.hud().infoPanels()[0]->id(), "infoPanel0");
    for (const auto& panel : screen.hud().infoPanels())
        EXPECT_EQ(panel->host(), static_cast<IInfoPanelHost*>(screen.view())) << "the panels ask the game view";
    EXPECT_EQ(screen.hud().gameovers()[1]->id(), "gameover1");
    EXPECT_NE(screen.hud().clockAchievements()[2], nullptr);
    for (const auto& picture : screen.hud().starPictures()) EXPECT_NE(picture, nullptr);
    EXPECT_EQ(screen.hud().scalas()[0]->mask(), screen.hud().screenMasks()[0]);
    EXPECT_TRUE(screen.hud().help()->toggle());
    EXPECT_FALSE(screen.hud().tutorialDialog()->visible()) << "nothing shows the tutorial dialog";
    EXPECT_EQ(screen.children().front(), screen.hud().touch2ndImg()) << "pictures lowest";
    EXPECT_EQ(screen.children().back(), screen.hud().screenMasks()[1]) << "the masks last";
    // Children later in the list are drawn over earlier ones, so a smaller index means lower on
    // the screen. The result is dereferenced unchecked, so the node must be a direct child of the
    // screen.
    const auto index = [&](const std::shared_ptr<ui::Node>& n) { return *screen.childIndex(*n); };
    EXPECT_LT(index(screen.hud().scalas()[0]), index(screen.hud().overlays())) << "overlays fly over the star scales";
    EXPECT_LT(index(screen.hud().infoPanels()[0]), index(screen.hud().overlays()));
    EXPECT_LT(index(screen.hud().overlays()), index(screen.hud().fireworks())) << "fireworks over every control";
}

} // namespace
