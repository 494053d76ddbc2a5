// The game's executable killed with SIGKILL at chosen moments. A scripted
// player wins a game on the whole application in the test harness while its
// input is written down; the executable replays that input (--input, with the
// same fixed step, seed and window size) and wins the same game, storing its
// result. 200 such runs on the null GPU device, in groups that share a data
// folder, are each stopped by the executable itself at a seeded moment it
// counts (a frame, a step of a store's write, a few frames after the result)
// and killed there. After every kill each store reads back whole as the next
// start reads it, and every game whose result the executable had reported
// stored is still counted there.
#include "e2e/ExecutableGame.h"
#include "support/ShellScreens.h"
#include "e2e/RoadE2EHelpers.h"
#include "stores/Results.h"
#include "modes/BaseMode.h"
#include "platform/FileStore.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Stores.h"
#include "shell/AchievementScreen.h"
#include "shell/OptionsScreen.h"
#include "shell/ResultTable.h"
#include "support/AppPlayer.h"
#include "support/FakeStage.h"
#include "support/ModeTotals.h"
#include "support/ReferencePicture.h"
#include "support/ScratchDir.h"
#include "support/TestFiles.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quadrel {
namespace {


// The smallest window: the quickest frames on the software renderer.
constexpr int W = 800, H = 480;
// A seed whose game is among the shorter ones (any seed works; this one keeps the runs quick).
constexpr uint64_t SEED = 4;
const char* const OBJECT = "Puzzles+Pictures+dawn-2-1-1-2";


using e2e::readFile;

std::string storePath(const std::string& dir, const char* name) {
    return dir + "/" + platform::Stores::fileName(name);
}

// A won game written down as the executable's input.
struct Recording {
    std::string error;      ///< empty when the game was won and the browser came back
    std::string script;     ///< the input, one event a line
    uint64_t frames = 0;    ///< frames the harness ran until the browser was back
    uint64_t resultFrame = 0; ///< frames run when the result had been stored
    uint64_t shotFrame = 0; ///< the frame of the picture taken mid-game (with pixels)
    platform::Bitmap shot;  ///< that frame as the harness drew it
    platform::Bitmap next;  ///< the frame after it
    int32_t score = -1, experience = -1;
};

// Wins OBJECT from the start picture on the harness, as the executable will replay it; with pixels drawn by
// GL, and a picture taken mid-game.
Recording recordWonGame(bool pixels) {
    Recording r;
    AppHarness::Setup setup = AppHarness::Drawn(W, H, SEED);
    setup.pixels = pixels;
    AppHarness app(setup);
    if (!app.ok()) {
        r.error = app.error();
        return r;
    }
    app.recordInput([&](uint64_t frame, const platform::StageEvent& event) {
        r.script += platform::InputScript::line(frame, event) + "\n";
    });
    // The frame whose work stored the result: the results step says so in the debug log. Seen at the latest in
    // the handler of the frame after, which stands behind the game's own.
    platform::Log::Capture log;
    app.stage().enterFrame.connect([&] {
        if (r.resultFrame != 0) return;
        for (const std::string& line : log.lines())
            if (line.starts_with("results: ")) r.resultFrame = uint64_t(app.stage().framesRun()) + 1;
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
    OptionsScreen& options = ScreenOf<OptionsScreen>(app.quadrel());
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
    for (const char* item : {"Puzzles++Pictures", OBJECT}) {
        std::shared_ptr<TouchButton> button;
        if (!app.runUntil([&] { return (button = e2e::itemButton(app, item)) && button->alpha() >= 1; }, 5))
            return fail(std::string("no button of ") + item + " on the page: " + e2e::pageItems(app));
        app.step(2);
        app.clickNode(*button);
    }
    if ((r.error = e2e::chooseAndPlay(app, "flytocenter")) != "") return r;
    app.run(3);
    if (pixels) {
        r.shotFrame = uint64_t(app.stage().framesRun());
        r.shot = app.screenshot();
        app.step();
        r.next = app.screenshot();
    }
    int misses = 0;
    if ((r.error = AppPlayer::playToTheEnd(app, AppPlayer::Play::TapFlying, misses)) != "") return r;
    GameScreen& game = app.gameScreen();
    if (!app.runUntil([&] { return app.centreOf(*game.hud().continueButton()).has_value() && game.hud().continueButton()->enabled(); }, 10)) {
        r.error = "the way out never showed";
        return r;
    }
    app.clickNode(*game.hud().continueButton());
    if (!e2e::waitForBrowser(app, 10)) {
        r.error = "the browser did not come back (screen \"" + app.screen() + "\")";
        return r;
    }
    const ResultTable& table = app.quadrel().achievementScreen().table();
    r.score = table.score();
    r.experience = table.experience();
    r.frames = uint64_t(app.stage().framesRun());
    if (r.resultFrame == 0) r.error = "the results step logged no result";
    if (app.errors() != "") r.error = "the harness's error log: " + app.errors();
    return r;
}

// The executable, started with its debug log going to a file.
struct Game : e2e::ExecutableGame {
    static Game start(const std::vector<std::string>& args, const std::string& log, bool nullGpu) {
        return {e2e::ExecutableGame::start(args, log, nullGpu)};
    }

    // The results the game reported stored, as "score,experience" texts in order.
    std::vector<std::string> stored() const {
        std::vector<std::string> found;
        const std::string text = readFile(log);
        const std::string prefix = std::string("results: \"") + OBJECT + "\" stored, score ";
        for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
            int score = 0, experience = 0;
            if (std::sscanf(text.c_str() + at + prefix.size(), "%d, %d of 3", &score, &experience) == 2)
                found.push_back(std::to_string(score) + "," + std::to_string(experience));
        }
        return found;
    }
};

std::vector<std::string> replayArgs(const std::string& input, const std::string& data) {
    return {"--input", input, "--fixed-step", "--seed", std::to_string(SEED), "--size",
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
        if (results->getScore(OBJECT) != recording.score)
            wrong << "the best score " << results->getScore(OBJECT) << ", not " << recording.score << "; ";
        if ((results->getState(OBJECT) & ResultState::RESULT_STATE_OPENED) == 0) wrong << "not marked opened; ";
        if (results->getExperience(OBJECT) != recording.experience)
            wrong << "the stars " << results->getExperience(OBJECT) << ", not " << recording.experience << "; ";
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
                                dir.path() + "/log.txt", true);
        ASSERT_GT(game.pid, 0);
        EXPECT_EQ(game.exitCode(120), 2);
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
constexpr size_t SAME_PICTURE = W * H / 1000;

// What the executable's last log line says of a run that exited on its own: its frames and store write steps.
struct RunCount {
    uint64_t frames = 0, writeSteps = 0;
};

std::optional<RunCount> countOf(const std::string& log) {
    const std::string text = readFile(log);
    const size_t at = text.rfind("\" after ");
    RunCount count;
    unsigned long long frames = 0, steps = 0;
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at, "\" after %llu frames and %llu store write steps", &frames, &steps) != 2)
        return std::nullopt;
    count.frames = frames;
    count.writeSteps = steps;
    return count;
}

// A won game recorded once for the tests of a process, with or without its pixels, in a folder of the process's
// own.
class RecordedGame {
public:
    static const Recording& Get(bool pixels) {
        if (pixels) {
            static const RecordedGame drawn(true);
            return drawn._recording;
        }
        static const RecordedGame plain(false);
        return plain._recording;
    }
    static const std::string& Input(bool pixels) {
        Get(pixels);
        static std::string paths[2];
        std::string& path = paths[pixels];
        if (path.empty()) path = Folder().write(pixels ? "won-game-drawn.txt" : "won-game.txt", Get(pixels).script);
        return path;
    }

private:
    explicit RecordedGame(bool pixels) : _recording(recordWonGame(pixels)) {}
    static platform::ScratchDir& Folder() {
        static platform::ScratchDir folder;
        return folder;
    }
    Recording _recording;
};

std::string expectedOf(const Recording& r) { return std::to_string(r.score) + "," + std::to_string(r.experience); }

// Replays the whole recording on data with the null GPU device, to its end and a second longer; it must exit on
// its own, having won the recorded game. What its log counted.
RunCount replayWhole(const std::string& input, const Recording& r, const std::string& data, const std::string& log) {
    std::filesystem::create_directories(data);
    std::vector<std::string> args = replayArgs(input, data);
    args.insert(args.end(), {"--frames", std::to_string(r.frames + 30)});
    Game game = Game::start(args, log, true);
    EXPECT_GT(game.pid, 0);
    EXPECT_EQ(game.exitCode(300), 0) << readFile(log);
    EXPECT_EQ(game.stored(), std::vector<std::string>{expectedOf(r)}) << "the game won as recorded: " << readFile(log);
    const std::optional<RunCount> count = countOf(log);
    EXPECT_TRUE(count.has_value()) << readFile(log);
    return count.value_or(RunCount{});
}

// The executable replaying the recorded input runs frame for frame as the harness did: the same picture
// mid-game, and the same game won with the same score, on a fresh data folder and on one holding its result.
TEST(ExecutableCrashSafety, TheReplayIsTheRecordedGameFrameForFrame) {
    const Recording& r = RecordedGame::Get(true);
    ASSERT_EQ(r.error, "");
    ASSERT_GT(r.score, 0);
    platform::ScratchDir work;
    std::filesystem::create_directories(QUADREL_TEST_OUTPUT);
    r.shot.writePng(std::string(QUADREL_TEST_OUTPUT) + "/executable-replay-harness.png");
    std::ofstream(std::string(QUADREL_TEST_OUTPUT) + "/executable-replay-input.txt") << r.script;
    const std::string shot = std::string(QUADREL_TEST_OUTPUT) + "/executable-replay-executable.png";
    std::vector<std::string> args = replayArgs(RecordedGame::Input(true), work.path() + "/shot");
    args.insert(args.end(), {"--frames", std::to_string(r.shotFrame), "--screenshot", shot});
    Game game = Game::start(args, work.path() + "/shot.log", false);
    ASSERT_EQ(game.exitCode(300), 0) << readFile(game.log);
    const std::optional<platform::Bitmap> picture = platform::TestFiles::readPicture(shot);
    ASSERT_TRUE(picture.has_value()) << shot;
    // The software renderer on a window and on the harness's offscreen buffer may round a polygon's edge apart;
    // the next frame, with the pads a step on, differs in far more.
    const size_t same = differingPixels(*picture, r.shot), next = differingPixels(*picture, r.next);
    EXPECT_LT(same, SAME_PICTURE) << "frame " << r.shotFrame << " is the harness's (pictures in "
                                  << QUADREL_TEST_OUTPUT << ")";
    EXPECT_GT(next, 4 * SAME_PICTURE) << "the next frame is another";
    std::printf("frame %llu: %zu pixels differ from the harness's, %zu from its next frame\n",
                (unsigned long long)r.shotFrame, same, next);

    // The whole game replayed twice on one data folder with nothing drawn: the logic is the harness's.
    const std::string data = work.path() + "/data";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("whole replay " + std::to_string(run));
        replayWhole(RecordedGame::Input(true), r, data, work.path() + "/replay.log");
        EXPECT_EQ(checkStores(data, r, run, run), "");
    }
}

