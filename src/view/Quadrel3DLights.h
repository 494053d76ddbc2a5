#pragma once
// The game view's lights, resize handling, field of view and coin tools: the
// three scene lights shared with every material, refitting the 3D view, lens,
// layout, stages, clip planes and figure to a new stage size, the game
// screen's tool buttons, and the align, sort and highlight tools paid with the
// coins of the run.
#include "view/Quadrel3DState.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {
class DirectionalLight;
class Node;
class View;
} // namespace gfx

namespace platform {
class Device;
}

namespace ui {
class Node;
}

namespace quadrel {

class Quadrel3D;
struct Quadrel3DState;

class Quadrel3DLights {
public:
    /// The lights area of view (which owns it).
    Quadrel3DLights(Quadrel3D& view, Quadrel3DState& state) : _v(view), _s(state) {}

    /// Makes the scene's three directional lights and adds them to the scene of view.
    static std::vector<std::shared_ptr<gfx::DirectionalLight>> MakeLights(gfx::View& view);
    /// The field of view in degrees for a width x height view (see Quadrel3D::FieldOfView).
    static double FieldOfView(double width, double height);
    /// Aims the camera of view and fits its lens to the view's size.
    static void FitCamera(gfx::View& view);

    /// Puts the scene's lights on every material under container.
    void applyLights(gfx::Node& container) const;
    /// Refits everything to the stage.
    void onResize();
    /// The game screen's tool buttons for the mode and object.
    void repositionControls();
    /// The coin counter and the tools' states.
    void updateCoins(int32_t buy);
    /// The coin tools.
    void alignPads();
    void sortPads();
    void highlightPads();

    /// The scale of pictures drawn in device pixels on a screen whose longer side has longSide pixels
    /// and dpi dots per inch: on iOS by the longer side alone, elsewhere dpi / 160.
    static double DPIScale(bool ios, double longSide, double dpi);
    /// DPIScale for device's first display on this system.
    static double computeDPIScale(const platform::Device& device);
    /// Coins left for the coin tools over the whole run.
    int32_t coins() const { return _coins; }
    /// Fireworks or firewheels over obj for duration seconds, through the game screen's fireworks.
    void addFireworksTo(const ui::Node& obj, double duration);
    /// Has no effect (the background button and the start of play call it).
    void updateBackground(bool force);
    /// Test aid: lights made elsewhere (createChildren makes the scene's own).
    void setLights(std::vector<std::shared_ptr<gfx::DirectionalLight>> lights) { _lights = std::move(lights); }
    /// The scene's three directional lights, in their order (none before the scene is made).
    const std::vector<std::shared_ptr<gfx::DirectionalLight>>& getLights() const { return _lights; }

private:
    Quadrel3D& _v;
    Quadrel3DState& _s;  // the running game's record (the view owns it)
    std::vector<std::shared_ptr<gfx::DirectionalLight>> _lights;
    int32_t _coins = 100;  // left for the coin tools over the whole run
};

} // namespace quadrel
