#include "support/GameViewHarness.h"

#include "hud/Clock.h"
#include "hud/InfoPanel.h"
#include "hud/OverlayManager.h"
#include "hud/Scala.h"
#include "hud/Star.h"
#include "hud/TouchButton.h"
#include "hud/TouchZoom.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "stores/Results.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {

GameViewHarness::GameViewHarness(int width, int height)
    : GameViewRig({.width = width, .height = height, .seed = 7, .testCatalogue = false}) {
    putOnStage(view, timers, [this] {
        screen.setQuadrel(&app);
        view.setup().setGameScreen(&screen);
    });

    for (auto* button : {&screen._continue, &screen._cancel, &screen._retry, &screen._pause, &screen._orientation,
                         &screen._flip, &screen._help, &screen._highlight, &screen._align, &screen._sort})
        *button = std::make_shared<TouchButton>();
    screen._coins = std::make_shared<ui::Label>();
    screen._fraps = std::make_shared<ui::Label>();
    screen._rotation = std::make_shared<ui::Label>();
    screen._clock = std::make_shared<Clock>();
    screen._touchZoom = std::make_shared<TouchZoom>(false);
    screen._overlays = std::make_shared<OverlayManager>(timers, Results::Instance());
    screen._gameover = std::make_shared<ui::Image>();
    for (size_t i = 0; i < 2; ++i) {
        screen._infoPanels[i] = std::make_shared<InfoPanel>(clock);
        screen._scalas[i] = std::make_shared<Scala>();
        screen._gameovers[i] = std::make_shared<ui::Image>();
        screen._4stars[i] = std::make_shared<ui::Image>();
        screen._4starsSuccess[i] = std::make_shared<ui::Image>();
    }
    screen._infoPanel0 = screen._infoPanels[0];
    screen._infoPanel1 = screen._infoPanels[1];
    screen._scala0 = screen._scalas[0];
    screen._scala1 = screen._scalas[1];
    for (auto& star : screen._clockAchievements) star = std::make_shared<Star>();
}

GameViewHarness::~GameViewHarness() { view.setup().reset(); }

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
    view.setup().reset();
    view.setup().load(desc);
    view.setup().createConveyor(mode);
    view.setup().setDifficultyLevel(level);
    return runUntil([this] { return view.setup().objectLoaded(); });
}

bool GameViewHarness::start(uint32_t level) {
    if (!setUp(level)) return false;
    if (!runUntil([this] { return view.frameLoop().ready(); })) return false;
    view.setup().initializeScene();
    return runUntil([this] { return view.frameLoop().active(); });
}

} // namespace quadrel
