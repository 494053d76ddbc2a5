#pragma once
// The in-game screen that hosts the game view and its HUD.

namespace quadrel {

class Quadrel;

class GameScreen {
public:
    /// The application object, handed over at start-up (not owning).
    Quadrel* quadrel() const { return _quadrel; }
    /// Hands the application object to the screen.
    void setQuadrel(Quadrel* quadrel) { _quadrel = quadrel; }

private:
    Quadrel* _quadrel = nullptr;
};

} // namespace quadrel
