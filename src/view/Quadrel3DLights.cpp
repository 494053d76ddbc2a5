/*
 * Sets up the scene's lights and camera, refits the view to the stage size, and refreshes the tool
 * buttons and coin display. A resize runs from the outside in: stage size, viewport and camera,
 * screen layout, players, clip planes and figure, then the buttons. The running game's state
 * record is shared with the view's other areas, so figure, players and screen are tested before
 * use. The coin balance changes only through updateCoins, which also redraws the prices; aligning,
 * sorting and highlighting charge nothing themselves.
 */
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "view/IConveyor.h"
#include "figure/IGameMode.h"
#include "view/IScreenLayout.h"
#include "core/PadFlags.h"
#include "core/TraceSink.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "platform/Device.h"
#include "platform/Stage.h"
#include "stores/Settings.h"
#include "hud/TouchButton.h"
#include "view/Player.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "scene3d/BackgroundRenderer.h"
#include "view/GameScreen.h"
#include "ui/Label.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DClipPlanes.h"
#include "gfx/DirectionalLight.h"
#include "gfx/Renderable.h"
#include "gfx/SurfaceMaterial.h"
#include "gfx/View.h"

namespace quadrel {

namespace {

/// One of the scene's lights: its strengths and the point (in units of the play field's width) it aims at.
struct SceneLight {
    float specular, diffuse;
    glm::vec3 aim;
};

constexpr SceneLight LIGHTS[] = {
    {0.1f, 0.9f, {-20, -30, 25}},
    {0.1f, 0.5f, {30, -20, 25}},
    {0.0f, 0.8f, {-1, 1, 2}},
};

} // namespace

std::vector<std::shared_ptr<gfx::DirectionalLight>> Quadrel3DLights::MakeLights(gfx::View& view) {
    std::vector<std::shared_ptr<gfx::DirectionalLight>> lights;
    for (const SceneLight& setting : LIGHTS) {
        auto light = std::make_shared<gfx::DirectionalLight>(setting.aim * float(Quadrel3D::NPADS_WIDTH));
        light->setSpecular(setting.specular);
        light->setDiffuse(setting.diffuse);
        view.scene().addChild(light);
        lights.push_back(light);
    }
    return lights;
}

// Returns degrees, with a margin of 2 percent. At 4:3 or wider s stays 1; a narrower view widens
// the angle so the play field's width still fits. For 600 by 800, 1800 is less than 3200, so s =
// 3200 / 1800, about 1.78; for 800 by 600 both sides are 2400 and s is 1. The test for a positive
// width keeps the division from running on zero.
double Quadrel3DLights::FieldOfView(double width, double height) {
    const double s = (width * 3 < height * 4 && width > 0) ? (height * 4) / (width * 3) : 1.0;
    return 1.02 * std::atan2(Quadrel3D::NPADS_WIDTH * Quadrel3D::RATIO * s, Quadrel3D::DIST) * 180.0 / M_PI;
}

void Quadrel3DLights::FitCamera(gfx::View& view) {
    view.camera().lookAt(glm::vec3(0, Quadrel3D::NPADS_WIDTH * -0.2, Quadrel3D::DIST));
    view.camera().lens().setFieldOfView(float(FieldOfView(view.width(), view.height())));
}

// Walks the whole subtree. A node that draws nothing, or whose material is not a SurfaceMaterial,
// is passed over, but its children are still visited. Flat figures are left without lights.
void Quadrel3DLights::applyLights(gfx::Node& container) const {
    if (_s.flatObject) return;
    if (gfx::Renderable* r = container.asRenderable())
        if (auto* m = dynamic_cast<gfx::SurfaceMaterial*>(r->material().get())) m->setLights(_lights);
    for (const auto& child : container.children()) applyLights(*child);
}

void Quadrel3DLights::onResize() {
    // Comes first because the viewport below takes its size from the state record. Without a
    // stage, the size already stored there is used.
    if (const platform::Stage* stage = _v.frameLoop().stage()) _v.setup().setStageSize(stage->stageWidth(), stage->stageHeight());
    gfx::View* view = _s.view;
    if (view) {
        // The view fills the stage at scale 1 from its top-left corner.
        view->setSize(std::max(1, int(_s.stageWidth)), std::max(1, int(_s.stageHeight)));
        FitCamera(*view);
    }
    if (_s.screenLayout) _s.screenLayout->onResizeComp(_v);
    if (view) {
        for (const auto& player : _s.players) player->reposition();
        // Empty centre planes mean the clip planes have not been set up, so there is nothing to
        // refit. Otherwise the planes are rebuilt for the new HUD frame before the figure's
        // position is computed from them, and the figure is rescaled last.
        if (_s.paddedObject && !_v.clipPlaneArea().centerPlanes().empty()) {
            _v.clipPlaneArea().initializeClipPlanes(_v.setup().hudFrame());
            _s.paddedObject->setPosition(glm::vec3(_v.clipPlaneArea().computeObjectPosition()));
            _s.paddedObject->rescale();
        }
    }
    if (_s.renderer) _s.renderer->invalidateBitmap();
    repositionControls();
}

void Quadrel3DLights::repositionControls() {
    IGameMode* mode = _s.gameSettings;
    GameScreen* screen = _s.gameScreen;
    if (!mode || !_s.padDesc || !screen) return;
    const bool flat = _s.flatObject;
    if (screen->hud().orientation()) screen->hud().orientation()->setVisible(!flat && _s.players.size() == 1);
    if (screen->hud().flip()) screen->hud().flip()->setVisible(false);
    if (screen->hud().help())
        screen->hud().help()->setVisible(flat && mode->players() <= 1 && (_s.gameFlags & PadFlags::FLAG_FILL_EMPTY_PADS));
    // Align and sort depend on what the first player's floor can do. Without that floor the method
    // ends here, so those two buttons keep their visibility and the screen's layout is not run
    // again.
    if (_s.players.empty() || !_s.players[0]->floor()) return;
    IConveyor& floor = *_s.players[0]->floor();
    if (screen->hud().align()) screen->hud().align()->setVisible(floor.canAlign());
    if (screen->hud().sort()) screen->hud().sort()->setVisible(floor.canSort());
    screen->resizeLayout();
}

void Quadrel3DLights::updateCoins(int32_t buy) {
    // A price that is negative or above the balance is traced and becomes 0: with 5 coins and a
    // price of 8, the balance stays 5. The method still goes on to refresh the display, so a call
    // with 0 serves as a plain refresh.
    if (buy < 0 || buy > _coins) {
        TraceSink::Write("updateCoins: a price of " + std::to_string(buy) + " with " + std::to_string(_coins) +
                  " coins left is not paid");
        buy = 0;
    }
    _coins -= buy;
    GameScreen* screen = _s.gameScreen;
    if (!screen) return;
    if (screen->hud().coins()) screen->hud().coins()->setText("Coins: " + std::to_string(_coins));
    // Once the game has finished, the buttons' enabled state is left as it stands, and only their
    // price texts are written. Until then a tool is enabled when it is on offer and the remaining
    // coins cover its price.
    const bool open = !_s.finished;
    const auto tool = [&](const std::shared_ptr<TouchButton>& button, const char* name, int32_t price, bool offered) {
        if (!button) return;
        if (open) button->setEnabled(offered && _coins >= price);
        button->setText(std::string(name) + "\n(" + std::to_string(price) + ")");
    };
    tool(screen->hud().align(), "Align", Quadrel3D::COINS_ALIGN, true);
    tool(screen->hud().sort(), "Sort", Quadrel3D::COINS_SORT, true);
    tool(screen->hud().highlight(), "Highlights", Quadrel3D::COINS_HIGHLIGHT,
         (_s.gameFlags & PadFlags::FLAG_BUY_OUTLINE_ENABLED) != 0);
}

void Quadrel3DLights::alignPads() {
    for (const auto& player : _s.players)
        if (player->floor()) player->floor()->alignPads();
}

void Quadrel3DLights::sortPads() {
    for (const auto& player : _s.players)
        if (player->floor()) player->floor()->sortPads();
}

void Quadrel3DLights::highlightPads() {
    // Swaps the offer to buy outlines for the outlines themselves. This precedes updateCoins(0),
    // which reads the flags to decide whether the Highlights button stays enabled.
    _v.setup().setGameFlags((_s.gameFlags & ~PadFlags::FLAG_BUY_OUTLINE_ENABLED) | PadFlags::FLAG_OUTLINE_ENABLED);
    updateCoins(0);
    if (_s.players.empty() || !_s.paddedObject) return;
    // A pad already held by the first player was picked up before outlines were on, so its cell's
    // animation is started here.
    const std::shared_ptr<PadObject> held = _s.players[0]->activePad();
    if (!held) return;
    if (const std::shared_ptr<PadObj> cell = held->padObj()) _s.paddedObject->startAnimateColoredBoxes(*cell);
}

// Off iOS, 160 dpi is scale 1, so 480 dpi gives 3. On iOS only the long side counts, and the order
// of the tests matters: exactly 960 gives 2 and must be caught before the range up to 1024, which
// gives 1. Further on, 1136 gives 2, 1920 gives 3 and 2048 gives 2.
double Quadrel3DLights::DPIScale(bool ios, double longSide, double dpi) {
    if (!ios) return dpi / 160.0;
    if (longSide < 960) return 1;
    if (longSide == 960) return 2;
    if (longSide <= 1024) return 1;
    if (longSide < 1920) return 2;
    if (longSide == 1920) return 3;
    return 2;
}

// Takes the larger of width and height, so turning the device does not change the scale.
double Quadrel3DLights::computeDPIScale(const platform::Device& device) {
    const platform::ScreenSize screen = device.screenResolution();
    return DPIScale(Settings::IsIOS(), std::max(screen.width, screen.height), device.screenDpi());
}

void Quadrel3DLights::addFireworksTo(const ui::Node& obj, double duration) {
    if (_s.gameScreen) _s.gameScreen->addFireworksTo(obj, duration);
}

void Quadrel3DLights::updateBackground(bool) {}

} // namespace quadrel
