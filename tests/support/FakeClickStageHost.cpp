/*
 * Keeps each countdown it hands out, so a test can position it later.
 */
#include "support/FakeClickStageHost.h"

namespace quadrel {

std::shared_ptr<IClickSound> FakeClickStageHost::playCountdown(double startMs) {
    if (soundOff) return nullptr;
    auto sound = std::make_shared<FakeClickSound>(startMs);
    countdowns.push_back(sound);
    return sound;
}

} // namespace quadrel
