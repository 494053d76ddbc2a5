#pragma once
// The one error guard of the game: runs a step and hands the text of whatever it throws to a sink, so a
// failing handler leaves a line in a log and its caller goes on. What the step changed before it threw
// stays changed.
#include <exception>
#include <string_view>

namespace platform {

/// The text a sink receives for a thrown value that is no std::exception, unless the caller names its own.
inline constexpr std::string_view UNKNOWN_ERROR = "unknown error";
/// The text the stage handlers and the game view have always logged for such a value.
inline constexpr std::string_view UNCAUGHT_ERROR = "Uncaught error";

/// Runs step. Anything it throws is caught: onError receives the what() text of a std::exception, else
/// unknown. True when step ran through.
template <class Step, class OnError>
bool guard(Step&& step, OnError&& onError, std::string_view unknown = UNKNOWN_ERROR) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        onError(std::string_view(e.what()));
    } catch (...) {
        onError(unknown);
    }
    return false;
}

} // namespace platform
