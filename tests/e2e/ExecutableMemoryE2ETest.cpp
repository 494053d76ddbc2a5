// The game's executable holds a game in bounded memory. A player's way into a Fly To Center game at
// 1280 x 720 is written down on the test harness; the executable replays it (--input, with the same fixed
// step, seed and window size) and goes on playing the game for 1,500 frames. Its peak resident size over
// the whole run stays within its bound, and its resident size once a third of the game frames has run and at
// the end of the run differ by at most 10 MB: nothing grows once the game has started.
#include "e2e/ExecutableGame.h"
#include "e2e/RoadE2EHelpers.h"
#include "platform/InputScript.h"
#include "support/FakeStage.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quadrel {
namespace {

constexpr int W = 1280, H = 720;
constexpr uint64_t SEED = 4;
const char* const OBJECT = "Puzzles+Pictures+dawn-2-1-1-2";
constexpr int GAME_FRAMES = 1500;
constexpr double PEAK_LIMIT_MB = 220, GROWTH_LIMIT_MB = 10;

// The way from the start picture into a running Fly To Center game, as the executable's input.
struct Recording {
    std::string error;   ///< empty when the game runs
    std::string script;  ///< the input, one event a line
    uint64_t gameFrame = 0;  ///< the frame at which the game was running
};

Recording recordWayIntoTheGame() {
    Recording r;
    AppHarness app(W, H, SEED);
    if (!app.ok()) {
        r.error = app.error();
        return r;
    }
    app.recordInput([&](uint64_t frame, const platform::StageEvent& event) {
        r.script += platform::InputScript::line(frame, event) + "\n";
    });
    app.step(5);
    app.click(W / 2, H / 2);
    if ((r.error = e2e::tapObject(app, OBJECT)) != "") return r;
    if ((r.error = e2e::chooseAndPlay(app, "flytocenter")) != "") return r;
    r.gameFrame = uint64_t(app.stage().framesRun());
    return r;
}

// The executable's resident size as it logged it at its exit, in megabytes; -1 when it did not.
double residentAtExitMB(const std::string& log) {
    const std::string text = e2e::readFile(log);
    const size_t at = text.find("memory at exit: ");
    double resident = -1;
    if (at != std::string::npos) std::sscanf(text.c_str() + at, "memory at exit: %lf MB", &resident);
    return resident;
}

// The resident size of a running (or stopped) process, in megabytes; -1 when it cannot be read.
double residentMB(pid_t pid) {
    const std::string status = e2e::readFile("/proc/" + std::to_string(pid) + "/status");
    const size_t at = status.find("VmRSS:");
    long kb = -1;
    if (at == std::string::npos || std::sscanf(status.c_str() + at, "VmRSS: %ld kB", &kb) != 1) return -1;
    return double(kb) / 1024.0;
}

TEST(ExecutableMemory, AGameOf1500FramesStaysWithinItsPeakAndDoesNotGrow) {
    const Recording recording = recordWayIntoTheGame();
    ASSERT_EQ(recording.error, "");
    platform::ScratchDir dir;
    const std::string input = dir.write("into-the-game.txt", recording.script);
    std::filesystem::create_directories(QUADREL_TEST_OUTPUT);
    std::ofstream(std::string(QUADREL_TEST_OUTPUT) + "/executable-memory-input.txt") << recording.script;

    // One run: it stops itself a third into the game, where its resident size is read, then plays on to the end.
    const uint64_t third = recording.gameFrame + GAME_FRAMES / 3, end = recording.gameFrame + GAME_FRAMES;
    const std::vector<std::string> args{"--input", input, "--fixed-step", "--seed", std::to_string(SEED), "--size",
                                        std::to_string(W) + "x" + std::to_string(H), "--data-dir", dir.path() + "/data",
                                        "--frames", std::to_string(end), "--stop-at-frame", std::to_string(third)};
    // The software renderer's threads as on a player's computer.
    e2e::ExecutableGame game = e2e::ExecutableGame::start(args, dir.path() + "/game.log", false, 4);
    ASSERT_GT(game.pid, 0);
    ASSERT_EQ(game.wait(600), e2e::ExecutableGame::End::Stopped) << e2e::readFile(game.log);
    const double atThird = residentMB(game.pid);
    ::kill(game.pid, SIGCONT);
    ASSERT_EQ(game.exitCode(600), 0) << e2e::readFile(game.log);
    const std::string log = e2e::readFile(game.log);
    EXPECT_NE(log.find("screen at exit: \"game\""), std::string::npos) << "still in the game: " << log;
    const double atEnd = residentAtExitMB(game.log), peak = double(game.peakResidentKb) / 1024.0;
    ASSERT_GT(atThird, 0);
    ASSERT_GT(atEnd, 0) << log;
    std::printf("game from frame %llu: resident %.1f MB after %d game frames, %.1f MB after %d; peak %.1f MB\n",
                (unsigned long long)recording.gameFrame, atThird, GAME_FRAMES / 3, atEnd, GAME_FRAMES, peak);
    EXPECT_LE(peak, PEAK_LIMIT_MB);
    EXPECT_LE(atEnd - atThird, GROWTH_LIMIT_MB) << "the game's memory grows";
}

}  // namespace
}  // namespace quadrel
