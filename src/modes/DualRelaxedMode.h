#pragma once
// Dual Relaxed: Relaxed Search for two players on one screen.
#include "modes/BaseMode.h"

namespace quadrel {

class DualRelaxedMode final : public BaseMode {
public:
    /// "dualrelaxed".
    std::string id() const override;
    /// "Dual\nRelaxed".
    std::string name() const override;
    /// 2 players on one screen.
    uint32_t players() const override;
    /// ClickRelaxedPipeConveyor.
    BandStage bandStage() const override;
    /// GameOverConveyor.
    FloorStage floorStage() const override;
    /// DualScreenLayout.
    LayoutClass layoutClass() const override;
    /// "score", "pads", "stars4", "gstars", "highscore".
    std::vector<std::string> getAchievements() override;
    /// scala × pad count, quartered.
    int32_t computeEndScore(double time, int32_t bpz, int32_t scala, uint32_t player) override;
};

} // namespace quadrel
