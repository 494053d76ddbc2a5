#pragma once
// The game view's set-up of one game: the scene made once, the object's load,
// the mode's players and layout, the level hand-over, the figure built in five
// steps 0.08 s apart (a step that waits checks again every 0.1 s), the start
// of play and the reset. Every delayed step carries the generation of the game
// it was made for and does nothing once a reset or a new load has started
// another one. A step that fails writes why to the error log, releases the
// half-built game and sends the player back to the content browser.
#include "view/Quadrel3DState.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gfx {
class GpuDevice;
}

namespace platform {
class Random;
class Timers;
} // namespace platform

namespace quadrel {

struct HudFrame;
class GameScreen;
class IGameMode;
class Player;
class IPadDesc;
class PaddedObject;
class Quadrel3D;
struct Quadrel3DState;
class IViewSettings;

class Quadrel3DSetup {
public:
    /// The screen the player returns to when a game fails to load.
    static constexpr const char* BROWSER_SCREEN = "selection";

    /// The set-up area of view (which owns it).
    Quadrel3DSetup(Quadrel3D& view, Quadrel3DState& state, const IViewSettings& settings)
        : _v(view), _s(state), _settings(settings) {}

    /// Makes the renderer, the 3D view on device, its camera, lens and lights, the camera's up direction.
    void createChildren(gfx::GpuDevice& device);
    /// Makes the extra factories once, with payments on timers and draws from random.
    void createExtraFactories(platform::Timers& timers, platform::Random& random);
    /// Takes the object's values and starts loading its content.
    void load(std::shared_ptr<IPadDesc> desc, int32_t andFlags = -1);
    /// Takes the mode's flags at once; 0.08 s later makes the players and the layout.
    void createConveyor(IGameMode& mode);
    /// Stores the level; hands it to the players once they exist.
    void setDifficultyLevel(uint32_t level);
    /// Figure built, sounds loaded, layout on the game screen and level with the players.
    bool isLoaded() const;
    /// Starts play 0.08 s later when loaded.
    void initializeScene();
    /// Releases the game.
    void reset();
    /// The HUD boxes the centre area lies between, from the game screen (all 0 without one).
    HudFrame hudFrame() const;

