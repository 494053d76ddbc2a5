// The results screen drawn by the GL renderer at 1280 x 720 once its tally
// has ended, for one player (a new best: the bar filled to its score) and for
// two players (no bar, both columns). The frames are saved beside the test
// output as achievement_one_player.png and achievement_two_players.png.
#include "support/WorldViewSettings.h"
#include "support/WorldServices.h"
#include "shell/Quadrel.h"
#include "view/Quadrel3D.h"
#include "view/GameScreen.h"
#include "platform/Timers.h"
#include "platform/Random.h"
#include "view/Quadrel3DSetup.h"
#include "gfx/GlDevice.h"
#include "modes/DualSearchMode.h"
#include "modes/GameOverMode.h"
#include "platform/Stores.h"
#include "shell/AchievementScreen.h"
#include "support/ControlStage.h"
#include "support/FakeGameMode.h"
#include "support/FakePadDesc.h"
#include "support/GlTestContext.h"
#include "support/Rgb.h"
#include "support/TestNames.h"
#include "tween/Tween.h"
#include "ui/GlRenderer.h"
#include "ui/Label.h"
#include "ui/Rect.h"

#include <gtest/gtest.h>

#include <memory>

#include <cmath>

namespace quadrel {
namespace {

using Cell = ResultTable::Cell;

class ThresholdObject : public FakePadDesc {
public:
    ThresholdObject() : FakePadDesc("animals+cat-3-3-1-9") {}
    int32_t score1stStar() const override { return 400; }
    int32_t score2ndStar() const override { return 800; }
    int32_t score3rdStar() const override { return 1600; }
};

class WonGame : public FakeGameMode {
public:
    WonGame(std::unique_ptr<BaseMode> mode, std::vector<int32_t> scores) : real(std::move(mode)), scores(scores) {
        playerCount = real->players();
    }
    void showAchievements(IAchievementScreen& screen) override { real->fillResults(screen, scores); }
    std::unique_ptr<BaseMode> real;
    std::vector<int32_t> scores;
};

struct Shot {
    std::string name;
    uint32_t players;
};

class AchievementScreenGL : public testing::TestWithParam<Shot> {};

// Whether any pixel of the node's box on the frame is near white (a drawn text).
bool hasWhiteText(const platform::Bitmap& frame, const ui::Node& node) {
    const ui::Point a = node.localToGlobal({0, 0}), b = node.localToGlobal({node.width(), node.height()});
    for (int y = int(a.y); y < int(b.y); ++y)
        for (int x = int(a.x); x < int(b.x); ++x)
            if (x >= 0 && y >= 0 && x < frame.width() && y < frame.height() &&
                platform::Rgb::at(frame, x, y).near({255, 255, 255}, 30))
                return true;
    return false;
}

TEST_P(AchievementScreenGL, TallyEndDrawsTheTotalAndTheBarOnlyForOnePlayer) {
    const Shot shot = GetParam();
    constexpr int w = 1280, h = 720;
    gfx::GlTestContext gl(w, h);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gfx::GlDevice device;
    ui::GlRenderer renderer(device);

    platform::Stores::useMemory();
    ControlStage stage;
    Quadrel app{WorldServices()};
    TestView view;
    view.setup().setClock(&stage.clock);
    Tween::Attach(stage.enterFrame, [] { return false; });
    app.errorLog().setViewCreated();
    stage.root->setSize(w, h);
    stage.add(app.root());
    app.onResize();
    view.setup().setPadDesc(std::make_shared<ThresholdObject>());
    platform::Timers timers{stage.clock};
    platform::Random random{7};
    auto gameScreen = std::make_shared<GameScreen>();
    gameScreen->createChildren({stage.clock, timers, random, Results::Instance()}, &view);
    app.setGameScreen(gameScreen);  // the results screen reads the game view through the game screen
    const std::unique_ptr<Quadrel, void (*)(Quadrel*)> takeBack(&app, [](Quadrel* a) { a->setGameScreen(nullptr); });
    AchievementScreen& screen = app.achievementScreen();
    screen.setDefaultSettings(true);
    screen.setShowTally(true);

    std::unique_ptr<WonGame> game;
    if (shot.players == 1) {
        game = std::make_unique<WonGame>(std::make_unique<GameOverMode>(), std::vector<int32_t>{1000});
        game->real->achieve(0, "pads", 16);
        game->real->achieve(0, "stars4", 5);
        game->real->achieve(0, "gstars", 2);
    } else {
        game = std::make_unique<WonGame>(std::make_unique<DualSearchMode>(), std::vector<int32_t>{1250, 980});
        for (uint32_t p = 0; p < 2; ++p) game->real->achieve(p, "pads", 8 + int(p));
    }
    app.showResults(*game);
    ASSERT_EQ(app.getScreen(), "achievement");
    stage.run(14);  // the tally and its celebration are over

    device.setViewport(w, h);
    device.clear({0, 0, 0, 1});
    ASSERT_TRUE(renderer.render(*stage.root, w, h));
    const auto frame = device.readPixels(w, h);
    ASSERT_TRUE(frame.has_value());
    gfx::GlTestContext::save(*frame, shot.name);

    EXPECT_TRUE(hasWhiteText(*frame, *screen._lines[4].cells[Cell::RIGHT_SCORE])) << "the right total is drawn";
    EXPECT_EQ(hasWhiteText(*frame, *screen._lines[4].cells[Cell::LEFT_SCORE]), shot.players == 2)
        << "the left total only for two players";
    // Just above the bar's bottom: the fill's colour with one player, no fill with two.
    const ui::Point bottom = screen._barBar->localToGlobal({screen._barBar->width() / 2, screen._barBar->height() - 4});
    const platform::Rgb fill = platform::Rgb::at(*frame, int(bottom.x), int(bottom.y));
    EXPECT_EQ(fill.near({0xF2, 0xB0, 0x1E}, 24), shot.players == 1) << fill.text();
    if (shot.players == 1) {
        // 1000 of 1600 fills 62.5 % of the bar: below the edge the fill, well above it the bar's background.
        const double edge = screen._barBar->height() * (1 - 1000.0 / 1600);
        const platform::Rgb above =
            platform::Rgb::at(*frame, int(bottom.x), int(screen._barBar->localToGlobal({0, edge * 0.25}).y));
        EXPECT_FALSE(above.near({0xF2, 0xB0, 0x1E}, 24)) << above.text();
        EXPECT_NEAR(screen.barFillHeight(), std::round(screen._barMask->height() * 1000 / 1600), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Results, AchievementScreenGL,
                         testing::Values(Shot{"achievement_one_player", 1}, Shot{"achievement_two_players", 2}),
                         platform::TestNames());

} // namespace
} // namespace quadrel
