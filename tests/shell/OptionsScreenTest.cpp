// The options screen driven as a player drives it: clicks on its switches and
// hand buttons, drags of its volume sliders, the back button and the back
// key, with the settings written through and the test sound on a recording
// audio device.
#include "support/WorldViewSettings.h"
#include "shell/OptionsScreen.h"
#include "support/ShellScreens.h"

#include "services/Native.h"
#include "shell/Quadrel.h"
#include "hud/Background.h"
#include "view/Quadrel3D.h"
#include "hud/Slider.h"
#include "hud/TouchButton.h"
#include "stores/ISetting.h"
#include "stores/Settings.h"
#include "sound/LoopedSound.h"
#include "support/FakeNativeDevice.h"
#include "support/FakeStage.h"
#include "support/ShellStage.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

class OptionsScreenTest : public ::testing::Test {
protected:
    explicit OptionsScreenTest(const std::string& record = "") : stage(1280, 720, record) {}
    OptionsScreen& options() { return ScreenOf<OptionsScreen>(*stage.app); }
    ISetting& settings() { return *Settings::Instance(); }
    // Test sounds asked for so far, and those still running.
    size_t testSounds() const { return stage.oncePlays().size(); }
    // The list keeps ended plays too, so running ones have to be counted; each running play adds
    // 1.
    size_t runningTestSounds() const {
        size_t n = 0;
        for (const auto* p : stage.oncePlays()) n += p->running();
        return n;
    }
    // Needs at least one recorded test sound, since back() on an empty list is undefined.
    const platform::RecordingAudio::Play& lastTestSound() const { return *stage.oncePlays().back(); }
    // Opens the screen from the content browser (touch device) and lets its look settle.
    void open(int* backs = nullptr) {
        options().setTouchAvailable(true);
        // The pointer is copied into the callback, which runs long after open() has returned, so
        // the counter must live as long as the screen may be left. With null, leaving is simply
        // not counted.
        options().switchTo([backs] {
            if (backs) ++*backs;
        });
        stage.run(0.3);
    }
    // Drags a slider's knob by dy stage pixels (negative: up).
    void drag(const Slider& slider, double dy) {
        // The knob's place is read anew for each drag, so a second drag starts where the first one
        // left it. With dy = 60 the pointer goes to +30, then to +60, and is released there, so
        // the release adds no movement.
        const ui::Point p = ShellStage::centre(*slider._slider);
        stage.press(p.x, p.y);
        stage.move(p.x, p.y + dy / 2);
        stage.move(p.x, p.y + dy);
        stage.release(p.x, p.y + dy);
    }

    ShellStage stage;
};

TEST_F(OptionsScreenTest, ControlsStandOnTheUsableAreaOfEveryStage) {
    struct Place {
        const char* name;
        double x, y;
    };
    // Buttons by their centre from the usable area's centre; the back button from the top-left corner.
    const Place centred[] = {{"music", -114, -270}, {"sound", 114, -270}, {"lefthand", -100, 360},
                             {"righthand", 100, 360}, {"mouse", 400, 360}};
    // The shapes are 16:9, the narrower 4:3 and one much wider, so places measured from the centre
    // and from the edges are told apart.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2000, 720}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        // The stage gets its size before the screen opens, and the onBack at the end of the round
        // closes it, so each size is met by a fresh opening.
        stage.resize(w, h);
        open();
        const Background& bg = stage.app->background();
        for (const Place& p : centred) {
            SCOPED_TRACE(p.name);
            const TouchButton* button = nullptr;
            // The list holds copies of the shared pointers that die with the loop; the plain
            // pointer stays good because the screen still owns the button.
            for (const auto& b : {options()._music, options()._sound, options()._lefthand, options()._righthand,
                                  options()._mouse})
                if (b->id() == p.name) button = b.get();
            ASSERT_NE(button, nullptr);
            const ui::Point c = ShellStage::centre(*button);
            EXPECT_NEAR(c.x, bg.transformPointX(p.x, true, true), 2.5);
            EXPECT_NEAR(c.y, bg.transformPointY(p.y, true, true), 2.5);
        }
        const ui::Point back = ShellStage::centre(*options()._back);
        // Without the third argument 100 and 90 count from the left and top edges; the two true
        // flags used above count from the centre.
        EXPECT_NEAR(back.x, bg.transformPointX(100, true), 2.5);
        EXPECT_NEAR(back.y, bg.transformPointY(90, true), 2.5);
        // Sliders by their top-left corner.
        for (const auto& [slider, x] : {std::pair{options()._volMusic.get(), -177.0}, {options()._volSound.get(), 50.0}}) {
            const ui::Point corner = slider->localToGlobal({0, 0});
            EXPECT_NEAR(corner.x, bg.transformPointX(x, true, true), 1.5) << slider->id();
            EXPECT_NEAR(corner.y, bg.transformPointY(-200, true, true), 1.5) << slider->id();
        }
        // The version text 20 from the left edge, its bottom 10 above the bottom edge.
        const ui::Label& version = *options()._version;
        EXPECT_NEAR(version.localToGlobal({0, 0}).x, bg.transformPointX(20, true), 1.5);
        // The bottom edge is taken at the label's own height and then converted, so any scaling of
        // the label is already in the result.
        EXPECT_NEAR(version.localToGlobal({0, version.height()}).y, bg.transformPointY(-10, false, true), 1.5);
        options().onBack(nullptr);
    }
}

