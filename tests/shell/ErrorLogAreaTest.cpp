// The error log's text area: the newest lines of the log along the bottom of
// the application, hidden until the first message, never taking the pointer.
#include "support/WorldServices.h"
#include "shell/ErrorLogArea.h"
#include "support/ShellScreens.h"

#include "shell/Quadrel.h"
#include "core/TraceSink.h"
#include "platform/Stores.h"
#include "shell/StartScreen.h"
#include "ui/Group.h"
#include "ui/PointerRouter.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

TEST(ErrorLogArea, ShowsTheNewestLinesOfTheLog) {
    struct Case {
        std::string text;
        size_t maxLines;
        std::string shown;
    };
    const Case cases[] = {
        {"", 3, ""},
        {"one\r\n", 3, "one"},
        {"one\r\ntwo\r\n", 3, "one\ntwo"},
        {"a\r\nb\r\nc\r\nd\r\n", 3, "b\nc\nd"},
        {"a\nb\n\n\n", 1, "b"},              // empty lines at the end do not count
        {"first\r\n\r\nthird\r\n", 3, "first\n\nthird"},  // an empty message keeps its line
        {"no break", 2, "no break"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorLogArea::LastLines(c.text, c.maxLines), c.shown) << c.text;
}

TEST(ErrorLogArea, AppearsAlongTheBottomWithTheFirstMessageAndLetsThePointerThrough) {
    platform::Stores::useMemory();
    Quadrel app{WorldServices()};
    app.errorLog().setViewCreated();
    auto stage = std::make_shared<ui::Group>();
    stage->setSize(1280, 720);
    stage->addChild(app.root());
    app.errorLogArea().layout(1280, 720);
    EXPECT_FALSE(app.errorLogArea().visible());

    for (int i = 1; i <= 12; ++i) TraceSink::Write("fault " + std::to_string(i));
    EXPECT_TRUE(app.errorLogArea().visible());
    EXPECT_EQ(app.errorLogArea().shownText().substr(0, 7), "fault 5") << "the newest eight of twelve";
    EXPECT_NE(app.errorLogArea().shownText().find("fault 12"), std::string::npos);
    const double height = ErrorLogArea::MAX_LINES * ErrorLogArea::LINE_HEIGHT + 2 * ErrorLogArea::MARGIN;
    EXPECT_DOUBLE_EQ(app.errorLogArea().height(), height);
    EXPECT_DOUBLE_EQ(app.errorLogArea().y() + app.errorLogArea().height(), 720);
    EXPECT_DOUBLE_EQ(app.errorLogArea().width(), 1280);
    // The start screen beneath still takes a click through the area.
    const auto hit = ui::PointerRouter::HitTest(*stage, {640, 715});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->parent(), static_cast<ui::Group*>(&ScreenOf<StartScreen>(app)));
}

TEST(ErrorLogArea, AMessageWrittenBeforeTheApplicationShowsWhenChildCreationEnds) {
    platform::Stores::useMemory();
    TraceSink::Write("written before the application");
    Quadrel app{WorldServices()};
    EXPECT_FALSE(app.errorLogArea().visible()) << "the text area waits for the end of child creation";
    app.onChildrenCreated();
    EXPECT_TRUE(app.errorLogArea().visible());
    EXPECT_EQ(app.errorLogArea().shownText(), "written before the application");
    TraceSink::Write("later");
    EXPECT_EQ(app.errorLogArea().shownText(), "written before the application\nlater");
}

}  // namespace
}  // namespace quadrel
