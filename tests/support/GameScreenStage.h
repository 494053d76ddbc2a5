#pragma once
// The in-game screen on a stage for tests: a manual clock with the platform
// timers on it, a seeded random, the settings in a memory store, a fake
// application with its background, the game view and the screen with every
// control made and wired to both, all under a root that stands for the stage.
// frame(ms) moves the clock, runs the due timers and fires the view's frame
// event (the tween engine's), in the order of the main loop. play() sets a
// game up the way the view does once a mode is chosen: players, hand, flags
// and a new layout handed to the screen. Error-log lines are kept in log.
#include "support/WorldViewSettings.h"
#include "figure/IGameMode.h"
#include "figure/IPlayer.h"
#include "view/IScreenLayout.h"
#include "view/Quadrel3D.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Timers.h"
#include "view/GameScreen.h"
#include "support/FakeApplication.h"
#include "support/FakeHudView.h"
#include "ui/Group.h"

#include <memory>
#include <string>
#include <vector>

namespace quadrel {

/// A player that is only its number.
class NumberedPlayer : public IPlayer {
public:
    explicit NumberedPlayer(uint32_t index) : _index(index) {}
    uint32_t index() const override { return _index; }
    std::shared_ptr<PadObject> activePad() const override { return nullptr; }

private:
    uint32_t _index;
};

class GameScreenStage {
public:
    /// A stage of width x height pixels with the screen laid out on it (no game yet).
    explicit GameScreenStage(int width = 1280, int height = 720);
    ~GameScreenStage();
    GameScreenStage(const GameScreenStage&) = delete;
    GameScreenStage& operator=(const GameScreenStage&) = delete;

    /// Sizes the stage anew and resizes the background and the screen as the application does.
    void resize(int width, int height);
    /// Sets a game up: players (1 or 2), the hand setting, the game flags, then a layout of kind made and
    /// created on the view and handed to the screen.
    std::shared_ptr<IScreenLayout> play(const LayoutKind& kind, uint32_t players, bool leftHand, uint32_t flags = 0);
    /// Advances the clock by ms, runs the timers that are due and fires one frame event.
    void frame(double ms = 33);
    /// Frames of 33 ms until ms have passed.
    void run(double ms);

    platform::ManualClock clock{1000};
    platform::Timers timers{clock};
    platform::Random random{20261229};
    std::vector<std::string> log;
    FakeApplication app;
    TestView view;
    FakeHudView panelHost;  ///< the info panels' host: an object with star thresholds, placements by the layout scale
    std::shared_ptr<ui::Group> root = std::make_shared<ui::Group>();
    std::shared_ptr<GameScreen> screen = std::make_shared<GameScreen>();
    std::shared_ptr<IScreenLayout> layout;
    NumberedPlayer player0{0}, player1{1};

private:
    int _width, _height;
};

} // namespace quadrel
