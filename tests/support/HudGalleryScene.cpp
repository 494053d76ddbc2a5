/*
 * Fills the harness's root with HUD components, places each through _background, then starts the
 * moving effects and runs the clock. The constructor does this in one pass, with layoutPanel()
 * arranging the inside of the info panel. It keeps as members the parts needed later: launch()
 * reads _scala, _scoreTarget, _overlays and _fireworks, so they must be set before it is called.
 * Later frames and further launches act on the same components; nothing is laid out again.
 */
#include "support/HudGalleryScene.h"

#include "hud/GFX.h"
#include "hud/Clock.h"
#include "hud/Fireworks.h"
#include "hud/Floor.h"
#include "hud/InfoPanel.h"
#include "hud/OverlayManager.h"
#include "hud/Scala.h"
#include "hud/Slider.h"
#include "hud/Star.h"
#include "hud/TouchButton.h"
#include "hud/TouchDesc2Skin.h"
#include "hud/TouchDescSkin.h"
#include "hud/TouchSlider.h"
#include "hud/TouchZoom.h"
#include "support/FakeZoomView.h"
#include "stores/Results.h"

namespace quadrel {

namespace {
// The info panel's box in design units: the achievement bar and the floor gauges beside it.
constexpr double PANEL_WIDTH = 860, PANEL_HEIGHT = 170;
} // namespace

// The last shot repeats the size of the first, so the two differ in the hand alone.
std::vector<HudGalleryScene::Shot> HudGalleryScene::Shots() {
    return {{"hud_16x9", 1280, 720, false},
            {"hud_4x3", 1024, 768, false},
            {"hud_21x9", 1680, 720, false},
            {"hud_16x9_left", 1280, 720, true}};
}

HudGalleryScene::HudGalleryScene(int width, int height, bool leftHand, double ms) : _width(width), _height(height) {
    auto& root = *harness.root;
    root.setSize(width, height);
    root.addChild(_background.layer());
    _background.onResize();
    _background.showBackground();
    // The hand set here holds for every placement down to the reset to false below, just before
    // launch().
    _background.setLeftHand(leftHand);
    // The view gets its thresholds and scale before setHost() hands it to the panel, which
    // therefore never sees it half filled.
    _view.desc = std::make_shared<ThresholdPadDesc>(500, 1500, 3000);
    _view.sx = _background.transformWidth(1); // the panel lays out its parts at the layout scale
    _view.sy = _background.transformHeight(1);

    // Left column: star scale and the notched slider; right column: info panel, clock, star.
    _scala = std::make_shared<Scala>();
    root.addChild(_scala);
    _background.transformScala(*_scala, 150, 0, true, true, false, true);
    _scala->setPointer(4);

    const auto slider = std::make_shared<TouchSlider>();
    root.addChild(slider);
    _background.transformSliders(*slider, -430, -260, 260);
    slider->setDefault(2);

    const auto panel = std::make_shared<InfoPanel>(harness.clock);
    panel->setHost(&_view);
    root.addChild(panel);
    // The x offset is -880: the panel's own width of 860 plus a margin of 20. The box is placed
    // first, then layoutPanel() arranges the parts within it.
    _background.transformObject(*panel, -(PANEL_WIDTH + 20), 20, PANEL_WIDTH, PANEL_HEIGHT, false, true, true, false);
    layoutPanel(*panel);
    panel->setTextScore(1730);
    panel->setAnimScore(1730);
    panel->updateExpStars();
    // Kept as the target that launch() gives to the flying score numbers; it is dereferenced
    // there, so it must not be null.
    _scoreTarget = panel->score();

    const auto clock = std::make_shared<Clock>();
    root.addChild(clock);
    _background.transformClock(*clock, -150, 450, false, true, true, false);
    clock->setTime(47);

    for (int i = 0; i < 3; ++i) { // the clock's three stars beside it
        const auto star = std::make_shared<Star>();
        root.addChild(star);
        // The x offsets are -260, -205 and -150.
        _background.transformStar(*star, -260 + 55.0 * i, 540, false, true, true, false);
    }


    // Bottom row: the zoom slider, a plain slider and one button of each skin.
    _zoom = std::make_shared<TouchZoom>(true);
    root.addChild(_zoom);
    // The fake view refers to the zoom slider and the slider gets a plain pointer back, so the
    // scene owns the view as a member instead of leaving it to this scope.
    _zoomView = std::make_unique<FakeZoomView>(*_zoom, width, height);
    _zoom->setView(_zoomView.get());
    _zoom->setVisible(true);
    _background.transformZoom(*_zoom, 700, 200, true, true, false, false);

    const auto plain = std::make_shared<Slider>();
    root.addChild(plain);
    _background.transformSlider(*plain, 1000, -560, true, false, false, true);
    plain->setValue(0.6);

    // Skins and texts are matched by index; the null entry makes the "Pause" button without a skin
    // object.
    const std::shared_ptr<ButtonSkin> skins[] = {nullptr, std::make_shared<TouchDescSkin>(),
                                                 std::make_shared<TouchDesc2Skin>()};
    const char* const texts[] = {"Pause", "Level 7", "Hint"};
    for (int i = 0; i < 3; ++i) {
        const auto button = std::make_shared<TouchButton>(skins[i]);
        button->setTouchWidth(170);
        button->setText(texts[i]);
        root.addChild(button);
        // The buttons step by -220 from -120, giving -120, -340 and -560.
        _background.transformButton(*button, -120 - 220.0 * i, -100, false, false, true, true);
    }

    _overlays = std::make_shared<OverlayManager>(harness.timers, Results::Instance());
    _overlays->setQuadrel(&_view);
    root.addChild(_overlays);
    _fireworks = std::make_shared<Fireworks>(_random);
    _fireworks->setSize(width, height); // its sprites are scaled by the layer's width
    root.addChild(_fireworks);
    _background.setLeftHand(false);

    launch();
    // The effects are launched first so that these frames move them. The default 400 ms makes
    // thirteen frames, twelve of 33 ms and one of 4 ms; with 0 no frame runs.
    harness.run(ms);
}

// The game screen lays the panel's parts out inside its box; the gallery does it the same way:
// the panel picture over the box, the score bar below the score, three floor gauges with their
// stars along the bottom.
void HudGalleryScene::layoutPanel(InfoPanel& panel) {
    // The big panel and big score are hidden; the parts laid out below are their smaller
    // counterparts.
    panel.panelBig()->setVisible(false);
    panel.scoreBig()->setVisible(false);
    _background.transformObjectPure(*panel.panel(), 0, 0, PANEL_WIDTH, PANEL_HEIGHT);
    // The background is 40 high and starts 10 above the bar, which is 20 high, so 10 units show
    // above and below it.
    _background.transformObjectPure(*panel.barBackground(), GFX::InfoAchievementBarX, GFX::InfoAchievementBarY + 40,
                                    GFX::InfoAchievementBarW, 40);
    for (const auto& bar : {panel.barScore(), panel.barMask()})
        _background.transformObjectPure(*bar, GFX::InfoAchievementBarX2, GFX::InfoAchievementBarY + 50,
                                        GFX::InfoAchievementBarW2, 20);
    // Starting 10 before the bar's right edge with a width of 10, the end piece finishes flush
    // with the bar.
    _background.transformObjectPure(*panel.barEnd(), GFX::InfoAchievementBarX2 + GFX::InfoAchievementBarW2 - 10,
                                    GFX::InfoAchievementBarY + 50, 10, 20);
    _background.transformObjectPure(*panel.score(), 30, 6, 300, 50);
    _background.transformFontSize(*panel.score(), 40);
    _background.transformObjectPure(*panel.time(), 450, 6, 150, 50);
    _background.transformFontSize(*panel.time(), 34);
    // A fixed text, independent of the 47 given to the clock component.
    panel.time()->setText("1:47");
    panel.recordImage()->setVisible(false);
    panel.countFloor()->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        // The rows lie at y 30, 75 and 120, inside the box height of 170; each star stands 30
        // units left of its gauge.
        _background.transformStarPure(*panel.floorAchievements()[i], 660, 30 + 45.0 * i);
        _background.transformFloorPure(*panel.floorPads()[i], 690, 30 + 45.0 * i);
        // The gauges are given 2, 3 and 4 pads, so each row looks different.
        panel.floorPads()[i]->setVisiblePads(i + 2);
    }
}

HudGalleryScene::~HudGalleryScene() {
    // The destructor body runs before any member is destroyed, so both layers are emptied while
    // _view, _random and the harness still exist.
    _overlays->removeAll();
    _fireworks->removeAll();
}

void HudGalleryScene::launch() {
    // Positions are taken from the stage's centre: on 1280 x 720 that is (640, 360), and the first
    // score starts at (540, 360). Nothing is cleared here, so a repeated call adds to whatever is
    // still in flight.
    const int cx = _width / 2, cy = _height / 2;
    _overlays->addScore(250, cx - 100, cy, *_scoreTarget, _player, 1);
    _overlays->addScore(75, cx + 80, cy + 60, *_scoreTarget, _player, 1.4);
    _overlays->addScala(3, cx, cy - 40, _scala, 0);
    _fireworks->addFireworks(cx - 200, cy - 150, cx + 200, cy + 100, 1.5);
    _fireworks->addFirewheels(cx + 150, cy + 100, cx + 350, cy + 250, 1.5);
}

} // namespace quadrel
