#pragma once
// The redrop extra: when its pad is set, player 0 throws one pad of its floor
// stage back onto the stages. It weighs more the more pads lie on the floor.
#include "view/BaseExtra.h"

#include <cstdint>

namespace quadrel {

class RedropExtra final : public BaseExtra {
public:
    using BaseExtra::BaseExtra;
    /// Amber.
    uint32_t color() const override { return 0xFFCF00; }
    /// Records itself handled, then player 0 throws back a pad of its floor stage (one with an extra too).
    void handle() override;
    /// With n the pads on player 0's floor stage that have hit something: round(sqrt(n) * 100); 0 for none.
    int32_t getPropability() override;
};

} // namespace quadrel
