#pragma once
// The services of the tests' world, for an application a test builds itself:
// the world's stored results and its settings record (null until loaded).
#include "shell/ShellServices.h"
#include "stores/Results.h"
#include "stores/Settings.h"

namespace quadrel {

inline ShellServices WorldServices() { return {Results::Instance(), [] { return Settings::Instance(); }}; }

} // namespace quadrel
