/*
 * Builds the scene that pad-stage tests act in. The constructor lights the game and puts a stage
 * host over the harness's view, game and player. boxRow() then supplies a figure, and pad() clones
 * one of its cells into the same scene for the same player, so a figure has to be loaded before a
 * pad can be dealt.
 */
#include "support/StageFixture.h"

#include "view/Quadrel3D.h"
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DSetup.h"
#include "gfx/DirectionalLight.h"
#include "figure/PadObj.h"
#include "platform/Bitmap.h"
#include "support/BoxGridMesh.h"

namespace quadrel {

StageFixture::StageFixture() {
    h.game().lights().setLights({std::make_shared<gfx::DirectionalLight>()});
    host = std::make_shared<FakeStageHost>(h.view(), &h.game(), &h.player);
}

std::shared_ptr<PaddedObject> StageFixture::boxRow(uint32_t n) {
    h.game().setup().setBoxObject(true);
    auto figure = h.figure.load(BoxGridMesh::Make(n, 1, 1), {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFF0000FF)});
    if (!figure) return nullptr;
    h.show(figure);
    h.place(*figure, {0});
    return figure;
}

std::shared_ptr<PadObject> StageFixture::pad(const std::shared_ptr<PaddedObject>& figure, size_t i,
                                             const glm::dvec3& stage) {
    // The cell is taken by index without a range check, so i must be below the figure's number of
    // cells.
    auto p = PadObject::CloneFrom(figure, figure->cells()[i], &h.player);
    h.view().scene().addChild(p);
    p->setTransform(h.game().getRotation(true));
    p->setPosition(stage);
    p->setVisible(true);
    return p;
}

} // namespace quadrel