TEST_F(OptionsScreenTest, SwitchesAndHandButtonsClickedWriteTheSettings) {
    open();
    stage.clickOn(*options()._sound);
    EXPECT_FALSE(settings().sound());
    stage.clickOn(*options()._music);
    // Read right after the click: the setting is written and the track dropped without any stage
    // time passing.
    EXPECT_FALSE(settings().music());
    EXPECT_EQ(stage.app->music(), nullptr) << "music switched off outside a game stops the menu music";
    stage.clickOn(*options()._music);
    EXPECT_TRUE(settings().music());
    EXPECT_NE(stage.app->music(), nullptr);

    struct Hand {
        std::shared_ptr<TouchButton> button;
        int32_t control;
    };
    // Each hand differs from the one clicked before it, so every later round has to move the
    // selection and cannot pass on an old state.
    for (const Hand& hand : {Hand{options()._lefthand, Settings::ControlLeftHand},
                             Hand{options()._mouse, Settings::ControlMouse},
                             Hand{options()._righthand, Settings::ControlRightHand}}) {
        SCOPED_TRACE(hand.button->id());
        stage.clickOn(*hand.button);
        EXPECT_EQ(settings().control(), hand.control);
        EXPECT_EQ(options().control(), hand.control);
        int selected = 0;
        // Each selected button adds 1, so a hand left selected beside the new one would give 2.
        for (const auto& b : {options()._lefthand, options()._righthand, options()._mouse}) selected += b->selected();
        EXPECT_EQ(selected, 1) << "exactly the pressed hand stays selected";
        EXPECT_TRUE(hand.button->selected());
    }
}

TEST_F(OptionsScreenTest, SlidersDraggedSetTheVolumes) {
    open();
    // The volume check further down reads the last test sound, which has to be playing to follow
    // the slider.
    ASSERT_EQ(runningTestSounds(), 1u);
    drag(*options()._volSound, 60);  // down: quieter
    const double sound = settings().soundVolume();
    EXPECT_LT(sound, 1);
    // The setting takes the slider's value as it is, without rounding.
    EXPECT_DOUBLE_EQ(sound, options()._volSound->value());
    EXPECT_NEAR(lastTestSound().volume, sound, 1e-9) << "the playing test sound takes the new volume at once";
    drag(*options()._volMusic, 80);
    EXPECT_LT(settings().musicVolume(), 1);
    EXPECT_DOUBLE_EQ(settings().musicVolume(), options()._volMusic->value());
}

TEST_F(OptionsScreenTest, MusicSliderInAGameChangesTheRunningTrackAndRestartsNothing) {
    TestView view;
    // The music runs before the screen opens, and its tracks are counted then, so a track started
    // by the screen or by a drag would show as a larger count.
    stage.app->startMusic();
    ASSERT_NE(stage.app->music(), nullptr);
    const size_t tracks = stage.loopPlays().size();
    // Passing a view opens the screen as part of a running game, which hides the hand buttons.
    options().switchTo([] {}, &view);
    stage.run(0.3);
    EXPECT_FALSE(options()._lefthand->visible()) << "no hand choice during a game";
    // Two drags, so that a volume already lowered is changed once more on the same track.
    drag(*options()._volMusic, 40);
    drag(*options()._volMusic, 40);
    EXPECT_EQ(stage.loopPlays().size(), tracks) << "no track started again";
    const auto* track = stage.loopPlays().back();
    EXPECT_TRUE(track->running());
    EXPECT_LT(track->volume, track->startVolume);
    // The track started at full setting, so the ratio is the setting itself: a start volume of 0.5
    // with the slider at 0.8 plays at 0.4, and 0.4 / 0.5 = 0.8.
    EXPECT_NEAR(track->volume / track->startVolume, settings().musicVolume(), 1e-9);
}

