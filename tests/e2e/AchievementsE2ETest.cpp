// Won games turned into stored progress and celebrated, on the whole application
// driven as a player drives it (stage input only). After each win the per-mode
// counters in "quadrel/achievements" and the results in "quadrel/results", read
// from the files as the next start reads them, are what the results step
// computed; back in the content browser what the win unlocked is celebrated
// (its lock goes, fireworks rise over it after their delay, a newly shown item
// fades in) and every enabled item never opened pulses. A second start on the
// same data folder shows the same stars and celebrates nothing again.
#include "e2e/RoadE2EHelpers.h"
#include "core/IFolderDesc.h"
#include "hud/Fireworks.h"
#include "stores/Achievements.h"
#include "stores/Results.h"
#include "modes/BaseMode.h"
#include "platform/FileStore.h"
#include "platform/Stores.h"
#include "platform/World.h"
#include "shell/AchievementScreen.h"
#include "shell/ResultTable.h"
#include "sound/Sounds.h"
#include "support/FakeStage.h"
#include "support/RecordingAudio.h"
#include "support/ScratchCatalogue.h"
#include "support/ScratchDir.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quadrel {
namespace {

using e2e::itemButton;
using e2e::pageItems;
using e2e::playToTheWayOut;
using e2e::tallyOf;
using e2e::Tally;
using e2e::tapObject;
using e2e::waitForBrowser;

constexpr int W = AppHarness::SMALLEST_WIDTH, H = AppHarness::SMALLEST_HEIGHT;
const std::string SHAPES = "Puzzles++Shapes";
const std::string CUBE = "Puzzles+Shapes+cube-2-2-2-8";
const std::string BALL = "Puzzles+Shapes+ball-2-2-2-8";
const std::string DICE = "Puzzles+Shapes+dice-2-2-2-8";
const std::string CROSS = "Puzzles+Shapes+cross-3-3-2-10";
const std::string EGG = "Puzzles+Shapes+egg-2-3-2-12";
const std::string FIGURES = "Puzzles++Figures";
const std::string PICTURES = "Puzzles++Pictures";
const std::string DAWN = "Puzzles+Pictures+dawn-2-1-1-2";
const std::string MEADOW = "Puzzles+Pictures+meadow-4-2-1-8";
const std::string HILLS = "Puzzles+Pictures+hills-4-2-1-8";

// Achievement bits: the first star gained, the first item revealed.
constexpr uint32_t FIRST_STAR = 1u << 0, TWENTY_FIVE_STARS = 1u << 1, FIRST_REVEALED = 1u << 6;

std::string storeFile(const std::string& dataDir, const std::string& store) {
    return dataDir + "/" + platform::Stores::fileName(store);
}

// The results as the next start reads them from the data folder.
std::unique_ptr<Results> resultsOnDisk(const std::string& dataDir) {
    return std::make_unique<Results>(
        std::make_shared<platform::FileStore>(Results::STORE_NAME, storeFile(dataDir, Results::STORE_NAME)));
}

// Clicks the way out of the won game; whether the browser came back at once (the results step runs inside).
bool leaveWonGame(AppHarness& app) {
    return app.clickNode(*app.gameScreen().hud().continueButton()) && waitForBrowser(app, 1);
}

// What the page shows over frames, for each watched button: when fireworks first rose over it, when it first
// showed (alpha above 0) and when it was fully in, its lowest alpha and its pulse's range; and when the
// celebration's sound played. Times in seconds after the watch began.
class PageWatch {
public:
    struct Seen {
        double fireworks = -1, appears = -1, opaque = -1;
        double lowestAlpha = 1, pulseMin = 1, pulseMax = 1;
    };

    PageWatch(AppHarness& app, std::vector<std::shared_ptr<TouchButton>> buttons)
        : _app(app), _buttons(std::move(buttons)), _seen(_buttons.size()), _start(app.clock().nowMs()),
          _plays(app.audio().plays().size()) {
        look();
    }

    // Runs frames for seconds of clock, looking after each.
    void run(double seconds) {
        const double end = _app.clock().nowMs() + seconds * 1000;
        while (_app.clock().nowMs() < end) {
            _app.step();
            look();
        }
    }

