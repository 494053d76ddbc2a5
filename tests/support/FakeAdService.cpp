/*
 * Stores requests as text, such as "a|b|true" for units a and b with the flag set, and emits the
 * reward before the close.
 */
#include "support/FakeAdService.h"

namespace quadrel {

void FakeAdService::initialize(const std::string& unitId, const std::string& secondUnitId) {
    initIds = {unitId, secondUnitId};
}

void FakeAdService::requestRewardedVideo(const std::string& unitId, bool flag, const std::string& secondUnitId) {
    requests.push_back(unitId + "|" + secondUnitId + (flag ? "|true" : "|false"));
}

void FakeAdService::watchToEnd() {
    videoRewarded.emit();
    videoClosed.emit();
}

} // namespace quadrel
