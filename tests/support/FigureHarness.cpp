#include "support/FigureHarness.h"
#include "support/HostOf.h"

namespace quadrel {

FigureHarness::FigureHarness(gfx::GpuDevice& device, int width, int height) : view(device) {
    view.setSize(width, height);
    game().setView(&view);
    game().setClock(&tweens.clock);
    game().setStageSize(width, height);
    game().setObjectSize(100, 100);
    game().setGameFlags(0);
    game().setGamePadColors(1);  // figure tests colour their cells from one group unless they say otherwise
}

FigureHarness::~FigureHarness() {
    game().setView(nullptr);
    game().setClock(nullptr);
}

std::shared_ptr<PaddedObject> FigureHarness::load(std::shared_ptr<MeshData> mesh, std::vector<std::string> surfaces,
                                                  PaddedObject::Bitmaps bitmaps, double scale, bool ignoreInnerPads) {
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
