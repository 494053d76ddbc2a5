#pragma once
// A game view with a 3D view over a given device, for tests of the cut figure:
// the tween harness (manual clock, application, game screen, game view) plus a
// gfx::View registered as the game view's view, a camera at the origin
// looking along +z, the stage and object area sizes, and a figure loader.
#include <memory>
#include <string>
#include <vector>

#include "gfx/View.h"
#include "figure/PaddedObject.h"
#include "support/TweenHarness.h"

namespace quadrel {

class FigureHarness {
public:
    /// A harness drawing with device into a view of width × height pixels.
    explicit FigureHarness(gfx::GpuDevice& device, int width = 128, int height = 128);
    ~FigureHarness();

    /// Builds a figure with LoadFrom (synchronously) and returns it; null when onInited was not called.
    std::shared_ptr<PaddedObject> load(std::shared_ptr<MeshData> mesh, std::vector<std::string> surfaces,
                                       PaddedObject::Bitmaps bitmaps, double scale = 1, bool ignoreInnerPads = false);
    /// Hangs figure into the scene at position.
    void show(const std::shared_ptr<PaddedObject>& figure, const glm::vec3& position);

    TweenHarness tweens;
    gfx::View view;
    Quadrel3D& game() { return tweens.view; }
};

} // namespace quadrel
