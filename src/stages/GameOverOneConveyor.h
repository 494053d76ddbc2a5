#pragma once
// The floor row of Single Stack: the row slides towards its end at 30 units
// per second, a pad reaching the end is placed automatically at a cost of 6
// stars, and a pad taken from the row and dropped back far upstream costs 1.
#include "stages/FloorRow.h"

namespace quadrel {

class GameOverOneConveyor final : public FloorRow {
public:
    /// The rules of this row: sliding at 30 units per second, the end 5 units inside the limit, 6 stars at
    /// the end, the redrop star.
    static constexpr Rules RULES{30, -5, false, true, 6, true};
    /// A row talking to the game through host and drag, laid out at the drop position's depth.
    GameOverOneConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag,
                        const glm::dvec4& dropPosition);
};

} // namespace quadrel
