#pragma once
// The game view: a small facade over the collaborators that run the game.
// It answers what lower code asks of the one game view (IGameView and the HUD's
// hosts) from the running game's record, and hands out its collaborators.
#include "view/IGameView.h"
#include "core/PadFlags.h"
#include "hud/IOverlayHost.h"
#include "hud/IInfoPanelHost.h"
#include "hud/IZoomView.h"
#include "hud/ViewClipPlanes.h"
#include "platform/Signal.h"
#include "scene3d/ClipPlane.h"
#include "view/NoViewSettings.h"
#include "view/Quadrel3DState.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gfx {
class DirectionalLight;
class GpuDevice;
class Node;
class View;
} // namespace gfx

namespace ui {
class Node;
}

namespace platform {
class Clock;
class Device;
class Random;
class Stage;
class Timers;
struct KeyEvent;
struct MouseEvent;
struct TouchEvent;
} // namespace platform

namespace quadrel {

class Axis;
class Background;
class IObjectRecords;
class BackgroundRenderer;
class Channel;
class ExtraFactories;
class GameScreen;
class IExtra;
class IGameMode;
class IPadDesc;
class IPlayerSeat;
class IScreenLayout;
class IViewInputHost;
class PadObj;
class PadObject;
class PaddedObject;
class Physics;
class Player;
class Quadrel3DClipPlanes;
class Quadrel3DEndOfGame;
class Quadrel3DFrameLoop;
class Quadrel3DInputHost;
class Quadrel3DLights;
class Quadrel3DMusic;
class Quadrel3DPlacement;
class Quadrel3DPlayerSeat;
class Quadrel3DPointer;
class Quadrel3DRotation;
class Quadrel3DSetup;
class Quadrel3DStageInput;
class Quadrel3DTouch;
class Sounds;
struct Quadrel3DHud;

// The game view is a facade. Each area of the game's behaviour is a collaborator in a file pair of its own
// (view/Quadrel3D<Area>.{h,cpp}): set-up and loading, the frame loop, the pointer, touch and rotation input,
// the stage input, placement and scoring, the end of a game, the lights, the music and the clip planes. The
// view owns the running game's record (Quadrel3DState) and hands it, with itself, to each collaborator
// through its constructor; no collaborator reaches the view's own members. Callers ask the collaborator that
// owns an operation, through its accessor (setup(), frameLoop(), pointer(), placement(), ...).
class Quadrel3D : public IGameView, public IZoomView, public IOverlayHost, public IInfoPanelHost {
public:
    /// Height-to-width ratio of the play field (4:3).
    static constexpr double RATIO = 0.75;
    /// Mouse gesture states: no press; pressed and not yet moved more than 5 pixels (moving: MOUSE_STATE_MOVING).
    static constexpr int32_t MOUSE_STATE_NONE = 0;
    static constexpr int32_t MOUSE_STATE_PRESSED = 1;
    /// A free touch slot.
    static constexpr int32_t TOUCH_STATE_NONE = -1;
    /// Bit numbers of the rotation sources: one touch finger, the mouse, the Control key, the Shift key.
    static constexpr uint32_t ROTATE_TOUCH = 0, ROTATE_MOUSE = 1, ROTATE_CTRL = 2, ROTATE_SHIFT = 3;
    /// Coin prices of the align, sort and highlight tools.
    static constexpr int32_t COINS_ALIGN = 2, COINS_SORT = 5, COINS_HIGHLIGHT = 10;
    /// A pad dragged by touch follows a point (view width + view height) x this many pixels above the finger.
    static constexpr double FINGER_OFFSET = 0.05;
    /// Seconds of a full half-turn flip of a flat figure.
    static constexpr double FLIP_TIME = 1.2;
    /// Start point of the conveyor stage.
    static constexpr glm::dvec3 CONVEYOR_START{NPADS_WIDTH * 0.5, NPADS_WIDTH * 0.4, DIST * 1.4};
    /// End point of the conveyor and floor stages and of every stage's repositioning.
    static constexpr glm::dvec3 CONVEYOR_END{NPADS_WIDTH * 0.2, NPADS_WIDTH * 0.15, DIST};
    /// Drop point of the band, floor and flying stages.
    static constexpr glm::dvec3 DROP_POSITION{NPADS_WIDTH * -0.2, NPADS_WIDTH * -0.15, DIST * 0.9};
    /// Seconds over which the figure glides to a new object position.
    static constexpr double NEW_POSITION_TIME = 0.75;
    /// Design units between the centre area's bottom and the usable area's bottom (or the banner's top).
    static constexpr double CENTER_BOTTOM_MARGIN = 70;
    /// Seconds between two set-up steps, and between two checks of a step that waits.
    static constexpr double STEP_DELAY = 0.08;
    static constexpr double POLL_DELAY = 0.1;
    /// The ready countdown: idle, and the value it starts at once the figure is built.
    static constexpr uint32_t READY_IDLE = 5;
    static constexpr uint32_t READY_COUNTDOWN = 4;