    /// The in-game screen that holds the view (not owning), or null.
    GameScreen* gameScreen() const { return _s.gameScreen; }
    /// Set when the game screen creates its children.
    void setGameScreen(GameScreen* screen) { _s.gameScreen = screen; }
    /// The players of the running game in index order (empty before the mode's players exist and after reset).
    const std::vector<std::shared_ptr<Player>>& gamePlayers() const { return _s.players; }
    /// The first player, in index order, that has not finished; null when all have or there are none.
    Player* activePlayer() const;
    /// Left-handed play: the hand setting is the left hand and exactly one player plays.
    bool leftHand() const;
    /// Whether the running game was started with the object's default settings (kept over resets).
    void setDefaultSettings(bool value) { _s.defaultSettings = value; }
    /// The staged set-up of the figure is complete.
    bool objectLoaded() const { return _s.objectLoaded; }
    /// The running object's text and pictures have arrived since the last load (and no reset came since).
    bool contentLoaded() const { return _s.contentLoaded; }
    /// The running object's start rotation: axis and angle.
    const glm::dvec4& startRotation() const { return _s.startRotation; }
    /// Replaces the running game's flag word.
    void setGameFlags(uint32_t flags);
    /// Test aids: set what load reads from the descriptor.
    void setPadDesc(std::shared_ptr<IPadDesc> desc) { _s.padDesc = std::move(desc); }
    void setFlatObject(bool flat) { _s.flatObject = flat; }
    void setBoxObject(bool box) { _s.boxObject = box; }
    void setRotatingObject(bool rotating) { _s.rotationSpeed = rotating ? 1 : 0; }
    void setGamePadColors(uint32_t colors) { _s.gamePadColors = colors; }
    void setPadScale(double scale) { _s.padScale = scale; }
    /// Test aid: a view made elsewhere (createChildren makes the game's own).
    void setView(gfx::View* view) { _s.view = view; }
    /// The view's background renderer, or null before createChildren.
    const std::shared_ptr<BackgroundRenderer>& renderer() const { return _s.renderer; }
    /// The wall clock of the run (not owning), or null.
    void setClock(const platform::Clock* clock) { _s.clock = clock; }
    /// The stage's size in pixels.
    void setStageSize(double width, double height) { _s.stageWidth = width, _s.stageHeight = height; }
    /// The running game mode (not owning), or null.
    void setGameSettings(IGameMode* mode) { _s.gameSettings = mode; }
    /// The mode's layout of the running game (kept over resets), or null.
    const std::shared_ptr<IScreenLayout>& screenLayout() const { return _s.screenLayout; }
    /// Every player has received the level.
    bool difficultySet() const { return _s.difficultySet; }
    /// The device takes touch input: what the stage whose input the view reads answers (asked at every call,
    /// false before the view is on a stage), unless a test has told it otherwise.
    void setTouchInput(bool touch) { _s.touchInput = touch; }
    /// Test aid: the players lower code sees, without a game (a game's own players replace them).
    void setPlayers(std::vector<IPlayer*> players) { _s.playerViews = std::move(players); }
    /// Test aid: players of a game without the mode's set-up road (they replace the game's own).
    void setGamePlayers(std::vector<std::shared_ptr<Player>> players);
    /// The three slice axes of the running game (none before the set-up makes them).
    const std::vector<std::shared_ptr<Axis>>& axes() const { return _s.axis; }
    void setAxes(std::vector<std::shared_ptr<Axis>> axes) { _s.axis = std::move(axes); }
    /// ARGB colour of the empty destination cells: white with alpha 0 or 255.
    void setDestPadColor(uint32_t argb) { _s.destPadColor = argb; }
    /// The running cut figure, or null.
    const std::shared_ptr<PaddedObject>& paddedObject() const { return _s.paddedObject; }
    void setPaddedObject(std::shared_ptr<PaddedObject> figure) { _s.paddedObject = std::move(figure); }
    /// Test aid: the start rotation (axis and angle in radians) that load reads from the descriptor.
    void setStartRotationForTest(const glm::dvec4& rotation) { _s.startRotation = rotation; }
    /// Makes the scene once: the background renderer, the 3D view drawing with device, camera, lens and
    /// the three lights, the camera's up direction, and the extra factories (payments on timers, draws from
    /// random; both must outlive the view). The physics world is made with the view.
    void createChildren(gfx::GpuDevice& device, platform::Timers& timers, platform::Random& random);
    /// The set-up generation: every load and reset starts a new one; a delayed step of an older one does nothing.
    uint64_t generation() const { return _s.generation; }

private:
    Quadrel3D& _v;
    Quadrel3DState& _s;  // the running game's record (the view owns it)
    const IViewSettings& _settings;  // where the user's settings are read
    const std::shared_ptr<const int> _alive = std::make_shared<const int>(0);  // delayed steps hold it weakly

    /// Runs fn later seconds from now unless generation is no longer the view's.
    void later(double seconds, uint64_t generation, const char* step, std::function<void()> fn);
    /// Runs step, catching what it throws: a failed step logs its error and abandons the game.
    bool guarded(const char* step, const std::function<void()>& fn);
    /// The game fails to load: the error log says why, the game is released, the browser returns.
    void failLoad(const std::string& why);

    void createConveyor1(IGameMode& mode);
    void setDiffLevel(uint64_t generation);
    void setDiffLevel1(uint64_t generation);
    void initializeObject(uint64_t generation);
    void initializeObject1(uint64_t generation);
    void initializeObject2(uint64_t generation);
    void onInited(uint64_t generation, std::shared_ptr<PaddedObject> figure);
    void initializeObject3(uint64_t generation);
    void initializeObject4(uint64_t generation);
    void initializeObject5(uint64_t generation);
    void initializeScene1(uint64_t generation);
    /// The player list and its lower-code view.
    void takePlayers(std::vector<std::shared_ptr<Player>> players);
    /// Step 5's record display in the info panels.
    void showRecords();
    /// Step 13 to 15 of the reset: the game screen's HUD back to its between-games state.
    void resetHud(GameScreen& screen);
};

} // namespace quadrel