    const Seen& operator[](size_t i) const { return _seen[i]; }
    const std::vector<double>& sounds() const { return _sounds; }
    double now() const { return (_app.clock().nowMs() - _start) / 1000; }

private:
    void look() {
        const double t = now();
        // Sprites that were not on the layer a frame ago have just been thrown from a point of their button's box.
        std::set<const ui::Image*> live;
        for (const auto& sprite : e2e::browser(_app)._fireworks->overlays()) {
            live.insert(sprite.get());
            if (_live.count(sprite.get())) continue;
            const ui::Point at = sprite->localToGlobal({sprite->width() / 2, sprite->height() / 2});
            for (size_t i = 0; i < _buttons.size(); ++i) {
                const ui::Node& b = *_buttons[i];
                const ui::Point a = b.localToGlobal({0, 0}), z = b.localToGlobal({b.width(), b.height()});
                // Within a frame of its throw a sprite has risen a little and hardly moved sideways.
                const double side = 8, rise = 0.06 * H;
                if (at.x >= a.x - side && at.x <= z.x + side && at.y >= a.y - rise && at.y <= z.y + side &&
                    _seen[i].fireworks < 0)
                    _seen[i].fireworks = t;
            }
        }
        _live = std::move(live);
        for (size_t i = 0; i < _buttons.size(); ++i) {
            const TouchButton& b = *_buttons[i];
            Seen& s = _seen[i];
            s.lowestAlpha = std::min(s.lowestAlpha, b.alpha());
            if (b.alpha() > 0 && s.appears < 0) s.appears = t;
            if (b.alpha() >= 1 && s.opaque < 0) s.opaque = t;
            s.pulseMin = std::min(s.pulseMin, b.pulse());
            s.pulseMax = std::max(s.pulseMax, b.pulse());
        }
        // The celebration's sound: a play of the sound its entry keeps ready. The clip is let run out at once, so
        // that its sound goes back to the entry for the next celebration.
        const auto& entry = Sounds::AchievementRecord();
        for (; _plays < _app.audio().plays().size(); ++_plays) {
            const platform::RecordingAudio::Play play = _app.audio().plays()[_plays];
            if (!_ready.count(play.sound.get())) continue;
            _sounds.push_back(t);
            if (play.running()) _app.audio().finish(play.handle);
        }
        if (entry)
            for (const auto& sound : entry->freeSounds()) _ready.insert(sound.get());
    }

