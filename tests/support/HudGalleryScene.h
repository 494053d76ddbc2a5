#pragma once
// Every HUD component live on one stage, for the gallery tool, its GL test and
// the HUD benchmark: star scale with its pointer, info panel with score, clock,
// star, floor gauge, zoom slider, touch buttons of the three skins, a notched
// and a plain slider, score numbers and stars in flight and fireworks
// bursting. Laid out through the background's coordinate system on a stage of
// the asked size (mirrored for the left hand), driven by the harness's manual
// clock and a seeded random, so the same arguments give the same frame.
#include "hud/Background.h"
#include "support/FakeHudView.h"
#include "support/HudHarness.h"
#include "platform/Random.h"

#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class Fireworks;
class InfoPanel;
class OverlayManager;
class Scala;
class TouchZoom;
class FakeZoomView;

class HudGalleryScene {
public:
    /// One stage of the gallery: its file name, size and hand.
    struct Shot {
        std::string name;
        int width, height;
        bool leftHand;
    };
    /// The gallery's stages: 16:9, 4:3, 21:9 and 16:9 left-handed.
    static std::vector<Shot> Shots();

    /// The scene laid out on a width x height stage, then run for ms of frames so that the
    /// overlays are in flight and the fireworks burst.
    HudGalleryScene(int width, int height, bool leftHand, double ms = 400);
    ~HudGalleryScene();
    HudGalleryScene(const HudGalleryScene&) = delete;
    HudGalleryScene& operator=(const HudGalleryScene&) = delete;

    /// The root standing for the stage, to be rendered at width x height.
    const ui::Group& root() const { return *harness.root; }
    /// Launches another round of score numbers, stars and fireworks.
    void launch();
    /// Moves the clock one frame of ms.
    void frame(double ms = 33) { harness.frame(ms); }

    HudHarness harness;

private:
    void layoutPanel(InfoPanel& panel);

    platform::Random _random{20261229};
    Background _background;
    FakeHudView _view;
    std::shared_ptr<FakeScoreReceiver> _player = std::make_shared<FakeScoreReceiver>();
    std::shared_ptr<Scala> _scala;
    std::shared_ptr<ui::Node> _scoreTarget;
    std::shared_ptr<OverlayManager> _overlays;
    std::shared_ptr<Fireworks> _fireworks;
    std::shared_ptr<TouchZoom> _zoom;
    std::unique_ptr<FakeZoomView> _zoomView;
    int _width, _height;
};

} // namespace quadrel
