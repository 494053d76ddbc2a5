#pragma once
// What a slice axis asks of the game view: the players (whose held pads turn
// see-through under a hovered arrow), the pointer's owner and gesture state,
// and a new clip of the figure once an interval changed. The game view
// implements it (through IGameView).
#include <cstdint>
#include <vector>

namespace quadrel {

class IMouseControl;
class IPlayer;

class IAxisHost {
public:
    virtual ~IAxisHost() = default;

    /// The pointer state once a press has travelled more than 5 pixels.
    static constexpr int32_t MOUSE_STATE_MOVING = 2;

    /// The players of the running game, in index order (not owned).
    virtual std::vector<IPlayer*> players() const = 0;
    /// The member of the pointer chain that owns the present press (the view itself when no other took it),
    /// or null while there is no press.
    virtual IMouseControl* mouse() const = 0;
    /// The pointer gesture's state (MOUSE_STATE_MOVING once a press travels).
    virtual int32_t mouseState() const = 0;
    /// Clips the figure to the slice axes' intervals and shows what remains (nothing without three axes).
    virtual void recomputePaddedObject() = 0;
};

} // namespace quadrel
