#pragma once
// The game view and controller, one per process. It registers itself as the
// one instance when constructed; every subsystem reaches the running game
// through Instance().
#include "view/IGameView.h"
#include "figure/IMouseControl.h"
#include "core/PadFlags.h"
#include "hud/IOverlayHost.h"
#include "hud/IInfoPanelHost.h"
#include "hud/IZoomView.h"
#include "hud/ViewClipPlanes.h"
#include "platform/Signal.h"
#include "scene3d/ClipPlane.h"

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

// The game view is a facade over the state of the running game. Each area of its behaviour lives in a file
// pair of its own (components/Quadrel3D<Area>.{h,cpp}), a class made with the view that works on the view's
// fields as a friend. The view's public operations are what the rest of the game asks of the one game view;
// they forward to the area that does the work. Operations that only the view's own screen and tests use are
// reached through the area's accessor (rotation(), pointer(), frameLoop(), placement(), ...). An area keeps
// its own block of members below, marked by a comment line, so that the areas stay apart.
class Quadrel3D : public IGameView, public IZoomView, public IOverlayHost, public IMouseControl, public IInfoPanelHost {
    friend class Quadrel3DSetup;
    friend class Quadrel3DFrameLoop;
    friend class Quadrel3DMusic;
    friend class Quadrel3DLights;
    friend class Quadrel3DPointer;
    friend class Quadrel3DTouch;
    friend class Quadrel3DRotation;
    friend class Quadrel3DInputHost;
    friend class Quadrel3DClipPlanes;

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

    /// Registers this view as the process's one instance.
    Quadrel3D();
    /// Unregisters the view if it is the registered one.
    ~Quadrel3D() override;
    Quadrel3D(const Quadrel3D&) = delete;
    Quadrel3D& operator=(const Quadrel3D&) = delete;

    // --- state, accessors and HUD counters ---

    /// The one game view of the process, or null before it is made.
    static Quadrel3D* Instance();
    /// The scale of pictures drawn in device pixels on a screen whose longer side has longSide pixels
    /// and dpi dots per inch: on iOS by the longer side alone, elsewhere dpi / 160.
    static double DPIScale(bool ios, double longSide, double dpi);
    /// DPIScale for device's first display on this system.
    static double computeDPIScale(const platform::Device& device);

    /// The frame event: fired by the main loop once per stage frame for the whole run.
    platform::Signal<> enterFrame;

    /// The in-game screen that holds the view (not owning), or null.
    GameScreen* gameScreen() const { return _gameScreen; }
    /// Set when the game screen creates its children.
    void setGameScreen(GameScreen* screen) { _gameScreen = screen; }

