// The game's executable killed with SIGKILL at random moments. A scripted
// player wins a game on the whole application in the test harness while its
// input is written down; the executable replays that input (--input, with the
// same fixed step, seed and window size) and wins the same game, storing its
// result. 200 such runs, in groups that share a data folder, are killed at
// seeded random moments or in the middle of a store's write. After every
// kill each store reads back whole as the next start reads it, and every game
// whose result the executable had reported stored is still counted there.
#include "e2e/ExecutableGame.h"
#include "e2e/RoadE2EHelpers.h"
#include "game/Results.h"
#include "modes/BaseMode.h"
#include "platform/FileStore.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Stores.h"
#include "screens/AchievementScreen.h"
#include "screens/OptionsScreen.h"
#include "screens/ResultTable.h"
#include "support/AppPlayer.h"
#include "support/FakeStage.h"
#include "support/ModeTotals.h"
#include "support/ReferencePicture.h"
#include "support/ScratchDir.h"
#include "support/TestFiles.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace quadrel {
namespace {

using Clock = std::chrono::steady_clock;

// The smallest window: the quickest frames on the software renderer.
constexpr int W = 800, H = 480;
// A seed whose game is among the shorter ones (any seed works; this one keeps the runs quick).
constexpr uint64_t kSeed = 4;
const char* const kObject = "Puzzles+Pictures+dawn-2-1-1-2";

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

using e2e::readFile;

std::string storePath(const std::string& dir, const char* name) {
    return dir + "/" + platform::Stores::fileName(name);
}

// A won game written down as the executable's input.
struct Recording {
    std::string error;      ///< empty when the game was won and the browser came back
    std::string script;     ///< the input, one event a line
    uint64_t frames = 0;    ///< frames the harness ran until the browser was back
    uint64_t shotFrame = 0; ///< the frame of the picture taken mid-game
    platform::Bitmap shot;  ///< that frame as the harness drew it
    platform::Bitmap next;  ///< the frame after it
    int32_t score = -1, experience = -1;
};

// Wins kObject from the start picture on the harness, as the executable will replay it.
Recording recordWonGame() {
    Recording r;
    AppHarness app(W, H, kSeed);
    if (!app.ok()) {
        r.error = app.error();
        return r;
    }
    app.recordInput([&](uint64_t frame, const platform::StageEvent& event) {
        r.script += platform::InputScript::line(frame, event) + "\n";
    });
    auto fail = [&](const std::string& why) {
        r.error = why + " (screen \"" + app.screen() + "\"): " + app.errors();
        return r;
    };
    // A click takes the start picture away.
    app.step(5);
    app.click(W / 2, H / 2);
    if (!e2e::waitForBrowser(app, 5)) return fail("the browser did not show");
    // The music switched off and on again in the options: two writes of the settings, which end as they began.
    SelectionScreen& browser = e2e::browser(app);
    OptionsScreen& options = *app.quadrel()._options;
    app.step(10);
    if (!app.clickNode(*browser._options) || !app.runUntilScreen("options", 3)) return fail("no options");
    app.step(10);
    for (int i = 0; i < 2; ++i) {
        if (!app.clickNode(*options._music)) return fail("no music switch");
        app.step(5);
    }
    if (!options._music->selected()) return fail("the music stayed off");
    if (!app.clickNode(*options._back) || !e2e::waitForBrowser(app, 5)) return fail("no way back from the options");
    // Into the picture folder, to the picture: it offers one mode and one level, so the choices pass on.
    for (const char* item : {"Puzzles++Pictures", kObject}) {
        std::shared_ptr<TouchButton> button;
        if (!app.runUntil([&] { return (button = e2e::itemButton(app, item)) && button->alpha() >= 1; }, 5))
            return fail(std::string("no button of ") + item + " on the page: " + e2e::pageItems(app));
        app.step(2);
        app.clickNode(*button);
    }
    if ((r.error = e2e::chooseAndPlay(app, "flytocenter")) != "") return r;
    app.run(3);
    r.shotFrame = uint64_t(app.stage().framesRun());
    r.shot = app.screenshot();
    app.step();
    r.next = app.screenshot();
    int misses = 0;
    if ((r.error = AppPlayer::playToTheEnd(app, AppPlayer::Play::TapFlying, misses)) != "") return r;
    GameScreen& game = app.gameScreen();
    if (!app.runUntil([&] { return app.centreOf(*game._continue).has_value() && game._continue->enabled(); }, 10)) {
        r.error = "the way out never showed";
        return r;
    }
    app.clickNode(*game._continue);
    if (!e2e::waitForBrowser(app, 10)) {
        r.error = "the browser did not come back (screen \"" + app.screen() + "\")";
        return r;
    }
    const ResultTable& table = app.quadrel()._achievement->table();
    r.score = table.score();
    r.experience = table.experience();
    r.frames = uint64_t(app.stage().framesRun());
    if (app.errors() != "") r.error = "the harness's error log: " + app.errors();
    return r;
}

// The executable, started with its debug log going to a file.
struct Game : e2e::ExecutableGame {
    static Game start(const std::vector<std::string>& args, const std::string& log, bool plainPictures = false) {
        return {e2e::ExecutableGame::start(args, log, plainPictures)};
    }

