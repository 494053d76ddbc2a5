// A soak: 50 whole games back to back in one process, on one game view, one
// in-game screen and one instance of each of the ten modes (as the running
// game keeps them), each won by a scripted player through the stage's mouse
// events. Memory stays flat (the resident size after the last game lies within
// 10 MB of that after the fifth, once the caches have filled) and nothing
// reaches the error log.
#include <gtest/gtest.h>

#include "IConveyor.h"
#include "game/Player.h"
#include "modes/ConveyorMode.h"
#include "modes/DualRelaxedMode.h"
#include "modes/DualSearchMode.h"
#include "modes/FlyToCenterMode.h"
#include "modes/GameOverMode.h"
#include "modes/GameOverOneMode.h"
#include "modes/RelaxedSearchMode.h"
#include "modes/StackMode.h"
#include "modes/StackSearchMode.h"
#include "modes/TableSearchMode.h"
#include "pads/PadObject.h"
#include "support/PlayedGame.h"

#include <glm/geometric.hpp>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace quadrel {
namespace {

// The resident size of this process in bytes, from /proc/self/statm (0 where it cannot be read).
double residentBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(file, "%lu %lu", &size, &resident);
    std::fclose(file);
    return read == 2 ? double(resident) * double(::sysconf(_SC_PAGESIZE)) : 0;
}

// The GPU objects alive on device: vertex buffers, index buffers, textures, programs.
std::vector<size_t> liveGpuObjects(const gfx::NullDevice& device) {
    std::vector<size_t> live;
    for (const auto kind : {gfx::HandleKind::VertexBuffer, gfx::HandleKind::IndexBuffer, gfx::HandleKind::Texture,
                            gfx::HandleKind::Program})
        live.push_back(device.live(kind));
    return live;
}

// How the scripted player takes the one pad the figure still lacks.
enum class Play {
    DragResting,   ///< waits until the pad rests on its stage, then drags it into its cell
    DragFromBand,  ///< drags it off the running band as soon as it shows there
    TapFlying,     ///< taps it while it flies
    TapResting,    ///< waits until it rests in its pipe, then taps it
};

struct SoakMode {
    const char* name;
    std::unique_ptr<IGameMode> mode;
    Play play;
    const char* object;  ///< the complete name of the catalogue object played
};

// Frames until pad has stood still for five frames where it shows; whether it did within seconds.
bool restOn(PlayedGame& g, const std::shared_ptr<PadObject>& pad, double seconds = 6) {
    glm::dvec3 last = pad->position();
    int steady = 0;
    return g.stepUntil([&] {
        const glm::dvec3 now = pad->position();
        steady = glm::length(now - last) < 1e-3 ? steady + 1 : 0;
        last = now;
        return pad->visible() && steady >= 5;
    }, seconds);
}

// The first player's pad that shows on its band or floor stage, or null.
std::shared_ptr<PadObject> shownPad(Player& player) {
    std::shared_ptr<PadObject> pad;
    for (const auto& stage : {player.band(), player.floor()})
        if (stage)
            for (const auto& real : stage->getAllPads())
                if (real->visible()) pad = real;
    return pad;
}

// Hovers, presses and releases at the pad.
void tap(PlayedGame& g, const PadObject& pad) {
    const glm::dvec2 at = g.pointOn(pad);
    g.move(at.x, at.y);
    g.step();
    g.press(at.x, at.y);
    g.step();
    g.release(at.x, at.y);
    g.step();
}

