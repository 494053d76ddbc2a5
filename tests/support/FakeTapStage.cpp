/*
 * Counts a tutorial step before running the hook, so the hook sees it included.
 */
#include "support/FakeTapStage.h"

namespace quadrel {

void FakeTapStage::tutorial() {
    ++tutorialSteps;
    if (onTutorial) onTutorial();
}

void FakeTapStage::onCorrectPad(const glm::dvec3& position, int32_t scores) { correct.push_back({position, scores}); }

} // namespace quadrel