    AppHarness& _app;
    std::vector<std::shared_ptr<TouchButton>> _buttons;
    std::vector<Seen> _seen;
    double _start;
    size_t _plays;
    std::set<const ui::Image*> _live;
    std::set<const void*> _ready;
    std::vector<double> _sounds;
};

// The middle of a firework sprite flying over node's box (the one nearest its middle), or nothing.
std::optional<ui::Point> sparkOver(AppHarness& app, const ui::Node& node) {
    const ui::Point a = node.localToGlobal({0, 0}), z = node.localToGlobal({node.width(), node.height()});
    const ui::Point mid{(a.x + z.x) / 2, (a.y + z.y) / 2};
    std::optional<ui::Point> best;
    for (const auto& sprite : e2e::browser(app)._fireworks->overlays()) {
        if (!sprite->visible() || sprite->alpha() <= 0) continue;
        const ui::Point at = sprite->localToGlobal({sprite->width() / 2, sprite->height() / 2});
        if (at.x < a.x || at.x > z.x || at.y < a.y || at.y > z.y) continue;
        const auto far = [&](const ui::Point& p) { return std::hypot(p.x - mid.x, p.y - mid.y); };
        if (!best || far(at) < far(*best)) best = at;
    }
    return best;
}

// The delay of a celebration step is counted from the frame after the page was built: a step due after d seconds
// shows within these bounds of the watch begun right after the build.
constexpr double EARLY = -0.05, LATE = 0.2;

#define EXPECT_AT(seen, due) \
    do {                                                                   \
        EXPECT_GE((seen), (due) + EARLY) << #seen " (due after " << (due) << " s)"; \
        EXPECT_LE((seen), (due) + LATE) << #seen " (due after " << (due) << " s)";  \
    } while (0)

// ------------------------------------------------------------------ the built-in catalogue

// Winning the dice unlocks the cross and the egg: their locks go, fireworks rise over the cross after a second
// while it fades in, over the egg a second and a half later, and both pulse until they are opened; their revealed
// marks and the achievements are on disk as the win and the page made them. The next start on the same data shows
// the same stars and both objects as they stand, without a celebration.
TEST(AchievementsE2E, AWinUnlocksTheNextObjectsWithFireworksInTurnAndASecondStartShowsThemWithoutAny) {
    platform::ScratchDir data;
    Tally won;
    uint32_t achievementsAfter = 0;
    {
        AppHarness app(data.path(), W, H);
        ASSERT_TRUE(app.ok()) << app.error();
        app.run(2.5);
        ASSERT_EQ(tapObject(app, SHAPES), "") << app.errors();
        app.run(1.5);
        ASSERT_EQ(itemButton(app, CROSS), nullptr) << "locked and hidden before the dice is won: " << pageItems(app);
        ASSERT_EQ(itemButton(app, EGG), nullptr) << pageItems(app);
        ASSERT_NE(itemButton(app, DICE), nullptr) << pageItems(app);

        ASSERT_EQ(playToTheWayOut(app, DICE, "relaxedsearch"), "") << app.errors();
        ASSERT_TRUE(leaveWonGame(app)) << "screen \"" << app.screen() << "\"; " << app.errors();
        won = tallyOf(app);
        const auto cross = itemButton(app, CROSS), egg = itemButton(app, EGG), dice = itemButton(app, DICE),
                   cube = itemButton(app, CUBE);
        ASSERT_NE(cross, nullptr) << "the cross shows on the page the player comes back to: " << pageItems(app);
        ASSERT_NE(egg, nullptr) << "so does the egg: " << pageItems(app);
        ASSERT_NE(dice, nullptr);
        ASSERT_NE(cube, nullptr);
        EXPECT_TRUE(cross->enabled()) << "its lock has gone";
        EXPECT_TRUE(egg->enabled());
        EXPECT_EQ(cross->alpha(), 0) << "it is still to fade in";
        EXPECT_EQ(egg->alpha(), 0);

        // On disk at once: the result, the mode's counters as the results step showed them, the revealed mark of
        // the cross and the first star's achievement; the first revealed item's achievement waits for the fade-in.
        {
            const auto disk = resultsOnDisk(app.dataDir());
            EXPECT_GT(won.score, 0);
            EXPECT_GE(won.experience, 1);
            EXPECT_EQ(disk->getScore(DICE), won.score);
            EXPECT_EQ(disk->getExperience(DICE), won.experience);
            EXPECT_NE(disk->getState(DICE) & ResultState::RESULT_STATE_OPENED, 0u);
            EXPECT_NE(disk->getState(CROSS) & ResultState::RESULT_STATE_REVEALED, 0u);
            EXPECT_NE(disk->getState(EGG) & ResultState::RESULT_STATE_REVEALED, 0u);
            EXPECT_EQ(disk->getState(CUBE) & ResultState::RESULT_STATE_REVEALED, 0u) << "the cube has no condition";
            EXPECT_NE(disk->achievements() & FIRST_STAR, 0u);
            EXPECT_EQ(disk->achievements() & TWENTY_FIVE_STARS, 0u);
            EXPECT_EQ(disk->achievements() & FIRST_REVEALED, 0u) << "earned only when the cross fades in";
            Achievements totals = e2e::modeTotalsOnDisk(app.dataDir(), "Relaxed\nSearch");
            EXPECT_GT(won.pads, 0);
            EXPECT_EQ(totals.getValue(0, "pads"), won.pads);
            EXPECT_EQ(totals.getValue(0, "stars4"), won.stars4);
            EXPECT_EQ(totals.getValue(0, "gstars"), won.gstars);
            EXPECT_EQ(totals.getValue(0, "match"), 1);
            EXPECT_GE(totals.getValue(0, "stars"), won.pads) << "a judged placement earns a star at least";
        }

        PageWatch watch(app, {cross, egg, dice, cube});
        watch.run(1.45);
        watch.run(2.05);
        EXPECT_AT(watch[0].fireworks, 1.0);
        EXPECT_AT(watch[0].appears, 1.0);
        EXPECT_AT(watch[0].opaque, 1.5);
        EXPECT_AT(watch[1].fireworks, 2.5);
        EXPECT_AT(watch[1].appears, 2.5);
        EXPECT_AT(watch[1].opaque, 3.0);
        ASSERT_EQ(watch.sounds().size(), 2u) << "the celebration's sound plays once for each";
        EXPECT_AT(watch.sounds()[0], 1.0);
        EXPECT_AT(watch.sounds()[1], 2.5);
        EXPECT_GT(watch[0].pulseMax, 1.1) << "the cross was never opened: it pulses";
        EXPECT_GT(watch[1].pulseMax, 1.1) << "nor the egg";
        EXPECT_EQ(watch[2].fireworks, -1) << "the dice unlocked nothing of its own";
        EXPECT_EQ(watch[2].lowestAlpha, 1);
        EXPECT_EQ(watch[2].pulseMax, 1) << "the dice was opened by its game: no pulse";
        EXPECT_TRUE(dice->showExperience());
        EXPECT_EQ(dice->experience(), won.experience) << "the new stars";
        EXPECT_EQ(watch[3].fireworks, -1);
        EXPECT_GT(watch[3].pulseMax, 1.1) << "the cube was never opened: it pulses";

        const auto disk = resultsOnDisk(app.dataDir());
        EXPECT_NE(disk->achievements() & FIRST_REVEALED, 0u) << "the cross faded in";
        achievementsAfter = disk->achievements();
        EXPECT_EQ(app.errors(), "");
    }

    // The next start on the same data folder.
    platform::World::Begin();
    AppHarness again(data.path(), W, H);
    ASSERT_TRUE(again.ok()) << again.error();
    again.run(2.5);
    ASSERT_EQ(tapObject(again, SHAPES), "") << again.errors();
    const auto cross = itemButton(again, CROSS), egg = itemButton(again, EGG), dice = itemButton(again, DICE);
    ASSERT_NE(cross, nullptr) << pageItems(again);
    ASSERT_NE(egg, nullptr) << pageItems(again);
    ASSERT_NE(dice, nullptr);
    PageWatch watch(again, {cross, egg, dice});
    watch.run(4);
    for (size_t i : {0, 1}) {
        EXPECT_TRUE((i == 0 ? cross : egg)->enabled());
        EXPECT_EQ(watch[i].lowestAlpha, 1) << "no fade-in: the first sight in a run is never celebrated";
        EXPECT_EQ(watch[i].fireworks, -1);
        EXPECT_GT(watch[i].pulseMax, 1.1) << "still never opened";
    }
    EXPECT_TRUE(watch.sounds().empty());
    EXPECT_TRUE(dice->showExperience());
    EXPECT_EQ(dice->experience(), won.experience) << "the same stars";
    EXPECT_EQ(watch[2].pulseMax, 1);
    EXPECT_EQ(resultsOnDisk(again.dataDir())->achievements(), achievementsAfter) << "nothing earned again";
    EXPECT_EQ(again.errors(), "");
}

// Winning the ball shows the figures folder on the top page: the player who goes back up sees fireworks over it
// after a second; it pulses until the player enters it, which marks it opened on disk.
TEST(AchievementsE2E, AWinUnlocksAFolderCelebratedOnTheTopPageThatPulsesUntilEntered) {
    AppHarness app(W, H);
    ASSERT_TRUE(app.ok()) << app.error();
    app.run(2.5);
    ASSERT_TRUE(waitForBrowser(app)) << app.errors();
    app.run(1.5);
    ASSERT_EQ(itemButton(app, FIGURES), nullptr) << pageItems(app);
    ASSERT_EQ(playToTheWayOut(app, BALL, "gameoverone"), "") << app.errors();
    ASSERT_TRUE(leaveWonGame(app)) << app.errors();
    const Tally won = tallyOf(app);
    Achievements totals = e2e::modeTotalsOnDisk(app.dataDir(), "Single Stack");
    EXPECT_EQ(totals.getValue(0, "pads"), won.pads);
    EXPECT_EQ(totals.getValue(0, "stars4"), won.stars4);
    EXPECT_EQ(totals.getValue(0, "gstars"), won.gstars);
    EXPECT_EQ(totals.getValue(0, "match"), 1);
    EXPECT_EQ(e2e::modeTotalsOnDisk(app.dataDir(), "Relaxed\nSearch").entries().size(), 0u) << "only the mode played stores";

    // Up to the top page, where the folder shows for the first time since it was seen hidden.
    app.run(1.5);
    ASSERT_TRUE(app.clickNode(*e2e::browser(app)._cancel));
    const auto figures = itemButton(app, FIGURES), shapes = itemButton(app, SHAPES);
    ASSERT_NE(figures, nullptr) << pageItems(app);
    ASSERT_NE(shapes, nullptr);
    EXPECT_TRUE(figures->enabled());
    PageWatch watch(app, {figures, shapes});
    watch.run(1.2);
    EXPECT_AT(watch[0].fireworks, 1.0);
    EXPECT_AT(watch[0].appears, 1.0);
    EXPECT_GT(watch[0].pulseMax, 1.0) << "never entered: it pulses";
    EXPECT_EQ(watch[1].fireworks, -1);
    EXPECT_EQ(watch[1].pulseMin, 1) << "the shapes folder was entered on the way to the ball: no pulse";
    EXPECT_EQ(watch[1].pulseMax, 1);
    EXPECT_EQ(resultsOnDisk(app.dataDir())->getState(FIGURES) & ResultState::RESULT_STATE_OPENED, 0u);

    // The player taps the folder where the fireworks rise over it: it opens, marked opened on disk.
    const std::optional<ui::Point> spark = sparkOver(app, *figures);
    ASSERT_TRUE(spark.has_value()) << "fireworks rise over the folder";
    app.click(spark->x, spark->y);
    ASSERT_TRUE(e2e::browser(app)._cancel->visible()) << "the folder was entered; page: " << pageItems(app);
    EXPECT_EQ(e2e::browser(app).activeFolder()->completeName(), FIGURES);
    EXPECT_NE(resultsOnDisk(app.dataDir())->getState(FIGURES) & ResultState::RESULT_STATE_OPENED, 0u);
    app.run(1);

    // Out again: the folder pulses no more and is not celebrated twice.
    ASSERT_TRUE(app.clickNode(*e2e::browser(app)._cancel));
    ASSERT_EQ(itemButton(app, FIGURES), figures) << pageItems(app);
    PageWatch after(app, {figures});
    after.run(2.5);
    EXPECT_EQ(after[0].pulseMin, 1);
    EXPECT_EQ(after[0].pulseMax, 1);
    EXPECT_EQ(after[0].fireworks, -1) << "seen enabled before: no second celebration";
    EXPECT_EQ(after[0].lowestAlpha, 1);
    EXPECT_EQ(app.errors(), "");
}

// The figures folder opens at a win of the ball or of the hills. On a touch device two players win the meadow, the
// hills' twin that only two play: it stores no stars, and the folder stays hidden on the top page. One player then
// wins the hills, and back on the top page the folder shows with fireworks after a second.
TEST(AchievementsE2E, AGameOfTwoLeavesTheFiguresFolderShutAndAOnePlayerWinOfThePicturesHillsOpensIt) {
    AppHarness app(W, H);
    ASSERT_TRUE(app.ok()) << app.error();
    app.stage().setHasTouch(true);
    app.run(2.5);
    ASSERT_EQ(e2e::chooseControl(app, Settings::ControlMouse), "") << app.errors();
    ASSERT_EQ(itemButton(app, FIGURES), nullptr) << pageItems(app);
    ASSERT_EQ(playToTheWayOut(app, DAWN, "flytocenter"), "") << app.errors();
    ASSERT_TRUE(leaveWonGame(app)) << app.errors();

    ASSERT_EQ(playToTheWayOut(app, MEADOW, "dualrelaxed"), "") << app.errors();
    ASSERT_TRUE(leaveWonGame(app)) << app.errors();
    ASSERT_EQ(app.quadrel().achievementScreen().table().players(), 2u);
    const auto disk = resultsOnDisk(app.dataDir());
    EXPECT_NE(disk->getState(MEADOW) & ResultState::RESULT_STATE_MULTIPLAYER, 0u);
    EXPECT_EQ(disk->getExperience(MEADOW), -1) << "a game of two stores no stars";
    app.run(1.5);
    ASSERT_TRUE(app.clickNode(*e2e::browser(app)._cancel));
    ASSERT_NE(itemButton(app, PICTURES), nullptr) << "the top page: " << pageItems(app);
    EXPECT_EQ(itemButton(app, FIGURES), nullptr) << "the game of two opened nothing: " << pageItems(app);

    ASSERT_EQ(playToTheWayOut(app, HILLS, "flytocenter"), "") << app.errors();
    ASSERT_TRUE(leaveWonGame(app)) << app.errors();
    EXPECT_GE(resultsOnDisk(app.dataDir())->getExperience(HILLS), 0) << "a one-player win stores its stars";
    app.run(1.5);
    ASSERT_TRUE(app.clickNode(*e2e::browser(app)._cancel));
    const auto figures = itemButton(app, FIGURES);
    ASSERT_NE(figures, nullptr) << pageItems(app);
    EXPECT_TRUE(figures->enabled());
    PageWatch watch(app, {figures});
    watch.run(1.2);
    EXPECT_AT(watch[0].fireworks, 1.0);
    EXPECT_AT(watch[0].appears, 1.0);
    EXPECT_GT(watch[0].pulseMax, 1.0) << "never entered: it pulses";
    EXPECT_EQ(app.errors(), "");
}

// ------------------------------------------------------------------ a catalogue with every kind of unlock

// The shapes as built in, with two objects more that the dice's win concerns: one shown but locked until then
// (the lantern), one that the win shows but leaves locked (the beacon); the cross is played in the dice's mode.
class UnlockCatalogue {
public:
    static constexpr const char* LANTERN = "Puzzles+Shapes+lantern-2-2-2-8";
    static constexpr const char* BEACON = "Puzzles+Shapes+beacon-2-2-2-8";

