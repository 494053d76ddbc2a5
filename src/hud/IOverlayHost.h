#pragma once
// What the overlay layer asks of the game view: the players and settings of
// the running game (a gold star counts for the stored total only in a
// one-player game with default settings), the running mode's per-game
// counters, and the sizes its sprites are scaled by. The game view implements
// it and hands itself to the layer.
#include <cstdint>
#include <string>

namespace quadrel {

class IOverlayHost {
public:
    virtual ~IOverlayHost() = default;
    /// The number of players of the running game; 0 while the game view has no player list.
    virtual uint32_t playerCount() const = 0;
    /// Whether the running game was started with the object's default settings.
    virtual bool defaultSettings() const = 0;
    /// Adds value to the running mode's counter key of player (the mode's achieve).
    virtual void achieve(uint32_t player, const std::string& key, int32_t value) = 0;
    /// The width of the game view's 3D viewport in pixels.
    virtual double viewWidth() const = 0;
    /// The largest of the running figure's three cell counts per axis (1 without a figure).
    virtual uint32_t largestPartition() const = 0;
};

} // namespace quadrel
