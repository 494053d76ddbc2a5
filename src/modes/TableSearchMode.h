#pragma once
// Table Search: tap the one correct pad on the table; one open cell at a time; no pausing.
#include "modes/BaseMode.h"

namespace quadrel {

class TableSearchMode final : public BaseMode {
public:
    /// "tablesearch".
    std::string id() const override;
    /// "Table\nSearch".
    std::string name() const override;
    /// BandConveyor.
    BandStage bandStage() const override;
    /// ClickTableConveyor.
    FloorStage floorStage() const override;
    /// GameOverScreenLayout.
    LayoutClass layoutClass() const override;
    /// The pause button stays disabled.
    bool pause() const override;
    /// "score", "pads", "stars4", "gstars", "highscore".
    std::vector<std::string> getAchievements() override;
    /// (scala + 1) halved, at least 0, × 4 × the player's "pads" counter of this game.
    int32_t computeEndScore(double time, int32_t bpz, int32_t scala, uint32_t player) override;
};

} // namespace quadrel