    UnlockCatalogue() {
        const std::string diceWon = "<ge><exp>Puzzles+Shapes+dice<~exp><val>0<~val><~ge>";
        const std::string never = "<ge><exp>Puzzles+Shapes+nowhere<~exp><val>0<~val><~ge>";
        _catalogue.addPicture("Object_/lantern.icon.png/Puzzles+Shapes/\tObject_/ball.icon.png/Puzzles+Shapes/");
        _catalogue.addPicture("Object_/beacon.icon.png/Puzzles+Shapes/\tObject_/egg.icon.png/Puzzles+Shapes/");
        _catalogue.addObject("Puzzles+Shapes.txt", "lantern-2-2-2-8/jpg/0/1/3/1,1,0,0.5,1/1391009981/1391009982/"
                                                   "1391009983/relaxedsearch/relaxedsearch/0/0/1460/860/" +
                                                       diceWon + "//80/160/240/");
        _catalogue.addObject("Puzzles+Shapes.txt", "beacon-2-2-2-8/jpg/0/1/3/1,1,0,0.5,1/1391009971/1391009972/"
                                                   "1391009973/relaxedsearch/relaxedsearch/0/0/1750/860/" +
                                                       never + "/" + diceWon + "/80/160/240/");
        ok = _catalogue.setModes("Puzzles+Shapes.txt", "cross-3-3-2-10", "relaxedsearch", "relaxedsearch");
    }