    /// Registers this view as the process's one instance. The collaborators read the user's settings through
    /// settings (which must outlive the view); with none, the view has no settings record and plays with the defaults.
    /// records (which must outlive the view) are the stored results the view shows and marks for its object:
    /// the best score in the player's panel, the opened mark of a tutorial object; with none, no best score
    /// shows and nothing is marked.
    explicit Quadrel3D(const IViewSettings* settings = nullptr, IObjectRecords* records = nullptr);
    /// Unregisters the view if it is the registered one.
    ~Quadrel3D() override;
    Quadrel3D(const Quadrel3D&) = delete;
    Quadrel3D& operator=(const Quadrel3D&) = delete;

    /// The one game view of the process, or null before it is made (for callers not yet handed the view).
    static Quadrel3D* Instance();

    /// The frame event: fired by the main loop once per stage frame for the whole run.
    platform::Signal<> enterFrame;

    /// The running game's flag word.
    uint32_t gameFlags() const override { return _state.gameFlags; }
    /// The mode's players of the running game in index order; 0 while there is no player list.
    uint32_t playerCount() const override { return uint32_t(_state.playerViews.size()); }
    /// Whether the running game was started with the object's default settings (kept over resets).
    bool defaultSettings() const override { return _state.defaultSettings; }
    /// Adds value to the running mode's counter key of player; nothing without a mode.
    void achieve(uint32_t player, const std::string& key, int32_t value) override;
    /// The width of the 3D view in pixels (the stage's width before the view exists).
    double viewWidth() const override;
    /// The largest of the running figure's three cell counts (1 without a figure).
    uint32_t largestPartition() const override;
    /// Fireworks or firewheels over obj for duration seconds, through the game screen's fireworks.
    void addFirewheelsTo(const ui::Node& obj, double duration) override;
    /// Places obj inside its panel at design box (x, y, w, h) by the layout scale alone; nothing without the
    /// coordinate system.
    void transformObjectPure(ui::Node& obj, double x, double y, double w, double h) override;

    /// The running object's descriptor, or null before the first load.
    const std::shared_ptr<IPadDesc>& padDesc() const override { return _state.padDesc; }
    /// The running object is one cell thick.
    bool flatObject() const override { return _state.flatObject; }
    /// The running object's cells fill a full box.
    bool boxObject() const override { return _state.boxObject; }
    /// The running object turns by itself.
    bool rotatingObject() const override { return _state.rotationSpeed != 0; }
    /// The running object's pad scale (1 for a flat object).
    double padScale() const override { return _state.padScale; }
    /// The number of pad colour groups (1 for a flat object).
    uint32_t gamePadColors() const override { return _state.gamePadColors; }

    /// The 3D view (not owning), or null before it is made.
    gfx::View* view() const override { return _state.view; }
    /// The name of the application's current screen ("" before the game screen is wired).
    std::string currentScreen() const override;
    /// The application's background layer, or null before the game screen is wired.
    IBackground* background() const override;
    /// The wall clock of the run (not owning), or null.
    const platform::Clock* clock() const override { return _state.clock; }
    /// The stage's size in pixels.
    double stageWidth() const override { return _state.stageWidth; }
    double stageHeight() const override { return _state.stageHeight; }
    /// The running game mode (not owning), or null.
    IGameMode* gameSettings() const override { return _state.gameSettings; }
    /// The chosen difficulty level, 0 to 4; the largest unsigned value while unset (at start and after reset).
    uint32_t difficultyLevel() const override { return uint32_t(_state.difficultyLevel); }
    /// The device takes touch input: what the stage whose input the view reads answers (asked at every call,
    /// false before the view is on a stage), unless a test has told it otherwise.
    bool touchInput() const override;
    /// World width and height of the centre area at the figure's depth.
    double objectWidth() const override;
    double objectHeight() const override;
    /// Zoom limits (1 and 4 until a figure sets them).
    double zoomMin() const override { return _state.zoomMin; }
    void setZoomMin(double z) override { _state.zoomMin = z; }
    double zoomMax() const override { return _state.zoomMax; }
    void setZoomMax(double z) override { _state.zoomMax = z; }
    /// The figure's zoom (1 at first).
    double zoomFactor() const override { return _state.zoomFactor; }
    /// Clamps z to the zoom limits; a changed value scales the figure by new / old and tells the zoom slider.
    void setZoomFactor(double z) override;
    /// The figure's transform without its translation, divided by the zoom factor and, with
    /// withPadScale false, further by min(1, padScale); identity without a figure.
    glm::dmat4 getRotation(bool withPadScale = true) const override;
    /// The figure's actual centre, (0, 0, 0) without a figure.
    glm::dvec3 getActualCenter() const override;
    /// The figure's position in the scene, (0, 0, 0) without a figure.
    glm::dvec3 getActualPosition() const override;
    /// A new list of the scene's three directional lights, in their order.
    std::vector<std::shared_ptr<gfx::DirectionalLight>> getLights() const override;
    /// The clip planes along the edges of the usable area (none for a flat object).
    const std::vector<ClipPlane>& clipPlanes() const override;
    /// Gives every surface material under container the scene's lights; a flat object's stay unlit.
    void applyLights(gfx::Node& container) const override;
    /// The one physics world of the run, made with the view.
    Physics* physics() const override { return _state.physics.get(); }
    /// The players of the running game as lower code sees them (not owned).
    std::vector<IPlayer*> players() const override { return _state.playerViews; }
    /// The pointer chain member that owns the present press (not owned), or null; and the gesture's state.
    IMouseControl* mouse() const override;
    int32_t mouseState() const override;
    /// ARGB colour of the empty destination cells: white with alpha 0 or 255.
    uint32_t destPadColor() const override { return _state.destPadColor; }