TEST_F(OptionsScreenTest, TestSoundRepeatsOnlyAfterItEndedAndStopsWhenLeaving) {
    int backs = 0;
    open(&backs);
    ASSERT_EQ(testSounds(), 1u);
    EXPECT_NEAR(lastTestSound().startVolume, settings().soundVolume(), 1e-9);
    stage.run(1.0);  // expiries at 0.8 s and 1.3 s find it playing (clips last 1 s)
    EXPECT_EQ(testSounds(), 1u) << "a playing test sound is never cut or doubled";
    stage.audio.finish(lastTestSound().handle);
    EXPECT_EQ(testSounds(), 1u) << "the next one waits for the next expiry";
    // Expiries come 0.5 s apart. The stage has run 0.3 + 1.0 = 1.3 s, so another 0.5 s reaches the
    // expiry at 1.8 s, the first to find the sound ended.
    stage.run(0.5);
    EXPECT_EQ(testSounds(), 2u);
    stage.clickOn(*options()._back);
    EXPECT_EQ(backs, 1);
    stage.run(0.6);
    EXPECT_EQ(runningTestSounds(), 0u) << "leaving fades the test sound out over 0.5 s";
    // Two seconds would hold four more expiries if the cycle were still going.
    stage.run(2);
    EXPECT_EQ(testSounds(), 2u) << "the cycle ended with the screen";
}

TEST_F(OptionsScreenTest, BackKeyLeavesAsTheBackButtonDoes) {
    int backs = 0;
    open(&backs);
    stage.app->onKeyBack();
    EXPECT_EQ(backs, 1);
    stage.run(2);
    EXPECT_EQ(testSounds(), 1u);
}

TEST_F(OptionsScreenTest, DeactivationFadesTheTestSoundAndActivationPlaysItAgain) {
    open();
    stage.app->onDeactivate();
    stage.run(0.6);  // volume fades go on while deactivated
    EXPECT_EQ(runningTestSounds(), 0u);
    stage.run(2);
    EXPECT_EQ(testSounds(), 1u) << "the cycle waits while the application is deactivated";
    // The sound is back without any stage time, so activation plays it itself and does not wait
    // for an expiry.
    stage.app->onActivate();
    EXPECT_EQ(runningTestSounds(), 1u);
    EXPECT_EQ(testSounds(), 2u);
}

class OptionsScreenSoundOffTest : public OptionsScreenTest {
protected:
    // The record reaches the stage in its constructor, so the sound is already off when the screen
    // opens for the first time.
    OptionsScreenSoundOffTest() : OptionsScreenTest("1/1/0/1") {}
};

TEST_F(OptionsScreenSoundOffTest, NothingPlaysUntilSoundIsSwitchedOn) {
    open();
    stage.run(2);
    EXPECT_EQ(testSounds(), 0u);
    EXPECT_FALSE(options()._sound->selected());
    stage.clickOn(*options()._sound);
    EXPECT_TRUE(settings().sound());
    EXPECT_EQ(runningTestSounds(), 1u) << "switching sound on plays the test sound at once";
    stage.clickOn(*options()._sound);
    // Slightly longer than the fade of 0.5 s, so the sound has ended when it is counted.
    stage.run(0.6);
    EXPECT_EQ(runningTestSounds(), 0u) << "switching it off fades it out";
}

TEST_F(OptionsScreenTest, HandChoiceShowsOnlyOutsideAGameOnTouchDevices) {
    open();
    EXPECT_TRUE(options()._lefthand->visible());
    EXPECT_TRUE(options()._righthand->visible());
    EXPECT_TRUE(options()._mouse->visible()) << "a touch desktop offers the mouse too";
    // The hand choice is settled when the screen is entered, so it is left and entered again after
    // the touch flag changes.
    options().onBack(nullptr);
    options().setTouchAvailable(false);
    options().switchTo([] {});
    for (const auto& b : {options()._lefthand, options()._righthand, options()._mouse}) EXPECT_FALSE(b->visible());
    EXPECT_FALSE(options()._fullscreen->visible());
    EXPECT_FALSE(options()._window->visible());
}

TEST_F(OptionsScreenTest, HandChoiceFollowsTheTouchInputOfTheStage) {
    // Shares the clock of the shell's stage, so both run on one time.
    platform::FakeStage device_stage{stage.clock};
    FakeNativeDevice device;
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "touch" : "no touch");
        device_stage.setHasTouch(touch);
        // The touch flag is set before Init and the screen entered after it. Nothing calls
        // setTouchAvailable here, so the visible hands follow the stage's own answer.
        Native::Init(device_stage, device);
        options().switchTo([] {});
        EXPECT_EQ(options()._lefthand->visible(), touch);
        EXPECT_EQ(options()._righthand->visible(), touch);
        options().onBack(nullptr);
        // Each Init is matched by a Reset, the last one running while the local stage and device
        // still exist.
        Native::Reset();
    }
}

} // namespace
} // namespace quadrel
