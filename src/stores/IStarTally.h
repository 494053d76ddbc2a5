#pragma once
// The running star totals a game adds to while it is played: four-star placements and gold stars. The
// stored results keep them; a game's parts are handed them.
namespace quadrel {

class IStarTally {
public:
    virtual ~IStarTally() = default;
    /// Counts one four-star placement unless the running game is a tutorial.
    virtual void inc4Stars() = 0;
    /// Counts one gold star unless the running game is a tutorial.
    virtual void incGoldStars() = 0;
};

} // namespace quadrel
