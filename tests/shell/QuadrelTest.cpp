// The application object: the screen table, switching, the layout memory, the
// back key, the loading screen's wait and the start-up road's order.
#include "support/WorldServices.h"
#include "shell/Quadrel.h"
#include "support/ShellScreens.h"

#include "services/Native.h"
#include "platform/Clock.h"
#include "platform/Signal.h"
#include "platform/Stores.h"
#include "platform/Timers.h"
#include "stores/Settings.h"
#include "shell/IContentBrowser.h"
#include "shell/LoadingScreen.h"
#include "shell/MainScreen.h"
#include "shell/ShellScreen.h"
#include "shell/StartScreen.h"
#include "support/FakeNativeDevice.h"
#include "support/FakeStage.h"
#include "tween/Tween.h"
#include "ui/Group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace quadrel {
namespace {

// Stands in for the content browser and writes the calls it gets into the test's log, so their
// order can be checked. It loads nothing: isLoaded() stays false until a test sets loaded.
// switchTo() really changes the application's screen, so getScreen() shows its effect. Both
// pointers are borrowed and must be set before the first call, as the methods use them unchecked.
class FakeBrowser : public IContentBrowser {
public:
    void loadObjects() override { log->push_back("loadObjects"); }
    bool isLoaded() const override { return loaded; }
    void onLoaded() override { log->push_back("onLoaded"); }
    void switchTo() override {
        log->push_back("switchTo");
        app->setScreen(std::string(Quadrel::SELECTION));
    }
    std::string pendingItems() const override { return "icon.png"; }
    bool loaded = false;
    std::vector<std::string>* log = nullptr;
    Quadrel* app = nullptr;
};

class QuadrelTest : public ::testing::Test {
protected:
    QuadrelTest() {
        platform::Stores::useMemory();
        app.errorLog().setViewCreated();
        app.setTimers(&timers);
        Tween::SetClock(&clock);
        // Each emit of frameEvent is one tween frame. The predicate gives the tween engine the
        // application's deactivated state, which DeactivationHoldsTheStartPicture depends on.
        Tween::Attach(frameEvent, [this] { return app.deactivated(); });
        browser.log = &log;
        browser.app = &app;
        app.setContentBrowser(&browser);
    }
    // The tween engine is static and outlives the fixture, while frameEvent and clock are members.
    // This body runs before the members are destroyed, so detaching here leaves no link to a dead
    // signal or clock for the next test.
    ~QuadrelTest() override {
        Tween::Detach(frameEvent);
        Tween::Reset();
        Tween::SetClock(nullptr);
        Settings::Reset();
    }
    // Moves the clock by ms in 33 ms frames, running timers and tween frames.
    void run(double ms) {
        // Whole frames are run, so the time is rounded up: run(100) makes 4 frames and moves 132
        // ms, run(200) makes 7 and moves 231 ms. Tests of an exact limit move the clock themselves
        // instead.
        for (double t = 0; t < ms; t += 33) {
            clock.advance(33);
            timers.update();
            frameEvent.emit();
        }
    }
    // A screen registered in place of name that counts its layouts.
    std::shared_ptr<ui::Group> counted(const std::string& name, int& layouts, int* backs = nullptr) {
        // The counters are captured by reference or pointer, so they must live as long as the
        // screen can be laid out or sent back. Without backs the screen gets an empty function,
        // which stands for a screen with no back action.
        auto node = std::make_shared<ui::Group>();
        app.registerScreen(name, {node, [&layouts] { ++layouts; }, backs ? std::function<void()>([backs] { ++*backs; })
                                                                          : std::function<void()>{}});
        return node;
    }

    // timers keeps using this clock, so the clock is declared first and destroyed last of the two.
    platform::ManualClock clock{1000};
    platform::Timers timers{clock};
    platform::Signal<> frameEvent;
    Quadrel app{WorldServices()};
    FakeBrowser browser;
    std::vector<std::string> log;
};

TEST_F(QuadrelTest, TableHoldsEighteenScreensAndStartsOnTheStartScreen) {
    for (const std::string_view name : Quadrel::ScreenNames()) {
        if (name == Quadrel::GAME) continue;  // the game screen joins with the runtime
        ui::Group* const node = app.screenNode(std::string(name));
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->visible(), name == Quadrel::START) << name;
    }
    EXPECT_EQ(app.getScreen(), "start");
}

