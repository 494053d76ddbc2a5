// The pause screen: its back button's place, and every way back calling the
// callback of the current pause (a second press repeats the same resume).
#include "hud/Background.h"
#include "hud/TouchButton.h"
#include "view/PauseScreen.h"
#include "support/GameScreenStage.h"
#include "ui/Event.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

TEST(PauseScreen, PlacesItsBackButtonAtTheFirstButtonPlaceOfEveryStage) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1680, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        GameScreenStage stage(w, h);
        PauseScreen& pause = stage.app.pauseScreen();
        pause.switchTo([] {});
        pause.onResize(nullptr);
        const Background& bg = stage.app.background();
        const Background::Area area = bg.area();
        EXPECT_EQ(bg.transformIndex(), Background::FIRST_PICTURE);
        const TouchButton& back = *pause._back;
        EXPECT_NEAR(back.x() + back.width() / 2, area.offsetX + 100 * bg.transformWidth(1), 1.5);
        EXPECT_NEAR(back.y() + back.height() / 2, area.offsetY + 90 * bg.transformHeight(1), 1.5);
        EXPECT_GT(back.width(), 0);
        EXPECT_NEAR(pause._layer->width(), area.width, 1) << "the layer covers the usable area";
    }
}

TEST(PauseScreen, EveryWayBackCallsTheCurrentCallback) {
    GameScreenStage stage;
    PauseScreen& pause = stage.app.pauseScreen();
    int first = 0, second = 0;
    pause.switchTo([&] { ++first; });
    EXPECT_EQ(stage.app.getScreen(), "pause");
    ui::Event click(TouchButton::PUSH_CLICKED, true);
    pause._back->dispatchEvent(click);
    pause.onBack(nullptr);  // the back key, or a second press before the resume
    EXPECT_EQ(first, 2);
    pause.switchTo([&] { ++second; });
    pause.onBack(nullptr);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

} // namespace
} // namespace quadrel