    // The results the game reported stored, as "score,experience" texts in order.
    std::vector<std::string> stored() const {
        std::vector<std::string> found;
        const std::string text = readFile(log);
        const std::string prefix = std::string("results: \"") + kObject + "\" stored, score ";
        for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
            int score = 0, experience = 0;
            if (std::sscanf(text.c_str() + at + prefix.size(), "%d, %d of 3", &score, &experience) == 2)
                found.push_back(std::to_string(score) + "," + std::to_string(experience));
        }
        return found;
    }
};

std::vector<std::string> replayArgs(const std::string& input, const std::string& data) {
    return {"--input", input, "--fixed-step", "--seed", std::to_string(kSeed), "--size",
            std::to_string(W) + "x" + std::to_string(H), "--data-dir", data};
}

// What is wrong with the stores in dir as the next start reads them, after finished games were reported stored
// out of runs started; an empty text when nothing is.
std::string checkStores(const std::string& dir, const Recording& recording, int finished, int runs) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".corrupt") return entry.path().filename().string() + " was moved aside";
    platform::Log::Capture log;
    auto results = std::make_unique<Results>(
        std::make_shared<platform::FileStore>(Results::STORE_NAME, storePath(dir, Results::STORE_NAME)));
    platform::FileStore totals(BaseMode::STORE_NAME, storePath(dir, BaseMode::STORE_NAME));
    platform::FileStore settings("quadrel/settings", storePath(dir, "quadrel/settings"));
    if (!log.lines().empty()) return "reading the stores logged: " + log.text();
    std::ostringstream wrong;
    const int64_t matches = SumOfTotals(totals, "match");
    // Every finished game counted a match and added its stars to the running total; a game under way at a kill
    // may have counted its own too, so at most one a run.
    if (matches < finished || matches > runs)
        wrong << matches << " matches counted after " << finished << " finished games of " << runs << " runs; ";
    const int64_t experience = results->experience();
    if (experience < int64_t(finished) * recording.experience || experience > int64_t(runs) * recording.experience)
        wrong << "a running total of " << experience << " stars after " << finished << " finished games of "
              << recording.experience << " stars; ";
    if (finished > 0) {
        if (results->getScore(kObject) != recording.score)
            wrong << "the best score " << results->getScore(kObject) << ", not " << recording.score << "; ";
        if ((results->getState(kObject) & ResultState::RESULT_STATE_OPENED) == 0) wrong << "not marked opened; ";
        if (results->getExperience(kObject) != recording.experience)
            wrong << "the stars " << results->getExperience(kObject) << ", not " << recording.experience << "; ";
        if (!settings.get("data").has_value()) wrong << "the settings record is missing; ";
    }
    return wrong.str();
}

// The input file lists bad lines clearly: the executable says what is wrong and where, and exits with 2
// before it opens a window.
TEST(ExecutableInput, ABadInputFileIsRefusedWithItsLineAndExitCode2) {
    struct Case {
        const char* name;
        const char* text;  ///< null: no such file
        const char* mentions;
    };
    const Case cases[] = {
        {"missing", nullptr, "cannot be read"},
        {"folder", "", "cannot be read"},
        {"unknown event", "0 mousedown 10 10\n3 jump 1 2\n", "line 2"},
        {"frames going back", "5 mousedown 10 10\n4 mouseup 10 10\n", "line 2"},
        {"point not a number", "# a comment\n\n1 mousemove 10 nan\n", "line 3"},
        {"too few values", "1 touchbegin 0 10\n", "line 1"},
        {"negative frame", "-1 back\n", "line 1"},
    };
    platform::ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.path() + "/none.txt";
        if (c.text && std::string(c.name) == "folder") {
            path = dir.path() + "/folder";
            std::filesystem::create_directories(path);
        } else if (c.text) {
            path = dir.write(std::string(c.name) + ".txt", c.text);
        }
        Game game = Game::start({"--input", path, "--frames", "5", "--data-dir", dir.path() + "/data"},
                                dir.path() + "/log.txt");
        ASSERT_GT(game.pid, 0);
        EXPECT_EQ(game.wait(60), 2);
        const std::string log = readFile(game.log);
        EXPECT_NE(log.find("--input"), std::string::npos) << log;
        EXPECT_NE(log.find(c.mentions), std::string::npos) << log;
        EXPECT_EQ(log.find("stage:"), std::string::npos) << "no window was opened: " << log;
    }
}

