/*
 * Keeps the counters in one vector and reaches a single counter through entry, which searches the
 * vector and appends the pair when it is missing. The text form separates fields by commas and
 * pieces by semicolons, so keys must hold neither. Counters at 0 are left out of the text, so a
 * fresh table filled from it lacks those pairs.
 */
#include "stores/Achievements.h"

#include "helper/NumberParse.h"

namespace quadrel {

// The reference holds until the next append, which may move the vector's elements.
Achievement& Achievements::entry(uint32_t player, const std::string& key) {
    for (auto& a : _achievements)
        if (a.player() == player && a.key() == key) return a;
    return _achievements.emplace_back(player, key);
}

int32_t Achievements::getValue(uint32_t player, const std::string& key) { return entry(player, key).value(); }

void Achievements::setValue(uint32_t player, const std::string& key, int32_t value) {
    entry(player, key).setValue(value);
}

int32_t Achievements::incValue(uint32_t player, const std::string& key, int32_t value) {
    return entry(player, key).increment(value);
}

void Achievements::addAchievements(const Achievements& other) {
    for (const auto& a : other._achievements) incValue(a.player(), a.key(), a.value());
}

void Achievements::reset() {
    for (auto& a : _achievements) a.setValue(0);
}

std::string Achievements::serialize() const {
    std::string text;
    for (const auto& a : _achievements) {
        if (a.value() == 0) continue;
        text += a.key();
        text += ',';
        text += std::to_string(a.player());
        text += ',';
        text += std::to_string(a.value());
        text += ';';
    }
    return text;
}

void Achievements::deserialize(std::string_view data) {
    reset();
    // Each pass cuts one piece at its semicolon: "stars,0,12;" gives key stars, player 0 and value
    // 12. Of two pieces for the same pair the later one wins.
    for (size_t end; (end = data.find(';')) != std::string_view::npos; data.remove_prefix(end + 1)) {
        std::string_view piece = data.substr(0, end);
        std::string_view parts[3];
        for (int k = 0; k < 3; ++k) {
            const size_t comma = piece.find(',');
            parts[k] = piece.substr(0, comma);
            piece = comma == std::string_view::npos ? std::string_view() : piece.substr(comma + 1);
        }
        setValue(NumberParse::toUint(parts[1]), std::string(parts[0]), NumberParse::toInt(parts[2]));
    }
}

} // namespace quadrel
