/*
 * Builds request options by value from two time-outs kept per world. A change through setTimeouts
 * therefore reaches options made afterwards, while those already handed out keep their values.
 */
#include "loader/LoaderOptions.h"
#include "platform/World.h"

namespace quadrel {

struct LoaderOptions::State {
    long connectMs = platform::HttpOptions{}.connectTimeoutMs;
    long totalMs = platform::HttpOptions{}.totalTimeoutMs;
};

LoaderOptions::State& LoaderOptions::state() { return platform::World::Get<State>(); }

platform::HttpOptions LoaderOptions::text() {
    platform::HttpOptions options;
    options.connectTimeoutMs = state().connectMs;
    options.totalTimeoutMs = state().totalMs;
    options.maxBodyBytes = platform::HttpOptions::TEXT_CAP;
    return options;
}

platform::HttpOptions LoaderOptions::picture() {
    // Starts from the text options so both kinds share the time-outs, then replaces the body cap.
    platform::HttpOptions options = text();
    options.maxBodyBytes = platform::HttpOptions::PICTURE_CAP;
    return options;
}

void LoaderOptions::setTimeouts(long connectMs, long totalMs) {
    state().connectMs = connectMs;
    state().totalMs = totalMs;
}

} // namespace quadrel
