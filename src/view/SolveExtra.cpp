/*
 * Handling and weighting walk the same three stages of player 0, skipping a null one; the weight
 * only asks whether they hold any pad at all.
 */
#include "view/SolveExtra.h"

#include "view/IConveyor.h"
#include "view/BaseExtraFactory.h"
#include "view/Player.h"

namespace quadrel {

void SolveExtra::handle() {
    BaseExtra::handle();
    Player* player = factory().player0();
    if (!player) return;
    // The list order is the priority: the first stage that yields a pad ends the search, so one
    // handling solves at most one pad.
    for (const auto& stage : {player->floor(), player->conveyor(), player->band()}) {
        if (!stage) continue;
        if (const auto pad = stage->choosePad(false, true)) {
            player->solvePad(pad);
            return;
        }
    }
}

int32_t SolveExtra::getPropability() {
    Player* player = factory().player0();
    if (!player) return 0;
    size_t held = 0;
    for (const auto& stage : {player->floor(), player->conveyor(), player->band()})
        if (stage) held += stage->getAllPads().size();
    return held > 0 ? 100 : 0;
}

} // namespace quadrel
