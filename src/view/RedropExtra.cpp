/*
 * Both methods work on player 0's floor stage: the weight grows with the pads there that have
 * collided, and handling picks one pad and hands it to rethrowPad.
 */
#include "view/RedropExtra.h"

#include "view/IConveyor.h"
#include "view/BaseExtraFactory.h"
#include "view/Player.h"
#include "figure/PadObject.h"

#include <cmath>

namespace quadrel {

void RedropExtra::handle() {
    BaseExtra::handle();
    Player* player = factory().player0();
    if (!player || !player->floor()) return;
    if (const auto pad = player->floor()->choosePad(false, false)) player->rethrowPad(pad);
}

int32_t RedropExtra::getPropability() {
    Player* player = factory().player0();
    if (!player || !player->floor()) return 0;
    int32_t n = 0;
    for (const auto& pad : player->floor()->getAllPads())
        if (pad && pad->collisions() > 0) ++n;
    // The root flattens the growth: 1 pad gives 100, 2 give 141, 4 give 200.
    return n == 0 ? 0 : int32_t(std::lround(std::sqrt(double(n)) * 100.0));
}

} // namespace quadrel
