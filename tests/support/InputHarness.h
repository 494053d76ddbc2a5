#pragma once
// A running game as the game view's input sees it, for tests of the pointer,
// touch and turning input: the pad harness (null device, manual clock, game
// view, an 800 × 600 view with the game's camera) with a box figure of three
// cubes in a row, the first placed, at the figure's depth; two pads of player
// 0 near the camera at the pixels padPixel(0) and padPixel(1); the fake input
// host; the game active on the "game" screen with loaded settings and mouse
// control. useTouch() switches the device and the hand to touch.
#include "support/FakeStage.h"
#include "support/FakeViewInputHost.h"
#include "support/PadHarness.h"

#include "gfx/NullDevice.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace quadrel {

class InputHarness {
public:
    InputHarness();
    ~InputHarness();

    /// Touch device and right-hand touch control: touch input in effect, the mouse handlers idle.
    void useTouch();
    /// The pixel where pad i (0 or 1) shows.
    glm::dvec2 padPixel(size_t i) const { return _padPixels[i]; }
    /// A pixel on empty space inside the usable area, away from pads and figure.
    glm::dvec2 emptyPixel() const { return {600, 150}; }
    /// The pixel where the figure's middle cube shows.
    glm::dvec2 figurePixel() const;
    /// Runs one stage frame of ms milliseconds: the stage delivers its queued events, the view turns the figure.
    void frame(double ms = 33);

    gfx::NullDevice device;
    PadHarness pads{device};
    Quadrel3D& view;
    std::shared_ptr<PaddedObject> figure;
    std::vector<std::shared_ptr<PadObject>> dealt;
    FakeViewInputHost host;
    platform::FakeStage stage;

private:
    std::vector<glm::dvec2> _padPixels;
};

} // namespace quadrel
