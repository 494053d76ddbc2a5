#pragma once
// A floor row for tests of the game view's placement scoring: a stage that
// judges every placement with a fixed number of extra points for a user's
// placement (0 for an automatic one) and records what it was asked.
#include "view/IFloorRow.h"
#include "view/Player.h"
#include "support/KeepingConveyor.h"

#include <vector>

namespace quadrel {

class FakeFloorRow : public KeepingConveyor, public IFloorRow {
public:
    struct Judgement {
        bool solvedByUser;
        int32_t t;
        uint32_t player;
    };

    explicit FakeFloorRow(int32_t extraPoints) : extraPoints(extraPoints) {}
    int32_t addAchivements(bool solvedByUser, int32_t t, Player& player,
                           const std::shared_ptr<PadObject>&) override {
        judgements.push_back({solvedByUser, t, player.index()});
        return solvedByUser ? extraPoints : 0;
    }

    int32_t extraPoints;
    std::vector<Judgement> judgements;
};

} // namespace quadrel
