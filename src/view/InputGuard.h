#pragma once
// The guard around the game view's input and hover handlers: an error thrown
// by a handler goes to the error log (through the trace sink) and the event
// ends there; what the handler changed before the error stays changed.
#include "core/TraceSink.h"
#include "platform/Guard.h"

#include <string>
#include <string_view>

namespace quadrel {

template <typename F>
void guardInput(F&& f) {
    platform::guard(f, [](std::string_view what) { TraceSink::Write(std::string(what)); }, platform::UNCAUGHT_ERROR);
}

} // namespace quadrel
