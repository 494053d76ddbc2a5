#pragma once
// Multi Stack: pads drop from the pipe band onto the floor row, which judges every placement.
#include "modes/BaseMode.h"

namespace quadrel {

class GameOverMode final : public BaseMode {
public:
    /// "gameover".
    std::string id() const override;
    /// "Multi Stack".
    std::string name() const override;
    /// PipesConveyor.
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
};

} // namespace quadrel
