#pragma once
// The guard around the game view's input and hover handlers: an error thrown
// by a handler goes to the error log (through the trace sink) and the event
// ends there; what the handler changed before the error stays changed.
#include "core/TraceSink.h"

#include <exception>

namespace quadrel {

template <typename F>
void guardInput(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        TraceSink::Write(e.what());
    } catch (...) {
        TraceSink::Write("Uncaught error");
    }
}

} // namespace quadrel
