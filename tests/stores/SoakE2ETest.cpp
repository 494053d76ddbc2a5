// A soak: 50 whole games back to back in one process, on one game view, one
// in-game screen and one instance of each of the ten modes (as the running
// game keeps them), each won by a scripted player through the stage's mouse
// events. Memory stays flat (the resident size after the last game lies within
// 10 MB of that after the fifth, once the caches have filled) and nothing
// reaches the error log.
#include <gtest/gtest.h>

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
#include "support/PlayedGame.h"
#include "support/SoakPlayer.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include "view/Quadrel3DSetup.h"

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

using Play = SoakPlayer::Play;

struct SoakMode {
    const char* name;
    std::unique_ptr<IGameMode> mode;
    Play play;
    const char* object;  ///< the complete name of the catalogue object played
};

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
        ASSERT_EQ(SoakPlayer::playToTheEnd(g, m.play, misses), "") << g.errors();
        ASSERT_EQ(g.errors(), "") << "the error log stays empty";
        // Between games (the view reset, as the way back to the browser leaves it) the GPU holds what the first
        // game left: every game gives back the buffers, textures and programs it made.
        g.view.setup().reset();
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