    /// The running game's flag word.
    uint32_t gameFlags() const override { return _gameFlags; }
    /// The mode's players of the running game in index order; 0 while there is no player list.
    uint32_t playerCount() const override { return uint32_t(_playerViews.size()); }
    /// The players of the running game in index order (empty before the mode's players exist and after reset).
    const std::vector<std::shared_ptr<Player>>& gamePlayers() const { return _players; }
    /// The first player, in index order, that has not finished; null when all have or there are none.
    Player* activePlayer() const;
    /// Left-handed play: the hand setting is the left hand and exactly one player plays.
    bool leftHand() const;
    /// Whether the running game was started with the object's default settings (kept over resets).
    bool defaultSettings() const override { return _defaultSettings; }
    void setDefaultSettings(bool value) { _defaultSettings = value; }
    /// Adds value to the running mode's counter key of player; nothing without a mode.
    void achieve(uint32_t player, const std::string& key, int32_t value) override;
    /// The width of the 3D view in pixels (the stage's width before the view exists).
    double viewWidth() const override;
    /// The largest of the running figure's three cell counts (1 without a figure).
    uint32_t largestPartition() const override;
    /// Whether no mistake was made since the game was set up; notPerfect() clears it.
    bool perfectGame() const { return _perfectGame; }
    void notPerfect() { _perfectGame = false; }
    /// The game has ended.
    bool finished() const { return _finished; }
    /// The game is paused. setPaused stores a changed value and half-flips a flat figure whose game flips
    /// when paused; setPausedWithoutFlip stores p and nothing else.
    bool paused() const { return _paused; }
    void setPaused(bool p);
    void setPausedWithoutFlip(bool p) { _paused = p; }
    /// The game is running; setting it also stamps the last frame's time with now.
    bool active() const { return _active; }
    void setActive(bool active);
    /// The start countdown of four frames after the set-up is over.
    bool ready() const { return _ready == 0; }
    /// Seconds since the last user placement; setTimeSinceLastConnect() stamps now.
    double timeSinceLastConnect() const;
    void setTimeSinceLastConnect();
    /// Coins left for the coin tools over the whole run.
    int32_t coins() const { return _coins; }
    /// The figure's counts: cells that take a pad, those set, those still to set, and those open now
    /// (0 without a figure).
    int32_t allPads() const;
    int32_t addedPads() const;
    int32_t remainingPads() const;
    int32_t neighbouredPads() const;
    /// Degrees per second by which the figure turns by itself about the view axis.
    double rotationSpeed() const { return _rotationSpeed; }
    void setRotationSpeed(double degreesPerSecond);
    /// Appends ctrl to the pointer chain.
    void addMouseControl(IMouseControl* ctrl);
    /// Takes ctrl out of the pointer chain; a control not in it leaves the chain unchanged.
    void removeMouseControl(IMouseControl* ctrl);
    /// The pointer chain in offer order (not owned).
    const std::vector<IMouseControl*>& mouseControlChain() const { return _mouseControlChain; }
    /// Fireworks or firewheels over obj for duration seconds, through the game screen's fireworks.
    void addFireworksTo(const ui::Node& obj, double duration);
    void addFirewheelsTo(const ui::Node& obj, double duration) override;
    /// Places obj inside its panel at design box (x, y, w, h) by the layout scale alone; nothing without the
    /// coordinate system.
    void transformObjectPure(ui::Node& obj, double x, double y, double w, double h) override;
    /// Has no effect (the background button and the start of play call it).
    void updateBackground(bool force);

    /// Pays buy coins, then writes the coin label and the coin tools' captions and enabled states.
    void updateCoins(int32_t buy);
    /// Shows the running mode's achievement counters in the info panels.
    void updateAchievements();
    /// Hands the floor limits to every player's floor gauges.
    void updateCounter();
    /// The floor limits d, 2d and 3d of the running game (empty before the figure is built).
    const std::vector<int32_t>& floorLimits() const { return _padsOnFloorLimits; }

    /// The camera's up direction in world space (only its direction matters), set when the scene is made.
    const glm::dvec3& cameraY() const { return _cameraY; }
    void setCameraY(const glm::dvec3& up) { _cameraY = up; }
    /// The clip planes, the object position and the figure's glide to it (Quadrel3DClipPlanes).
    Quadrel3DClipPlanes& clipPlaneArea() { return *_clipPlanesArea; }
    /// Recomputes both plane lists and the object position, then glides the figure there over
    /// NEW_POSITION_TIME seconds with the default easing; its scale stays (the belt stage calls it).
    void onNewClipPlanes(const HudFrame& hud);
    /// onNewClipPlanes between the game screen's own HUD boxes (the belt asks for it when its first pads come).
    void onNewClipPlanes();
    /// The planes along the centre rectangle's edges (left, right, top, bottom).
    const std::vector<ClipPlane>& centerPlanes() const { return _centerPlanes; }

    /// The running object's descriptor, or null before the first load.
    const std::shared_ptr<IPadDesc>& padDesc() const override { return _padDesc; }
    /// The staged set-up of the figure is complete.
    bool objectLoaded() const { return _objectLoaded; }
    /// The running object's text and pictures have arrived since the last load (and no reset came since).
    bool contentLoaded() const { return _contentLoaded; }
    /// The running object is one cell thick.
    bool flatObject() const override { return _flatObject; }
    /// The running object's cells fill a full box.
    bool boxObject() const override { return _boxObject; }
    /// The running object turns by itself.
    bool rotatingObject() const override { return _rotationSpeed != 0; }
    /// The running object's pad scale (1 for a flat object).
    double padScale() const override { return _padScale; }
    /// The number of pad colour groups (1 for a flat object).
    uint32_t gamePadColors() const override { return _gamePadColors; }
    /// The running object's start rotation: axis and angle.
    const glm::dvec4& startRotation() const { return _startRotation; }

