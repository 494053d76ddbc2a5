/*
 * Sets up a tapped table that can't be paused, with an end bonus that grows with the player's own
 * pad counter.
 */
#include "modes/TableSearchMode.h"

#include <algorithm>

namespace quadrel {

std::string TableSearchMode::id() const { return "tablesearch"; }

std::string TableSearchMode::name() const { return "Table\nSearch"; }

BandStage TableSearchMode::bandStage() const { return BandStage::BandConveyor; }

FloorStage TableSearchMode::floorStage() const { return FloorStage::ClickTableConveyor; }

LayoutClass TableSearchMode::layoutClass() const { return LayoutClass::GameOverScreenLayout; }

bool TableSearchMode::pause() const { return false; }

std::vector<std::string> TableSearchMode::getAchievements() { return JudgedLines(); }

int32_t TableSearchMode::computeEndScore(double, int32_t, int32_t scala, uint32_t player) {
    // Widened before adding 1, so the largest scala can't overflow. A scala of 7 halves to 4; with
    // 10 pads the bonus is 4 * 4 * 10 = 160.
    const int64_t halved = std::max<int64_t>((int64_t(scala) + 1) >> 1, 0);
    const int64_t bonus = halved * 4 * actAchievement(player, "pads");
    return static_cast<int32_t>(static_cast<uint32_t>(bonus));
}

} // namespace quadrel
