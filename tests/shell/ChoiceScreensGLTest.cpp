// The mode, level and piece-count choices drawn by the GL renderer at
// 1280 x 720 as the player sees them, each saved as a picture beside the test
// output. Each screen is drawn twice, with its buttons and with them hidden:
// the button places of the shown choices must change, the places of the
// choices not offered must not, and the back button must stand in the
// top-left corner over the screen's own picture.
#include "hud/Background.h"
#include "support/ShellScreens.h"
#include "hud/TouchButton.h"
#include "gfx/GlDevice.h"
#include "loader/ContentList.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "shell/ConveyorScreen.h"
#include "shell/CutSettingScreen.h"
#include "shell/DifficultyScreen.h"
#include "support/BackgroundOnStage.h"
#include "support/ChoiceRoadStage.h"
#include "support/GlTestContext.h"
#include "support/TestNames.h"
#include "ui/GlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace quadrel {
namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;

struct Shot {
    const char* name;
    std::function<ChoiceScreen&(ChoiceRoadStage&)> open;  // opens the screen, gives it
    std::vector<size_t> shown;                           // the buttons the player sees
};

// The mean difference of the three colour channels over a 9 x 9 square around (x, y).
double difference(const platform::Bitmap& a, const platform::Bitmap& b, int x, int y) {
    double sum = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const uint32_t p = a.pixel(x + dx, y + dy), q = b.pixel(x + dx, y + dy);
            for (int shift = 8; shift <= 24; shift += 8)
                sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        }
    return sum / (81 * 3);
}

std::vector<Shot> shots() {
    return {
        {"choice_modes_touch",
         [](ChoiceRoadStage& s) -> ChoiceScreen& {
             s.app.conveyorScreen().setGameAvailableConveyors({"gameover", "gameoverone", "stacksearch", "dualsearch"});
             s.app.conveyorScreen().switchTo();
             return s.app.conveyorScreen();
         },
         {0, 1, 2, 3}},
        {"choice_levels",
         [](ChoiceRoadStage& s) -> ChoiceScreen& {
             s.screen->createConveyor(s.app.conveyorScreen().conveyors()[2].get());
             s.app.difficultyScreen().setGameAvailableDiffLevels(0b11011);
             s.app.difficultyScreen().switchTo();
             return s.app.difficultyScreen();
         },
         {0, 1, 3, 4}},
        {"choice_piece_counts",
         [](ChoiceRoadStage& s) -> ChoiceScreen& {
             auto photo = std::make_shared<PadGenerated2DDesc>(
                 nullptr, "",
                 ContentList::Split("photo-1-1-1-0/png/0/31/1/1,0,0,0.5,2.5/0/0/0///0/30/1/2///100/200/300/", '/'));
             photo->setImages({BackgroundOnStage::Picture(400, 300)});
             ScreenOf<CutSettingScreen>(s.app).switchTo(photo);
             return ScreenOf<CutSettingScreen>(s.app);
         },
         {0, 1, 2, 3, 4}},
    };
}

class ChoiceScreensGL : public testing::TestWithParam<Shot> {};

TEST_P(ChoiceScreensGL, ShowsTheOfferedButtonsOverTheScreensPicture) {
    const Shot shot = GetParam();
    gfx::GlTestContext gl(WIDTH, HEIGHT);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gfx::GlDevice device;
    ui::GlRenderer renderer(device);
    ChoiceRoadStage s(WIDTH, HEIGHT, true);
    ChoiceScreen& screen = shot.open(s);
    s.step(10);  // the pressed pictures' fades settle

    const auto draw = [&]() {
        device.setViewport(WIDTH, HEIGHT);
        device.clear({0, 0, 0, 1});
        EXPECT_TRUE(renderer.render(*s.root, WIDTH, HEIGHT));
        auto frame = device.readPixels(WIDTH, HEIGHT);
        EXPECT_TRUE(frame.has_value());
        return frame ? *frame : platform::Bitmap(WIDTH, HEIGHT);
    };
    const platform::Bitmap with = draw();
    gfx::GlTestContext::save(with, shot.name);

    std::vector<bool> visible;
    for (const auto& b : screen.buttons()) visible.push_back(b->visible()), b->setVisible(false);
    screen.cancelButton()->setVisible(false);
    const platform::Bitmap without = draw();

    // The screen's own picture lies under the buttons: not the black of an empty stage.
    EXPECT_GT(difference(without, platform::Bitmap(WIDTH, HEIGHT, 0x000000FF), WIDTH / 2, HEIGHT / 2), 10);
    const Background& bg = s.app.background();
    for (size_t i = 0; i < screen.buttons().size(); ++i) {
        const bool offered = std::find(shot.shown.begin(), shot.shown.end(), i) != shot.shown.end();
        EXPECT_EQ(visible[i], offered) << i;
        const auto& place = screen.positions()[i];
        const int x = int(bg.transformPointX(place.x)), y = int(bg.transformPointY(place.y));
        if (offered) {
            EXPECT_GT(difference(with, without, x, y), 8) << "button " << i << " is drawn at its place";
        } else if (x > 4 && x < WIDTH - 4 && y > 4 && y < HEIGHT - 4) {
            EXPECT_LT(difference(with, without, x, y), 1) << "nothing drawn for withdrawn button " << i;
        }
    }
    const ui::Point back = ChoiceRoadStage::centreOf(*screen.cancelButton());
    EXPECT_LT(back.x, WIDTH / 4);
    EXPECT_LT(back.y, HEIGHT / 4);
    EXPECT_GT(difference(with, without, int(back.x), int(back.y)), 8) << "the back button is drawn";
}

INSTANTIATE_TEST_SUITE_P(Screens, ChoiceScreensGL, testing::ValuesIn(shots()), platform::TestNames());

} // namespace
} // namespace quadrel
