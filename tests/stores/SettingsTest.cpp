/*
 * Checks how player settings travel between a slash-separated record in the local store, a
 * LocalSetting object and the controls of the options screen. The load cases put a record under
 * "data", load it, then compare getters, controls and the untouched record. The change cases go
 * the other way: they call a setter and read what it stored. Settings::Init is tested as the
 * process-wide way to the same load. The last two tests leave out the fixture and cover the hand
 * buttons and the choice of language from the device's lists.
 */
#include "support/WorldViewSettings.h"
#include "stores/LocalSetting.h"
#include "support/WorldServices.h"
#include "support/ShellScreens.h"
#include "stores/Settings.h"

#include "services/Native.h"
#include "shell/Quadrel.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "platform/Stores.h"
#include "view/GameScreen.h"
#include "shell/OptionsScreen.h"
#include "support/FakeNativeDevice.h"
#include "support/FakeStage.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quadrel {
namespace {

class SettingsTest : public testing::Test {
protected:
    // A load finds the options screen by way of the view's game screen and the app set on it, so
    // both links must be made before a test loads anything.
    SettingsTest() {
        platform::Stores::useMemory();
        screen.setQuadrel(&app);
        view.setup().setGameScreen(&screen);
    }

    // Opened anew on each call, so it follows a useMemory() made in the middle of a test.
    static std::shared_ptr<platform::LocalStore> store() { return platform::Stores::open("quadrel/settings"); }
    // nullopt means that no record was ever written, which differs from a stored empty string.
    static std::optional<std::string> stored() { return store()->get("data"); }

