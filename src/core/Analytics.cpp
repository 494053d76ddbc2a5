/*
 * Gives each analytics call an empty body, so callers may raise events or errors at any time
 * without effect.
 */
#include "core/Analytics.h"

namespace quadrel {

void Analytics::Start() {}

bool Analytics::End() { return false; }

void Analytics::RaiseEvent(const std::string&, const std::map<std::string, std::string>&) {}

void Analytics::StartEvent(const std::string&) {}

void Analytics::StopEvent(const std::string&) {}

void Analytics::RaiseError(const std::string&, const std::string&) {}

} // namespace quadrel
