#pragma once
// Stack Search: tap the one correct pad in the pipes; one open cell at a time.
#include "modes/BaseMode.h"

namespace quadrel {

class StackSearchMode final : public BaseMode {
public:
    /// "stacksearch".
    std::string id() const override;
    /// "Stack\nSearch".
    std::string name() const override;
    /// ClickPipeConveyor.
    BandStage bandStage() const override;
    /// GameOverConveyor.
    FloorStage floorStage() const override;
    /// GameOverScreenLayout.
    LayoutClass layoutClass() const override;
    /// "score", "pads", "stars4", "gstars", "highscore".
    std::vector<std::string> getAchievements() override;
    /// scala × pad count, halved.
    int32_t computeEndScore(double time, int32_t bpz, int32_t scala, uint32_t player) override;
    /// 1.5 × actScale at levels 0 and 1, 1.3333 × at level 2, actScale above.
    double computePadScale(uint32_t difficulty, double actScale, double preScale) override;
};

} // namespace quadrel
