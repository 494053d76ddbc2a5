/*
 * Checks the static Native helpers against a fake stage and a fake device. The fixture passes both
 * to Init; a test then sets the device's fields or property file and calls Native, or registers
 * handlers and drives them by stepping the stage and injecting events. Native keeps the tablet
 * model after its first read, so a test that tries several property files must call Reset and Init
 * before each one.
 */
#include "services/Native.h"
#include "support/WorldServices.h"
#include "shell/Quadrel.h"
#include "support/FakeNativeDevice.h"
#include "support/FakeStage.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quadrel {
namespace {

using platform::StageOrientation;
using Type = platform::StageEvent::Type;

// A stage that counts how often it is turned.
class TurningStage : public platform::FakeStage {
public:
    using FakeStage::FakeStage;
    // Counts each call, even one that asks for the orientation the stage already has, so a
    // needless turn is noticed.
    void setOrientation(StageOrientation orientation) override {
        ++turns;
        FakeStage::setOrientation(orientation);
    }
    int turns = 0;
};

class NativeTest : public testing::Test {
protected:
    // The body runs once all members are built, so stage and device exist when Native receives
    // them. The destructor's Reset likewise comes before they are destroyed.
    NativeTest() { Native::Init(stage, device); }
    ~NativeTest() override { Native::Reset(); }

    // An Android device whose property file holds text.
    void androidWithProperties(const std::string& text) {
        // The system name is set as well, because the property file is read only on Android. A
        // test that wants another system must set device.os after this call.
        device.os = "Android";
        device.files[Native::PROPERTY_FILE] = scratch.write("build.prop", text);
    }

