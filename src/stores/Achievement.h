#pragma once
// One per-game counter: a player's value under a key.
#include <cstdint>
#include <string>

namespace quadrel {

class Achievement {
public:
    /// A counter of player under key, at 0.
    Achievement(uint32_t player, std::string key) : _key(std::move(key)), _player(player) {}

    /// The counter's key ("stars", "pads", ...).
    const std::string& key() const { return _key; }
    /// The player index.
    uint32_t player() const { return _player; }
    /// The counter's value.
    int32_t value() const { return _value; }
    /// Sets the counter's value.
    void setValue(int32_t value) { _value = value; }
    /// Adds val (wrapping at 32 bits) and returns val, the amount added.
    int32_t increment(int32_t val);

private:
    std::string _key;
    int32_t _value = 0;
    uint32_t _player;
};

} // namespace quadrel