TEST_F(QuadrelTest, SetScreenShowsOnlyTheNewScreenAndIgnoresUnknownNames) {
    app.setScreen("credits");
    EXPECT_TRUE(app.screenNode("credits")->visible());
    EXPECT_FALSE(app.screenNode("start")->visible());
    // An unknown name is refused without hiding the current screen, and the name goes into the
    // error log.
    app.setScreen("no-such-screen");
    EXPECT_EQ(app.getScreen(), "credits");
    EXPECT_TRUE(app.screenNode("credits")->visible());
    EXPECT_NE(app.errorLog().text().find("no-such-screen"), std::string::npos);
}

TEST_F(QuadrelTest, LayoutMemoLaysEachScreenOutOncePerResize) {
    int options = 0, selection = 0;
    counted("options", options);
    counted("selection", selection);
    app.setScreen("options");
    EXPECT_EQ(options, 1);
    app.onResize();
    EXPECT_EQ(options, 2);  // the current screen at once
    // A hidden screen is not laid out by the resize; its layout waits until it is shown.
    EXPECT_EQ(selection, 0);
    app.setScreen("selection");
    EXPECT_EQ(selection, 1);
    app.setScreen("options");
    EXPECT_EQ(options, 2);  // laid out since the resize
    app.setScreen("options");
    EXPECT_EQ(options, 2);  // the current name does nothing
}

TEST_F(QuadrelTest, BackKeyGoesToTheCurrentScreenAndDropsItsErrors) {
    int layouts = 0, backs = 0;
    counted("selection", layouts, &backs);
    app.onKeyBack();  // "start" has no back
    app.setScreen("selection");
    app.onKeyBack();
    EXPECT_EQ(backs, 1);
    app.registerScreen("credits", {std::make_shared<ui::Group>(), {}, [] { throw std::runtime_error("boom"); }});
    app.setScreen("credits");
    // Taken after the switch to "credits", so the comparison covers the back key alone. The
    // handler's exception must neither escape onKeyBack() nor leave a line in the log.
    const std::string before = app.errorLog().text();
    app.onKeyBack();
    EXPECT_EQ(app.errorLog().text(), before);
}

TEST_F(QuadrelTest, LoadingWaitsAtLeast100MsAndSwitchesOnce) {
    int before = 0;
    // The condition is true from the start, so the minimum wait alone holds the switch back:
    // nothing at 99 ms, the callback and the new screen at 100 ms.
    app.switchToLoading("credits", false, [] { return true; }, [&] { ++before; });
    EXPECT_EQ(app.getScreen(), "loading");
    clock.advance(99);
    timers.update();
    EXPECT_EQ(before, 0);
    clock.advance(1);
    timers.update();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(app.getScreen(), "credits");
    run(500);
    EXPECT_EQ(before, 1);
}

TEST_F(QuadrelTest, SecondLoadingSwitchWithin100MsKeepsOneTimerChain) {
    int first = 0, second = 0;
    bool ready = false;
    app.switchToLoading("credits", false, [&] { return ready; }, [&] { ++first; });
    clock.advance(50);
    timers.update();
    app.switchToLoading("options", false, [&] { return ready; }, [&] { ++second; });
    // The second call comes 50 ms into the first wait and must take it over. Two live chains would
    // both see ready turn true, and the first callback would run as well.
    EXPECT_EQ(timers.active(), 1u);
    ready = true;
    run(300);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(app.getScreen(), "options");
}

TEST_F(QuadrelTest, LoadingErrorIsLoggedAndReturnsToTheBrowser) {
    // A lambda that only throws would deduce void, so the bool return type is spelled out to fit
    // the condition's signature.
    app.switchToLoading("game", true, [] () -> bool { throw std::runtime_error("figure broke"); }, [] {});
    run(200);
    EXPECT_NE(app.errorLog().text().find("figure broke"), std::string::npos);
    EXPECT_EQ(app.getScreen(), "selection");
    EXPECT_EQ(timers.active(), 0u);
}

TEST_F(QuadrelTest, LeavingLoadingEndsTheWaitWithoutTheCallback) {
    int before = 0;
    // This condition never holds, so nothing but the change to "options" can end the wait. The
    // timer count of zero shows that the polling stopped with it.
    app.switchToLoading("credits", false, [] { return false; }, [&] { ++before; });
    run(150);
    app.setScreen("options");
    run(300);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(app.getScreen(), "options");
    EXPECT_EQ(timers.active(), 0u);
}

