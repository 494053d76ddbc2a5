#pragma once
// The game view and controller, one per process. It registers itself as the
// one instance when constructed; every subsystem reaches the running game
// through Instance().
#include "PadFlags.h"
#include "platform/Signal.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class ErrorLog;
class GameScreen;
class IPadDesc;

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

    /// Keeps desc as padDesc, reads its flags (masked with andFlags), colours, rotation and
    /// scale, then loads it; objectLoaded turns true when that load calls back before a reset.
    void load(std::shared_ptr<IPadDesc> desc, int32_t andFlags = -1);
    /// Ends the running game; padDesc stays for a retry.
    void reset();
    /// The running object's descriptor, or null before the first load.
    const std::shared_ptr<IPadDesc>& padDesc() const { return _padDesc; }
    /// The running object's text and pictures have arrived since the last load.
    bool objectLoaded() const { return _objectLoaded; }
    /// The running object is one cell thick.
    bool flatObject() const { return _flatObject; }
    /// The running object's cells fill a full box.
    bool boxObject() const { return _boxObject; }
    /// The running object turns by itself.
    bool rotatingObject() const { return _rotatingObject; }
    /// The running object's pad scale (1 for a flat object).
    double padScale() const { return _padScale; }
    /// The number of pad colour groups (1 for a flat object).
    uint32_t gamePadColors() const { return _gamePadColors; }
    /// The running object's start rotation: axis and angle.
    const glm::dvec4& startRotation() const { return _startRotation; }

    /// Writes msg to the debug log and to the application's on-screen error log.
    void _trace(const std::string& msg);

private:
    ErrorLog* errorLog() const;

    static Quadrel3D* sInstance;
    GameScreen* _gameScreen = nullptr;
    uint32_t _gameFlags = PadFlags::INITIAL_GAME_FLAGS;
    std::shared_ptr<IPadDesc> _padDesc;
    uint64_t _loadGeneration = 0;  // counts loads and resets; a stale load callback is ignored
    bool _objectLoaded = false;
    bool _flatObject = false;
    bool _boxObject = false;
    bool _rotatingObject = false;
    double _padScale = 1;
    uint32_t _gamePadColors = 1;
    glm::dvec4 _startRotation{};
    std::vector<std::string> _untraced; // messages from before the application was reachable
};

} // namespace quadrel
