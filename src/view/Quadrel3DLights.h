#pragma once
// The game view's lights, resize handling, field of view and coin tools: the
// three scene lights shared with every material, refitting the 3D view, lens,
// layout, stages, clip planes and figure to a new stage size, the game
// screen's tool buttons, and the align, sort and highlight tools paid with the
// coins of the run.
#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {
class DirectionalLight;
class Node;
class View;
} // namespace gfx

namespace quadrel {

class Quadrel3D;

class Quadrel3DLights {
public:
    /// The lights area of view (which owns it).
    explicit Quadrel3DLights(Quadrel3D& view) : _v(view) {}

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

private:
    Quadrel3D& _v;
};

} // namespace quadrel
