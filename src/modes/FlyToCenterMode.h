#pragma once
// Fly To Center: tap the pads that fit among pads flying in from the screen edges to the centre.
#include "modes/BaseMode.h"

namespace quadrel {

class FlyToCenterMode final : public BaseMode {
public:
    /// "flytocenter".
    std::string id() const override;
    /// "Fly To\nCenter".
    std::string name() const override;
    /// FlyToCenterConveyor.
    BandStage bandStage() const override;
    /// TimeoutConveyor.
    FloorStage floorStage() const override;
    /// GameOverScreenLayout.
    LayoutClass layoutClass() const override;
    /// "score", "pads", "stars4", "gstars", "highscore".
    std::vector<std::string> getAchievements() override;
    /// scala × pad count, halved.
    int32_t computeEndScore(double time, int32_t bpz, int32_t scala, uint32_t player) override;
    /// 0.98 × preScale at every level.
    double computePadScale(uint32_t difficulty, double actScale, double preScale) override;
};

} // namespace quadrel
