/*
 * Joins the tween harness's game view to a gfx::View on the given device, so that figures can be
 * built by load() and hung into a scene by show(). The setup is given raw pointers to members of
 * this harness, which the destructor takes back.
 */
#include "support/FigureHarness.h"
#include "support/HostOf.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {

FigureHarness::FigureHarness(gfx::GpuDevice& device, int width, int height) : view(device) {
    view.setSize(width, height);
    game().setup().setView(&view);
    game().setup().setClock(&tweens.clock);
    game().setup().setStageSize(width, height);
    game().clipPlaneArea().setObjectSize(100, 100);
    game().setup().setGameFlags(0);
    game().setup().setGamePadColors(1);  // figure tests colour their cells from one group unless they say otherwise
}

FigureHarness::~FigureHarness() {
    // The gfx view is destroyed before tweens, which holds the game view, so the pointer must be
    // cleared first.
    game().setup().setView(nullptr);
    game().setup().setClock(nullptr);
}

std::shared_ptr<PaddedObject> FigureHarness::load(std::shared_ptr<MeshData> mesh, std::vector<std::string> surfaces,
                                                  PaddedObject::Bitmaps bitmaps, double scale, bool ignoreInnerPads) {
    // The callback writes to this local by reference, so it must run before load() returns.
    std::shared_ptr<PaddedObject> out;
    PaddedObject::LoadFrom(HostOf(game()), std::move(mesh), std::move(surfaces), std::move(bitmaps), scale,
                           ignoreInnerPads, [&](std::shared_ptr<PaddedObject> f) { out = std::move(f); });
    return out;
}

void FigureHarness::show(const std::shared_ptr<PaddedObject>& figure, const glm::vec3& position) {
    figure->setPosition(position);
    view.scene().addChild(figure);
}

} // namespace quadrel
