// Crash safety of the stores: 200 runs of a child process that plays whole
// games and writes their results through the game's own code (the end of the
// game counts "match" in "quadrel/achievements", the results table stores the
// result in "quadrel/results", a setting changes in "quadrel/settings"), all in
// files under one data folder, each run killed with SIGKILL at a seeded moment
// the run counts itself (a frame, or a step of a store's write: a good part of
// them in the middle of a write), where it stops itself for the kill. After
// every kill each store reads back whole, and no result of a game that had
// finished before the kill is missing.
#include <gtest/gtest.h>

#include "stores/Results.h"
#include "stores/Settings.h"
#include "modes/BaseMode.h"
#include "modes/ConveyorMode.h"
#include "modes/FlyToCenterMode.h"
#include "modes/GameOverMode.h"
#include "modes/StackSearchMode.h"
#include "modes/TableSearchMode.h"
#include "platform/FileStore.h"
#include "platform/Stores.h"
#include "shell/ResultTable.h"
#include "support/FakePadDesc.h"
#include "support/ModeTotals.h"
#include "support/PlayedGame.h"
#include "support/ChildWait.h"
#include "support/ScratchDir.h"
#include "support/SoakPlayer.h"
#include "sound/Sounds.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quadrel {
namespace {

const char* const CUBE = "Fixture+Shapes+cube-2-1-1-2";

// What the child tells the parent, in memory both share. Games are numbered over all runs.
struct Shared {
    static constexpr size_t MAX_GAMES = 8192;
    std::atomic<int> started{0};             ///< the child has read its stores and plays
    std::atomic<uint64_t> begun{0};          ///< games begun
    std::atomic<uint64_t> finished{0};       ///< games whose result has been stored
    std::atomic<bool> stored[MAX_GAMES];     ///< whether game n's result has been stored
    std::atomic<int32_t> scores[MAX_GAMES];  ///< the score stored for game n
    char failure[512] = {};                  ///< why the child gave up, when it did
    // Where the child stops itself (SIGSTOP) for its kill: at its n-th frame, its n-th step of a store's write or
    // once it has finished n games (0: not there); and what it counted so far.
    uint64_t stopAtFrame = 0, stopAtWriteStep = 0, stopAfterGames = 0;
    std::atomic<uint64_t> frames{0}, writeSteps{0};
};

// The name game n's result is filed under, so that every earlier result can be looked up again.
std::string resultName(uint64_t n) { return "Soak+game" + std::to_string(n); }

[[noreturn]] void giveUp(Shared& shared, const std::string& why) {
    std::snprintf(shared.failure, sizeof shared.failure, "%s", why.c_str());
    ::_exit(3);
}

// The child, forked from a process with the game built and its stores in memory: reads its stores from the data
// folder as the game does at start-up (settings, results, the modes' totals), then plays game after game, each to
// its end, and stores its result as the results screen does, until it is killed.
[[noreturn]] void playUntilKilled(PlayedGame& g, const std::string& dir, Shared& shared) {
    platform::Stores::setDataDir(dir);
    Settings::Reset();
    Settings::Init({});
    Sounds::UseSettings(Settings::Instance());
    Results::dropInstance();
    Results& results = Results::Instance();
    GameOverMode multiStack;
    StackSearchMode search;
    ConveyorMode conveyor;
    FlyToCenterMode flyToCenter;
    TableSearchMode tableSearch;
    const std::pair<IGameMode*, SoakPlayer::Play> modes[] = {
        {&multiStack, SoakPlayer::Play::DragResting}, {&search, SoakPlayer::Play::TapResting},
        {&conveyor, SoakPlayer::Play::DragFromBand},  {&flyToCenter, SoakPlayer::Play::TapFlying},
        {&tableSearch, SoakPlayer::Play::TapResting},
    };
    if (!g.errors().empty()) giveUp(shared, "the stores did not read back: " + g.errors());
    platform::FileStore::ObserveWriteSteps([&shared](platform::FileStore::WriteStep) {
        if (++shared.writeSteps == shared.stopAtWriteStep) std::raise(SIGSTOP);
    });
    g.stage.enterFrame.connect([&shared] {
        if (++shared.frames == shared.stopAtFrame) std::raise(SIGSTOP);
    });
    shared.started.store(1);
    uint64_t gamesBeforeStop = shared.stopAfterGames;
    int misses = 0;
    for (uint64_t n = shared.begun++; n < Shared::MAX_GAMES; n = shared.begun++) {
        const auto& [mode, play] = modes[n % std::size(modes)];
        if (!g.start(CUBE, *mode)) giveUp(shared, "game " + std::to_string(n) + " did not start: " + g.errors());
        const std::string failed = SoakPlayer::playToTheEnd(g, play, misses);
        if (!failed.empty()) giveUp(shared, "game " + std::to_string(n) + ": " + failed);
        ResultTable table;
        table.setDefaultSettings(true);
        mode->showAchievements(table);
        table.storeResult(FakePadDesc(resultName(n)), results, false);
        Settings::Instance()->setSoundVolume(double(n % 10) / 10);
        shared.scores[n].store(table.score());
        shared.stored[n].store(true);
        ++shared.finished;
        if (--gamesBeforeStop == 0) std::raise(SIGSTOP);
    }
    giveUp(shared, "ran out of games before it was killed");
}

TEST(CrashSafety, KilledAtRandomMomentsEveryStoreReadsBackAndNoFinishedGameIsLost) {
    // The game is built once here; each run forks from it, so a run starts at once, with the state a fresh start
    // of the game has before it reads its stores.
    PlayedGame g;
    platform::ScratchDir dir;
    auto* shared = static_cast<Shared*>(
        ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(shared, MAP_FAILED);
    new (shared) Shared();
    std::mt19937 random(20261229);
    // Starts a run that stops itself where shared says, waits for the stop (a wall-clock limit only guards against
    // a hang) and kills it there.
    auto runAndKill = [&](uint64_t frame, uint64_t writeStep, uint64_t games) {
        shared->started.store(0);
        shared->frames.store(0);
        shared->writeSteps.store(0);
        shared->stopAtFrame = frame;
        shared->stopAtWriteStep = writeStep;
        shared->stopAfterGames = games;
        const pid_t pid = ::fork();
        if (pid < 0) return std::string("fork failed");
        if (pid == 0) playUntilKilled(g, dir.path(), *shared);
        const platform::ChildWait stop = platform::waitForChild(pid, WUNTRACED);
        const bool stopped = stop.got == pid && WIFSTOPPED(stop.status);
        ::kill(pid, SIGKILL);
        int status = stop.status;
        if (stopped || stop.got != pid) ::waitpid(pid, &status, 0);
        if (!stopped) return "the child did not stop at its moment: " + std::string(shared->failure);
        if (!WIFSIGNALED(status)) return "the child was not killed: " + std::string(shared->failure);
        return std::string();
    };
    // The moments to choose from: the frames and write steps of the first three games.
    ASSERT_EQ(runAndKill(0, 0, 3), "");
    const uint64_t framesOf3 = shared->frames.load(), stepsOf3 = shared->writeSteps.load();
    ASSERT_GT(framesOf3, 0u);
    ASSERT_GT(stepsOf3, 0u);
    const int runs = 200;
    int killedInWrite = 0;
    for (int run = 0; run < runs; ++run) {
        // Four runs in ten stop at a frame, the others at a step of a write.
        const bool atFrame = random() % 10 < 4;
        const uint64_t frame = atFrame ? 1 + random() % framesOf3 : 0;
        const uint64_t step = atFrame ? 0 : 1 + random() % stepsOf3;
        SCOPED_TRACE("run " + std::to_string(run) + (atFrame ? ", frame " + std::to_string(frame)
                                                             : ", write step " + std::to_string(step)));
        ASSERT_EQ(runAndKill(frame, step, 0), "");

        // A temporary file left beside a store: the kill came in the middle of its write.
        bool inWrite = false;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            inWrite = inWrite || entry.path().extension() == ".tmp";
        killedInWrite += inWrite;
        // Every store reads back: none is moved aside as unreadable, none holds a text that could not be read.
        const std::string folder = dir.path();
        for (const char* name : {Results::STORE_NAME, BaseMode::STORE_NAME, "quadrel/settings"}) {
            const std::string path = folder + "/" + platform::Stores::fileName(name);
            platform::FileStore store(name, path);
            EXPECT_FALSE(std::filesystem::exists(path + ".corrupt")) << name << " was not whole";
        }
        // Every stored result is there as stored; the result of a game under way at a kill may be there too, whole.
        const uint64_t begun = shared->begun.load();
        const uint64_t finished = shared->finished.load();
        platform::FileStore settings("quadrel/settings", folder + "/" + platform::Stores::fileName("quadrel/settings"));
        if (finished > 0) {
            EXPECT_TRUE(settings.get("data").has_value()) << "the settings record is there";
        }
        Results results(std::make_shared<platform::FileStore>(
            Results::STORE_NAME, folder + "/" + platform::Stores::fileName(Results::STORE_NAME)));
        uint64_t found = 0;
        for (uint64_t n = 0; n < begun && n < Shared::MAX_GAMES; ++n) {
            const int32_t score = results.getScore(resultName(n));
            if (shared->stored[n].load()) {
                ASSERT_EQ(score, shared->scores[n].load()) << resultName(n) << " is lost or changed";
            } else if (score == -1) {
                continue;
            }
            ASSERT_EQ(results.getExperience(resultName(n)), 3) << resultName(n);
            ++found;
        }
        EXPECT_EQ(results.items().size(), found) << "no result of a game never played";
        EXPECT_EQ(results.experience(), 3 * found) << "the running total counts what is there";
        // The end of every finished game counted one "match"; a game under way at a kill may have counted its own.
        platform::FileStore totals(BaseMode::STORE_NAME,
                                   folder + "/" + platform::Stores::fileName(BaseMode::STORE_NAME));
        const int64_t counted = SumOfTotals(totals, "match");
        EXPECT_GE(counted, int64_t(finished)) << "a finished game's match is lost";
        EXPECT_LE(counted, int64_t(begun)) << "a match counted twice";
        EXPECT_EQ(g.errors(), "") << "reading the stores back wrote no error";
        if (::testing::Test::HasFailure()) break;
    }
    const uint64_t games = shared->finished.load();
    ::munmap(shared, sizeof(Shared));
    if (!::testing::Test::HasFailure()) {
        EXPECT_GE(games, uint64_t(runs / 10)) << "the runs barely finished a game; the kills proved little";
        EXPECT_GE(killedInWrite, runs / 20) << "hardly a kill came inside a write; the kills proved little";
    }
    std::printf("%d runs killed, %d of them in the middle of a write; %llu games finished (three games: %llu frames, "
                "%llu write steps)\n", runs, killedInWrite, (unsigned long long)games, (unsigned long long)framesOf3,
                (unsigned long long)stepsOf3);
}

} // namespace
} // namespace quadrel
