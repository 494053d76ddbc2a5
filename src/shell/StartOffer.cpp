/*
 * Works out the offer once, in the constructor; the getters return stored values, so a changed
 * experience needs a new StartOffer.
 */
#include "shell/StartOffer.h"

#include "core/IPadDesc.h"
#include "conditions/ConditionTrue.h"
#include "stores/Results.h"

namespace quadrel {

namespace {
bool unconditioned(const std::shared_ptr<ICondition>& c) {
    return !c || dynamic_cast<const ConditionTrue*>(c.get()) != nullptr;
}
} // namespace

StartOffer::StartOffer(const IPadDesc& object, const Results& results) {
    // An experience of 0 already counts as finished.
    _completed = results.getExperience(object.completeName()) >= 0;
    _ignoreDefault =
        _completed || (unconditioned(object.enabledCondition()) && unconditioned(object.visibleCondition()));
    // For an unfinished object with a condition, default level 3 gives 1u << 3 = 8, that level
    // alone.
    const int32_t defLevel = object.gameDefaultDiffLevel();
    // A default level outside 0..31 cannot be a mask bit: the object's own levels are offered.
    if (defLevel < 0 || defLevel > 31 || _ignoreDefault)
        _levels = object.gameAvailableDiffLevels();
    else
        _levels = 1u << uint32_t(defLevel);
    const auto all = object.gameAvailableModes();
    _defaultMode = object.gameDefaultMode();
    if (_defaultMode.empty() && !all.empty()) _defaultMode = all.front();
    // Asks the object again because _defaultMode may hold the fallback, which must not narrow the
    // offer.
    if (object.gameDefaultMode().empty() || _ignoreDefault)
        _modes = all;
    else
        _modes = {object.gameDefaultMode()};
}

} // namespace quadrel
