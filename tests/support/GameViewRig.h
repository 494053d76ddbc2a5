#pragma once
// What the test worlds on the real game view share: a fake stage on a manual
// clock, a seeded random source, a recording audio device and the null GPU
// device; the game's process-wide parts set up for the world (GameGlobals)
// and the global random seeded the same; on request the small test catalogue
// and the error log's messages kept; and the road that puts a game view on
// the stage as the application does. ChoiceRoadStage, PlayedGame and
// GameViewHarness are built on it.
#include "view/Quadrel3D.h"
#include "descriptors/FolderDesc.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "support/ContentFixture.h"
#include "support/FakeStage.h"
#include "support/GameGlobals.h"
#include "gfx/NullDevice.h"
#include "support/RecordingAudio.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quadrel {

class GameViewRig {
public:
    GameViewRig(const GameViewRig&) = delete;
    GameViewRig& operator=(const GameViewRig&) = delete;

    /// The test catalogue's object of this complete name, or null (also where no catalogue was loaded).
    std::shared_ptr<IPadDesc> object(const std::string& completeName) const;

    platform::ManualClock clock{1000};
    platform::FakeStage stage;
    platform::Random random;
    platform::RecordingAudio audio;
    gfx::NullDevice device;

protected:
    /// What a world asks of the rig.
    struct Parts {
        int width = 1024, height = 768;  ///< the stage's size in pixels
        uint64_t seed = 20261229;        ///< seeds random and the global random
        bool keepErrors = true;          ///< the error log's messages kept (keptErrors), else left to the world
        bool testCatalogue = true;       ///< the content side on the small test catalogue, loaded (catalogue)
    };

    explicit GameViewRig(const Parts& parts);
    ~GameViewRig();

    /// Puts view on the stage as the application does: the clock and the stage's size; then addScreen, which
    /// hands view the game screen it drives; then its scene made on gpu (the null device when null), its extras
    /// over timers and random, and the stage's frame rate.
    void putOnStage(Quadrel3D& view, platform::Timers& timers, const std::function<void()>& addScreen,
                    gfx::GpuDevice* gpu = nullptr);
    /// The error log's messages so far, one a line (with keepErrors).
    const std::string& keptErrors() const { return _errors; }

private:
    std::string _errors;
    GameGlobals _globals;
    std::optional<ContentFixture> _content;

public:
    /// The test catalogue with its content loaded (null without testCatalogue); a world may put another in its
    /// place. Made after the content side is pointed at the test catalogue, and dropped before it goes back.
    std::shared_ptr<FolderDesc> catalogue;
};

} // namespace quadrel
