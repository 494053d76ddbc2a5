// The options screen writes every change through the settings record and
// keeps the hand choice off the screen during a game.
#include "screens/OptionsScreen.h"

#include "Quadrel.h"
#include "game/ISetting.h"
#include "game/Settings.h"
#include "platform/Clock.h"
#include "platform/Signal.h"
#include "platform/Stores.h"
#include "tween/Tween.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

// Builds the whole application with its settings in memory stores, and a clock and frame event
// that the test owns. Since clock and frameEvent are declared before app, they are built first and
// destroyed last.
class OptionsScreenTest : public ::testing::Test {
protected:
    OptionsScreenTest() {
        platform::Stores::useMemory();
        Tween::SetClock(&clock);
        Tween::Attach(frameEvent, [] { return false; });
        app.errorLog().setViewCreated();
        app._options->createChildren();
        Settings::Init({});
    }
    ~OptionsScreenTest() override {
        // The tween engine and the settings are global, so they are cleared here, while frameEvent
        // and clock still exist; the next test then starts from nothing.
        Tween::Detach(frameEvent);
        Tween::Reset();
        Tween::SetClock(nullptr);
        Settings::Reset();
    }
    platform::ManualClock clock{1000};
    platform::Signal<> frameEvent;
    Quadrel app;
};

TEST_F(OptionsScreenTest, ControlsWriteTheSettings) {
    OptionsScreen& options = *app._options;
    ISetting& settings = *Settings::Instance();
    // Selecting the opposite of the stored value makes a real change whatever the default is.
    options._sound->setSelected(!settings.sound());
    options.onToggleSound();
    EXPECT_EQ(settings.sound(), options._sound->selected());
    options._music->setSelected(false);
    options.onToggleMusic();
    EXPECT_FALSE(settings.music());
    EXPECT_EQ(app.music(), nullptr);
    // The two volumes get different values, so a slider that wrote to the other one's setting
    // would be noticed.
    options._volMusic->setValue(0.25);
    options.onMusicVolume();
    EXPECT_DOUBLE_EQ(settings.musicVolume(), 0.25);
    options._volSound->setValue(0.75);
    options.onSoundVolume();
    EXPECT_DOUBLE_EQ(settings.soundVolume(), 0.75);
    options.onClickControl(Settings::ControlLeftHand);
    EXPECT_EQ(settings.control(), Settings::ControlLeftHand);
    EXPECT_EQ(options.control(), Settings::ControlLeftHand);
}

TEST_F(OptionsScreenTest, HandChoiceShowsOnlyOutsideAGameOnTouchDevices) {
    OptionsScreen& options = *app._options;
    options.setTouchAvailable(true);
    options.switchTo([] {});
    EXPECT_EQ(app.getScreen(), "options");
    EXPECT_TRUE(options._lefthand->visible());
    options.onBack(nullptr);
    // The touch flag changes between two openings, so the second switchTo has to work out the
    // visibility again.
    options.setTouchAvailable(false);
    options.switchTo([] {});
    EXPECT_FALSE(options._lefthand->visible());
    EXPECT_FALSE(options._mouse->visible());
}

TEST_F(OptionsScreenTest, BackRunsTheCallbackAndTheBackKeyDoesTheSame) {
    int backs = 0;
    app._options->switchTo([&] { ++backs; });
    app.onKeyBack();
    EXPECT_EQ(backs, 1);
    // No new switchTo comes before this, so the callback must outlive its first use.
    app._options->onBack(nullptr);
    EXPECT_EQ(backs, 2);
}

} // namespace
} // namespace quadrel
