#pragma once
// The score extra: pays 150, 300 and then 600 points (by the number of score
// extras handled before it in the game) half a second after its pad is set,
// flown from the pad's place to player 0's score as a red score number.
#include "view/BaseExtra.h"

#include <cstdint>

namespace quadrel {

class ScoreExtra final : public BaseExtra {
public:
    using BaseExtra::BaseExtra;
    /// The amounts paid by the first, second and third (and every later) score extra handled in a game.
    static constexpr int32_t SCORES[3] = {150, 300, 600};
    /// The colour of the flying amount.
    static constexpr const char* COLOR = "#ff0000";
    /// Milliseconds between the placement and the payment.
    static constexpr double PAY_DELAY_MS = 500;

    /// Red.
    uint32_t color() const override { return 0xFF0000; }
    /// Takes the amount by the handled count, records itself handled and 500 ms later flies the amount from
    /// the pad's place to player 0's score (unless the game was cleared meanwhile).
    void handle() override;
};

} // namespace quadrel
