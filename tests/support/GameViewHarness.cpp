/*
 * Puts a complete game view on the rig's fake stage and drives it to a chosen point by stepping
 * frames until a condition holds. setUp() loads the scripted object and waits for its figure;
 * start() builds on that and goes on to active play. All waiting is in manual clock time, so a
 * failed wait returns false.
 */
#include "support/GameViewHarness.h"

#include "stores/Results.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {

GameViewHarness::GameViewHarness(int width, int height)
    : GameViewRig({.width = width, .height = height, .seed = 7, .testCatalogue = false}) {
    // putOnStage runs this callback before it creates the view's children, so the game screen is
    // already attached by then.
    putOnStage(view, timers, [this] {
        screen.setQuadrel(&app);
        view.setup().setGameScreen(&screen);
        screen.attachView(view);
    });

    screen.hud().create(screen, {.clock = clock,
                                 .timers = timers,
                                 .random = random,
                                 .stars = Results::Instance(),
                                 .panelHost = &view,
                                 .zoomView = &view});
}

// Resets the setup while the screen, mode and object it was given are still alive.
GameViewHarness::~GameViewHarness() { view.setup().reset(); }

void GameViewHarness::frame(double ms) {
    clock.advance(ms);
    timers.update();
    view.enterFrame.emit();
}

void GameViewHarness::run(double seconds) {
    // Rounds up to whole frames: 0.025 seconds makes three frames, 30 ms.
    for (double t = 0; t < seconds * 1000; t += FRAME_MS) frame();
}

bool GameViewHarness::runUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds * 1000; t += FRAME_MS) {
        // Asked before each frame, so a condition that already holds costs no time; the final
        // check covers the last frame.
        if (done()) return true;
        frame();
    }
    return done();
}

bool GameViewHarness::setUp(uint32_t level) {
    desc->answerAtOnce = true;
    view.setup().reset();
    view.setup().load(desc);
    view.setup().createConveyor(mode);
    view.setup().setDifficultyLevel(level);
    return runUntil([this] { return view.setup().objectLoaded(); });
}

bool GameViewHarness::start(uint32_t level) {
    if (!setUp(level)) return false;
    // Each wait has its own limit of 5 seconds, and initializeScene() is reached only once the
    // frame loop is ready.
    if (!runUntil([this] { return view.frameLoop().ready(); })) return false;
    view.setup().initializeScene();
    return runUntil([this] { return view.frameLoop().active(); });
}

} // namespace quadrel
