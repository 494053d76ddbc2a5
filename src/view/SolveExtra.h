#pragma once
// The solve extra: when its pad is set, player 0 has one more pad without an
// extra placed automatically (floor first, then conveyor, then band).
#include "view/BaseExtra.h"

#include <cstdint>

namespace quadrel {

class SolveExtra final : public BaseExtra {
public:
    using BaseExtra::BaseExtra;
    /// Lime.
    uint32_t color() const override { return 0xCFFF00; }
    /// Records itself handled, then player 0 solves a pad without an extra of its floor, conveyor or band.
    void handle() override;
    /// 100 while player 0's floor, conveyor and band stages hold a pad, else 0.
    int32_t getPropability() override;
};

} // namespace quadrel
