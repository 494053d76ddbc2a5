#pragma once
// A whole game on the real parts for tests: the game view with its own 3D
// view on the null device, the in-game screen with every control made, the
// application's background, a fake stage on a manual clock whose frames run
// the events, the platform timers and the view's frame (as the main loop
// does), a seeded random, the settings and the results in memory stores and
// the small test catalogue. start() takes the road a player takes into a
// game: the object is loaded, the mode chosen, the level set, the figure
// built, the countdown run and play begun. The mouse helpers queue stage
// input events; the next frame delivers them.
#include "support/WorldViewSettings.h"
#include "figure/IGameMode.h"
#include "view/Quadrel3D.h"
#include "view/GameScreen.h"
#include "support/FakeApplication.h"
#include "support/GameViewRig.h"
#include "support/PlaySurface.h"
#include "ui/Group.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>

namespace quadrel {

class PadObject;

class PlayedGame : public GameViewRig, public PlaySurface {
public:
    /// A stage of width x height pixels with the screen and the view on it, no game yet; the view draws
    /// with gpu when given (a live GL device), else with the null device.
    explicit PlayedGame(int width = 1024, int height = 768, gfx::GpuDevice* gpu = nullptr);
    ~PlayedGame() override;
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    /// Loads object, chooses mode, sets level and runs frames until play has begun; whether it began.
    bool start(const std::string& object, IGameMode& mode, uint32_t level = 0);
    /// The game view (view), as a scripted player reaches it.
    Quadrel3D& gameView() const override;
    /// Runs frames of the stage (events, timers, the view's frame).
    void step(int frames = 1) override;
    /// Frames until done() holds or seconds of clock time have passed; whether done() held.
    bool stepUntil(const std::function<bool()>& done, double seconds = 5);
    bool runUntil(const std::function<bool()>& done, double seconds) override { return stepUntil(done, seconds); }
    /// Frames until seconds of clock time have passed.
    void run(double seconds);
    /// Queues a left-button press, a move or a release at stage pixel (x, y).
    void press(double x, double y) override;
    void move(double x, double y) override;
    void release(double x, double y) override;
    /// The stage pixel where a world point projects in the game's 3D view.
    glm::dvec2 pixelOf(const glm::dvec3& world) const;
    /// A stage pixel where pad shows (where the game picks it), near its centre; its centre when none is found.
    glm::dvec2 pointOn(const PadObject& pad) const;
    /// The error log's text so far.
    const std::string& errors() const { return keptErrors(); }

    FakeApplication app;
    TestView view;
    std::shared_ptr<ui::Group> root = std::make_shared<ui::Group>();
    std::shared_ptr<GameScreen> screen = std::make_shared<GameScreen>();
};

} // namespace quadrel
