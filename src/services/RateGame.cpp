/*
 * Empty bodies, so these calls have no effect in any order.
 */
#include "services/RateGame.h"

namespace quadrel {

void RateGame::Start() {}

void RateGame::IncrementEvent() {}

void RateGame::OnLaunch() {}

} // namespace quadrel
