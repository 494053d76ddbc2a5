// The in-game screen rendered with the GL renderer at 1280 x 720 in four games:
// a free game and a judged game of one right-handed player, a judged game of a
// left-handed player and a two-player game. Under the screen lies the layout's
// scene picture at its placement matrix, where the game view draws its baked
// background. Each frame is compared with its committed reference picture.
#include "hud/GFX.h"
#include "hud/Clock.h"
#include "hud/Floor.h"
#include "hud/InfoPanel.h"
#include "hud/Scala.h"
#include "hud/SkinPictures.h"
#include "hud/Star.h"
#include "hud/TouchButton.h"
#include "gfx/GlDevice.h"
#include "layouts/DefaultScreenLayout.h"
#include "layouts/DualScreenLayout.h"
#include "layouts/GameOverScreenLayout.h"
#include "support/GameScreenStage.h"
#include "support/GlTestContext.h"
#include "support/ReferencePicture.h"
#include "support/TestNames.h"
#include "ui/GlRenderer.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

struct Shot {
    std::string name;
    LayoutKind kind;
    uint32_t players;
    bool leftHand;
};

std::vector<Shot> shots() {
    return {{"game_free_right", [] { return std::make_shared<DefaultScreenLayout>(); }, 1, false},
            {"game_judged_right", [] { return std::make_shared<GameOverScreenLayout>(); }, 1, false},
            {"game_judged_left", [] { return std::make_shared<GameOverScreenLayout>(); }, 1, true},
            {"game_two_players", [] { return std::make_shared<DualScreenLayout>(); }, 2, false}};
}

// A game under way: scores on the panels, stars on the scales, the coin tools' captions and, in the free
// game, the clock's stars and the floor gauges.
void play(GameScreenStage& stage, const Shot& shot) {
    GameScreen& s = *stage.screen;
    stage.play(shot.kind, shot.players, shot.leftHand);
    // What the view's last loading step does with the panels.
    if (shot.players == 1) s.hud().infoPanels()[0]->setRecord(900, true, true);
    else for (const auto& panel : s.hud().infoPanels()) panel->setRecord(-1, false, false);
    for (uint32_t i = 0; i < shot.players; ++i) {
        s.hud().infoPanels()[i]->setTextScore(1250 + 730 * int(i));
        s.hud().infoPanels()[i]->setAnimScore(1250 + 730 * int(i));
        s.hud().infoPanels()[i]->updateExpStars();
        s.hud().scalas()[i]->setPointer(6 - 9 * int(i));
    }
    s.hud().coins()->setText("100");
    s.hud().highlight()->setText("10");
    s.hud().infoPanels()[0]->time()->setText("2:47");
    s.hud().infoPanels()[0]->countFloor()->setText("3");
    s.hud().fourStars()[0]->setAlpha(1);
    // The view hides the left column's figure buttons in a two-player game.
    if (shot.players == 2)
        for (const auto& b : {s.hud().orientation(), s.hud().flip(), s.hud().help()}) b->setVisible(false);
    stage.run(1300);  // to 2300 ms on the wall clock: blinking parts in their shown half
    for (int i = 0; i < 3; ++i) s.hud().infoPanels()[0]->floorPads()[i]->setVisiblePads(i + 1);
}

class GameScreenGL : public testing::TestWithParam<Shot> {};

TEST_P(GameScreenGL, MatchesItsReference) {
    const Shot shot = GetParam();
    constexpr int w = 1280, h = 720;
    gfx::GlTestContext gl(w, h);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gfx::GlDevice device;
    ui::GlRenderer renderer(device);

    GameScreenStage stage(w, h);
    play(stage, shot);
    // The view's background: the layout's scene picture at its matrix, below the screen.
    const auto scene = std::make_shared<ui::Image>();
    scene->setPicture(std::shared_ptr<const platform::Bitmap>((*stage.layout->backgroundImages())[0]));
    scene->setMatrix((*stage.layout->backgroundTransforms())[0]);
    stage.root->addChildAt(scene, 0);

    device.setViewport(w, h);
    device.clear({0, 0, 0, 1});
    ASSERT_TRUE(renderer.render(*stage.root, w, h));
    const auto frame = device.readPixels(w, h);
    ASSERT_TRUE(frame.has_value());
    gfx::GlTestContext::save(*frame, shot.name);
    platform::ReferencePicture::Expect(*frame, "tests/fixtures/screens/" + shot.name + ".png", shot.name);
}

INSTANTIATE_TEST_SUITE_P(Games, GameScreenGL, testing::ValuesIn(shots()), platform::TestNames());

} // namespace
} // namespace quadrel
