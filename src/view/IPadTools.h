#pragma once
// What the game view's coin tool buttons ask of a floor stage: whether it
// offers "Align" and "Sort", and doing them.
namespace quadrel {

class IPadTools {
public:
    virtual ~IPadTools() = default;
    /// The stage offers "Align".
    virtual bool canAlign() const = 0;
    /// Coin tool "Align": turns the floor's pads to the figure's orientation.
    virtual void alignPads() = 0;
    /// The stage offers "Sort".
    virtual bool canSort() const = 0;
    /// Coin tool "Sort": arranges the floor's pads by colour group.
    virtual void sortPads() = 0;
};

} // namespace quadrel
