/*
 * Counts milliseconds on steady_clock from the construction of a SystemClock, so changes to the
 * system date do not move it.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {

static double steadyMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

SystemClock::SystemClock() : _startMs(steadyMs()) {}

double SystemClock::nowMs() const { return steadyMs() - _startMs; }

} // namespace platform
