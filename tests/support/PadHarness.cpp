/*
 * Prepares a camera and stage for a figure without a whole game around it. The constructor aims
 * the camera, show() puts a figure into the scene, place() marks cells as filled and deal() brings
 * out pads. pixelOf() projects through the same view.
 */
#include "support/PadHarness.h"

#include "view/IGameView.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {

PadHarness::PadHarness(gfx::GpuDevice& device, int width, int height) : figure(device, width, height) {
    gfx::Camera& camera = figure.view.camera();
    camera.lens().setFar(float(IGameView::DIST * 20));
    camera.setPosition({0, float(IGameView::NPADS_WIDTH * 0.5), 0});
    // The camera looks along z towards DIST, the depth where show() puts the figure, so the two
    // have to change together.
    camera.lookAt({0, float(IGameView::NPADS_WIDTH * -0.2), float(IGameView::DIST)});
    game().setup().setStageSize(width, height);
    game().clipPlaneArea().setObjectSize(4000, 3000);
}

void PadHarness::show(const std::shared_ptr<PaddedObject>& f) {
    // A new figure comes at scale 1 and takes the least zoom, whatever the zoom of the figure before.
    game().setup().setPaddedObject(nullptr);
    game().setZoomFactor(game().zoomMin());
    // Read back after the zoom was set, so the figure's scale is the factor the game really holds.
    const float zoom = float(game().zoomFactor());
    f->setTransform({0, 0, float(IGameView::DIST)}, glm::quat(1, 0, 0, 0), glm::vec3(zoom));
    figure.view.scene().addChild(f);
    game().setup().setPaddedObject(f);
}

void PadHarness::place(PaddedObject& f, const std::vector<size_t>& cells) {
    // The numbers are indices into f.cells() and are not checked, so each must be below its size.
    // Distances and visibilities are worked out after all flags are set.
    for (size_t c : cells) f.cells()[c]->placed = true;
    f.computeDistances(false, false, false, false);
    f.checkVisibilities();
}

std::vector<std::shared_ptr<PadObject>> PadHarness::deal(PaddedObject& f, const glm::dvec3& stage, bool showAll) {
    std::vector<std::shared_ptr<PadObject>> pads;
    // Deals until cloneNewPad() returns null. All pads land on the same stage point, so a test
    // that needs them apart has to move them.
    while (auto pad = f.cloneNewPad(showAll, &player)) {
        figure.view.scene().addChild(pad);
        pad->setTransform(game().getRotation(true) * glm::dmat4(1.0));
        pad->setPosition(stage);
        pad->setVisible(true);
        pads.push_back(pad);
    }
    return pads;
}

glm::dvec2 PadHarness::pixelOf(const glm::dvec3& world) const {
    const glm::vec3 p = figure.view.project(glm::vec3(world));
    return {p.x, p.y};
}

} // namespace quadrel
