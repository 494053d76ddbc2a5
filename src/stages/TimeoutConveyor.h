#pragma once
// The floor of Fly To Center: judges the pads that reach it, one frame after
// they arrive. A correct pad the player dropped costs 3 stars and goes back
// to the band; a correct pad that reached the centre costs 6 stars and is
// placed automatically; any other pad that reached the centre costs 6 stars
// and vanishes; any other pad the player dropped vanishes at no cost.
#include "stages/ConveyorBase.h"

#include <vector>

namespace quadrel {

class TimeoutConveyor final : public ConveyorBase {
public:
    /// Stars a correct pad dropped by the player costs, and a pad reaching the centre.
    static constexpr int32_t DROPPED_STARS = 3, CENTER_STARS = 6;

    /// A floor talking through host.
    explicit TimeoutConveyor(std::shared_ptr<IStageHost> host);

    /// Appends every pad with whether it is the player's held pad now; keeps all.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The waiting pads.
    PadList getAllPads() const override;
    /// Whether pad waits here.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// The pad leaves (collisions reset, special cleared); "pad not found" for a pad not here.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// Judges every waiting pad (nothing while paused); returns an empty list.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// Where old waits, pad takes its place.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Disposes the waiting pads that are no dummies (the band owns those) and empties both lists.
    void clear() override;

    /// The dropped flags, parallel to getAllPads (tests).
    const std::vector<bool>& dropped() const { return _dropped; }

private:
    PadList _pads;
    std::vector<bool> _dropped;

    void resetBandChain() const;
    void forget(const std::shared_ptr<PadObject>& pad);
};

} // namespace quadrel