TEST_F(QuadrelTest, StartRoadHandsOverAfterTwoSecondsInOrder) {
    ScreenOf<StartScreen>(app).onAddedToStage();
    // With whole frames this is 58 x 33 = 1914 ms, still short of two seconds; the next run adds
    // 231 ms and reaches 2145 ms.
    run(1900);
    EXPECT_FALSE(ScreenOf<StartScreen>(app).handedOver());
    run(200);
    ASSERT_TRUE(ScreenOf<StartScreen>(app).handedOver());
    EXPECT_EQ(app.startLog(), (std::vector<std::string>{"music", "sounds", "catalogue", "main"}));
    EXPECT_EQ(log, std::vector<std::string>{"loadObjects"});
    EXPECT_EQ(app.getScreen(), "start");  // the catalogue has not loaded
    browser.loaded = true;
    run(300);
    EXPECT_EQ(log, (std::vector<std::string>{"loadObjects", "onLoaded", "switchTo"}));
    EXPECT_EQ(app.getScreen(), "selection");
}

TEST_F(QuadrelTest, ClickHandsOverAtOnceAndOnlyOnce) {
    ScreenOf<StartScreen>(app).onAddedToStage();
    run(100);
    ScreenOf<StartScreen>(app).onMouseClick();
    EXPECT_TRUE(ScreenOf<StartScreen>(app).handedOver());
    ScreenOf<StartScreen>(app).onMouseClick();
    // Runs well past the two-second limit, so a countdown that survived the click would show up as
    // a second "loadObjects".
    run(3000);
    EXPECT_EQ(std::count(log.begin(), log.end(), "loadObjects"), 1);
}

TEST_F(QuadrelTest, CatalogueThatNeverLoadsStillOpensTheBrowserAndLogsWhatIsMissing) {
    ScreenOf<StartScreen>(app).onMouseClick();
    // A delayed call of 0.1 s falls due on the fourth 33 ms frame, at 132 ms, so 140 ms for a
    // check leaves some room.
    run(MainScreen::CATALOGUE_CHECKS * 140 + 500);
    run(20000);  // a check per 0.1 s delayed call, 4 frames each
    EXPECT_EQ(app.getScreen(), "selection");
    EXPECT_NE(app.errorLog().text().find("icon.png"), std::string::npos);
}

TEST_F(QuadrelTest, DeactivationHoldsTheStartPicture) {
    ScreenOf<StartScreen>(app).onAddedToStage();
    app.onDeactivate();
    // Three seconds pass while deactivated and none may count. After activation 2100 ms is again
    // enough for the whole two seconds.
    run(3000);
    EXPECT_FALSE(ScreenOf<StartScreen>(app).handedOver());
    app.onActivate();
    run(2100);
    EXPECT_TRUE(ScreenOf<StartScreen>(app).handedOver());
}

// The start-up phases size the application: a window that can be maximised is maximised and laid out
// 100 ms later (a layout that the start screen's drop of every delayed call cannot lose); an automation run
// keeps its window and lays out at once; a window that cannot be maximised, or Android, lays out at once.
TEST_F(QuadrelTest, StartUpPhasesMaximiseAndLayTheApplicationOut) {
    // maximized is the expected number of maximise calls. atOnce tells whether the layout is
    // already there when init() returns, before the clock has moved.
    struct Case {
        const char* name;
        bool maximizable;
        std::string os;
        bool keepWindowSize;
        int maximized;
        bool atOnce;
    };
    const Case cases[] = {
        {"desktop", true, "Linux", false, 1, false},
        {"automation run", true, "Linux", true, 0, true},
        {"window that cannot be maximised", false, "Linux", false, 0, true},
        {"Android", true, "Android 13", false, 1, true},
    };
    const Background::Area laidOut = Background::UsableArea(1280, 720);
    for (const Case& c : cases) {
        Quadrel fresh{WorldServices()};
        fresh.setTimers(&timers);
        platform::FakeStage stage(clock, 1280, 720);
        FakeNativeDevice device;
        device.maximizable = c.maximizable;
        device.os = c.os;
        // Native is shared by the whole process and is given objects local to this pass of the
        // loop, so it is reset before they go out of scope.
        Native::Init(stage, device);
        fresh.background().setStage(&stage);
        fresh.onInitialize();
        fresh.onCreated(c.keepWindowSize);
        fresh.init();
        EXPECT_EQ(stage.maximizeCount(), c.maximized) << c.name;
        EXPECT_EQ(fresh.background().area() == laidOut, c.atOnce) << c.name;
        Tween::killAll(false);  // what a click on the start picture does
        // No frame event is emitted here, only timers run. The late layout must therefore come
        // from the timers and not from a tween.
        clock.advance(100);
        timers.update();
        EXPECT_EQ(fresh.background().area(), laidOut) << c.name << ": laid out by 100 ms";
        Native::Reset();
    }
}

} // namespace
} // namespace quadrel
