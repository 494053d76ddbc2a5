#pragma once
// The key/value record handed to Tween::to. Nine keys are reserved ("ease",
// "onComplete", "onUpdate", "delay", "repeat", "yoyo", "repeatDelay",
// "startAt", "delayFrames"); every other key names a property of the target
// and its value is the end value. Keys keep the order they were first set in.
#include "tween/EaseFunction.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace quadrel {

class TweenProperties {
public:
    using Callback = std::function<void()>;
    using Value = std::variant<double, bool, EaseFunction, Callback, std::shared_ptr<const TweenProperties>>;

    /// Sets a number (end values, "delay", "repeat", colours...).
    template <typename T>
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
    TweenProperties& set(std::string_view key, T value) {
        return put(key, Value(static_cast<double>(value)));
    }
    /// Sets a boolean ("yoyo").
    template <typename T>
        requires std::same_as<T, bool>
    TweenProperties& set(std::string_view key, T value) {
        return put(key, Value(value));
    }
    /// Sets an easing ("ease").
    TweenProperties& set(std::string_view key, EaseFunction ease) { return put(key, Value(std::move(ease))); }
    /// Sets a callback ("onComplete", "onUpdate").
    TweenProperties& set(std::string_view key, Callback callback) { return put(key, Value(std::move(callback))); }
    /// Sets a nested record ("startAt").
    TweenProperties& set(std::string_view key, const TweenProperties& record) {
        return put(key, Value(std::make_shared<const TweenProperties>(record)));
    }

    /// The value under key, or null.
    const Value* find(std::string_view key) const;
    /// Every entry in key order.
    const std::vector<std::pair<std::string, Value>>& entries() const { return _entries; }
    /// True when key is one of the nine reserved keys.
    static bool IsReserved(std::string_view key);

    /// A value read as a real: numbers as they are, booleans 1 or 0, anything else 0.
    static double AsReal(const Value& v);
    /// A value read as a signed 32-bit integer (saturated; not a number gives 0).
    static int32_t AsInt(const Value& v);
    /// A value read as an unsigned 32-bit integer (negative numbers wrap; not a number gives 0).
    static uint32_t AsUint(const Value& v);
    /// A value read as a boolean: true, or a number other than 0.
    static bool AsBool(const Value& v);

private:
    TweenProperties& put(std::string_view key, Value value);

    std::vector<std::pair<std::string, Value>> _entries;
};

} // namespace quadrel
