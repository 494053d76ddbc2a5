#pragma once
// What the cut figure, its cells, its pads and the slice axes ask of the game
// view about the running game: its flags, the object's descriptor and kind,
// the colour groups, the mode, the difficulty, the pad scale and the input
// kind. The game view implements it (through IGameView).
#include <cstdint>
#include <memory>

namespace quadrel {

class IGameMode;
class IPadDesc;

class IRunningGame {
public:
    virtual ~IRunningGame() = default;

    /// The running game's flag word.
    virtual uint32_t gameFlags() const = 0;
    /// The running object's descriptor, or null before the first load.
    virtual const std::shared_ptr<IPadDesc>& padDesc() const = 0;
    /// The running object is one cell thick.
    virtual bool flatObject() const = 0;
    /// The running object's cells fill a full box.
    virtual bool boxObject() const = 0;
    /// The running object turns by itself.
    virtual bool rotatingObject() const = 0;
    /// The number of pad colour groups (1 for a flat object).
    virtual uint32_t gamePadColors() const = 0;
    /// ARGB colour of the empty destination cells.
    virtual uint32_t destPadColor() const = 0;
    /// The running game mode, or null.
    virtual IGameMode* gameSettings() const = 0;
    /// The chosen difficulty level, 0 to 4.
    virtual uint32_t difficultyLevel() const = 0;
    /// The running object's pad scale (1 for a flat object).
    virtual double padScale() const = 0;
    /// The device takes touch input (pads are then easier to hit).
    virtual bool touchInput() const = 0;
};

} // namespace quadrel
