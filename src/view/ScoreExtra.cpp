/*
 * Pays a fixed amount for a placed pad, with a delay between reading the values and paying them
 * out.
 */
#include "view/ScoreExtra.h"

#include "view/Quadrel3D.h"
#include "view/Quadrel3DPlacement.h"
#include "view/BaseExtraFactory.h"
#include "view/Player.h"
#include "figure/PadObject.h"

#include <algorithm>
#include <string>

namespace quadrel {

void ScoreExtra::handle() {
    // Read before BaseExtra::handle() records this extra, so the first one sees 0 and gets 150;
    // from the third on the index stays 2.
    const int32_t amount = SCORES[std::min(factory().handledExtras(), 2)];
    const auto carrier = pad();
    const bool hadPad = carrier != nullptr;
    const glm::dvec3 position = hadPad ? carrier->position() : glm::dvec3{};
    BaseExtra::handle();
    if (!hadPad) return;
    BaseExtraFactory* const owner = &factory();
    owner->schedule(PAY_DELAY_MS, [owner, amount, position] {
        if (Player* player = owner->player0()) owner->view().placement().addScore3D(amount, position, *player, std::string(COLOR));
    });
}

} // namespace quadrel
