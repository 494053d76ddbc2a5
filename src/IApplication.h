#pragma once
// What the game view and the in-game screens ask of the application object:
// its activation state, the current screen and the shared background layer.
// The application (Quadrel) implements it and hands itself to the screens.
#include <string>

namespace quadrel {

class Background;

class IApplication {
public:
    virtual ~IApplication() = default;
    /// True from the application's deactivation until its next activation.
    virtual bool deactivated() const = 0;
    /// The name of the current screen ("" before the first).
    virtual const std::string& getScreen() const = 0;
    /// Makes the named screen the current one.
    virtual void setScreen(const std::string& name) = 0;
    /// The one layer of background pictures behind all screens.
    virtual Background& background() = 0;
};

} // namespace quadrel
