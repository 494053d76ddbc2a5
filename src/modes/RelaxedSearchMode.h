#pragma once
// Relaxed Search: tap the one correct pad in the relaxed pipes; one open cell at a time.
#include "modes/BaseMode.h"

namespace quadrel {

class RelaxedSearchMode final : public BaseMode {
public:
    /// "relaxedsearch".
    std::string id() const override;
    /// "Relaxed\nSearch".
    std::string name() const override;
    /// ClickRelaxedPipeConveyor.
    BandStage bandStage() const override;
    /// GameOverConveyor.
    FloorStage floorStage() const override;
    /// GameOverScreenLayout.
    LayoutClass layoutClass() const override;
    /// The first player's band stage, looked up anew at every call.
    IConveyor* getTutorialMaster() override;
    /// "score", "pads", "stars4", "gstars", "highscore".
    std::vector<std::string> getAchievements() override;
    /// scala × pad count, halved.
    int32_t computeEndScore(double time, int32_t bpz, int32_t scala, uint32_t player) override;
    /// 1.5 × actScale at levels 0 and 1, 1.3333 × at level 2, actScale above.
    double computePadScale(uint32_t difficulty, double actScale, double preScale) override;
};

} // namespace quadrel
