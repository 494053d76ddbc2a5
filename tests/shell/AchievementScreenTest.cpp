// The results of a won game on the real application object: what the results
// screen stores and shows, the road back to the content browser (at once while
// the tally is switched off, through the continue button while it shows), the
// tally counting up over frames, the two players' winner badges, and stored
// records that are damaged.
#include "support/WorldViewSettings.h"
#include "support/WorldServices.h"
#include "shell/AchievementScreen.h"

#include "shell/Quadrel.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "hud/TouchButton.h"
#include "stores/ResultState.h"
#include "stores/Results.h"
#include "modes/ConveyorMode.h"
#include "modes/DualSearchMode.h"
#include "modes/GameOverMode.h"
#include "platform/Random.h"
#include "platform/Stores.h"
#include "platform/Timers.h"
#include "view/GameScreen.h"
#include "shell/IContentBrowser.h"
#include "support/ControlStage.h"
#include "support/FakeGameMode.h"
#include "support/FakePadDesc.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Rect.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {
namespace {

using Cell = ResultTable::Cell;

class ThresholdObject : public FakePadDesc {
public:
    ThresholdObject(int32_t a, int32_t b, int32_t c) : FakePadDesc("animals+cat-3-3-1-9"), _a(a), _b(b), _c(c) {}
    int32_t score1stStar() const override { return _a; }
    int32_t score2ndStar() const override { return _b; }
    int32_t score3rdStar() const override { return _c; }

private:
    int32_t _a, _b, _c;
};

// A won game of a real mode: the mode's own writer fills the results with the players' scores and counters.
class WonGame : public FakeGameMode {
public:
    WonGame(std::unique_ptr<BaseMode> mode, std::vector<int32_t> scores) : real(std::move(mode)), scores(scores) {
        playerCount = real->players();
    }
    void showAchievements(IAchievementScreen& screen) override { real->fillResults(screen, scores); }
    std::unique_ptr<BaseMode> real;
    std::vector<int32_t> scores;
};

class CountingBrowser : public IContentBrowser {
public:
    void loadObjects() override {}
    bool isLoaded() const override { return true; }
    void onLoaded() override {}
    void switchTo() override {
        ++shown;
        app->setScreen(std::string(Quadrel::SELECTION));
    }
    std::string pendingItems() const override { return ""; }
    Quadrel* app = nullptr;
    int shown = 0;
};

class AchievementScreenTest : public ::testing::Test {
protected:
    AchievementScreenTest() {
        platform::Stores::useMemory();
        app.errorLog().setViewCreated();
        view.setup().setClock(&stage.clock);
        Tween::Attach(stage.enterFrame, [] { return false; });  // the view took the engine on its own frames
        stage.root->setSize(1280, 720);
        stage.add(app.root());
        app.onResize();
        browser.app = &app;
        app.setContentBrowser(&browser);
        view.setup().setPadDesc(object);
        game->createChildren({stage.clock, timers, random, Results::Instance()}, &view);
        app.setGameScreen(game);  // the results screen reads the game view through the game screen
        screen().setDefaultSettings(true);
    }
    ~AchievementScreenTest() override { app.setGameScreen(nullptr); }

    AchievementScreen& screen() { return app.achievementScreen(); }
    const std::string& cell(size_t row, Cell c) { return screen()._lines[row].cells[c]->text(); }
    std::string total() { return cell(4, Cell::RIGHT_SCORE); }

    // A one-player judged game with its score and its pads, four-star and gold-star counters.
    std::unique_ptr<WonGame> judged(int32_t score, int32_t pads = 12, int32_t stars4 = 3, int32_t gstars = 1) {
        auto game = std::make_unique<WonGame>(std::make_unique<GameOverMode>(), std::vector<int32_t>{score});
        game->real->achieve(0, "pads", pads);
        game->real->achieve(0, "stars4", stars4);
        game->real->achieve(0, "gstars", gstars);
        return game;
    }
    std::unique_ptr<WonGame> twoPlayers(int32_t right, int32_t left) {
        return std::make_unique<WonGame>(std::make_unique<DualSearchMode>(), std::vector<int32_t>{right, left});
    }
    // The middle of a node in stage pixels.
    static ui::Point centre(const ui::Node& n) { return n.localToGlobal({n.width() / 2, n.height() / 2}); }
    void clickContinue() {
        const ui::Point p = centre(*screen()._continue);
        stage.click(p.x, p.y);
    }

