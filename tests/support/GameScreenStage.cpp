/*
 * Builds the game screen with a manual clock and fake surroundings, then lets tests start a game
 * with play() and move time with frame() or run(). The constructor prepares stores, settings and
 * clocks before the screen's controls, and sizes everything last. The destructor clears the global
 * tween, settings and trace state while the members it refers to still exist.
 */
#include "support/GameScreenStage.h"

#include "core/TraceSink.h"
#include "hud/InfoPanel.h"
#include "stores/ISetting.h"
#include "stores/Results.h"
#include "stores/Settings.h"
#include "platform/Stores.h"
#include "tween/Tween.h"

#include <algorithm>
#include "view/Quadrel3DSetup.h"

namespace quadrel {

GameScreenStage::GameScreenStage(int width, int height) : _width(width), _height(height) {
    TraceSink::Register([this](const std::string& msg) { log.push_back(msg); });
    platform::Stores::useMemory();
    platform::Stores::open("quadrel/settings")->set("data", "1/1/1/1");
    Settings::Init({});
    Tween::SetClock(&clock);
    view.setup().setClock(&clock);
    root->setId("stage");
    root->addChild(app.background().layer());
    root->addChild(screen);
    screen->createChildren({clock, timers, random, Results::Instance()}, &view);
    screen->setQuadrel(&app);
    panelHost.desc = std::make_shared<ThresholdPadDesc>(500, 1500, 3000);
    // Entries can be null, so each is checked before it gets its host.
    for (const auto& panel : screen->hud().infoPanels())
        if (panel) panel->setHost(&panelHost);
    // No layout exists yet, so this call skips that step; one appears with play().
    resize(width, height);
}

GameScreenStage::~GameScreenStage() {
    Tween::Reset();
    Tween::SetClock(nullptr);
    Settings::Reset();
    TraceSink::Unregister();
}

void GameScreenStage::resize(int width, int height) {
    _width = width, _height = height;
    root->setSize(width, height);
    view.setup().setStageSize(width, height);
    Background& bg = app.background();
    bg.onResize();
    bg.showBackground();  // the game background is the reference during a game
    bg.setVisible(false);
    // The size of one layout unit in each direction, read after the background has taken the new
    // size.
    panelHost.sx = bg.transformWidth(1);
    panelHost.sy = bg.transformHeight(1);
    if (layout) layout->onResizeComp(view);
    screen->onResize(nullptr);
}

std::shared_ptr<IScreenLayout> GameScreenStage::play(const LayoutKind& kind, uint32_t players, bool leftHand,
                                                     uint32_t flags) {
    std::vector<IPlayer*> list{&player0};
    // Any count above 1 gives both players; otherwise player0 plays alone.
    if (players > 1) list.push_back(&player1);
    view.setup().setPlayers(list);
    panelHost.players = players;
    Settings::Instance()->setControl(leftHand ? Settings::ControlLeftHand : Settings::ControlRightHand);
    view.setup().setGameFlags(flags);
    // Players, hand and flags are set before this, so the layout's create() can already find them.
    layout = kind();
    layout->create(view);
    screen->setScreenLayout(layout);
    return layout;
}

void GameScreenStage::frame(double ms) {
    clock.advance(ms);
    timers.update();
    view.enterFrame.emit();
}

void GameScreenStage::run(double ms) {
    // The last frame is cut to fit: run(100) makes frames of 33, 33, 33 and 1 ms. The small
    // tolerance stops rounding error from adding an almost empty frame.
    for (double t = 0; t < ms - 1e-9; t += 33) frame(std::min(33.0, ms - t));
}

} // namespace quadrel