    bool ok = false;

private:
    ScratchCatalogue _catalogue;
};

// One win brings every kind of unlock, celebrated one after the other: the item that was shown locked gets its
// fireworks first, after a second; two seconds and a half later the first item newly shown and unlocked gets its
// fireworks while it fades in, the second one a second and a half after it; another second and a half later the
// item newly shown but still locked fades in without fireworks. A locked item takes no taps and does not pulse; a
// new item pulses until its own first win; the mode's counters on disk sum both games as their results showed them.
TEST(AchievementsE2E, EveryKindOfUnlockIsCelebratedInItsTurnAndANewItemPulsesUntilItsFirstWin) {
    UnlockCatalogue catalogue;
    ASSERT_TRUE(catalogue.ok);
    AppHarness app(W, H);
    ASSERT_TRUE(app.ok()) << app.error();
    app.run(2.5);
    ASSERT_EQ(tapObject(app, SHAPES), "") << app.errors();
    const auto lantern = itemButton(app, UnlockCatalogue::LANTERN);
    ASSERT_NE(lantern, nullptr) << pageItems(app);
    EXPECT_EQ(itemButton(app, UnlockCatalogue::BEACON), nullptr);
    EXPECT_EQ(itemButton(app, CROSS), nullptr);
    EXPECT_FALSE(lantern->enabled());
    {
        PageWatch locked(app, {lantern});
        locked.run(2.2);
        EXPECT_EQ(locked[0].pulseMax, 1) << "a locked item does not pulse";
        ASSERT_TRUE(app.clickNode(*lantern));
        app.run(1);
        EXPECT_EQ(app.screen(), "selection") << "a locked item takes no taps";
    }

    ASSERT_EQ(playToTheWayOut(app, DICE, "relaxedsearch"), "") << app.errors();
    ASSERT_TRUE(leaveWonGame(app)) << app.errors();
    const Tally first = tallyOf(app);
    const auto cross = itemButton(app, CROSS), egg = itemButton(app, EGG),
               beacon = itemButton(app, UnlockCatalogue::BEACON);
    ASSERT_NE(cross, nullptr) << pageItems(app);
    ASSERT_NE(egg, nullptr) << pageItems(app);
    ASSERT_NE(beacon, nullptr) << pageItems(app);
    ASSERT_EQ(itemButton(app, UnlockCatalogue::LANTERN), lantern);
    EXPECT_TRUE(lantern->enabled());
    EXPECT_TRUE(cross->enabled());
    EXPECT_FALSE(beacon->enabled());
    {
        const auto disk = resultsOnDisk(app.dataDir());
        EXPECT_NE(disk->getState(UnlockCatalogue::BEACON) & ResultState::RESULT_STATE_REVEALED, 0u);
        EXPECT_NE(disk->getState(CROSS) & ResultState::RESULT_STATE_REVEALED, 0u);
        EXPECT_EQ(disk->getState(UnlockCatalogue::LANTERN) & ResultState::RESULT_STATE_REVEALED, 0u)
            << "shown without a condition of its own";
    }

    PageWatch watch(app, {lantern, cross, egg, beacon});
    watch.run(1.45);
    watch.run(3.35);
    watch.run(3.55);
    EXPECT_AT(watch[0].fireworks, 1.0);
    EXPECT_EQ(watch[0].lowestAlpha, 1) << "shown before: no fade-in";
    EXPECT_GT(watch[0].pulseMax, 1.1) << "unlocked and never opened: it pulses";
    EXPECT_AT(watch[1].fireworks, 4.5);
    EXPECT_AT(watch[1].appears, 4.5);
    EXPECT_AT(watch[1].opaque, 5.0);
    EXPECT_AT(watch[2].fireworks, 6.0);
    EXPECT_AT(watch[2].appears, 6.0);
    EXPECT_AT(watch[2].opaque, 6.5);
    EXPECT_EQ(watch[3].fireworks, -1) << "still locked: no fireworks";
    EXPECT_AT(watch[3].appears, 7.5);
    EXPECT_AT(watch[3].opaque, 8.0);
    EXPECT_EQ(watch[3].pulseMax, 1);
    ASSERT_EQ(watch.sounds().size(), 3u) << "one sound for each item with fireworks";
    EXPECT_AT(watch.sounds()[0], 1.0);
    EXPECT_AT(watch.sounds()[1], 4.5);
    EXPECT_AT(watch.sounds()[2], 6.0);

    // The cross's first win: it is opened and pulses no more; what was unlocked before is not celebrated again.
    ASSERT_EQ(playToTheWayOut(app, CROSS, "relaxedsearch"), "") << app.errors();
    ASSERT_TRUE(leaveWonGame(app)) << app.errors();
    const Tally second = tallyOf(app);
    ASSERT_EQ(itemButton(app, CROSS), cross);
    ASSERT_EQ(itemButton(app, EGG), egg);
    PageWatch after(app, {cross, egg, lantern});
    after.run(2.5);
    EXPECT_EQ(after[0].pulseMin, 1);
    EXPECT_EQ(after[0].pulseMax, 1) << "opened by its win";
    EXPECT_TRUE(cross->showExperience());
    EXPECT_EQ(cross->experience(), second.experience);
    for (size_t i : {0, 1, 2}) {
        EXPECT_EQ(after[i].fireworks, -1);
        EXPECT_EQ(after[i].lowestAlpha, 1);
    }
    EXPECT_TRUE(after.sounds().empty());
    EXPECT_GT(after[1].pulseMax, 1.1) << "the egg is still never opened";
    EXPECT_GT(after[2].pulseMax, 1.1) << "nor the lantern";

    Achievements totals = e2e::modeTotalsOnDisk(app.dataDir(), "Relaxed\nSearch");
    EXPECT_EQ(totals.getValue(0, "pads"), first.pads + second.pads);
    EXPECT_EQ(totals.getValue(0, "stars4"), first.stars4 + second.stars4);
    EXPECT_EQ(totals.getValue(0, "gstars"), first.gstars + second.gstars);
    EXPECT_EQ(totals.getValue(0, "match"), 2);
    const auto disk = resultsOnDisk(app.dataDir());
    EXPECT_EQ(disk->getScore(CROSS), second.score);
    EXPECT_EQ(disk->getExperience(CROSS), second.experience);
    EXPECT_EQ(disk->getScore(DICE), first.score) << "the dice's record stands";
    EXPECT_EQ(app.errors(), "");
}

// ------------------------------------------------------------------ two players

// On a touch device two players win the cross together: the mode's counters on disk are each player's as the
// results showed them in their columns, the match counted once for the first player; the cross is marked as played
// by two, which earns the first two-player achievement, and stores no stars, so it shows none and still pulses.
TEST(AchievementsE2E, ATwoPlayerWinStoresBothPlayersCountersAndMarksTheObjectPlayedByTwo) {
    AppHarness app(W, H);
    ASSERT_TRUE(app.ok()) << app.error();
    app.stage().setHasTouch(true);
    app.run(2.5);
    // The scripted player plays with the mouse: on a touch device the player chooses it in the options first.
    ASSERT_EQ(e2e::chooseControl(app, Settings::ControlMouse), "") << app.errors();
    ASSERT_EQ(playToTheWayOut(app, DICE, "relaxedsearch"), "") << app.errors();
    ASSERT_TRUE(leaveWonGame(app)) << app.errors();
    // The cross is tapped while the egg's celebration is still due: it happens at once and leaves nothing behind.
    ASSERT_EQ(playToTheWayOut(app, CROSS, "dualrelaxed"), "") << app.errors();
    ASSERT_TRUE(leaveWonGame(app)) << app.errors();
    EXPECT_TRUE(e2e::browser(app)._fireworks->overlays().empty()) << "no firework left over from the page left";
    ASSERT_EQ(app.quadrel().achievementScreen().table().players(), 2u);
    const Tally first = tallyOf(app, 0), second = tallyOf(app, 1);

    Achievements totals = e2e::modeTotalsOnDisk(app.dataDir(), "Dual\nRelaxed");
    EXPECT_GT(first.pads + second.pads, 0);
    for (uint32_t player : {0u, 1u}) {
        const Tally& t = player == 0 ? first : second;
        EXPECT_EQ(totals.getValue(player, "pads"), t.pads) << "player " << player;
        EXPECT_EQ(totals.getValue(player, "stars4"), t.stars4) << "player " << player;
        EXPECT_EQ(totals.getValue(player, "gstars"), t.gstars) << "player " << player;
    }
    EXPECT_EQ(totals.getValue(0, "match"), 1);
    EXPECT_EQ(totals.getValue(1, "match"), 0);
    EXPECT_EQ(e2e::modeTotalsOnDisk(app.dataDir(), "Relaxed\nSearch").getValue(0, "match"), 1) << "the dice's game stays its own";

    const auto disk = resultsOnDisk(app.dataDir());
    EXPECT_NE(disk->getState(CROSS) & ResultState::RESULT_STATE_MULTIPLAYER, 0u);
    EXPECT_EQ(disk->getState(CROSS) & ResultState::RESULT_STATE_OPENED, 0u);
    EXPECT_EQ(disk->getExperience(CROSS), -1);
    EXPECT_NE(disk->achievements() & (1u << 12), 0u) << "the first item played by two";

    const auto cross = itemButton(app, CROSS);
    ASSERT_NE(cross, nullptr) << pageItems(app);
    PageWatch watch(app, {cross});
    watch.run(2.5);
    EXPECT_FALSE(cross->showExperience()) << "no stars from a game of two";
    EXPECT_EQ(watch[0].fireworks, -1);
    EXPECT_GT(watch[0].pulseMax, 1.1) << "only a one-player game opens an object";
    EXPECT_EQ(app.errors(), "");
}

}  // namespace
}  // namespace quadrel