    // The order of the members matters: the stage is built on the clock, so the clock comes first.
    platform::ManualClock clock{1000};
    TurningStage stage{clock};
    FakeNativeDevice device;
    platform::ScratchDir scratch;
    Quadrel app{WorldServices()};
};

TEST_F(NativeTest, TabletModelIsReadFromThePropertyFile) {
    struct Case {
        const char* name;
        const char* text;
        bool tablet;
    };
    // The model must match a known name exactly once the line break is cut off. Case, a trailing
    // blank or an extra letter makes it unknown: "KFTT\r\n" gives KFTT and matches, but "KFTT \n"
    // keeps its blank and does not. The first model line decides, so Pixel followed by KFTT is no
    // tablet.
    const Case cases[] = {
        {"model line ending in CR LF", "ro.build=1\r\nro.product.model=KFTT\r\nro.x=2\r\n", true},
        {"model line ending in LF", "ro.product.model=KFJWI\nro.x=2", true},
        {"model line ending in CR", "ro.product.model=KFSOWI\rro.x=2", true},
        {"model on the last line without a break", "ro.x=2\nro.product.model=KFAPWA", true},
        {"other case", "ro.product.model=kftt\n", false},
        {"trailing blank", "ro.product.model=KFTT \n", false},
        {"longer model", "ro.product.model=KFTTX\n", false},
        {"prefix of a model", "ro.product.model=KFJ\n", false},
        {"only the first model line counts", "ro.product.model=Pixel\nro.product.model=KFTT\n", false},
        {"no model line", "ro.product.name=KFTT\n", false},
        {"empty file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh start the model from the first case would be kept, and the later cases
        // that expect false would get true.
        Native::Reset();
        Native::Init(stage, device);
        androidWithProperties(c.text);
        EXPECT_EQ(Native::IsAmazon(), c.tablet);
    }
}

TEST_F(NativeTest, MissingOrUnreadablePropertyFileLeavesTheModelUnknown) {
    device.os = "Android";
    EXPECT_FALSE(Native::IsAmazon());   // no file at all
    // The attempt counts as a read even though there is no file to open.
    EXPECT_EQ(device.reads(), 1);

    // A path that exists but cannot be read as a file.
    Native::Reset();
    Native::Init(stage, device);
    std::string folder = scratch.path() + "/build.prop";
    // A folder under the file's name passes a test for existence but yields no text, so the model
    // must stay unknown here too.
    std::filesystem::create_directory(folder);
    device.files[Native::PROPERTY_FILE] = folder;
    EXPECT_FALSE(Native::IsAmazon());
}

TEST_F(NativeTest, ModelIsReadOnceAndKeptForTheRun) {
    androidWithProperties("ro.product.model=KFTT\n");
    EXPECT_TRUE(Native::IsAmazon());
    // The file now names another model. The answer stays true and the read count stays at 1, so
    // the second call did not go back to the file.
    scratch.write("build.prop", "ro.product.model=Other\n");
    EXPECT_TRUE(Native::IsAmazon());
    EXPECT_EQ(device.reads(), 1);
}

TEST_F(NativeTest, AwayFromAndroidThePropertyFileIsNeverOpened) {
    for (const char* os : {"iOS", "Linux", "Windows", "android"}) {
        SCOPED_TRACE(os);
        device.os = os;
        device.files[Native::PROPERTY_FILE] = scratch.write("build.prop", "ro.product.model=KFTT\n");
        EXPECT_FALSE(Native::IsAmazon());
    }
    // The count covers all four systems, so a single read in one pass would fail it. The
    // lower-case "android" is among them and does not count as Android.
    EXPECT_EQ(device.reads(), 0);
}

TEST_F(NativeTest, PlatformTestsLookForTheirNameCaseSensitively) {
    struct Case {
        const char* os;
        bool ios, android;
    };
    // The name may stand inside a longer text, so "iOS 17.2" and "Android 14" are recognised,
    // while "ios" and "android" fail on case alone. An empty name is neither system.
    const Case cases[] = {
        {"iOS 17.2", true, false}, {"ios", false, false},       {"Android 14", false, true},
        {"android", false, false}, {"Linux", false, false},     {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        // There is no Reset in this loop: unlike the model, the system name must be asked from the
        // device at each call.
        device.os = c.os;
        EXPECT_EQ(Native::GetOS(), c.os);
        EXPECT_EQ(Native::IsIOS(), c.ios);
        EXPECT_EQ(Native::IsAndroid(), c.android);
    }
}

TEST_F(NativeTest, StartUpSizingFollowsTheWindowAndTheSystem) {
    struct Case {
        const char* os;
        bool window, maximizable;
        bool onInit, onCreated;
    };
    // Layout at creation needs an active window that can be maximised. Layout at init is left out
    // only where such a window is on a system other than Android, so in the Android row both are
    // true.
    const Case cases[] = {
        {"Linux", true, true, false, true},     // a desktop maximises, then lays out
        {"Android", true, true, true, true},    // Android lays out at once, window or not
        {"Linux", false, true, true, false},    // no active window
        {"Linux", true, false, true, false},    // a window that cannot be maximised
        {"iOS", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.os) + (c.window ? " window" : "") + (c.maximizable ? " maximizable" : ""));
        device.os = c.os;
        device.activeWindow = c.window;
        device.maximizable = c.maximizable;
        EXPECT_EQ(Native::ResizeOnInit(), c.onInit);
        EXPECT_EQ(Native::ResizeOnCreated(), c.onCreated);
    }
}

TEST_F(NativeTest, RecognisedTabletFollowsTheDeviceBetweenLandscapes) {
    androidWithProperties("ro.product.model=KFTHWI\n");
    device.orientation = DeviceOrientation::RotatedRight;
    Native::OnCreate(app, {});
    stage.step(6);   // one poll after 150 ms
    EXPECT_EQ(stage.orientation(), StageOrientation::RotatedRight);
    EXPECT_EQ(stage.turns, 1);

    device.orientation = DeviceOrientation::RotatedLeft;
    stage.step(6);
    EXPECT_EQ(stage.orientation(), StageOrientation::RotatedLeft);
    EXPECT_EQ(stage.turns, 2);
    // Five times the steps of one poll: the stage must be turned when the device's orientation
    // changes, not at each poll.
    stage.step(30);   // the following polls see no change
    EXPECT_EQ(stage.turns, 2);

    // Other orientations are only remembered: turning back right turns the stage again.
    device.orientation = DeviceOrientation::Upright;
    stage.step(6);
    EXPECT_EQ(stage.turns, 2);
    EXPECT_EQ(stage.orientation(), StageOrientation::RotatedLeft);
    device.orientation = DeviceOrientation::RotatedRight;
    stage.step(6);
    EXPECT_EQ(stage.turns, 3);
}

TEST_F(NativeTest, OrientationWorkaroundOnlyOnRecognisedTabletsThatTurnThemselves) {
    struct Case {
        const char* name;
        const char* os;
        const char* model;
        bool autoOrients;
    };
    // Each row breaks one of the three conditions and keeps the other two: a recognised model,
    // auto-orientation, and Android.
    const Case cases[] = {
        {"other Android device", "Android", "Pixel 8", true},
        {"tablet without auto-orientation", "Android", "KFTT", false},
        {"desktop", "Linux", "KFTT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Native::Reset();
        Native::Init(stage, device);
        androidWithProperties(std::string("ro.product.model=") + c.model + "\n");
        // Must follow androidWithProperties, which sets Android; otherwise the desktop row would
        // be tested as an Android tablet.
        device.os = c.os;
        device.autoOrientation = c.autoOrients;
        device.orientation = DeviceOrientation::RotatedLeft;
        Native::OnCreate(app, {});
        // Where the workaround does not apply, the polling timer is not even started. The ten
        // steps below go past the six that one poll takes, so a poll by other means would turn the
        // stage and be counted.
        EXPECT_EQ(stage.timers().active(), 0u);
        stage.step(10);
        EXPECT_EQ(stage.turns, 0);
    }
}

TEST_F(NativeTest, EventsReachTheirHandlers) {
    std::vector<std::string> seen;
    Native::OnCreate(app, [&](const platform::KeyEvent& e) { seen.push_back("key " + std::to_string(e.keyCode)); });
    Native::AddActivateEvents(app, [&] { seen.push_back("activate"); }, [&] { seen.push_back("deactivate"); });
    Native::AddInvokeEvent(app, [&] { seen.push_back("invoke"); });
    // Nothing has been injected yet, and the expected list starts with "invoke": that handler runs
    // without an event from the test. The three injected events follow in the order of their
    // injection.
    stage.step();
    stage.injectSimple(Type::Deactivate);
    stage.injectSimple(Type::Activate);
    stage.injectKey(Type::KeyDown, platform::KeyEvent::BACK);
    stage.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"invoke", "deactivate", "activate",
                                              "key " + std::to_string(platform::KeyEvent::BACK)}));
}

TEST_F(NativeTest, WindowControls) {
    Native::Maximize();
    EXPECT_EQ(stage.maximizeCount(), 1);
    // Null stands for no camera here. The call must answer false and leave the callback alone,
    // which would fail the test if it ran.
    EXPECT_FALSE(Native::CheckCamera(nullptr, [] { FAIL() << "no pick runs"; }));
    EXPECT_FALSE(stage.exiting());
    Native::Exit();
    EXPECT_TRUE(stage.exiting());
    EXPECT_EQ(stage.exitCode(), 0);
}

TEST_F(NativeTest, LanguagesComeFromTheDevice) {
    // The single language is not in the list, so neither answer can be derived from the other. The
    // list must also keep the device's order.
    device.languages = {"pt-BR", "en-US"};
    device.language = "de-DE";
    EXPECT_EQ(Native::SystemLanguages(), (std::vector<std::string>{"pt-BR", "en-US"}));
    EXPECT_EQ(Native::SystemLanguage(), "de-DE");
}

} // namespace
} // namespace quadrel
