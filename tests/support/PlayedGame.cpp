/*
 * Assembles a stage with background, game screen and view, and drives a game on it through the
 * steps a started game needs. Starting, waiting and running all advance the same stage frame by
 * frame and measure time on its manual clock, so no real time is waited for. Mouse calls only
 * queue events, which take effect with a later step.
 */
#include "support/PlayedGame.h"

#include "platform/StageEvent.h"
#include "support/PadHand.h"
#include "stores/Results.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {

PlayedGame::PlayedGame(int width, int height, gfx::GpuDevice* gpu) : GameViewRig({.width = width, .height = height}) {
    root->setId("stage");
    root->setSize(width, height);
    root->addChild(app.background().layer());
    root->addChild(screen);
    putOnStage(view, stage.timers(), [&] {
        screen->createChildren({clock, stage.timers(), random, Results::Instance()}, &view);
        screen->setQuadrel(&app);
    }, gpu);
    Background& bg = app.background();
    bg.onResize();
    bg.showBackground();
    bg.setVisible(false);
    screen->onResize(nullptr);
}

PlayedGame::~PlayedGame() { view.setup().reset(); }

// Fails when the object is unknown or when one of the three waits runs out; each wait has its own
// 5 seconds of clock time. The scene is initialized only once the object is loaded and the frame
// loop is ready.
bool PlayedGame::start(const std::string& name, IGameMode& mode, uint32_t level) {
    const auto desc = object(name);
    if (!desc) return false;
    // Clears what an earlier start left in the view, so one harness can start several games in
    // turn.
    view.setup().reset();
    view.setup().load(desc);
    view.setup().createConveyor(mode);
    view.setup().setDifficultyLevel(level);
    if (!stepUntil([this] { return view.setup().objectLoaded(); })) return false;
    if (!stepUntil([this] { return view.frameLoop().ready(); })) return false;
    view.setup().initializeScene();
    app.background().startGame();  // as the game screen does when its scene is entered
    return stepUntil([this] { return view.frameLoop().active(); });
}

// The view is this game's part that every player reaches, also through a const game (as AppHarness hands out
// its application's view).
Quadrel3D& PlayedGame::gameView() const { return const_cast<TestView&>(view); }

void PlayedGame::step(int frames) { stage.step(frames); }

// The condition is tested before the time, so one that already holds returns true without running
// a frame, and one met by the very last frame still counts.
bool PlayedGame::stepUntil(const std::function<bool()>& done, double seconds) {
    const double end = clock.nowMs() + seconds * 1000;
    while (!done()) {
        if (clock.nowMs() >= end) return false;
        step();
    }
    return true;
}

// Runs whole frames, so the clock may end up to one frame past the asked time.
void PlayedGame::run(double seconds) {
    const double end = clock.nowMs() + seconds * 1000;
    while (clock.nowMs() < end) step();
}

void PlayedGame::press(double x, double y) {
    stage.injectMouse(platform::StageEvent::Type::MouseDown, x, y);
}

void PlayedGame::move(double x, double y) {
    stage.injectMouse(platform::StageEvent::Type::MouseMove, x, y, platform::MouseEvent::NONE);
}

void PlayedGame::release(double x, double y) {
    stage.injectMouse(platform::StageEvent::Type::MouseUp, x, y);
}

glm::dvec2 PlayedGame::pixelOf(const glm::dvec3& world) const { return PadHand::pixelOf(*this, world); }

glm::dvec2 PlayedGame::pointOn(const PadObject& pad) const { return PadHand::pointOn(*this, pad); }

} // namespace quadrel
