#include "support/GameViewHarness.h"

#include "stores/Results.h"

namespace quadrel {

GameViewHarness::GameViewHarness(int width, int height)
    : GameViewRig({.width = width, .height = height, .seed = 7, .testCatalogue = false}) {
    putOnStage(view, timers, [this] {
        screen.setQuadrel(&app);
        view.setGameScreen(&screen);
    });

    screen.hud().create(screen, {.clock = clock,
                                 .timers = timers,
                                 .random = random,
                                 .stars = Results::Instance(),
                                 .panelHost = &view,
                                 .zoomView = &view});
}

GameViewHarness::~GameViewHarness() { view.reset(); }

void GameViewHarness::frame(double ms) {
    clock.advance(ms);
    timers.update();
    view.enterFrame.emit();
}

void GameViewHarness::run(double seconds) {
    for (double t = 0; t < seconds * 1000; t += FRAME_MS) frame();
}

bool GameViewHarness::runUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds * 1000; t += FRAME_MS) {
        if (done()) return true;
        frame();
    }
    return done();
}

bool GameViewHarness::setUp(uint32_t level) {
    desc->answerAtOnce = true;
    view.reset();
    view.load(desc);
    view.createConveyor(mode);
    view.setDifficultyLevel(level);
    return runUntil([this] { return view.objectLoaded(); });
}

bool GameViewHarness::start(uint32_t level) {
    if (!setUp(level)) return false;
    if (!runUntil([this] { return view.ready(); })) return false;
    view.initializeScene();
    return runUntil([this] { return view.active(); });
}

} // namespace quadrel
