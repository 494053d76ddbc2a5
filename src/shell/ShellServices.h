#pragma once
// The services the composition root (AppRuntime) builds and hands to the
// application object, which hands each screen the ones it uses: the stored
// results and the settings record of the run.
#include <functional>

namespace quadrel {

class ISetting;
class Results;

struct ShellServices {
    /// The stored results of the run (must outlive the application).
    Results& results;
    /// The settings record of the run: null until the settings are loaded after the login.
    std::function<ISetting*()> settings;
};

} // namespace quadrel
