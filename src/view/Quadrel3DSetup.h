#pragma once
// The game view's set-up of one game: the scene made once, the object's load,
// the mode's players and layout, the level hand-over, the figure built in five
// steps 0.08 s apart (a step that waits checks again every 0.1 s), the start
// of play and the reset. Every delayed step carries the generation of the game
// it was made for and does nothing once a reset or a new load has started
// another one. A step that fails writes why to the error log, releases the
// half-built game and sends the player back to the content browser.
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

class Quadrel3DSetup {
    friend class Quadrel3D;  // the view hands its test players over
public:
    /// The screen the player returns to when a game fails to load.
    static constexpr const char* BROWSER_SCREEN = "selection";

    /// The set-up area of view (which owns it).
    explicit Quadrel3DSetup(Quadrel3D& view) : _v(view) {}

    /// Makes the renderer, the 3D view on device, its camera, lens and lights, the camera's up direction.
    void createChildren(gfx::GpuDevice& device);
    /// Makes the extra factories once, with payments on timers and draws from random.
    void createExtraFactories(platform::Timers& timers, platform::Random& random);
    /// Takes the object's values and starts loading its content.
    void load(std::shared_ptr<IPadDesc> desc, int32_t andFlags);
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

private:
    Quadrel3D& _v;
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
    /// Step 5's record display in the info panels.
    void showRecords();
    /// The player list and its lower-code view.
    void setPlayers(std::vector<std::shared_ptr<Player>> players);
    /// Step 13 to 15 of the reset: the game screen's HUD back to its between-games state.
    void resetHud(GameScreen& screen);
};

} // namespace quadrel