// Pixels of two pictures that differ by more than 16 in a colour channel.
size_t differingPixels(const platform::Bitmap& a, const platform::Bitmap& b) {
    return platform::ReferencePicture::DifferingPixels(a, b, 16);
}

// Fewer differing pixels than this: the same picture (0.1 % of the window).
constexpr size_t kSamePicture = W * H / 1000;

// The steps of writing a file in a data folder that a kill may follow: a file made, written to, closed after
// writing, renamed into the folder.
constexpr uint32_t kWriteSteps[] = {IN_CREATE, IN_MODIFY, IN_CLOSE_WRITE, IN_MOVED_TO};
constexpr uint32_t kAllWriteSteps = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO;

// Hands the mask of each event waiting on an inotify descriptor to onEvent.
template <class OnEvent>
void readEvents(int watch, OnEvent onEvent) {
    alignas(inotify_event) char events[1 << 14];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (char* p = events; p < events + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            onEvent(e->mask);
            p += sizeof(inotify_event) + e->len;
        }
}

class ExecutableCrashSafety : public testing::Test {
protected:
    // The won game is recorded once for the tests of a process, in a folder of the process's own.
    static void SetUpTestSuite() {
        if (_recording) return;
        _recording = new Recording(recordWonGame());
        _folder = new platform::ScratchDir();
        _input = _folder->write("won-game.txt", _recording->script);
    }
    static void TearDownTestSuite() {
        delete _recording;
        delete _folder;
        _recording = nullptr;
        _folder = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(_recording->error, "");
        ASSERT_GT(_recording->score, 0);
    }
    static std::string expected() {
        return std::to_string(_recording->score) + "," + std::to_string(_recording->experience);
    }

    // Replays the whole recording on data (it must exit on its own); the time it took and the stores' temporary
    // files it made.
    static void replayWhole(const std::string& data, const std::string& log, double& seconds,
                            std::map<uint32_t, int>& steps, bool plainPictures) {
        std::filesystem::create_directories(data);
        const int watch = ::inotify_init1(IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ::inotify_add_watch(watch, data.c_str(), kAllWriteSteps);
        std::vector<std::string> args = replayArgs(_input, data);
        args.insert(args.end(), {"--frames", std::to_string(_recording->frames + 30)});
        const auto began = Clock::now();
        Game game = Game::start(args, log, plainPictures);
        ASSERT_GT(game.pid, 0);
        ASSERT_EQ(game.wait(120), 0) << readFile(log);
        seconds = secondsSince(began);
        steps.clear();
        readEvents(watch, [&](uint32_t mask) {
            for (uint32_t step : kWriteSteps) steps[step] += (mask & step) != 0;
        });
        ::close(watch);
        ASSERT_EQ(game.stored(), std::vector<std::string>{expected()}) << "the game won as recorded: " << readFile(log);
    }

    static Recording* _recording;
    static platform::ScratchDir* _folder;
    static std::string _input;
    platform::ScratchDir _work;
};

Recording* ExecutableCrashSafety::_recording = nullptr;
platform::ScratchDir* ExecutableCrashSafety::_folder = nullptr;
std::string ExecutableCrashSafety::_input;

// The executable replaying the recorded input runs frame for frame as the harness did: the same picture
// mid-game, and the same game won with the same score, on a fresh data folder and on one holding its result.
TEST_F(ExecutableCrashSafety, TheReplayIsTheRecordedGameFrameForFrame) {
    std::filesystem::create_directories(QUADREL_TEST_OUTPUT);
    _recording->shot.writePng(std::string(QUADREL_TEST_OUTPUT) + "/executable-replay-harness.png");
    std::ofstream(std::string(QUADREL_TEST_OUTPUT) + "/executable-replay-input.txt") << _recording->script;
    const std::string shot = std::string(QUADREL_TEST_OUTPUT) + "/executable-replay-executable.png";
    std::vector<std::string> args = replayArgs(_input, _work.path() + "/shot");
    args.insert(args.end(), {"--frames", std::to_string(_recording->shotFrame), "--screenshot", shot});
    Game game = Game::start(args, _work.path() + "/shot.log");
    ASSERT_EQ(game.wait(120), 0) << readFile(game.log);
    const std::optional<platform::Bitmap> picture = platform::TestFiles::readPicture(shot);
    ASSERT_TRUE(picture.has_value()) << shot;
    // The software renderer on a window and on the harness's offscreen buffer may round a polygon's edge apart;
    // the next frame, with the pads a step on, differs in far more.
    const size_t same = differingPixels(*picture, _recording->shot), next = differingPixels(*picture, _recording->next);
    EXPECT_LT(same, kSamePicture) << "frame " << _recording->shotFrame << " is the harness's (pictures in "
                                  << QUADREL_TEST_OUTPUT << ")";
    EXPECT_GT(next, 4 * kSamePicture) << "the next frame is another";
    std::printf("frame %llu: %zu pixels differ from the harness's, %zu from its next frame\n",
                (unsigned long long)_recording->shotFrame, same, next);

    const std::string data = _work.path() + "/data";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("whole replay " + std::to_string(run));
        double seconds = 0;
        std::map<uint32_t, int> steps;
        replayWhole(data, _work.path() + "/replay.log", seconds, steps, run == 2);
        EXPECT_EQ(checkStores(data, *_recording, run, run), "");
    }
}

