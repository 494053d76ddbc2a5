#pragma once
// The floor row of Multi Stack (and of the search modes, where no pad reaches
// it): a pad lies where it lands, and a pad still on the row 12 seconds of
// play after it first entered it is placed automatically at a cost of 3 stars.
#include "stages/FloorRow.h"

namespace quadrel {

class GameOverConveyor final : public FloorRow {
public:
    /// The rules of this row: no sliding, the end 25 units outside the limit, 12 seconds of play per pad at 3 stars.
    static constexpr Rules RULES{0, 25, true, false, 3, false};
    /// A row talking to the game through host and drag, laid out at the drop position's depth.
    GameOverConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<IDragHost> drag, const glm::dvec4& dropPosition);
};

} // namespace quadrel
