#pragma once
// The in-game screen that hosts the game view and its HUD.
#include <cstdint>
#include <memory>

namespace quadrel {

class IPadDesc;
class IApplication;
class Quadrel3D;

class GameScreen {
public:
    /// The application object, handed over at start-up (not owning).
    IApplication* quadrel() const { return _quadrel; }
    /// Hands the application object to the screen.
    void setQuadrel(IApplication* quadrel) { _quadrel = quadrel; }
    /// Resets the game view and loads desc into it, flags masked with andFlags.
    void load(std::shared_ptr<IPadDesc> desc, int32_t andFlags = -1);

private:
    IApplication* _quadrel = nullptr;
};

} // namespace quadrel
