#pragma once
// What the background renderer and the cells ask of the game view about the
// stage it stands on: the stage's size and the application's current screen.
// The game view implements it (through IGameView).
#include <string>

namespace quadrel {

class IStageView {
public:
    virtual ~IStageView() = default;

    /// The stage's size in pixels.
    virtual double stageWidth() const = 0;
    virtual double stageHeight() const = 0;
    /// The name of the application's current screen ("" when none is reachable).
    virtual std::string currentScreen() const = 0;
};

} // namespace quadrel
