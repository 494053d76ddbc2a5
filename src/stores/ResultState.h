#pragma once
// The per-item state bits that Results keeps beside the experience and bests.
#include <cstdint>

namespace quadrel {

struct ResultState {
    /// The player has entered the folder or played the object.
    static constexpr uint32_t RESULT_STATE_OPENED = 1;
    /// The object was played by two players.
    static constexpr uint32_t RESULT_STATE_MULTIPLAYER = 2;
    /// The object was won perfectly with default settings outside a tutorial.
    static constexpr uint32_t RESULT_STATE_PERFECT = 4;
    /// The object became visible through a visibility condition other than the always-true one.
    static constexpr uint32_t RESULT_STATE_REVEALED = 8;
};

} // namespace quadrel
