// The picture screen: the first click on the picture or around it runs the
// callback, later clicks do nothing until a new switchTo arms it again; the
// back key does nothing there.
#include "shell/ImageScreen.h"
#include "support/ShellScreens.h"

#include "shell/Quadrel.h"
#include "support/ShellStage.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

TEST(ImageScreen, OneClickRunsTheCallbackOnce) {
    ShellStage stage;
    ImageScreen& screen = ScreenOf<ImageScreen>(*stage.app);
    const auto picture = std::make_shared<platform::Bitmap>(200, 100, 0x3366CCFF);
    struct Case {
        const char* where;
        ui::Point point;
    };
    const Case cases[] = {{"on the picture", {100, 50}}, {"around it", {900, 600}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        int clicks = 0;
        screen.switchTo(picture, [&] { ++clicks; });
        EXPECT_EQ(stage.app->getScreen(), "image");
        stage.click(c.point.x, c.point.y);
        EXPECT_EQ(clicks, 1);
        stage.click(c.point.x, c.point.y);
        stage.click(100, 50);
        EXPECT_EQ(clicks, 1) << "later clicks do nothing";
        stage.app->onKeyBack();
        EXPECT_EQ(stage.app->getScreen(), "image") << "no back action";
    }
}

} // namespace
} // namespace quadrel