    ControlStage stage;
    Quadrel app{WorldServices()};
    TestView view;
    platform::Timers timers{stage.clock};
    platform::Random random{7};
    std::shared_ptr<GameScreen> game = std::make_shared<GameScreen>();
    CountingBrowser browser;
    std::shared_ptr<ThresholdObject> object = std::make_shared<ThresholdObject>(100, 200, 300);
    Results& results = Results::Instance();
};

// ------------------------------------------------------------ the live road

TEST_F(AchievementScreenTest, TheRowTitlesCarryTheirTextsAndStayHidden) {
    const std::pair<const ui::Label*, const char*> titles[] = {
        {screen()._line0T.get(), "Score"}, {screen()._line0T2.get(), "Score"},
        {screen()._line4T.get(), "Total"}, {screen()._line4T2.get(), "Total"}};
    for (const auto& [label, text] : titles) {
        EXPECT_EQ(label->text(), text);
        EXPECT_FALSE(label->visible());
    }
}

TEST_F(AchievementScreenTest, WonGameIsStoredAndTheBrowserFollowsAtOnceWithTheTallyOff) {
    const auto game = judged(250);
    app.showResults(*game);
    EXPECT_EQ(app.getScreen(), "selection");
    EXPECT_EQ(browser.shown, 1);
    EXPECT_EQ(results.getScore(object->completeName()), 250);
    EXPECT_EQ(results.getExperience(object->completeName()), 2);
    EXPECT_EQ(results.get4Stars(object->completeName()), 3);
    EXPECT_EQ(results.getGoldStars(object->completeName()), 1);
    EXPECT_EQ(results.getState(object->completeName()), ResultState::RESULT_STATE_OPENED | ResultState::RESULT_STATE_PERFECT)
        << "the view's game had no mistake: its result is marked perfect";
    // The cells show what the mode wrote; the running total stays at its start.
    EXPECT_EQ(cell(0, Cell::RIGHT_SCORE), "250");
    EXPECT_EQ(cell(1, Cell::RIGHT_VALUE), "12");
    EXPECT_EQ(cell(1, Cell::RIGHT_SIGN), "\xC3\x97");
    EXPECT_EQ(total(), "0");
    EXPECT_TRUE(screen()._bar->visible());
    stage.run(3);
    EXPECT_EQ(screen().actLine(), 0u) << "the tally's start was dropped";
    EXPECT_EQ(total(), "0");
    EXPECT_FALSE(screen().visible());
    EXPECT_EQ(Tween::ListedCount(), 0u);
}

TEST_F(AchievementScreenTest, PreviousBestLineShowsTheEarlierBestOnlyWithDefaultSettings) {
    struct Case {
        bool defaults;
        int32_t earlier, now;
        const char* line;  // "" when hidden
    };
    for (const Case c : {Case{true, 180, 250, "(180)"}, Case{true, 400, 250, "(400)"}, Case{false, 180, 250, ""},
                         Case{true, 0, 250, ""}}) {
        SCOPED_TRACE(std::to_string(c.earlier) + (c.defaults ? " with defaults" : " without defaults"));
        results.reset();  // the application's results start empty
        Results& fresh = results;
        if (c.earlier > 0) fresh.addResult(object->completeName(), 1, c.earlier, 0, 0);
        screen().setDefaultSettings(c.defaults);
        const auto game = judged(c.now);
        app.showResults(*game);
        EXPECT_EQ(screen()._lineS->visible(), *c.line != 0);
        if (*c.line) {
            EXPECT_EQ(screen()._lineSRS->text(), c.line);
        }
        EXPECT_EQ(fresh.getScore(object->completeName()), c.defaults ? std::max(c.earlier, c.now) : c.earlier);
    }
}

TEST_F(AchievementScreenTest, BarShowsOnlyForOnePlayerWithDefaultSettings) {
    struct Case {
        uint32_t players;
        bool defaults, bar;
    };
    for (const Case c : {Case{1, true, true}, Case{1, false, false}, Case{2, true, false}}) {
        screen().setDefaultSettings(c.defaults);
        const auto game = c.players == 2 ? twoPlayers(300, 200) : judged(300);
        app.showResults(*game);
        EXPECT_EQ(screen()._bar->visible(), c.bar) << c.players << " players, defaults " << c.defaults;
    }
}

TEST_F(AchievementScreenTest, ErrorBeforeTheStoreReachesTheCallerAndStoresNothing) {
    view.setup().setPadDesc(nullptr);
    const auto game = judged(250);
    EXPECT_THROW(app.showResults(*game), std::runtime_error);
    EXPECT_EQ(results.getState(object->completeName()), 0u);
}

TEST_F(AchievementScreenTest, ContinueButtonOfTheGameScreenLeadsThroughTheResultsToTheBrowser) {
    app.setScreen(std::string(Quadrel::GAME));
    const auto won = judged(320);
    view.setup().setGameSettings(won.get());
    game->hud().continueButton()->setVisible(true);  // what the end of a won game shows
    game->hud().continueButton()->setEnabled(true);
    game->hud().continueButton()->setSize(120);
    game->hud().continueButton()->setPosition(600, 400);  // clear of the HUD pictures that no layout has placed
    const ui::Point p = centre(*game->hud().continueButton());
    stage.click(p.x, p.y);
    EXPECT_EQ(app.getScreen(), "selection");
    EXPECT_EQ(results.getScore(object->completeName()), 320);
    EXPECT_EQ(results.getExperience(object->completeName()), 3);
    app.setGameScreen(nullptr);  // the stage's tree would keep the screen past the view
}

// ------------------------------------------------------------ the tally, as the player sees it

class TallyTest : public AchievementScreenTest {
protected:
    TallyTest() { screen().setShowTally(true); }
    // Frames until seconds have passed on the tally's clock, sampling the running total and the bar.
    struct Sample {
        double t;
        int32_t total, bar;
        double fill;
        uint32_t stars;
    };
    std::vector<Sample> watch(double seconds) {
        std::vector<Sample> samples;
        const double start = stage.clock.nowMs();
        while (stage.clock.nowMs() - start < seconds * 1000) {
            stage.frame();
            samples.push_back({(stage.clock.nowMs() - start) / 1000, std::stoi(total().empty() ? "0" : total()),
                               screen().actScore(), screen().barFillHeight(), screen().expStars() & 7u});
        }
        return samples;
    }
};

TEST_F(TallyTest, RowsCountUpIntoTheTotalAndTheBarLightsTheStarsOneByOne) {
    const auto game = judged(250);
    app.showResults(*game);
    EXPECT_EQ(app.getScreen(), "achievement");
    EXPECT_FALSE(screen()._continue->enabled());
    EXPECT_EQ(screen()._lines[0].cells[Cell::RIGHT_SCORE]->alpha(), 0) << "rows wait for their turn";
    EXPECT_EQ(screen()._lines[4].cells[Cell::RIGHT_SCORE]->alpha(), 1) << "the running total is there from the start";

    const auto samples = watch(11);
    // The first row starts after 1 s: nothing before, the score row's cell fully shown half a second later.
    for (const Sample& s : samples)
        if (s.t < 0.95) {
            EXPECT_EQ(s.bar, 0) << s.t;
        }
    EXPECT_EQ(screen()._lines[0].cells[Cell::RIGHT_SCORE]->alpha(), 1);
    // The bar's score climbs, never falls, and ends at the game's score; the total follows it.
    for (size_t i = 1; i < samples.size(); ++i) {
        EXPECT_GE(samples[i].bar, samples[i - 1].bar) << samples[i].t;
        EXPECT_GE(samples[i].fill, samples[i - 1].fill) << samples[i].t;
    }
    EXPECT_EQ(samples.back().bar, 250);
    EXPECT_EQ(samples.back().total, 250);
    EXPECT_GT(samples.back().fill, 0);
    // The total jumps to 250 when the flying number lands (1 + 0.95 s), not before.
    for (const Sample& s : samples) {
        if (s.t < 1.9) {
            EXPECT_EQ(s.total, 0) << s.t;
        }
        if (s.t > 2.15) {
            EXPECT_EQ(s.total, 250) << s.t;
        }
    }
    // Two of three thresholds (100, 200) are reached, the second star at least 0.7 s after the first.
    double first = -1, second = -1;
    for (const Sample& s : samples) {
        if (first < 0 && (s.stars & 1)) first = s.t;
        if (second < 0 && (s.stars & 2)) second = s.t;
    }
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_GE(second - first, 0.7 - 1e-6);
    EXPECT_EQ(samples.back().stars, 3u);
    EXPECT_DOUBLE_EQ(screen()._barGoldStars[2]->alpha(), 0);
    // A new best: its badge shows, everything held back is granted, continue pulses.
    EXPECT_DOUBLE_EQ(screen()._recordImg->alpha(), 1);
    EXPECT_EQ(screen().table().diffs(), (std::array<int32_t, 5>{0, 0, 250, 0, 0}))
        << "stars and counts are released row by row; the score is granted by the end's full check";
    EXPECT_TRUE(screen()._continue->enabled());
    EXPECT_FALSE(Tween::getTweensOf(UiTweenTarget::Of(screen()._continue)).empty());
}

TEST_F(TallyTest, AchievementsAreGrantedWhenTheTallyRevealsTheirPart) {
    // Achievement 0 counts one star of experience, achievement 18 ten four-star placements.
    struct Case {
        const char* name;
        uint32_t bit;
        std::function<bool(AchievementScreen&)> revealed;
    };
    const Case cases[] = {
        {"experience", 1u << 0, [](AchievementScreen& s) { return (s.expStars() & 1u) != 0; }},
        {"four stars", 1u << 18, [](AchievementScreen& s) { return s.actLine() >= 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.reset();  // the application's results start empty
        Results& fresh = results;
        app.setScreen(std::string(Quadrel::SELECTION));
        const auto game = judged(250, 12, 12, 0);
        app.showResults(*game);
        EXPECT_EQ(fresh.achievements() & c.bit, 0u) << "held back while the tally has not shown it";
        bool seen = false;
        for (int frame = 0; frame < 400 && !seen; ++frame) {
            const bool before = c.revealed(screen());
            stage.frame();
            if (!before) {
                EXPECT_EQ(fresh.achievements() & c.bit, c.revealed(screen()) ? c.bit : 0u) << frame;
            }
            seen = c.revealed(screen());
        }
        EXPECT_TRUE(seen);
        EXPECT_EQ(fresh.achievements() & c.bit, c.bit);
        screen().onContinue(nullptr);
    }
}

TEST_F(AchievementScreenTest, LeavingAtOnceGrantsEverythingTheResultEarned) {
    const auto game = judged(250, 12, 12, 0);
    app.showResults(*game);
    EXPECT_EQ(results.achievements() & ((1u << 0) | (1u << 18)), (1u << 0) | (1u << 18));
}

TEST_F(TallyTest, RowTimesFollowTheirValues) {
    // The score row flies (2 s), the three counter rows hold a value with a row score of 0 (2.2 s each),
    // so the end comes 1 + 2 + 3 x 2.2 = 9.6 s after switchTo; a free game has no rows and ends at 1 s.
    struct Case {
        const char* name;
        bool free;
        double endsAt;
    };
    for (const Case c : {Case{"judged", false, 9.6}, Case{"free", true, 1.0}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<WonGame> game =
            c.free ? std::make_unique<WonGame>(std::make_unique<ConveyorMode>(), std::vector<int32_t>{40}) : judged(250);
        app.setScreen(std::string(Quadrel::SELECTION));
        app.showResults(*game);
        const double start = stage.clock.nowMs();
        double pulsedAt = -1;
        while (stage.clock.nowMs() - start < 12000 && pulsedAt < 0) {
            stage.frame();
            if (!Tween::getTweensOf(UiTweenTarget::Of(screen()._continue)).empty())
                pulsedAt = (stage.clock.nowMs() - start) / 1000;
        }
        ASSERT_GT(pulsedAt, 0);
        // The pulse tween is made at the end of the tally (a record's pulse waits 1.2 s more inside it).
        EXPECT_NEAR(pulsedAt, c.endsAt, 0.4) << "each step waits for its next frame too";
        screen().onContinue(nullptr);
    }
}

TEST_F(TallyTest, ContinueIsAClickOnTheRealButtonOnceEnabled) {
    const auto game = judged(150);
    app.showResults(*game);
    stage.run(0.5);
    clickContinue();
    EXPECT_EQ(app.getScreen(), "achievement") << "the button is disabled for the first second";
    stage.run(0.6);
    clickContinue();
    EXPECT_EQ(app.getScreen(), "selection");
    EXPECT_EQ(browser.shown, 1);
    EXPECT_EQ(Tween::ListedCount(), 0u) << "leaving drops the tally";
    EXPECT_EQ(results.getScore(object->completeName()), 150);
}

TEST_F(TallyTest, BackKeyContinuesOnlyOnceTheButtonIsEnabled) {
    const auto game = judged(150);
    app.showResults(*game);
    app.onKeyBack();
    EXPECT_EQ(app.getScreen(), "achievement");
    stage.run(1.1);
    app.onKeyBack();
    EXPECT_EQ(app.getScreen(), "selection");
}

TEST_F(TallyTest, WinnerBadgesOfTwoPlayers) {
    struct Case {
        int32_t right, left;
        double badgeR, badgeL;
    };
    for (const Case c : {Case{500, 300, 1, 0}, Case{200, 450, 0, 1}, Case{350, 350, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.right) + " against " + std::to_string(c.left));
        app.setScreen(std::string(Quadrel::SELECTION));
        const auto game = twoPlayers(c.right, c.left);
        app.showResults(*game);
        stage.run(6);
        EXPECT_EQ(total(), std::to_string(c.right));
        EXPECT_EQ(cell(4, Cell::LEFT_SCORE), std::to_string(c.left));
        EXPECT_DOUBLE_EQ(screen()._recordImgR->alpha(), c.badgeR);
        EXPECT_DOUBLE_EQ(screen()._recordImgL->alpha(), c.badgeL);
        EXPECT_DOUBLE_EQ(screen()._recordImg->alpha(), 0) << "no best is stored for two players";
        EXPECT_EQ(results.getState(object->completeName()) & ResultState::RESULT_STATE_MULTIPLAYER,
                  ResultState::RESULT_STATE_MULTIPLAYER);
        screen().onContinue(nullptr);
    }
}

TEST_F(TallyTest, RestartPlaysTheTallyAgainFromZero) {
    const auto game = judged(250);
    app.showResults(*game);
    stage.run(10);
    ASSERT_EQ(total(), "250");
    const ui::Point p = centre(*screen()._restart);
    stage.click(p.x, p.y);
    EXPECT_EQ(total(), "0");
    EXPECT_EQ(screen().actScore(), 0);
    EXPECT_EQ(screen().expStars(), 0u);
    EXPECT_DOUBLE_EQ(screen()._barGoldStars[0]->alpha(), 0) << "the lit stars go out at once";
    EXPECT_DOUBLE_EQ(screen()._recordImg->alpha(), 0);
    stage.run(10);
    EXPECT_EQ(total(), "250");
    EXPECT_EQ(screen().expStars() & 7u, 3u);
}

// ------------------------------------------------------------ damaged stored records

TEST_F(AchievementScreenTest, DamagedStoredRecordsReadAsNumbersOrZero) {
    struct Case {
        const char* record;
        const char* line;     // the previous-best line ("" hidden)
        int32_t storedScore;  // after a game of 250
        bool record250;       // the game counts as a new best
    };
    for (const Case c : {Case{"2/1/abc/0/0", "", 250, true}, Case{"2/1/900", "(900)", 900, false},
                         Case{"zz", "", 250, true}, Case{"", "", 250, true}, Case{"2/1/-40/x/y", "", 250, true},
                         Case{"3/1/4294967396/0/0", "(100)", 250, true}}) {
        SCOPED_TRACE(std::string("record \"") + c.record + "\"");
        platform::Stores::useMemory();
        auto store = platform::Stores::open("quadrel/results");
        store->set("~items~", object->completeName());
        store->set(object->completeName(), c.record);
        // A later start of the game on these records: an application of its own on the results they load.
        Results fresh(store);
        Quadrel own({fresh, [] { return Settings::Instance(); }});
        TestView ownView;
        ownView.setup().setPadDesc(object);
        auto ownGame = std::make_shared<GameScreen>();
        ownGame->createChildren({stage.clock, timers, random, Results::Instance()}, &ownView);
        own.setGameScreen(ownGame);
        CountingBrowser ownBrowser;
        ownBrowser.app = &own;
        own.setContentBrowser(&ownBrowser);
        AchievementScreen& shown = own.achievementScreen();
        shown.setDefaultSettings(true);
        const auto game = judged(250);
        own.showResults(*game);
        EXPECT_EQ(shown._lineS->visible() ? shown._lineSRS->text() : "", c.line);
        EXPECT_EQ(fresh.getScore(object->completeName()), c.storedScore);
        EXPECT_EQ(shown.table().record(), c.record250);
        EXPECT_EQ(own.getScreen(), "selection");
        own.setGameScreen(nullptr);
    }
}

} // namespace
} // namespace quadrel