// 200 runs in eight groups of 25, which ctest runs side by side; the runs of a group one after the other on one
// data folder of the group's own.
struct RunGroup {
    const char* name;
    unsigned index;
};

class ExecutableCrashRuns : public testing::TestWithParam<RunGroup> {};

TEST_P(ExecutableCrashRuns, KilledAtChosenMomentsEveryStoreReadsBackAndNoFinishedGameIsLost) {
    const Recording& r = RecordedGame::Get(false);
    ASSERT_EQ(r.error, "");
    ASSERT_GT(r.score, 0);
    const std::string& input = RecordedGame::Input(false);
    platform::ScratchDir work;
    // The write steps of a whole run on a folder that holds a result already (a first run writes more: what it
    // shows for the first time is marked), so that every chosen step comes in every run.
    RunCount measured;
    for (int run = 0; run < 2 && !HasFailure(); ++run)
        measured = replayWhole(input, r, work.path() + "/measure", work.path() + "/measure.log");
    if (HasFailure()) return;
    ASSERT_GT(measured.writeSteps, 0u) << "a whole run writes";
    ASSERT_GT(r.resultFrame, 0u);

    // A run stops itself at a frame (any up to a little past the recorded game's end), at a step of a store's
    // write (its temporary file made, written and synced, closed, or renamed over the store), or up to 9 frames
    // after the frame that stored its result; there it is killed.
    enum class Kill { AtAFrame, AtAWriteStep, AfterTheResult };
    constexpr int RUNS = 25;
    std::mt19937 random(SEED * 100 + GetParam().index);
    platform::ScratchDir data;
    const std::string log = work.path() + "/run.log";
    int finished = 0, killedInWrite = 0, byKind[3] = {};
    for (int run = 1; run <= RUNS && !HasFailure(); ++run) {
        const unsigned draw = random() % 100;
        const Kill kill = draw < 40 ? Kill::AtAFrame : draw < 80 ? Kill::AtAWriteStep : Kill::AfterTheResult;
        ++byKind[int(kill)];
        std::vector<std::string> args = replayArgs(input, data.path());
        if (kill == Kill::AtAWriteStep) {
            args.insert(args.end(), {"--stop-at-write", std::to_string(1 + random() % measured.writeSteps)});
        } else {
            const uint64_t frame = kill == Kill::AtAFrame ? 1 + random() % (r.frames * 6 / 5) : r.resultFrame + random() % 10;
            args.insert(args.end(), {"--stop-at-frame", std::to_string(frame)});
        }
        SCOPED_TRACE("run " + std::to_string(run) + " (" + args[args.size() - 2] + " " + args.back() +
                     ") on data folder " + data.path());
        Game game = Game::start(args, log, true);
        ASSERT_GT(game.pid, 0);
        ASSERT_EQ(game.wait(300), Game::End::Stopped) << "the run stopped at its moment: " << readFile(log);
        ASSERT_TRUE(game.kill());

        bool inWrite = false;
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            inWrite = inWrite || entry.path().extension() == ".tmp";
        killedInWrite += inWrite;
        const std::string text = readFile(log);
        EXPECT_EQ(text.find("unreadable"), std::string::npos) << "the start read every store whole: " << text;
        const std::vector<std::string> stored = game.stored();
        for (const std::string& s : stored) EXPECT_EQ(s, expectedOf(r)) << "the replay won the recorded game";
        if (kill == Kill::AfterTheResult) {
            EXPECT_EQ(stored.size(), 1u) << "the replay had stored its result: " << text;
        }
        finished += int(stored.size());
        EXPECT_EQ(checkStores(data.path(), r, finished, run), "");
    }
    std::printf("a whole replay: %llu frames with %llu store write steps; %d runs killed (%d at a frame, %d at a "
                "write step, %d after the result), %d with a write cut off; %d games finished\n",
                (unsigned long long)measured.frames, (unsigned long long)measured.writeSteps, RUNS, byKind[0],
                byKind[1], byKind[2], killedInWrite, finished);
    if (!HasFailure()) {
        EXPECT_GE(finished, RUNS / 10) << "the runs barely finished a game; the kills proved little";
        EXPECT_GE(killedInWrite, RUNS / 10) << "hardly a kill came inside a write; the kills proved little";
    }
}

INSTANTIATE_TEST_SUITE_P(, ExecutableCrashRuns,
                         testing::Values(RunGroup{"Runs1To25", 0}, RunGroup{"Runs26To50", 1},
                                         RunGroup{"Runs51To75", 2}, RunGroup{"Runs76To100", 3},
                                         RunGroup{"Runs101To125", 4}, RunGroup{"Runs126To150", 5},
                                         RunGroup{"Runs151To175", 6}, RunGroup{"Runs176To200", 7}),
                         platform::TestNames());

}  // namespace
}  // namespace quadrel