// Hovers the pad, presses, drags in ten steps onto its cell and releases there.
void dragIntoCell(PlayedGame& g, const std::shared_ptr<PadObject>& pad) {
    const glm::dvec2 from = g.pointOn(*pad);
    g.move(from.x, from.y);
    g.step();
    g.press(from.x, from.y);
    g.step();
    for (int i = 1; i <= 10; ++i) {
        const glm::dvec2 to = g.pixelOf(pad->destPosition());
        g.move(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
        g.step();
    }
    const glm::dvec2 to = g.pixelOf(pad->destPosition());
    g.move(to.x, to.y);
    g.step();
    g.release(to.x, to.y);
    g.step();
}

// Plays the started game to its end as the mode's player does, pad after pad, trying again where a try missed (a
// moving pad can slip away between aiming and pressing); an empty text when it was won, else what went wrong.
std::string playToTheEnd(PlayedGame& g, Play play, int& misses) {
    Player& player = *g.view.gamePlayers()[0];
    const double end = g.clock.nowMs() + 60000;
    while (g.view.remainingPads() > 0) {
        if (g.clock.nowMs() >= end) return "the game did not end within a minute";
        const int32_t remaining = g.view.remainingPads();
        std::shared_ptr<PadObject> pad;
        switch (play) {
        case Play::DragResting:
        case Play::DragFromBand:
            if (!g.stepUntil([&] { return player.groupConveyor().count() >= 1; }, 10)) return "no pad came";
            pad = player.groupConveyor().pads()[0];
            if (play == Play::DragResting && !restOn(g, pad)) return "the pad never came to rest";
            if (play == Play::DragFromBand &&
                !g.stepUntil([&] { return pad->visible() && player.band()->contains(pad); }, 3))
                return "the pad never showed on the band";
            dragIntoCell(g, pad);
            break;
        case Play::TapFlying:
        case Play::TapResting:
            if (!g.stepUntil([&] { return (pad = shownPad(player)) != nullptr; }, 30))
                return "the correct pad never showed";
            if (play == Play::TapResting && !restOn(g, pad)) return "the pad never came to rest";
            tap(g, *pad);
            break;
        }
        if (!g.stepUntil([&] { return g.view.remainingPads() < remaining; }, 3)) ++misses;
    }
    // The last pad ends the game once it has flown into its cell and the points have landed.
    if (!g.stepUntil([&] { return g.view.finished(); }, 10)) return "the game did not end after its last pad was set";
    g.run(1.6);  // the way out shows
    return "";
}

TEST(Soak, FiftyGamesInARowKeepMemoryFlatAndTheErrorLogEmpty) {
    PlayedGame g;
    // The smallest figure (two cells, one set) where the pads slide, ride or fly, a ring of twelve cells where
    // they come to rest.
    const char* const cube = "Fixture+Shapes+cube-2-1-1-2";
    const char* const ring = "Fixture+Flat+ring-4-4-1-12";
    SoakMode modes[] = {
        {"Multi Stack", std::make_unique<GameOverMode>(), Play::DragResting, cube},
        {"Search", std::make_unique<StackSearchMode>(), Play::TapResting, ring},
        {"Conveyor", std::make_unique<ConveyorMode>(), Play::DragFromBand, cube},
        {"Dual Search", std::make_unique<DualSearchMode>(), Play::TapResting, ring},
        {"Single Stack", std::make_unique<GameOverOneMode>(), Play::DragResting, cube},
        {"Relaxed Search", std::make_unique<RelaxedSearchMode>(), Play::TapResting, ring},
        {"Fly to Centre", std::make_unique<FlyToCenterMode>(), Play::TapFlying, cube},
        {"Stack", std::make_unique<StackMode>(), Play::DragResting, ring},
        {"Table Search", std::make_unique<TableSearchMode>(), Play::TapResting, cube},
        {"Dual Relaxed", std::make_unique<DualRelaxedMode>(), Play::TapResting, ring},
    };
    const int games = 50;
    double afterFifth = 0;
    std::vector<size_t> gpuBetweenGames;
    int misses = 0;
    for (int game = 1; game <= games; ++game) {
        SoakMode& m = modes[(game - 1) % std::size(modes)];
        SCOPED_TRACE("game " + std::to_string(game) + ", " + m.name + " on " + m.object);
        ASSERT_TRUE(g.start(m.object, *m.mode, uint32_t(game % 5))) << g.errors();
        ASSERT_EQ(playToTheEnd(g, m.play, misses), "") << g.errors();
        ASSERT_EQ(g.errors(), "") << "the error log stays empty";
        // Between games (the view reset, as the way back to the browser leaves it) the GPU holds what the first
        // game left: every game gives back the buffers, textures and programs it made.
        g.view.reset();
        g.step(2);
        if (game == 1) gpuBetweenGames = liveGpuObjects(g.device);
        EXPECT_EQ(liveGpuObjects(g.device), gpuBetweenGames) << "vertex buffers, index buffers, textures, programs";
        // The fakes record every draw and call for the tests that read them; the soak reads none, so their
        // records are emptied after each game to weigh only what the game itself keeps.
        g.device.draws = {};
        g.device.streams = {};
        g.app.calls = {};
        g.app.music = {};
        if (game == 5) afterFifth = residentBytes();
    }
    const double afterLast = residentBytes();
    ASSERT_GT(afterFifth, 0) << "/proc/self/statm could not be read";
    EXPECT_LT(afterLast - afterFifth, 10.0 * 1024 * 1024)
        << "resident size after game 5: " << afterFifth / 1048576 << " MB, after game " << games << ": "
        << afterLast / 1048576 << " MB";
    std::printf("resident size after game 5: %.1f MB, after game %d: %.1f MB; %d tries missed\n",
                afterFifth / 1048576, games, afterLast / 1048576, misses);
}

} // namespace
} // namespace quadrel