    /// With three axes: their intervals go to the figure's setClip, then the figure's visibility check runs.
    void recomputePaddedObject() override;

    // --- the collaborators (each owns its operations; callers ask them) ---
    /// Set-up, loading, start and reset, and the loaded object's values.
    Quadrel3DSetup& setup() const { return *_setup; }
    /// The frame loop, the run's clocks and counters, and the HUD it writes every frame.
    Quadrel3DFrameLoop& frameLoop() const { return *_frameLoop; }
    /// The pointer chain, mouse and keys; the touch fingers; the figure's turning and flip.
    Quadrel3DPointer& pointer() const { return *_pointer; }
    Quadrel3DTouch& touch() const { return *_touch; }
    Quadrel3DRotation& rotation() const { return *_rotation; }
    /// The hold on the stage's input events, and which input host is in effect.
    Quadrel3DStageInput& stageInput() const { return *_stageInput; }
    /// What the input asks of the game screen and the players: the game's own forwarding unless replaced.
    IViewInputHost& inputHost() const;
    /// Placement and scoring, and the end of a game.
    Quadrel3DPlacement& placement() const { return *_placement; }
    Quadrel3DEndOfGame& endOfGame() const { return *_endOfGame; }
    /// The lights, resize and coin tools; the music; the clip planes, object position and glide to it.
    Quadrel3DLights& lights() const { return *_lightsArea; }
    Quadrel3DMusic& music() const { return *_musicArea; }
    Quadrel3DClipPlanes& clipPlaneArea() const { return *_clipPlanesArea; }

private:
    Quadrel3DState _state;  // the running game's record, handed to the collaborators
    NoViewSettings _ownSettings;
    const IViewSettings& _settings;  // where the collaborators read the user's settings
    std::unique_ptr<Quadrel3DClipPlanes> _clipPlanesArea;

    // --- pointer, mouse, keyboard, touch and turning (Quadrel3DPointer, Quadrel3DTouch, Quadrel3DRotation) ---
    std::unique_ptr<Quadrel3DInputHost> _ownInputHost;
    std::unique_ptr<Quadrel3DRotation> _rotation;
    std::unique_ptr<Quadrel3DTouch> _touch;
    std::unique_ptr<Quadrel3DPointer> _pointer;
    std::unique_ptr<Quadrel3DStageInput> _stageInput;  // the stage whose input events reach the handlers

    // --- set-up, start and reset (Quadrel3DSetup) ---
    std::unique_ptr<Quadrel3DSetup> _setup;

    // --- frame loop (Quadrel3DFrameLoop) ---
    std::unique_ptr<Quadrel3DFrameLoop> _frameLoop;

    // --- music, lights, resize and coin tools (Quadrel3DMusic, Quadrel3DLights) ---
    std::unique_ptr<Quadrel3DMusic> _musicArea;
    std::unique_ptr<Quadrel3DLights> _lightsArea;

    // --- placement, scoring and end of game ---
    std::unique_ptr<Quadrel3DPlacement> _placement;
    std::unique_ptr<Quadrel3DEndOfGame> _endOfGame;
};

} // namespace quadrel
