#pragma once
// The running game's shared record: the loaded object, the players, the run's
// clocks and counters, the zoom and the scene parts. The game view owns it and
// hands it to the collaborators that read and write it through their
// constructors; nothing else reaches it.
#include "core/PadFlags.h"
#include "scene3d/ClipPlane.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace gfx {
class DirectionalLight;
class View;
} // namespace gfx

namespace platform {
class Clock;
}

namespace quadrel {

class Axis;
class IObjectRecords;
class BackgroundRenderer;
class Channel;
class ExtraFactories;
class GameScreen;
class IExtra;
class IGameMode;
class IMouseControl;
class IPadDesc;
class IPlayer;
class IScreenLayout;
class PadObject;
class PaddedObject;
class Physics;
class Player;

struct Quadrel3DState {
    /// The ready countdown's idle value (the view's READY_IDLE).
    static constexpr uint32_t READY_IDLE_STATE = 5;

    Quadrel3DState();
    ~Quadrel3DState();
    Quadrel3DState(const Quadrel3DState&) = delete;
    Quadrel3DState& operator=(const Quadrel3DState&) = delete;

    GameScreen* gameScreen = nullptr;
    IObjectRecords* records = nullptr;  // the stored results of the played object, or null (not owned)
    uint32_t gameFlags = PadFlags::INITIAL_GAME_FLAGS;
    std::shared_ptr<IPadDesc> padDesc;
    bool objectLoaded = false;
    bool contentLoaded = false;
    bool flatObject = false;
    bool boxObject = false;
    double rotationSpeed = 0;
    double padScale = 1;
    uint32_t gamePadColors = 12;
    glm::dvec4 startRotation{};
    gfx::View* view = nullptr;
    std::unique_ptr<gfx::View> ownView;            // the view createChildren makes
    std::shared_ptr<BackgroundRenderer> renderer;
    const platform::Clock* clock = nullptr;
    double stageWidth = 0, stageHeight = 0;
    IGameMode* gameSettings = nullptr;
    std::shared_ptr<IScreenLayout> screenLayout;
    int32_t difficultyLevel = -1;
    bool difficultySet = false;
    std::optional<bool> touchInput;  // a test's answer to touchInput(), else the stage's
    double zoomMin = 1, zoomMax = 4;
    double zoomFactor = 1;
    uint32_t destPadColor = 0x00FFFFFF;
    std::shared_ptr<PaddedObject> paddedObject;
    std::unique_ptr<Physics> physics;
    std::vector<std::shared_ptr<Player>> players;
    std::vector<IPlayer*> playerViews;  // players as IPlayer, in the same order
    std::vector<std::shared_ptr<Axis>> axis;
    std::array<uint32_t, 3> limitInterval{};
    std::array<int32_t, 3> minInterval{}, maxInterval{};
    std::array<int32_t, 3> minVisibleInterval{}, maxVisibleInterval{};
    bool defaultSettings = false;
    bool perfectGame = true;
    bool finished = false;
    bool paused = false;
    bool active = false;
    bool reset = true;
    uint32_t ready = READY_IDLE_STATE;
    int32_t bpz = 0;
    std::vector<int32_t> padsOnFloorLimits;
    double startTick = 0, lastTick = 0, endTick = 0;
    double timeSinceLastConnect = 0;
    std::shared_ptr<PadObject> highlightedPad;

    std::unique_ptr<ExtraFactories> extraFactories;
    std::vector<std::shared_ptr<IExtra>> extrasFree, extrasAssigned;
    uint64_t generation = 0;  // counts loads and resets; a delayed step of an older game does nothing
    std::shared_ptr<Channel> music;    // the view's own game track: stays empty (the application plays it)
};

} // namespace quadrel
