#pragma once
// The game view and controller, one per process. It registers itself as the
// one instance when constructed; every subsystem reaches the running game
// through Instance().
#include "PadFlags.h"
#include "platform/Signal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quadrel {

class ErrorLog;
class GameScreen;

class Quadrel3D {
public:
    /// Registers this view as the process's one instance.
    Quadrel3D();
    /// Unregisters the view if it is the registered one.
    ~Quadrel3D();
    Quadrel3D(const Quadrel3D&) = delete;
    Quadrel3D& operator=(const Quadrel3D&) = delete;

    /// The one game view of the process, or null before it is made.
    static Quadrel3D* Instance();

    /// The frame event: fired by the main loop once per stage frame for the whole run.
    platform::Signal<> enterFrame;

    /// The in-game screen that holds the view (not owning), or null.
    GameScreen* gameScreen() const { return _gameScreen; }
    /// Set when the game screen creates its children.
    void setGameScreen(GameScreen* screen) { _gameScreen = screen; }

    /// The running game's flag word.
    uint32_t gameFlags() const { return _gameFlags; }

    /// Writes msg to the debug log and to the application's on-screen error log.
    void _trace(const std::string& msg);

private:
    ErrorLog* errorLog() const;

    static Quadrel3D* sInstance;
    GameScreen* _gameScreen = nullptr;
    uint32_t _gameFlags = PadFlags::INITIAL_GAME_FLAGS;
    std::vector<std::string> _untraced; // messages from before the application was reachable
};

} // namespace quadrel
