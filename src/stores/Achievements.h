#pragma once
// A game's counters keyed by player and key, with a text form: for each counter
// that is not 0, in the order its pair was first used, "key,player,value;"
// ("stars,0,12;pads,1,5;"). Every operation that names a pair not yet in the
// table adds it at 0, reads included.
#include "stores/Achievement.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quadrel {

class Achievements {
public:
    /// The counter's value, 0 for a new pair.
    int32_t getValue(uint32_t player, const std::string& key);
    /// Sets the counter.
    void setValue(uint32_t player, const std::string& key, int32_t value);
    /// Adds value to the counter and returns value.
    int32_t incValue(uint32_t player, const std::string& key, int32_t value);
    /// Adds every counter of other, in its order; pairs new here are appended in that order.
    void addAchievements(const Achievements& other);
    /// Every value becomes 0; the entries and their order stay.
    void reset();
    /// The text form of the counters that are not 0.
    std::string serialize() const;
    /// Resets, then sets a counter for each "key,player,value;" piece of data. Text after the
    /// last ";" is ignored; a part that is no number reads 0.
    void deserialize(std::string_view data);
    /// The entries in the order their pairs were first used.
    const std::vector<Achievement>& entries() const { return _achievements; }

private:
    Achievement& entry(uint32_t player, const std::string& key);

    std::vector<Achievement> _achievements;
};

} // namespace quadrel
