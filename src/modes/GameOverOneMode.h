#pragma once
// Single Stack: pads drop from a single pipe onto the moving floor row, which judges every placement.
#include "modes/BaseMode.h"

namespace quadrel {

class GameOverOneMode final : public BaseMode {
public:
    /// "gameoverone".
    std::string id() const override;
    /// "Single Stack".
    std::string name() const override;
    /// SinglePipeConveyor.
    BandStage bandStage() const override;
    /// GameOverOneConveyor.
    FloorStage floorStage() const override;
    /// GameOverScreenLayout.
    LayoutClass layoutClass() const override;
    /// The first player's band stage, looked up anew at every call.
    IConveyor* getTutorialMaster() override;
    /// "score", "pads", "stars4", "gstars", "highscore".
    std::vector<std::string> getAchievements() override;
    /// scala × pad count, halved.
    int32_t computeEndScore(double time, int32_t bpz, int32_t scala, uint32_t player) override;
};

} // namespace quadrel