// 200 runs in four groups of 50, which ctest runs side by side.
struct RunGroup {
    const char* name;
    unsigned index;
};

class ExecutableCrashRuns : public ExecutableCrashSafety, public testing::WithParamInterface<RunGroup> {};

TEST_P(ExecutableCrashRuns, KilledAtRandomMomentsEveryStoreReadsBackAndNoFinishedGameIsLost) {
    double fullRunSeconds = 0;
    // The steps of a whole run on a folder that holds a result already (a first run writes more: what it shows
    // for the first time is marked).
    std::map<uint32_t, int> stepsPerRun;
    for (int run = 0; run < 2 && !HasFatalFailure(); ++run)
        replayWhole(_work.path() + "/measure", _work.path() + "/measure.log", fullRunSeconds, stepsPerRun, true);
    if (HasFatalFailure()) return;
    ASSERT_GT(stepsPerRun[IN_CLOSE_WRITE], 0) << "a whole run writes";

    // Two lanes of runs at once, the runs of a lane one after the other on a data folder of the lane's own.
    enum class Kill { AtATime, AtAWriteStep, AfterTheResult };
    struct Lane {
        std::unique_ptr<platform::ScratchDir> dir;
        int watch = -1;
        Game game;
        Clock::time_point started;
        Kill kill = Kill::AtATime;
        double killAfter = 0;     ///< seconds after the start (or after the result was reported)
        int killAtWrite = 0;      ///< the n-th write step of the kind killOn kills
        uint32_t killOn = 0;
        int writes = 0;
        std::optional<Clock::time_point> reported;
        int runs = 0, finished = 0;
    };
    constexpr int kRuns = 50, kLanes = 2;
    std::mt19937 random(kSeed * 100 + GetParam().index);
    std::vector<Lane> lanes(kLanes);
    for (Lane& lane : lanes) {
        lane.dir = std::make_unique<platform::ScratchDir>();
        lane.watch = ::inotify_init1(IN_NONBLOCK);
        ASSERT_GE(lane.watch, 0);
        ::inotify_add_watch(lane.watch, lane.dir->path().c_str(), kAllWriteSteps);
    }
    int started = 0, ended = 0, killedInWrite = 0;
    int byKind[3] = {};
    const auto began = Clock::now();
    auto startRun = [&](Lane& lane) {
        // A run dies at a moment in time; or at a step of a store's write: its temporary file made, written and
        // closed, or renamed over the store; or a little after it reported its result stored.
        const unsigned draw = random() % 100;
        lane.kill = draw < 40 ? Kill::AtATime : draw < 80 ? Kill::AtAWriteStep : Kill::AfterTheResult;
        ++byKind[int(lane.kill)];
        lane.killAfter = std::uniform_real_distribution<double>(0, 1.2 * fullRunSeconds)(random);
        if (lane.kill == Kill::AtAWriteStep) {
            do lane.killOn = kWriteSteps[random() % std::size(kWriteSteps)];
            while (stepsPerRun[lane.killOn] == 0);
            lane.killAtWrite = 1 + int(random() % unsigned(stepsPerRun[lane.killOn]));
        }
        if (lane.kill == Kill::AfterTheResult) lane.killAfter = std::uniform_real_distribution<double>(0, 0.3)(random);
        lane.writes = 0;
        lane.reported.reset();
        readEvents(lane.watch, [](uint32_t) {});
        lane.started = Clock::now();
        lane.game = Game::start(replayArgs(_input, lane.dir->path()),
                                _work.path() + "/lane" + std::to_string(&lane - lanes.data()) + ".log", true);
        ++lane.runs;
        ++started;
    };
    // A run whose kill never comes (its write step or its result is never reached) dies after this long.
    const double lastChance = std::max(60.0, 6 * fullRunSeconds);
    for (Lane& lane : lanes) startRun(lane);
    while (ended < started && !HasFailure()) {
        std::vector<pollfd> fds;
        for (Lane& lane : lanes) fds.push_back({lane.watch, POLLIN, 0});
        ::poll(fds.data(), fds.size(), 2);
        for (Lane& lane : lanes) {
            if (lane.game.pid < 0) continue;
            const double alive = secondsSince(lane.started);
            bool kill = alive >= lastChance;
            readEvents(lane.watch, [&](uint32_t mask) {
                if (lane.kill == Kill::AtAWriteStep && (mask & lane.killOn) && ++lane.writes >= lane.killAtWrite)
                    kill = true;
            });
            if (lane.kill == Kill::AtATime) kill = kill || alive >= lane.killAfter;
            if (lane.kill != Kill::AtATime && !lane.reported && !lane.game.stored().empty()) lane.reported = Clock::now();
            if (lane.kill == Kill::AfterTheResult)
                kill = kill || (lane.reported && secondsSince(*lane.reported) >= lane.killAfter);
            // A run may write less than the measured one (a partly stored earlier game changed less): once its
            // result is stored, its write step is not coming.
            if (lane.kill == Kill::AtAWriteStep) kill = kill || (lane.reported && secondsSince(*lane.reported) >= 1);
            int status = 0;
            if (!kill) {
                if (::waitpid(lane.game.pid, &status, WNOHANG) == 0) continue;
                ADD_FAILURE() << "the game ended on its own before its kill: " << readFile(lane.game.log);
                lane.game.pid = -1;
                break;
            }
            ::kill(lane.game.pid, SIGKILL);
            ::waitpid(lane.game.pid, &status, 0);
            lane.game.pid = -1;
            ++ended;
            SCOPED_TRACE("run " + std::to_string(lane.runs) + " on data folder " + lane.dir->path());
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << readFile(lane.game.log);
            if (lane.kill == Kill::AfterTheResult) {
                EXPECT_TRUE(lane.reported.has_value()) << "the replay won its game: " << readFile(lane.game.log);
            }
            bool inWrite = false;
            for (const auto& entry : std::filesystem::directory_iterator(lane.dir->path()))
                inWrite = inWrite || entry.path().extension() == ".tmp";
            killedInWrite += inWrite;
            const std::string log = readFile(lane.game.log);
            EXPECT_EQ(log.find("unreadable"), std::string::npos) << "the start read every store whole: " << log;
            const std::vector<std::string> stored = lane.game.stored();
            for (const std::string& s : stored) EXPECT_EQ(s, expected()) << "the replay won the recorded game";
            lane.finished += int(stored.size());
            EXPECT_EQ(checkStores(lane.dir->path(), *_recording, lane.finished, lane.runs), "");
            if (started < kRuns) startRun(lane);
        }
    }
    for (Lane& lane : lanes) {
        if (lane.game.pid > 0) {
            ::kill(lane.game.pid, SIGKILL);
            ::waitpid(lane.game.pid, nullptr, 0);
        }
        ::close(lane.watch);
    }
    int finished = 0;
    for (const Lane& lane : lanes) finished += lane.finished;
    std::printf("a whole replay: %.1f s with %d store writes; %d runs killed (%d at a time, %d at a write step, "
                "%d after the result), %d with a write cut off; %d games finished; %.1f s\n",
                fullRunSeconds, stepsPerRun[IN_CLOSE_WRITE], ended, byKind[0], byKind[1], byKind[2], killedInWrite, finished,
                secondsSince(began));
    if (!HasFailure()) {
        EXPECT_EQ(ended, kRuns);
        EXPECT_GE(finished, kRuns / 10) << "the runs barely finished a game; the kills proved little";
        EXPECT_GE(killedInWrite, kRuns / 10) << "hardly a kill came inside a write; the kills proved little";
    }
}

INSTANTIATE_TEST_SUITE_P(, ExecutableCrashRuns,
                         testing::Values(RunGroup{"Runs1To50", 0}, RunGroup{"Runs51To100", 1},
                                         RunGroup{"Runs101To150", 2}, RunGroup{"Runs151To200", 3}),
                         platform::TestNames());

}  // namespace
}  // namespace quadrel
