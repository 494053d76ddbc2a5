#include "view/Quadrel3DLights.h"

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
#include "platform/Stage.h"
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

double Quadrel3DLights::FieldOfView(double width, double height) {
    const double s = (width * 3 < height * 4 && width > 0) ? (height * 4) / (width * 3) : 1.0;
    return 1.02 * std::atan2(Quadrel3D::NPADS_WIDTH * Quadrel3D::RATIO * s, Quadrel3D::DIST) * 180.0 / M_PI;
}

void Quadrel3DLights::FitCamera(gfx::View& view) {
    view.camera().lookAt(glm::vec3(0, Quadrel3D::NPADS_WIDTH * -0.2, Quadrel3D::DIST));
    view.camera().lens().setFieldOfView(float(FieldOfView(view.width(), view.height())));
}

void Quadrel3DLights::applyLights(gfx::Node& container) const {
    if (_v._flatObject) return;
    if (gfx::Renderable* r = container.asRenderable())
        if (auto* m = dynamic_cast<gfx::SurfaceMaterial*>(r->material().get())) m->setLights(_v._lights);
    for (const auto& child : container.children()) applyLights(*child);
}

void Quadrel3DLights::onResize() {
    if (const platform::Stage* stage = _v._frameLoop->stage()) _v.setStageSize(stage->stageWidth(), stage->stageHeight());
    gfx::View* view = _v._view;
    if (view) {
        // The view fills the stage at scale 1 from its top-left corner.
        view->setSize(std::max(1, int(_v._stageWidth)), std::max(1, int(_v._stageHeight)));
        FitCamera(*view);
    }
    if (_v._screenLayout) _v._screenLayout->onResizeComp(_v);
    if (view) {
        for (const auto& player : _v._players) player->reposition();
        if (_v._paddedObject && !_v._centerPlanes.empty()) {
            _v._clipPlanesArea->initializeClipPlanes(_v._setup->hudFrame());
            _v._paddedObject->setPosition(glm::vec3(_v._clipPlanesArea->computeObjectPosition()));
            _v._paddedObject->rescale();
        }
    }
    if (_v._renderer) _v._renderer->invalidateBitmap();
    repositionControls();
}

void Quadrel3DLights::repositionControls() {
    IGameMode* mode = _v._gameSettings;
    GameScreen* screen = _v._gameScreen;
    if (!mode || !_v._padDesc || !screen) return;
    const bool flat = _v._flatObject;
    if (screen->hud().orientation()) screen->hud().orientation()->setVisible(!flat && _v._players.size() == 1);
    if (screen->hud().flip()) screen->hud().flip()->setVisible(false);
    if (screen->hud().help())
        screen->hud().help()->setVisible(flat && mode->players() <= 1 && (_v._gameFlags & PadFlags::FLAG_FILL_EMPTY_PADS));
    if (_v._players.empty() || !_v._players[0]->floor()) return;
    IConveyor& floor = *_v._players[0]->floor();
    if (screen->hud().align()) screen->hud().align()->setVisible(floor.canAlign());
    if (screen->hud().sort()) screen->hud().sort()->setVisible(floor.canSort());
    screen->resizeLayout();
}

void Quadrel3DLights::updateCoins(int32_t buy) {
    if (buy < 0 || buy > _v._coins) {
        _v._trace("updateCoins: a price of " + std::to_string(buy) + " with " + std::to_string(_v._coins) +
                  " coins left is not paid");
        buy = 0;
    }
    _v._coins -= buy;
    GameScreen* screen = _v._gameScreen;
    if (!screen) return;
    if (screen->hud().coins()) screen->hud().coins()->setText("Coins: " + std::to_string(_v._coins));
    const bool open = !_v._finished;
    const auto tool = [&](const std::shared_ptr<TouchButton>& button, const char* name, int32_t price, bool offered) {
        if (!button) return;
        if (open) button->setEnabled(offered && _v._coins >= price);
        button->setText(std::string(name) + "\n(" + std::to_string(price) + ")");
    };
    tool(screen->hud().align(), "Align", Quadrel3D::COINS_ALIGN, true);
    tool(screen->hud().sort(), "Sort", Quadrel3D::COINS_SORT, true);
    tool(screen->hud().highlight(), "Highlights", Quadrel3D::COINS_HIGHLIGHT,
         (_v._gameFlags & PadFlags::FLAG_BUY_OUTLINE_ENABLED) != 0);
}

void Quadrel3DLights::alignPads() {
    for (const auto& player : _v._players)
        if (player->floor()) player->floor()->alignPads();
}

void Quadrel3DLights::sortPads() {
    for (const auto& player : _v._players)
        if (player->floor()) player->floor()->sortPads();
}

void Quadrel3DLights::highlightPads() {
    _v.setGameFlags((_v._gameFlags & ~PadFlags::FLAG_BUY_OUTLINE_ENABLED) | PadFlags::FLAG_OUTLINE_ENABLED);
    updateCoins(0);
    if (_v._players.empty() || !_v._paddedObject) return;
    const std::shared_ptr<PadObject> held = _v._players[0]->activePad();
    if (!held) return;
    if (const std::shared_ptr<PadObj> cell = held->padObj()) _v._paddedObject->startAnimateColoredBoxes(*cell);
}

} // namespace quadrel