    /// Replaces the running game's flag word.
    void setGameFlags(uint32_t flags);
    /// Test aids: set what load reads from the descriptor.
    void setPadDesc(std::shared_ptr<IPadDesc> desc) { _padDesc = std::move(desc); }
    void setFlatObject(bool flat) { _flatObject = flat; }
    void setBoxObject(bool box) { _boxObject = box; }
    void setRotatingObject(bool rotating) { _rotationSpeed = rotating ? 1 : 0; }
    void setGamePadColors(uint32_t colors) { _gamePadColors = colors; }
    void setPadScale(double scale) { _padScale = scale; }

    /// The 3D view (not owning), or null before it is made.
    gfx::View* view() const override { return _view; }
    /// Test aid: a view made elsewhere (createChildren makes the game's own).
    void setView(gfx::View* view) { _view = view; }
    /// The view's background renderer, or null before createChildren.
    const std::shared_ptr<BackgroundRenderer>& renderer() const { return _renderer; }
    /// The name of the application's current screen ("" before the game screen is wired).
    std::string currentScreen() const override;
    /// The application's background layer, or null before the game screen is wired.
    IBackground* background() const override;
    /// The wall clock of the run (not owning), or null.
    const platform::Clock* clock() const override { return _clock; }
    void setClock(const platform::Clock* clock) { _clock = clock; }
    /// The stage's size in pixels.
    double stageWidth() const override { return _stageWidth; }
    double stageHeight() const override { return _stageHeight; }
    void setStageSize(double width, double height) { _stageWidth = width, _stageHeight = height; }
    /// The running game mode (not owning), or null.
    IGameMode* gameSettings() const override { return _gameSettings; }
    void setGameSettings(IGameMode* mode) { _gameSettings = mode; }
    /// The mode's layout of the running game (kept over resets), or null.
    const std::shared_ptr<IScreenLayout>& screenLayout() const { return _screenLayout; }
    /// The chosen difficulty level, 0 to 4; the largest unsigned value while unset (at start and after reset).
    uint32_t difficultyLevel() const override { return uint32_t(_difficultyLevel); }
    /// Stores the level and hands it to every player once they exist (checking every 0.1 s, then 0.08 s later).
    void setDifficultyLevel(uint32_t level);
    /// Every player has received the level.
    bool difficultySet() const { return _difficultySet; }
    /// The device takes touch input: what the stage whose input the view reads answers (asked at every call,
    /// false before the view is on a stage), unless a test has told it otherwise.
    bool touchInput() const override;
    void setTouchInput(bool touch) { _touchInput = touch; }
    /// World width and height of the centre area at the figure's depth.
    double objectWidth() const override { return _objectWidth; }
    double objectHeight() const override { return _objectHeight; }
    void setObjectSize(double width, double height) { _objectWidth = width, _objectHeight = height; }
    /// Zoom limits (1 and 4 until a figure sets them).
    double zoomMin() const override { return _zoomMin; }
    void setZoomMin(double z) override { _zoomMin = z; }
    double zoomMax() const override { return _zoomMax; }
    void setZoomMax(double z) override { _zoomMax = z; }
    /// The figure's zoom (1 at first).
    double zoomFactor() const override { return _zoomFactor; }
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
    /// Test aid: lights made elsewhere (createChildren makes the scene's own).
    void setLights(std::vector<std::shared_ptr<gfx::DirectionalLight>> lights) { _lights = std::move(lights); }
    /// The clip planes along the edges of the usable area (none for a flat object).
    const std::vector<ClipPlane>& clipPlanes() const override { return _clipPlanes; }
    void setClipPlanes(std::vector<ClipPlane> planes) { _clipPlanes = std::move(planes); }
    /// Gives every surface material under container the scene's lights; a flat object's stay unlit.
    void applyLights(gfx::Node& container) const override;
    /// The one physics world of the run, made with the view.
    Physics* physics() const override { return _physics.get(); }
    /// The players of the running game as lower code sees them (not owned).
    std::vector<IPlayer*> players() const override { return _playerViews; }
    /// Test aid: the players lower code sees, without a game (a game's own players replace them).
    void setPlayers(std::vector<IPlayer*> players) { _playerViews = std::move(players); }
    /// Test aid: players of a game without the mode's set-up road (they replace the game's own).
    void setGamePlayers(std::vector<std::shared_ptr<Player>> players);
    /// The pointer chain member that owns the present press (not owned), or null; and the gesture's state.
    IMouseControl* mouse() const override;
    int32_t mouseState() const override;
    void setMouseState(int32_t state);
    /// The three slice axes of the running game (none before the set-up makes them).
    const std::vector<std::shared_ptr<Axis>>& axes() const { return _axis; }
    void setAxes(std::vector<std::shared_ptr<Axis>> axes) { _axis = std::move(axes); }
    /// ARGB colour of the empty destination cells: white with alpha 0 or 255.
    uint32_t destPadColor() const override { return _destPadColor; }
    void setDestPadColor(uint32_t argb) { _destPadColor = argb; }
    /// The running cut figure, or null.
    const std::shared_ptr<PaddedObject>& paddedObject() const { return _paddedObject; }
    void setPaddedObject(std::shared_ptr<PaddedObject> figure) { _paddedObject = std::move(figure); }