    // The view points to the screen and the screen to the app. Members are destroyed in reverse
    // order, so each pointer outlives its user; keep this order.
    Quadrel app{WorldServices()};
    GameScreen screen;
    TestView view;
};

TEST_F(SettingsTest, LoadReadsTheStoredRecordAndFillsTheOptionsScreen) {
    struct Case {
        std::optional<std::string> record;
        bool music;
        double musicVolume;
        bool sound;
        double soundVolume;
        int32_t control;
        bool help, fullscreen;
    };
    // The fields are music, music volume, sound, effect volume, control, help and full screen.
    // "1/0.5/0/0.25/2" gives music on at 0.5, sound off at 0.25 and control 2, while the two
    // absent flags read as false. The volumes and the sound switch count only from four fields on:
    // "0/0.5/0" leaves the music volume at 1 and the sound on.
    const Case cases[] = {
        {std::nullopt, true, 1, true, 1, 0, false, false},
        {"1/1/1/1/0/0/0", true, 1, true, 1, 0, false, false},
        {"0/0.35/0/0.8/1/1/1", false, 0.35, false, 0.8, 1, true, true},
        // One to three fields change only the music switch.
        {"0", false, 1, true, 1, 0, false, false},
        {"0/0.5/0", false, 1, true, 1, 0, false, false},
        {"", true, 1, true, 1, 0, false, false},
        {"1/0.5/0/0.25", true, 0.5, false, 0.25, 0, false, false},
        {"1/0.5/0/0.25/2", true, 0.5, false, 0.25, 2, false, false},
        {"1/0.5/0/0.25/1/1", true, 0.5, false, 0.25, 1, true, false},
        // Anything but "0" is on; numbers are read from the start of the field.
        {"off/1/no/1/0/x/yes", true, 1, true, 1, 0, true, true},
        {"1/0.5kg/1/ 0.25 /2 hands", true, 0.5, true, 0.25, 2, false, false},
        {"1/1/1/1/hand", true, 1, true, 1, 0, false, false},
        {"1/1/1/1/-7", true, 1, true, 1, -7, false, false},
        // Volumes that are no number read as 1; others are held to 0..1.
        {"1/loud/1/", true, 1, true, 1, 0, false, false},
        {"1/nan/1/inf", true, 1, true, 1, 0, false, false},
        {"1/1.5/1/-0.25", true, 1, true, 0, 0, false, false},
        {"1/1e300/1/-1e300", true, 1, true, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.value_or("(none)"));
        // Each case needs an empty store, or it would read the record of the case before.
        platform::Stores::useMemory();
        if (c.record) store()->set("data", *c.record);
        // The controls start opposite to what the load must give.
        OptionsScreen& options = ScreenOf<OptionsScreen>(app);
        options._music->setSelected(!c.music);
        options._sound->setSelected(!c.sound);
        // No case expects -1, so a slider the load failed to set shows up below.
        options._volMusic->setValue(-1);
        options._volSound->setValue(-1);

        LocalSetting setting;
        bool called = false;
        setting.load([&] { called = true; });
        EXPECT_TRUE(called);
        EXPECT_EQ(setting.music(), c.music);
        EXPECT_EQ(setting.musicVolume(), c.musicVolume);
        EXPECT_EQ(setting.sound(), c.sound);
        EXPECT_EQ(setting.soundVolume(), c.soundVolume);
        EXPECT_EQ(setting.control(), c.control);
        EXPECT_EQ(setting.destPadAlpha(), c.help);
        EXPECT_EQ(setting.fullscreen(), c.fullscreen);

        EXPECT_EQ(options._music->selected(), c.music);
        EXPECT_EQ(options._sound->selected(), c.sound);
        EXPECT_EQ(options._volMusic->value(), c.musicVolume);
        EXPECT_EQ(options._volSound->value(), c.soundVolume);
        // A control number equal to none of the three constants must leave all three buttons off,
        // though the setting itself keeps the number.
        EXPECT_EQ(options._lefthand->selected(), c.control == Settings::ControlLeftHand);
        EXPECT_EQ(options._righthand->selected(), c.control == Settings::ControlRightHand);
        EXPECT_EQ(options._mouse->selected(), c.control == Settings::ControlMouse);
        EXPECT_EQ(stored(), c.record);   // loading writes nothing
    }
}

// A setter stores the whole seven-field record at once, with no separate save call.
TEST_F(SettingsTest, FirstChangeStoresTheDefaultsWithThatField) {
    struct Case {
        const char* name;
        void (*change)(ISetting&);
        const char* record;
    };
    // Volumes are written with enough digits to read back as the same double: 0.1 + 0.2 becomes
    // 0.30000000000000004, while 0.35 stays short. Rounding to 0.3 would change the value on the
    // next load.
    const Case cases[] = {
        {"music", [](ISetting& s) { s.setMusic(false); }, "0/1/1/1/0/0/0"},
        {"music volume", [](ISetting& s) { s.setMusicVolume(0.35); }, "1/0.35/1/1/0/0/0"},
        {"sound", [](ISetting& s) { s.setSound(false); }, "1/1/0/1/0/0/0"},
        {"effect volume", [](ISetting& s) { s.setSoundVolume(0.1 + 0.2); }, "1/1/1/0.30000000000000004/0/0/0"},
        {"control", [](ISetting& s) { s.setControl(Settings::ControlMouse); }, "1/1/1/1/2/0/0"},
        {"help", [](ISetting& s) { s.setDestPadAlpha(true); }, "1/1/1/1/0/1/0"},
        {"full screen", [](ISetting& s) { s.setFullscreen(true); }, "1/1/1/1/0/0/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Stores::useMemory();
        LocalSetting setting;
        setting.load({});
        c.change(setting);
        EXPECT_EQ(stored(), c.record);

        // The record reads back as the same values.
        LocalSetting again;
        again.load({});
        // Compares the record built anew from the parsed values, so reading and writing must agree
        // on the order of the fields.
        EXPECT_EQ(again.record(), c.record);
    }
}

// The values below are the defaults an empty store loads as. Each setter must compare before it
// writes, since a single write would leave a record behind.
TEST_F(SettingsTest, SettingTheValueItHasWritesNothing) {
    LocalSetting setting;
    setting.load({});
    setting.setMusic(true);
    setting.setMusicVolume(1);
    setting.setSound(true);
    setting.setSoundVolume(1);
    setting.setControl(Settings::ControlRightHand);
    setting.setDestPadAlpha(false);
    setting.setFullscreen(false);
    EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(SettingsTest, DamagedVolumesGoToTheDebugLogAndAreWrittenBackRepaired) {
    store()->set("data", "1/loud/0/-0.5/1/0/0");
    // The capture must exist before the load, because the repairs are logged while the record is
    // read.
    platform::Log::Capture debug;
    LocalSetting setting;
    setting.load({});
    EXPECT_EQ(debug.lines(),
              (std::vector<std::string>{"settings: the stored music volume \"loud\" is no number, read as 1",
                                        "settings: the stored effect volume \"-0.5\" lies outside 0..1, read as 0"}));
    EXPECT_TRUE(app.errorLog().cached().empty()) << "a repair of its own stays out of the error log";
    EXPECT_EQ(app.errorLog().text(), "");
    setting.setControl(Settings::ControlMouse);
    // The load repairs only the values in memory; the next real change writes them out. Here
    // "loud" has become 1 and -0.5 has become 0, along with the new control 2.
    EXPECT_EQ(stored(), "1/1/0/0/2/0/0");
}

TEST_F(SettingsTest, VolumesWithinRangeAreNotLogged) {
    store()->set("data", "1/0/1/1");
    LocalSetting setting;
    setting.load({});
    EXPECT_TRUE(app.errorLog().cached().empty());
}

TEST_F(SettingsTest, FullScreenFlagIsClearedBeforeEachLoad) {
    LocalSetting setting;
    setting.setFullscreen(true);
    // Replaces whatever the setter above stored. With six fields there is none for full screen, so
    // the earlier true would survive a load that only assigns the fields it finds.
    store()->set("data", "1/1/1/1/0/0");
    setting.load({});
    EXPECT_FALSE(setting.fullscreen());
}

TEST_F(SettingsTest, InitLoadsOnceAndAlwaysCallsBack) {
    store()->set("data", "0/0.5/1/0.5");
    // Holds only while no instance exists in this process; no other test here calls Init.
    EXPECT_EQ(Settings::Instance(), nullptr);
    int calls = 0;
    // A failed ASSERT_NE returns from the lambda only, so the test goes on to check the count.
    Settings::Init([&] {
        ++calls;
        // The record is there and the screen filled by the time the callback runs.
        ASSERT_NE(Settings::Instance(), nullptr);
        EXPECT_FALSE(ScreenOf<OptionsScreen>(app)._music->selected());
    });
    EXPECT_EQ(calls, 1);
    ISetting* first = Settings::Instance();
    EXPECT_FALSE(first->music());

    // A second load would turn the music on and set its volume to 1. The old values and the same
    // pointer show that later calls to Init only run the callback.
    store()->set("data", "1/1/1/1");
    Settings::Init([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Settings::Instance(), first);
    EXPECT_FALSE(first->music());
    EXPECT_EQ(first->musicVolume(), 0.5);
}

TEST_F(SettingsTest, LoadWithoutAnOptionsScreenStillLoads) {
    // Cuts the path from the view to the options screen; the load must still fill the setting and
    // call back.
    view.setup().setGameScreen(nullptr);
    store()->set("data", "0/0.5/1/0.5");
    LocalSetting setting;
    bool called = false;
    setting.load([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(setting.music());
}

TEST(OptionsScreen, ControlSelectsExactlyOneHandButton) {
    struct Case {
        int32_t value;
        bool left, right, mouse;
        int32_t readBack;
    };
    // The value is read back from the buttons: with none selected, as after 3 or -1, control()
    // gives ControlMouse although the mouse button is off.
    const Case cases[] = {
        {Settings::ControlRightHand, false, true, false, Settings::ControlRightHand},
        {Settings::ControlLeftHand, true, false, false, Settings::ControlLeftHand},
        {Settings::ControlMouse, false, false, true, Settings::ControlMouse},
        {3, false, false, false, Settings::ControlMouse},
        {-1, false, false, false, Settings::ControlMouse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        OptionsScreen options([] { return Settings::Instance(); });
        // Starts with one button on, so a value that matches no button must also release it.
        options.setControl(Settings::ControlLeftHand);
        options.setControl(c.value);
        EXPECT_EQ(options._lefthand->selected(), c.left);
        EXPECT_EQ(options._righthand->selected(), c.right);
        EXPECT_EQ(options._mouse->selected(), c.mouse);
        EXPECT_EQ(options.control(), c.readBack);
    }
}

TEST(SettingsLanguage, FirstSupportedPreferredLanguageElseTheSystemsElseEnglish) {
    struct Case {
        std::vector<std::string> preferred;
        std::string system;
        const char* language;
    };
    // Each preferred code is cut at its first dash and the first supported one wins, so
    // "zh-Hans-CN" gives "zh" once "x" is passed over. The system language counts only when none
    // fits: "no" and "fi" fail, and "de-AT" gives "de".
    const Case cases[] = {
        {{"pt-BR", "en-US"}, "en", "pt"},
        {{"no"}, "xx-YY", "en"},
        {{"no", "fi"}, "de-AT", "de"},
        {{"x", "zh-Hans-CN"}, "en", "zh"},
        {{"nb-NO"}, "en", "nb"},
        {{}, "sv", "sv"},
        {{}, "", "en"},
        {{"EN-us"}, "", "en"},   // codes are compared as given: "EN" is not spoken, the fallback is
        {{"th"}, "en", "th"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        platform::ManualClock clock;
        platform::FakeStage stage(clock);
        FakeNativeDevice device;
        device.languages = c.preferred;
        device.language = c.system;
        Native::Init(stage, device);
        EXPECT_EQ(Settings::GetLanguage(), c.language);
        // Must come before the stage and device given to Init go out of scope at the end of this
        // pass. EXPECT_EQ does not return on failure, so this line is still reached.
        Native::Reset();
    }
}

} // namespace
} // namespace quadrel
