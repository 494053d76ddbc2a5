#pragma once
// A played game of the largest figure of the built-in catalogue (the one with the most pads), for the frame
// benchmarks: the whole game on the real parts (PlayedGame) with the packed catalogue in place of the test
// one, a driver that taps the players' shown pads now and then through stage mouse events so that the game
// moves on between frames, and the process's peak resident size.
#include "support/PlayedGame.h"

#include <memory>
#include <string>
#include "view/Quadrel3DFrameLoop.h"

namespace quadrel {

class IGameMode;

class LargestFigureGame {
public:
    /// A stage of width x height pixels; the view draws with gpu when given, else with the null device.
    LargestFigureGame(int width, int height, gfx::GpuDevice* gpu = nullptr);

    /// The complete name of the built-in object with the most pads ("" when the catalogue has none) and its pads.
    const std::string& figure() const { return _figure; }
    int32_t figurePads() const { return _pads; }
    /// Starts (again) a game of the figure in mode; whether play began (the reason is in errors()).
    bool start(IGameMode& mode);
    /// Queues the next frame's input: every tapEvery-th frame the next player in turn aims at one of its shown
    /// band pads (a move), taps it in the frame after (a press) and lets go in the one after that (a release).
    /// The aiming is the driver's work, not the game's: call it outside the timed part.
    void act(int tapEvery = 10);
    /// One stage frame: events, timers and the view's frame.
    void step() { game.step(); }
    /// Pads set in the figure so far in this game.
    int32_t addedPads() const { return game.view.frameLoop().addedPads(); }
    const std::string& errors() const { return game.errors(); }

    /// The process's peak resident set so far, in megabytes (0 where the system does not say).
    static double PeakResidentMB();

    PlayedGame game;

private:
    std::string _figure;
    int32_t _pads = 0;
    uint64_t _frames = 0;
    size_t _nextPlayer = 0;
    int _tapPhase = 0;  // 0 idle, 1 aimed (press next), 2 pressed (release next)
    double _tapX = 0, _tapY = 0;
};

} // namespace quadrel
