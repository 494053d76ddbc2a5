/*
 * Picks the amount by the number of extras handled so far and notes the carrier pad's position
 * before the base handling runs; without a pad nothing is scheduled.
 */
#include "extras/ScoreExtra.h"

#include "components/Quadrel3D.h"
#include "extras/BaseExtraFactory.h"
#include "pads/PadObject.h"
#include "TraceSink.h"

#include <algorithm>

namespace quadrel {

void ScoreExtra::handle() {
    // A count of 5 is capped to entry 2.
    const int32_t amount = SCORES[std::min(factory().handledExtras(), 2)];
    const auto carrier = pad();
    const bool hadPad = carrier != nullptr;
    const glm::dvec3 position = hadPad ? carrier->position() : glm::dvec3{};
    BaseExtra::handle();
    if (!hadPad) return;
    Quadrel3D& view = factory().view();
    factory().schedule(PAY_DELAY_MS, [&view, amount, position] {
        (void)view, (void)amount, (void)position;
        TraceSink::Write("not built yet: ScoreExtra::handle (payment)");
    });
}

} // namespace quadrel
