#pragma once
// What a game mode asks of the running game it is played in: that the info
// panels show the counters anew, the first player's band (the tutorial
// master of the modes that teach with it), the figure's pad count (the end
// bonus) and the players' scores (the results screen). The mode is handed it
// when a game of the mode starts; ViewModeGame answers it from the game view.
#include <cstdint>
#include <vector>

namespace quadrel {

class IConveyor;

class IModeGame {
public:
    virtual ~IModeGame() = default;
    /// Shows the current game's counters anew in the info panels.
    virtual void refreshAchievements() = 0;
    /// The band stage of the first player, or null before the players exist (not owning).
    virtual IConveyor* firstPlayerBand() const = 0;
    /// The running figure's pad count (cells neither empty nor inner), 0 without a figure.
    virtual int32_t padCount() const = 0;
    /// The players' scores in index order (a missing player counts 0), none before the players exist.
    virtual std::vector<int32_t> playerScores() const = 0;
};

} // namespace quadrel
