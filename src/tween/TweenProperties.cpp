/*
 * Stores entries in a vector searched from the front, which keeps their order and suits short
 * records. Readers convert on demand through the As functions, which accept every value type and
 * fall back to 0 or false.
 */
#include "tween/TweenProperties.h"

#include <array>
#include <cmath>

namespace quadrel {

namespace {
constexpr std::array<std::string_view, 9> RESERVED{"ease",        "onComplete", "onUpdate", "delay",      "repeat",
                                                    "yoyo",        "repeatDelay", "startAt", "delayFrames"};
}

// Setting a key again replaces its value but keeps its first position.
TweenProperties& TweenProperties::put(std::string_view key, Value value) {
    for (auto& e : _entries) {
        if (e.first == key) {
            e.second = std::move(value);
            return *this;
        }
    }
    _entries.emplace_back(std::string(key), std::move(value));
    return *this;
}

const TweenProperties::Value* TweenProperties::find(std::string_view key) const {
    for (const auto& e : _entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

bool TweenProperties::IsReserved(std::string_view key) {
    for (auto k : RESERVED)
        if (k == key) return true;
    return false;
}

double TweenProperties::AsReal(const Value& v) {
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    return 0.0;
}

int32_t TweenProperties::AsInt(const Value& v) {
    double d = std::trunc(AsReal(v));
    if (std::isnan(d)) return 0;
    // Range checks come before the cast, because casting a double that does not fit is undefined;
    // 2.9 becomes 2 and -2.9 becomes -2.
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(d);
}

uint32_t TweenProperties::AsUint(const Value& v) {
    double d = std::trunc(AsReal(v));
    if (!std::isfinite(d)) return 0;
    // The remainder keeps its sign and fits 64 bits, and the unsigned cast then wraps it: -1 gives
    // 4294967295 and 4294967297 gives 1.
    return static_cast<uint32_t>(static_cast<int64_t>(std::fmod(d, 4294967296.0)));
}

bool TweenProperties::AsBool(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto d = std::get_if<double>(&v)) return *d != 0 && !std::isnan(*d);
    return false;
}

} // namespace quadrel
