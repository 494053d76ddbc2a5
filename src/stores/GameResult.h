#pragma once
// The result of one finished game, as the results step hands it to the stored results in one piece.
#include <cstdint>
#include <string>

namespace quadrel {

struct GameResult {
    /// The played catalogue item's complete name (its key in the results).
    std::string item;
    /// A game of two: it marks the item played by two and keeps no score or stars.
    bool twoPlayers = false;
    /// Played with the default settings: only then do the bests and the experience count.
    bool defaultSettings = false;
    /// No mistake was made (a single game outside tutorials with the default settings is marked for it).
    bool perfect = false;
    /// Stars earned, 0 to 3.
    int32_t experience = 0;
    int32_t score = 0;
    /// Four-star placements and gold stars of the game.
    int32_t stars4 = 0;
    int32_t goldStars = 0;
};

} // namespace quadrel