    // --- placement, scoring and end of game ---
    /// A pad reached its slot (dropped at view point x, y by player with solvedByUser, or delivered by the
    /// flying stage without): sets it, opens the next cells, scores, handles its extra, pays the end bonus.
    void onPadConnected(const std::shared_ptr<PadObject>& pad, double viewX, double viewY, IPlayer& player,
                        bool solvedByUser);
    /// Flies points from a scene point to player's score panel; they are credited when they land.
    void addScore3D(int32_t points, const glm::dvec3& position, IPlayer& player,
                    const std::optional<std::string>& color = std::nullopt);
    /// Flies points from a game-view point to player's score panel in time seconds; nothing for 0 or less.
    void addScore(int32_t points, int32_t x, int32_t y, IPlayer& player, double time = 1,
                  const std::optional<std::string>& color = std::nullopt);
    /// Flies |change| stars from a scene point to player's star scale; returns 25 points per gold star.
    int32_t addScala3D(int32_t change, const glm::dvec3& position, IPlayer& player);
    /// Shows player's four-star indicator; with chain the success picture flashes and the chain sound plays.
    void add4Stars(IPlayer& player, bool chain);
    /// Shows stage floor(progress x 9), 0 to 8, of player's four-star indicator; above 1 it fades out.
    void progress4Stars(IPlayer& player, double progress);
    /// Fades both four-star indicators out.
    void hide4Stars();
    /// Three runners circle the cell's outline on screen until removePadBorder.
    void addPadBorder(const std::shared_ptr<PadObj>& cell);
    /// The cell's runners shrink away.
    void removePadBorder(PadObj& cell);
    /// Ends the game as won or lost (a two-player loss ends only playerIndex's part while the other plays).
    void onFinished(bool win, uint32_t playerIndex);
    /// The players as placement and end of game see them, in index order.
    std::vector<IPlayerSeat*> playerSeats() const;
    /// Where the seats come from (the game's players by default; tests hand fakes).
    void setPlayerSeats(std::function<std::vector<IPlayerSeat*>()> seats) { _seatSource = std::move(seats); }
    /// The game screen's controls that placement and end of game drive.
    Quadrel3DHud hud() const;
    /// Where the controls come from (the game screen by default; tests hand their own).
    void setHud(std::function<Quadrel3DHud()> hud) { _hudSource = std::move(hud); }
    /// The placement and end-of-game parts of the view.
    Quadrel3DPlacement& placement() { return *_placement; }
    Quadrel3DEndOfGame& endOfGame() { return *_endOfGame; }
    // --- end of placement, scoring and end of game ---
    // --- pointer, mouse, keyboard, touch and turning (Quadrel3DPointer, Quadrel3DTouch, Quadrel3DRotation) ---
    /// The input areas of the view.
    Quadrel3DPointer& pointer() { return *_pointer; }
    Quadrel3DTouch& touch() { return *_touch; }
    Quadrel3DRotation& rotation() { return *_rotation; }
    /// What the input asks of the game screen and the players: the game's own forwarding unless replaced.
    IViewInputHost& inputHost() const { return *_inputHost; }
    /// Test aid: the input asks host instead (null: the game's own again). host must outlive its use.
    void setInputHost(IViewInputHost* host);
    /// Connects the stage's mouse, wheel, touch and key events to the view's handlers (once per stage).
    void connectInput(platform::Stage& stage);
    /// Disconnects the handlers from that stage again (the view does so when it goes; the stage must still live).
    void disconnectInput();
    /// Touch input is in effect (the mouse handlers do nothing then, else the touch handlers do nothing).
    bool touchActive() const;
    /// Stage handlers; onView: the topmost thing under the event's point is the 3D view.
    void onMouseDown(const platform::MouseEvent& e, bool onView);
    void onMouseMove(const platform::MouseEvent& e);
    void onMouseUp(const platform::MouseEvent& e, bool onView);
    void onMouseWheel(double delta);
    void onKeyDown(const platform::KeyEvent& e);
    void onKeyUp(const platform::KeyEvent& e);
    void onTouchBegin(const platform::TouchEvent& e, bool onView);
    /// True when the move belongs to a followed finger (the event is consumed).
    bool onTouchMove(const platform::TouchEvent& e);
    void onTouchEnd(const platform::TouchEvent& e, bool onView);
    /// The view as the last member of its own pointer chain.
    bool check(gfx::Node* target, double viewX, double viewY) override;
    void onMouseEnter(gfx::Node* target) override;
    void onMouseLeave(gfx::Node* target) override;
    void onClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey, bool shiftKey) override;
    void onStartMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                            bool ctrlKey, bool shiftKey) override;
    void onEndMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                          bool ctrlKey, bool shiftKey) override;
    void onMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey, bool ctrlKey,
                       bool shiftKey) override;
    /// The hover update (the frame loop calls it every active frame).
    void onMouseOver(const std::shared_ptr<gfx::Node>& target);
    /// Player 0 takes pad at the point; lets it go at the point; a pad is held through dragPadStart.
    void dragPadStart(const std::shared_ptr<PadObject>& pad, double viewX, double viewY);
    void dragPadEnd(double viewX, double viewY);
    bool isPadDragged() const;
    /// The tutorial's end and restart, and its pointer (whole pixels).
    void endTutorial();
    void restartTutorial();
    void setLastMouse(int32_t x, int32_t y);
    double tutorialMouseX() const;
    double tutorialMouseY() const;
    /// Switched off in this game: they exist for their callers and do nothing.
    void autoFlipOrientation() {}
    void autoFlipAfterInactivePad() {}
    void setAutoFlipIgnoreDefaultTime(double) {}
    /// Test aid: marks the game as ended without the end of a game's consequences.
    void setFinishedForTest(bool finished) { _finished = finished; }
    /// Test aid: the start rotation (axis and angle in radians) that load reads from the descriptor.
    void setStartRotationForTest(const glm::dvec4& rotation) { _startRotation = rotation; }
    /// Frees the touch slots, ends the press, hover, drag, turning and flip, and empties the pointer chain.
    void resetInput();

    /// Writes msg to the debug log and to the application's on-screen error log (through the trace sink).
    void _trace(const std::string& msg);
    /// Writes out messages kept before the error log existed (the trace sink hands them over on registration).
    void _checkTrace();

    // --- set-up, start and reset (Quadrel3DSetup) ---

    /// Makes the scene once: the background renderer, the 3D view drawing with device, camera, lens and
    /// the three lights, the camera's up direction, and the extra factories (payments on timers, draws from
    /// random; both must outlive the view). The physics world is made with the view.
    void createChildren(gfx::GpuDevice& device, platform::Timers& timers, platform::Random& random);
    /// Keeps desc as padDesc, reads its flags (masked with andFlags), colours, rotation and scale, then
    /// loads its content; once that arrives (before a reset or a later load) the staged object set-up starts.
    void load(std::shared_ptr<IPadDesc> desc, int32_t andFlags = -1);
    /// Takes the mode and its flag masks at once and, 0.08 s later, makes the players and the mode's layout.
    void createConveyor(IGameMode& mode);
    /// The figure is built, the sound table loaded, the game screen has its layout and the players the level.
    bool isLoaded() const;
    /// When loaded: 0.08 s later play starts (the clocks, the clock's pad count, active, the info panels).
    void initializeScene();
    /// Ends and releases the game: players, figure, HUD state, pointer chain, extras, music; the descriptor,
    /// the mode, the layout, the flags, the zooms, the clip planes and the coins stay.
    void reset();
    /// The set-up generation: every load and reset starts a new one; a delayed step of an older one does nothing.
    uint64_t generation() const { return _generation; }

    // --- frame loop (Quadrel3DFrameLoop) ---

    /// Hooks the view to stage: touch, mouse, wheel and key events, and the frame event at 30 frames a second.
    void onAddedToStage(platform::Stage& stage);
    /// One frame: countdown, then the game (turning, physics, stages, extras, centring, held pads, hover,
    /// axes, groups, tutorial, animations, borders, clock stars, render, HUD, end checks), or just a render.
    void onRenderTick();
    /// With three axes: their intervals go to the figure's setClip, then the figure's visibility check runs.
    void recomputePaddedObject() override;
    /// The scene object under the view point: a pressed pad, else the nearest pad of any player or visible axis.
    gfx::Node* computeMouseOver(double viewX, double viewY);
    /// The extras riding on pads; the frame loop runs their timers and drops the expired ones.
    std::vector<std::shared_ptr<IExtra>>& extrasAssigned() { return _extrasAssigned; }
    /// The game's extras not yet on a pad.
    std::vector<std::shared_ptr<IExtra>>& extrasFree() { return _extrasFree; }
    /// The pad drawn highlighted under the pointer, or null.
    PadObject* highlightedPad() const { return _highlightedPad.get(); }
    /// The last pointer position, which hover, the held pads and turning follow.
    const glm::dvec2& lastMouse() const { return _lastMouse; }
    /// The frame loop and the HUD it writes every frame (time, clock stars, timing display).
    Quadrel3DFrameLoop& frameLoop() { return *_frameLoop; }

    // --- music, lights, resize and coin tools (Quadrel3DMusic, Quadrel3DLights) ---

    /// The drawn game track once updateMusic has drawn one, else defaultTrack.
    std::shared_ptr<Sounds> getActMusic(const std::shared_ptr<Sounds>& defaultTrack) const;
    /// Draws the run's game track once, then starts the application's music when the setting is on and the
    /// application is active, else stops it.
    void updateMusic();
    /// Fits the 3D view, camera and lens to the stage, the layout, the stages, the clip planes and the figure,
    /// marks the baked background stale and repositions the game screen's controls.
    void onResize();
    /// Coin tools: every player's floor stage aligns or sorts its pads; highlighting makes picked pads pulse
    /// the open cells of their colour for the rest of the game.
    void alignPads();
    void sortPads();
    void highlightPads();

