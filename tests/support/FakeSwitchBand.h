#pragma once
// A tap band for tests of the game view: a stage that holds every pad it is
// offered and whose next target the switch icon shows after a placement.
#include "view/ISwitchPadBand.h"
#include "support/KeepingConveyor.h"

#include <cstddef>

namespace quadrel {

class FakeSwitchBand : public KeepingConveyor, public ISwitchPadBand {
public:
    FakeSwitchBand() : KeepingConveyor(size_t(-1)) {}
};

} // namespace quadrel
