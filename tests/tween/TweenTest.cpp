/*
 * Drives tweens by hand: a harness advances the clock and raises frame events, and each frame
 * sweeps the list of running tweens from last to first. The tests start tweens on fake targets,
 * run frames of chosen length and read back property values, callback counts and the list's
 * length. The list and the clock are static state of Tween, so the harness has to exist before a
 * tween is made. The first frame after creation just sets the time base, which is why many tests
 * begin with a frame of 0 ms.
 */
#include "tween/Tween.h"

#include "support/FakeTweenTarget.h"
#include "support/TestNames.h"
#include "support/TweenHarness.h"
#include "tween/Bump.h"
#include "tween/Linear.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quadrel;

namespace {

using Target = FakeTweenTarget;

std::shared_ptr<Target> makeTarget(Target::Kind kind = Target::Kind::Plain) { return std::make_shared<Target>(kind); }

// ---- timed cases on one property ---------------------------------------------

struct Step {
    // A negative advance turns the clock back. That frame moves no tween but becomes the new time
    // base, so after x = 5 the steps -200 and 200 ms give 5 and 7.
    double ms;       // clock advance before the frame event
    double x;        // expected value of "x" after the frame
    int completions; // onComplete calls so far
};

struct TimedCase {
    const char* name;
    double duration;
    // Runs after the common keys are set, so a case can also replace one: the default-easing case
    // overwrites the linear ease with an empty function, and quad out takes over, 10 * 0.75 = 7.5
    // at half time.
    std::function<void(TweenProperties&)> extra; // reserved keys beyond linear ease and onComplete
    std::vector<Step> steps;
};

// Delay 0.5: 250 + 350 = 600 ms leaves 100 ms of running, so x is 1. delayFrames 2: the opening 0
// ms frame is one of the two, so the second 300 ms already counts and gives 3. A positive repeat
// is the total of passes: 1200 ms is 200 ms into pass two, so x is 2, or 8 with yoyo. With
// repeatDelay 0.5, 1600 ms is 100 ms into pass two. startAt 4 makes the halfway value 7.
const TimedCase TIMED_CASES[] = {
    {"linear pass reaches its end once", 1, {}, {{500, 5, 0}, {500, 10, 1}, {500, 10, 1}}},
    {"default easing is quad out", 1, [](TweenProperties& p) { p.set("ease", EaseFunction()); }, {{500, 7.5, 0}}},
    {"delay holds the start, then counts the rest of its frame",
     1,
     [](TweenProperties& p) { p.set("delay", 0.5); },
     {{250, 0, 0}, {350, 1, 0}, {400, 5, 0}, {500, 10, 1}}},
    {"delayFrames lets frames pass without using their time",
     1,
     [](TweenProperties& p) { p.set("delayFrames", 2); },
     {{300, 0, 0}, {300, 3, 0}, {500, 8, 0}}},
    {"repeat 2 restarts from the start with the overshoot",
     1,
     [](TweenProperties& p) { p.set("repeat", 2); },
     {{500, 5, 0}, {700, 2, 0}, {800, 10, 1}, {100, 10, 1}}},
    {"yoyo runs the second pass back",
     1,
     [](TweenProperties& p) { p.set("repeat", 2).set("yoyo", true); },
     {{500, 5, 0}, {700, 8, 0}, {800, 0, 1}}},
    {"overshoot is carried into the repeat delay",
     1,
     [](TweenProperties& p) { p.set("repeat", 2).set("repeatDelay", 0.5); },
     {{1200, 0, 0}, {400, 1, 0}, {900, 10, 1}}},
    {"negative repeat runs until killed",
     1,
     [](TweenProperties& p) { p.set("repeat", -1); },
     {{2500, 5, 0}, {10000, 5, 0}, {250, 7.5, 0}}},
    {"repeat 0 is one pass", 1, [](TweenProperties& p) { p.set("repeat", 0); }, {{1000, 10, 1}}},
    {"zero or negative frame time advances nothing; the next frame measures from it",
     1,
     {},
     {{500, 5, 0}, {0, 5, 0}, {-200, 5, 0}, {200, 7, 0}}},
    {"startAt gives the start once the delay runs out",
     1,
     [](TweenProperties& p) { p.set("delay", 0.5).set("startAt", TweenProperties().set("x", 4)); },
     {{500, 4, 0}, {500, 7, 0}}},
    {"startAt has no effect without a delay",
     1,
     [](TweenProperties& p) { p.set("startAt", TweenProperties().set("x", 4)); },
     {{500, 5, 0}}},
};

class TimedTween : public testing::TestWithParam<TimedCase> {};

TEST_P(TimedTween, FollowsTheClock) {
    const TimedCase& c = GetParam();
    TweenHarness h;
    auto target = makeTarget();
    int completions = 0;
    TweenProperties props;
    props.set("x", 10).set("ease", EaseFunction(Linear::easeNone)).set("onComplete", [&] { ++completions; });
    if (c.extra) c.extra(props);
    Tween::to(target, c.duration, props);
    h.frame(0); // the first frame after creation: no time has passed yet
    for (size_t i = 0; i < c.steps.size(); ++i) {
        h.frame(c.steps[i].ms);
        EXPECT_NEAR((*target)["x"], c.steps[i].x, 1e-9) << c.name << ", step " << i;
        EXPECT_EQ(completions, c.steps[i].completions) << c.name << ", step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, TimedTween, testing::ValuesIn(TIMED_CASES), platform::TestNames());

// ---- creation and delayed calls -------------------------------------------------

TEST(TweenCreation, ZeroDurationWithoutDelayCompletesInsideToAndIsNeverListed) {
    TweenHarness h;
    auto target = makeTarget();
    int completions = 0;
    // With no time to wait for, to() writes the end value and runs onComplete before it returns,
    // so t is not yet assigned when the callback runs.
    auto t = Tween::to(target, 0, TweenProperties().set("x", 3).set("onComplete", [&] { ++completions; }));
    EXPECT_EQ((*target)["x"], 3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t->completed());
    EXPECT_EQ(Tween::ListedCount(), 0u);
}

TEST(TweenCreation, ErrorInAnImmediateCompletionReachesTheCaller) {
    TweenHarness h;
    auto target = makeTarget();
    // No sweep surrounds this callback, so its error leaves through to(). During a frame an error
    // is logged instead, as ErrorIsTracedAndSkipsTheRestOfThatFrame shows.
    EXPECT_THROW(Tween::to(target, 0, TweenProperties().set("x", 1).set("onComplete", [] {
        throw std::runtime_error("bad callback");
    })),
                 std::runtime_error);
}

TEST(TweenCreation, WithoutGameViewOrClockFailsClearly) {
    // Tween's state is static and can outlive a test, so it is reset here and the clock taken
    // away. delayedCall must then throw at once.
    Tween::Reset();
    Tween::SetClock(nullptr);
    EXPECT_THROW(Tween::delayedCall(0, [] {}), std::logic_error);
}

TEST(TweenCreation, WrongKindKeysAreIgnored) {
    TweenHarness h;
    auto plain = makeTarget();
    // volume needs a sound channel and scale a component, so on a plain target both keys drop out
    // silently; the tween still starts with x, and properties() lists what it kept.
    auto t = Tween::to(plain, 1, TweenProperties().set("volume", 0.5).set("scale", 2).set("x", 1));
    EXPECT_EQ(t->properties(), std::vector<std::string>{"x"});
    auto channel = makeTarget(Target::Kind::SoundChannel);
    auto v = Tween::to(channel, 1, TweenProperties().set("volume", 0.5));
    EXPECT_EQ(v->properties(), std::vector<std::string>{"volume"});
}

struct DelayedCallCase {
    const char* name;
    double delay;
    std::vector<double> framesMs; // clock advance of each frame after the call
    size_t firesAfterFrame;       // index of the frame whose sweep runs the callback
};

class DelayedCall : public testing::TestWithParam<DelayedCallCase> {};

TEST_P(DelayedCall, FiresInTheRightSweep) {
    const auto& c = GetParam();
    TweenHarness h;
    int calls = 0;
    Tween::delayedCall(c.delay, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << "never inside the call";
    for (size_t i = 0; i < c.framesMs.size(); ++i) {
        h.frame(c.framesMs[i]);
        EXPECT_EQ(calls, i >= c.firesAfterFrame ? 1 : 0) << "frame " << i;
    }
}

// One second: frame 0 (500 ms) just starts the count, then 600 + 399 = 999 ms is 1 ms short and
// frame 3 makes it 1000. Eighty ms: after frame 0 the sums are 33, 66 and 99, so frame 3 fires
// there too.
INSTANTIATE_TEST_SUITE_P(Timing, DelayedCall,
                         testing::Values(DelayedCallCase{"zero_delay_fires_in_the_first_sweep", 0, {33, 33}, 0},
                                         // the first frame only starts the count of the delay
                                         DelayedCallCase{"one_second_counted_after_the_first_frame", 1,
                                                         {500, 600, 399, 1, 33}, 3},
                                         DelayedCallCase{"eighty_ms_take_three_frames_after_the_first", 0.08,
                                                         {33, 33, 33, 33}, 3}),
                         platform::TestNames());

// ---- the overwrite rule ------------------------------------------------------------

TEST(TweenOverwrite, StartingTweenTakesThePropertyAndEndsAnEmptiedTween) {
    TweenHarness h;
    auto target = makeTarget();
    int firstDone = 0;
    auto first = Tween::to(target, 1,
                           TweenProperties().set("x", 100).set("ease", EaseFunction(Linear::easeNone)).set(
                               "onComplete", [&] { ++firstDone; }));
    // Without a delay a tween starts inside to(), so x passes on at once: from the first to this
    // one, then to the second. This one runs on with y, while the emptied first still gets its
    // onComplete.
    auto keeps = Tween::to(target, 1, TweenProperties().set("x", 50).set("y", 10).set("ease", EaseFunction(Linear::easeNone)));
    h.frame(100);
    auto second = Tween::to(target, 1, TweenProperties().set("x", -10).set("ease", EaseFunction(Linear::easeNone)));
    EXPECT_EQ(firstDone, 1) << "the first lost its only property and completed at once";
    EXPECT_TRUE(first->completed());
    EXPECT_EQ(keeps->properties(), std::vector<std::string>{"y"});
    h.frame(2000);
    EXPECT_EQ((*target)["x"], -10) << "the first's end value is never written";
    EXPECT_EQ((*target)["y"], 10);
}

TEST(TweenOverwrite, DelayedTweenTakesThePropertyOnlyWhenItsDelayRunsOut) {
    TweenHarness h;
    auto target = makeTarget();
    auto running = Tween::to(target, 2, TweenProperties().set("x", 20).set("ease", EaseFunction(Linear::easeNone)));
    auto delayed = Tween::to(target, 1,
                             TweenProperties().set("x", 0).set("delay", 0.5).set("ease", EaseFunction(Linear::easeNone)));
    // At 400 ms the running tween has x at 20 * 0.4 / 2 = 4. The other tween then takes x and so
    // ends it, while the delayed one keeps its claim until 500 ms.
    h.frame(0);
    h.frame(400);
    EXPECT_EQ(running->properties(), std::vector<std::string>{"x"});
    EXPECT_NEAR((*target)["x"], 4, 1e-9);
    // A tween that starts meanwhile takes nothing from one that waits in its delay.
    auto other = Tween::to(target, 1, TweenProperties().set("x", 7));
    EXPECT_EQ(delayed->properties(), std::vector<std::string>{"x"});
    EXPECT_TRUE(running->completed());
    h.frame(100); // the delay runs out: the delayed tween takes x from the other one
    EXPECT_TRUE(other->completed());
    h.frame(500);
    double startOfDelayed = (*target)["x"] * 2; // halfway from its start to 0
    // The delayed tween reads its start when the delay runs out, not at creation: x was 0 when it
    // was made, and easing from 0 to 0 would leave 0 here.
    EXPECT_GT(startOfDelayed, 0);
    h.frame(500);
    EXPECT_EQ((*target)["x"], 0);
}

TEST(TweenOverwrite, DelayedCallsAreNeverTouched) {
    TweenHarness h;
    auto target = makeTarget();
    int calls = 0;
    // The overwrite rule ends a tween that has no properties left. A delayed call has none to
    // begin with and must not be mistaken for one.
    auto call = Tween::delayedCall(0, [&] { ++calls; });
    Tween::to(target, 1, TweenProperties().set("x", 1));
    EXPECT_FALSE(call->completed());
    h.frame(33);
    EXPECT_EQ(calls, 1);
}

// ---- colours ------------------------------------------------------------------------

TEST(TweenColor, BytesAreEasedSeparatelyAndRoundedHalfUp) {
    TweenHarness h;
    auto target = makeTarget();
    // Halfway between 0xFF and 0x00 is 127.5, rounded up to 0x80 whether the byte falls or rises.
    // Easing the whole number instead would give about 0x7FFFFFFF.
    target->values["color"] = 0xFF000000u;
    Tween::to(target, 1, TweenProperties().set("color", 0x00FFFFFFu).set("ease", EaseFunction(Linear::easeNone)));
    h.frame(0);
    h.frame(500);
    EXPECT_EQ((*target)["color"], 0x80808080u);
}

struct ColorKeyCase {
    const char* key;
    bool isColor;
};

class TweenColorKey : public testing::TestWithParam<ColorKeyCase> {};

TEST_P(TweenColorKey, ColourKindFollowsTheKeyName) {
    TweenHarness h;
    auto target = makeTarget();
    const std::string key = GetParam().key;
    // Halfway to 0x0000FF00, a colour has two bytes at 0x80 each, while a plain number is (255 +
    // 65280) / 2 = 32767.5. The keys taken as colours are color itself and names with Color after
    // a prefix; case matters.
    target->values[key] = 0x000000FF;
    Tween::to(target, 1, TweenProperties().set(key, 0x0000FF00).set("ease", EaseFunction(Linear::easeNone)));
    h.frame(0);
    h.frame(500);
    EXPECT_EQ((*target)[key], GetParam().isColor ? 0x00008080 : 32767.5) << key;
}

INSTANTIATE_TEST_SUITE_P(Keys, TweenColorKey,
                         testing::Values(ColorKeyCase{"color", true}, ColorKeyCase{"lineColor", true},
                                         ColorKeyCase{"xColor", true}, ColorKeyCase{"Color", false},
                                         ColorKeyCase{"colour", false}, ColorKeyCase{"colorX", false}),
                         platform::TestNames::by(&ColorKeyCase::key));

struct ColorClampCase {
    const char* name;
    double start;
    double end;
    double extreme; // bump extreme, NaN for linear
    double atHalf;
};

class TweenColorClamp : public testing::TestWithParam<ColorClampCase> {};

TEST_P(TweenColorClamp, BytesStayInRangeAndBadValuesCountAsZero) {
    const auto& c = GetParam();
    TweenHarness h;
    auto target = makeTarget();
    target->values["tintColor"] = c.start;
    EaseFunction ease = std::isnan(c.extreme) ? EaseFunction(Linear::easeNone) : Bump::GetBump(c.extreme);
    Tween::to(target, 1, TweenProperties().set("tintColor", c.end).set("ease", ease));
    h.frame(0);
    h.frame(500);
    EXPECT_EQ((*target)["tintColor"], c.atHalf) << c.name;
}

// The bump to 400 carries even a byte that starts at 0 past 255, so each is held at 0xFF; the bump
// to -100 holds them at 0. A negative, fractional or too large colour is read as 0 as a whole:
// between 0xFE and 0 the halfway value is 254 / 2 = 127, or 0x7F.
INSTANTIATE_TEST_SUITE_P(
    Values, TweenColorClamp,
    testing::Values(ColorClampCase{"bump above 255", 0x000010C8, 0, 400, 0xFFFFFFFFu},
                    ColorClampCase{"bump below 0", 0x10203040, 0, -100, 0},
                    ColorClampCase{"negative end counts as 0", 0x000000FE, -5, NAN, 0x7F},
                    ColorClampCase{"fractional end counts as 0", 0x000000FE, 1.5, NAN, 0x7F},
                    ColorClampCase{"start beyond 32 bits counts as 0", 4294967296.0, 0x000000FE, NAN, 0x7F}),
    platform::TestNames());

// ---- volume and deactivation ----------------------------------------------------------

TEST(TweenDeactivation, OnlyVolumeFadesGoOnAndTheRestResumesWithoutAJump) {
    TweenHarness h;
    auto music = makeTarget(Target::Kind::SoundChannel);
    music->values["volume"] = 1;
    // A tween goes on while deactivated if volume is its sole property; pan beside it is enough to
    // pause this one.
    auto mixed = makeTarget(Target::Kind::SoundChannel);
    mixed->values["volume"] = 1;
    auto plain = makeTarget();
    int calls = 0;
    auto lin = EaseFunction(Linear::easeNone);
    Tween::to(music, 1, TweenProperties().set("volume", 0).set("ease", lin));
    Tween::to(mixed, 1, TweenProperties().set("volume", 0).set("pan", 1).set("ease", lin));
    Tween::to(plain, 1, TweenProperties().set("x", 10).set("ease", lin));
    Tween::delayedCall(0.2, [&] { ++calls; });
    h.frame(0);
    h.frame(100);
    // music has 900 ms left and gets 1100. The others stand still: after reactivation 100 ms moves
    // x from 1 to 2 and brings the 0.2 s call to 100 + 100 ms, so the pause counts for neither.
    h.app.onDeactivate();
    h.frame(500);
    h.frame(600);
    EXPECT_EQ((*music)["volume"], 0) << "the fade-out finished while deactivated";
    EXPECT_NEAR((*mixed)["volume"], 0.9, 1e-9);
    EXPECT_NEAR((*plain)["x"], 1, 1e-9);
    EXPECT_EQ(calls, 0);
    h.app.onActivate();
    h.frame(100);
    EXPECT_NEAR((*plain)["x"], 2, 1e-9) << "resumes where it stopped";
    EXPECT_NEAR((*mixed)["volume"], 0.8, 1e-9);
    EXPECT_EQ(calls, 1);
}

// ---- kill, complete, forward, updateTo -----------------------------------------------

TEST(TweenKill, KillAllWithCompletionWritesEndsAndDropsTweensStartedByCallbacks) {
    TweenHarness h;
    auto a = makeTarget(), b = makeTarget(), late = makeTarget();
    std::vector<std::string> order;
    Tween::to(a, 1, TweenProperties().set("x", 1).set("onComplete", [&] { order.push_back("a"); }));
    Tween::to(b, 1, TweenProperties().set("x", 2).set("onComplete", [&] {
        order.push_back("b");
        // Started while killAll is at work; it has to go with the others, or the list would not be
        // empty afterwards.
        Tween::to(late, 1, TweenProperties().set("x", 5));
    }));
    Tween::killAll(true);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"})) << "from the last to the first";
    EXPECT_EQ((*a)["x"], 1);
    EXPECT_EQ((*b)["x"], 2);
    EXPECT_EQ(Tween::ListedCount(), 0u);
    h.frame(2000);
    EXPECT_EQ((*late)["x"], 0) << "a tween started by a completion callback never runs";
}

TEST(TweenKill, KillAllWithoutCompletionStopsWhereItIs) {
    TweenHarness h;
    auto a = makeTarget();
    int calls = 0;
    Tween::to(a, 1, TweenProperties().set("x", 10).set("ease", EaseFunction(Linear::easeNone)).set("onComplete", [&] { ++calls; }));
    h.frame(0);
    h.frame(300);
    Tween::killAll(false);
    h.frame(1000);
    EXPECT_NEAR((*a)["x"], 3, 1e-9);
    EXPECT_EQ(calls, 0);
}

TEST(TweenKill, KillTweensOfTouchesOnlyThatTarget) {
    TweenHarness h;
    auto a = makeTarget(), b = makeTarget();
    Tween::to(a, 1, TweenProperties().set("x", 10));
    Tween::to(b, 1, TweenProperties().set("x", 10));
    Tween::killTweensOf(a, true);
    EXPECT_EQ((*a)["x"], 10);
    EXPECT_TRUE(Tween::getTweensOf(a).empty());
    ASSERT_EQ(Tween::getTweensOf(b).size(), 1u);
    EXPECT_EQ((*b)["x"], 0);
}

TEST(TweenKill, CompleteOnADelayedTweenWritesEndFromCreationStartOnce) {
    TweenHarness h;
    auto a = makeTarget();
    a->values["x"] = 2;
    int calls = 0;
    auto t = Tween::to(a, 1, TweenProperties().set("x", 8).set("delay", 5).set("onComplete", [&] { ++calls; }));
    // A write from outside during the delay does not alter the end value: completing gives 8. The
    // second complete() finds the tween done and must not run onComplete again.
    a->values["x"] = 100;
    t->complete(true, true);
    t->complete(true, true);
    EXPECT_EQ((*a)["x"], 8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tween::ListedCount(), 1u) << "complete leaves the removal to the next sweep";
    h.frame(33);
    EXPECT_EQ(Tween::ListedCount(), 0u);
}

TEST(TweenKill, ForwardStepsAtOnceAndUnlistsWhenDone) {
    TweenHarness h;
    auto a = makeTarget();
    auto t = Tween::to(a, 2, TweenProperties().set("x", 10).set("ease", EaseFunction(Linear::easeNone)).set("repeat", -1));
    // forward takes seconds and needs no frame: 0.5 of 2 s is a quarter of the way to 10. A tween
    // that finishes this way leaves the list at once, unlike one ended by complete().
    t->forward(0.5);
    EXPECT_NEAR((*a)["x"], 2.5, 1e-9);
    auto once = Tween::to(makeTarget(), 1, TweenProperties().set("x", 1));
    once->forward(5);
    EXPECT_TRUE(once->completed());
    EXPECT_EQ(Tween::ListedCount(), 1u);
}

TEST(TweenKill, UpdateToReaimsTheRunningPass) {
    TweenHarness h;
    auto a = makeTarget();
    auto t = Tween::to(a, 1, TweenProperties().set("x", 10).set("ease", EaseFunction(Linear::easeNone)));
    h.frame(0);
    h.frame(500);
    // The pass keeps its start and progress and gets a new end: at 750 ms x is 20 * 0.75 = 15, not
    // 12.5 as from a fresh start at 5. y was not part of the tween, so it is not added, and the
    // delay has no effect.
    t->updateTo(TweenProperties().set("x", 20).set("y", 3).set("delay", 9));
    h.frame(250);
    EXPECT_NEAR((*a)["x"], 15, 1e-9);
    EXPECT_EQ(t->properties(), std::vector<std::string>{"x"});
}

// ---- the sweep ---------------------------------------------------------------------------

TEST(TweenSweep, StepsFromLastToFirstAndNewTweensWaitForTheNextFrame) {
    TweenHarness h;
    std::vector<std::string> order;
    auto a = makeTarget(), b = makeTarget(), c = makeTarget();
    Tween::to(a, 1, TweenProperties().set("x", 1).set("onUpdate", [&] {
        order.push_back("a");
        // In the first frame the size is 2 here, after b and a, so c is started; in the second it
        // is 3 and no further tween is added. c joins at the end of the list, behind a sweep that
        // moves towards the front.
        if (order.size() < 3) Tween::to(c, 1, TweenProperties().set("x", 1).set("onUpdate", [&] { order.push_back("c"); }));
    }));
    Tween::to(b, 1, TweenProperties().set("x", 1).set("onUpdate", [&] { order.push_back("b"); }));
    h.frame(100);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    order.clear();
    h.frame(100);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(TweenSweep, ErrorIsTracedAndSkipsTheRestOfThatFrame) {
    TweenHarness h;
    auto a = makeTarget(), b = makeTarget();
    bool fail = true;
    Tween::to(a, 1, TweenProperties().set("x", 10).set("ease", EaseFunction(Linear::easeNone)));
    // b is last on the list and steps first, so its error keeps the sweep from reaching a. The
    // lost frame is not made up: the next 100 ms bring a to 1, not 2.
    Tween::to(b, 1, TweenProperties().set("x", 10).set("onUpdate", [&] {
        if (fail) throw std::runtime_error("broken update");
    }));
    h.frame(0);
    h.frame(100);
    EXPECT_NE(h.app.errorLog().text().find("broken update"), std::string::npos);
    EXPECT_EQ((*a)["x"], 0) << "the tween after the failing one was skipped";
    fail = false;
    h.frame(100);
    EXPECT_NEAR((*a)["x"], 1, 1e-9) << "the next frame sweeps again";
}

TEST(TweenSweep, KillAllInsideACallbackStopsTheSweepSafely) {
    TweenHarness h;
    auto a = makeTarget(), b = makeTarget();
    Tween::to(a, 1, TweenProperties().set("x", 10));
    // b steps first and empties the list while the sweep is walking it, so the sweep has to stop
    // before it reaches for a's tween.
    Tween::to(b, 1, TweenProperties().set("x", 10).set("onUpdate", [] { Tween::killAll(false); }));
    h.frame(100);
    EXPECT_EQ((*a)["x"], 0);
    EXPECT_EQ(Tween::ListedCount(), 0u);
}

TEST(TweenSweep, DestroyedTargetEndsItsTweensSilently) {
    TweenHarness h;
    auto a = makeTarget();
    int calls = 0;
    Tween::to(a, 1, TweenProperties().set("x", 10).set("onComplete", [&] { ++calls; }).set("onUpdate", [&] { ++calls; }));
    // A tween must not keep its target alive. The next sweep finds the target gone and unlists the
    // tween without running onUpdate or onComplete.
    a.reset();
    h.frame(100);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tween::ListedCount(), 0u);
}

TEST(TweenSweep, EndlessZeroDurationTweenEndsItsFrameWork) {
    TweenHarness h;
    auto a = makeTarget();
    int updates = 0;
    Tween::to(a, 0, TweenProperties().set("x", 10).set("repeat", -1).set("onUpdate", [&] { ++updates; }));
    // Each pass takes no time, so a loop that ran until the frame's time was used up would not
    // end. Updates made inside to() are left out of the count.
    int afterCreation = updates;
    h.frame(33);
    h.frame(33);
    EXPECT_EQ(updates - afterCreation, 2) << "one new pass per frame, not an endless loop";
    EXPECT_EQ(Tween::ListedCount(), 1u);
}

// ---- scale ---------------------------------------------------------------------------------

glm::dvec3 apply(const glm::dmat4& m, double x, double y) { return glm::dvec3(m * glm::dvec4(x, y, 0, 1)); }

TEST(TweenScale, ButtonPulseScalesAboutTheCentreAndReturns) {
    TweenHarness h;
    auto button = makeTarget(Target::Kind::Component);
    button->matrix = glm::translate(glm::dmat4(1.0), glm::dvec3(300, 200, 0));
    const glm::dmat4 start = button->matrix;
    // The end scale 1 equals the start, so the bump alone makes the movement: up to 1.2 at 1000 ms
    // and back to 1 at 2000 ms.
    Tween::to(button, 2, TweenProperties().set("scale", 1).set("ease", Bump::GetBump(1.2)).set("repeat", -1));
    h.frame(0);
    h.frame(1000);
    // Column 0 is the image of the x axis, so its length is the x scale. Scaling about the local
    // centre (50, 20) leaves that at 300 + 50 = 350 and pushes the corner out to 290.
    EXPECT_NEAR(glm::length(glm::dvec3(button->matrix[0])), 1.2, 1e-9);
    glm::dvec3 centre = apply(button->matrix, 50, 20);
    EXPECT_NEAR(centre.x, 350, 1e-9);
    EXPECT_NEAR(centre.y, 220, 1e-9);
    glm::dvec3 corner = apply(button->matrix, 0, 0);
    EXPECT_NEAR(corner.x, 300 - 50 * 0.2, 1e-9);
    h.frame(1000);
    glm::dvec3 back = apply(button->matrix, 0, 0);
    EXPECT_NEAR(back.x, apply(start, 0, 0).x, 1e-9);
}

struct PivotCase {
    const char* name;
    const char* align;
    double pivotX;
};

class TweenScalePivot : public testing::TestWithParam<PivotCase> {};

TEST_P(TweenScalePivot, LabelAlignmentMovesThePivot) {
    TweenHarness h;
    auto label = makeTarget(Target::Kind::Component);
    label->align = GetParam().align;
    Tween::to(label, 1, TweenProperties().set("scale", 2).set("ease", EaseFunction(Linear::easeNone)));
    h.frame(0);
    h.frame(1000);
    // Scaling by 2 about p sends x to p + 2 * (x - p): with right alignment 100 stays at 100 while
    // the middle, 50, moves to 0.
    glm::dvec3 pivot = apply(label->matrix, GetParam().pivotX, 20);
    EXPECT_NEAR(pivot.x, GetParam().pivotX, 1e-9) << "the pivot stays put";
    EXPECT_NEAR(pivot.y, 20, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TweenScalePivot,
                         testing::Values(PivotCase{"no_alignment", "", 50}, PivotCase{"right", "right", 100},
                                         PivotCase{"left", "left", 0}, PivotCase{"center", "center", 50}),
                         platform::TestNames());

TEST(TweenScale, AlreadyScaledComponentDoesNotJumpAtTheStart) {
    TweenHarness h;
    auto c = makeTarget(Target::Kind::Component);
    c->matrix = glm::scale(glm::dmat4(1.0), glm::dvec3(2, 2, 1));
    const glm::dmat4 start = c->matrix;
    // The start scale is read from the matrix, 2 here, so halfway is 2.5; starting from 1 would
    // shrink the component at first. The delay gives a frame at progress 0, where the matrix must
    // be unchanged.
    Tween::to(c, 1, TweenProperties().set("scale", 3).set("ease", EaseFunction(Linear::easeNone)).set("delay", 0.5));
    h.frame(0);
    h.frame(500); // the delay runs out: the pass is applied at progress 0
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(c->matrix[col][row], start[col][row], 1e-9);
    h.frame(500);
    EXPECT_NEAR(glm::length(glm::dvec3(c->matrix[0])), 2.5, 1e-9);
    h.frame(500);
    EXPECT_NEAR(glm::length(glm::dvec3(c->matrix[0])), 3, 1e-9);
    EXPECT_NEAR(c->matrix[2][2], 1, 1e-9) << "z is not scaled";
}

TEST(TweenScale, UpdateScaleContinuesThePulseAtTheNewPlace) {
    TweenHarness h;
    auto button = makeTarget(Target::Kind::Component);
    Tween::to(button, 2, TweenProperties().set("scale", 1).set("ease", Bump::GetBump(1.2)).set("repeat", -1));
    h.frame(0);
    h.frame(500);
    button->matrix = glm::translate(glm::dmat4(1.0), glm::dvec3(40, 0, 0)); // laid out anew
    // Takes the matrix just set as the new base and keeps the progress: 500 + 500 ms is half of
    // the 2 s pulse, hence 1.2, about the centre at 40 + 50 = 90.
    Tween::UpdateScale(button);
    h.frame(500);
    EXPECT_NEAR(glm::length(glm::dvec3(button->matrix[0])), 1.2, 1e-9);
    EXPECT_NEAR(apply(button->matrix, 50, 20).x, 90, 1e-9) << "pulses about the new centre";
}

} // namespace