private:
    // --- state, accessors and HUD counters ---
    GameScreen* _gameScreen = nullptr;
    uint32_t _gameFlags = PadFlags::INITIAL_GAME_FLAGS;
    std::shared_ptr<IPadDesc> _padDesc;
    bool _objectLoaded = false;
    bool _contentLoaded = false;
    bool _flatObject = false;
    bool _boxObject = false;
    double _rotationSpeed = 0;
    double _padScale = 1;
    uint32_t _gamePadColors = 12;
    glm::dvec4 _startRotation{};
    gfx::View* _view = nullptr;
    std::unique_ptr<gfx::View> _ownView;            // the view createChildren makes
    std::shared_ptr<BackgroundRenderer> _renderer;
    const platform::Clock* _clock = nullptr;
    double _stageWidth = 0, _stageHeight = 0;
    IGameMode* _gameSettings = nullptr;
    std::shared_ptr<IScreenLayout> _screenLayout;
    int32_t _difficultyLevel = -1;
    bool _difficultySet = false;
    std::optional<bool> _touchInput;  // a test's answer to touchInput(), else the stage's
    double _objectWidth = 0, _objectHeight = 0;
    double _zoomMin = 1, _zoomMax = 4;
    double _zoomFactor = 1;
    std::vector<std::shared_ptr<gfx::DirectionalLight>> _lights;
    std::vector<ClipPlane> _clipPlanes;
    uint32_t _destPadColor = 0x00FFFFFF;
    std::shared_ptr<PaddedObject> _paddedObject;
    std::unique_ptr<Physics> _physics;
    std::vector<std::shared_ptr<Player>> _players;
    std::vector<IPlayer*> _playerViews;  // _players as IPlayer, in the same order
    std::vector<std::shared_ptr<Axis>> _axis;
    std::array<uint32_t, 3> _limitInterval{};
    std::array<int32_t, 3> _minInterval{}, _maxInterval{};
    std::array<int32_t, 3> _minVisibleInterval{}, _maxVisibleInterval{};
    std::vector<ClipPlane> _centerPlanes;
    glm::dvec3 _cameraY{0, 1, 0};
    std::vector<IMouseControl*> _mouseControlChain;
    bool _defaultSettings = false;
    bool _perfectGame = true;
    bool _finished = false;
    bool _paused = false;
    bool _active = false;
    bool _reset = true;
    uint32_t _ready = READY_IDLE;
    int32_t _coins = 100;
    int32_t _bpz = 0;
    std::vector<int32_t> _padsOnFloorLimits;
    double _startTick = 0, _lastTick = 0, _endTick = 0;
    double _timeSinceLastConnect = 0;
    std::shared_ptr<PadObject> _highlightedPad;
    glm::dvec2 _lastMouse{0, 0};
    bool _lastMouseMoved = true;
    double _tutorialMouseX = 0, _tutorialMouseY = 0;

    std::unique_ptr<Quadrel3DClipPlanes> _clipPlanesArea;

    // --- pointer, mouse, keyboard, touch and turning (Quadrel3DPointer, Quadrel3DTouch, Quadrel3DRotation) ---
    std::unique_ptr<Quadrel3DInputHost> _ownInputHost;
    IViewInputHost* _inputHost = nullptr;
    std::unique_ptr<Quadrel3DRotation> _rotation;
    std::unique_ptr<Quadrel3DTouch> _touch;
    std::unique_ptr<Quadrel3DPointer> _pointer;
    std::unique_ptr<Quadrel3DStageInput> _stageInput;  // the stage whose input events reach the handlers
    template <typename F>
    void guarded(F&& f);

    /// The application's coordinate system, or null before the game screen is wired.
    Background* coordinates() const;

    // --- set-up, start and reset (Quadrel3DSetup) ---
    // Hand-overs from the set-up to the other areas, one call each.
    void computeNeighboursAtStart();  // the first open cells go out as new pads, with no bonus for anybody
    void switchOnFillHelp();          // the help fill is switched on at game start
    void resetInputAndTurning();      // a dragged pad released at the view's centre; input, flip and turns reset
    void resetPlacement();            // the pad-border lists emptied
    void fadeOutGameSounds();         // the game track fades out over 0.5 s, the winning sound over 1 s
    std::unique_ptr<ExtraFactories> _extraFactories;
    std::vector<std::shared_ptr<IExtra>> _extrasFree, _extrasAssigned;
    uint64_t _generation = 0;  // counts loads and resets; a delayed step of an older game does nothing
    std::unique_ptr<Quadrel3DSetup> _setup;

    // --- frame loop (Quadrel3DFrameLoop) ---
    // Hand-overs from the frame loop to the other areas, one call each.
    void hookInput(platform::Stage& stage);            // touch, mouse, wheel and key events to their handlers
    void lowerAutoFlipIgnoreTime(double seconds);      // the automatic flip's ignore time runs down
    void turnByPointer();                              // the user's turning and two-finger zoom at _lastMouse
    void announceHover(gfx::Node* target);             // the hover target to the pointer chain
    void animateFlipAndTurn(double seconds, bool stopTurning);  // the flip and the figure's own turning
    void refreshPadBorders();                          // the border runners of the cells that asked for them
    std::shared_ptr<gfx::Node> pressedPad() const;     // the pad under a press a chain member owns, or null
    void endGame(bool win, uint32_t player);           // the game ends as won, or player loses
    std::unique_ptr<Quadrel3DFrameLoop> _frameLoop;

    // --- music, lights, resize and coin tools (Quadrel3DMusic, Quadrel3DLights) ---
    std::vector<int32_t> _musicRandom;  // the run's playlist of game-track indices
    std::shared_ptr<Channel> _music;    // the view's own game track: stays empty (the application plays it)
    std::unique_ptr<Quadrel3DMusic> _musicArea;
    std::unique_ptr<Quadrel3DLights> _lightsArea;

    // --- placement, scoring and end of game ---
    friend class Quadrel3DPlacement;
    friend class Quadrel3DEndOfGame;
    std::unique_ptr<Quadrel3DPlacement> _placement;
    std::unique_ptr<Quadrel3DEndOfGame> _endOfGame;
    std::function<std::vector<IPlayerSeat*>()> _seatSource;
    std::function<Quadrel3DHud()> _hudSource;
    mutable std::vector<std::unique_ptr<Quadrel3DPlayerSeat>> _seats;  // the seats of _players, in their order
    // --- end of placement, scoring and end of game ---
};

} // namespace quadrel
