/*
 * Assembles a running game around the pad harness: settings first, then figure and pads, and the
 * stage's input connected last. Tests queue events on the stage, and frame() delivers them and
 * turns the figure by the resulting pointer position.
 */
#include "support/InputHarness.h"

#include "view/IGameView.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DPointer.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DStageInput.h"
#include "view/Quadrel3DRotation.h"
#include "stores/ISetting.h"
#include "stores/Settings.h"
#include "platform/Stores.h"
#include "support/BoxGridMesh.h"

namespace quadrel {

// Members are built in declaration order, so pads exists before view, host and stage take parts of
// it.
InputHarness::InputHarness()
    : view(pads.game()), host(pads.game()), stage(pads.figure.tweens.clock, 800, 600) {
    platform::Stores::useMemory();
    Settings::Init({});
    Settings::Instance()->setControl(Settings::ControlMouse);
    pads.figure.tweens.app.setScreen("game");

    view.setup().setBoxObject(true);
    figure = pads.figure.load(BoxGridMesh::Make(3, 1, 1, 100), {"M"},
                              {std::make_shared<platform::Bitmap>(4, 4, 0xFF0000FF)});
    pads.show(figure);
    pads.place(*figure, {0});
    dealt = pads.deal(*figure, {0, 0, 3000}, true);
    const glm::dvec3 places[] = {{-300, -200, 3000}, {300, -200, 3000}};
    // Only the first two dealt pads are moved and given to the host; padPixel(i) is valid just for
    // indices filled here.
    for (size_t i = 0; i < dealt.size() && i < 2; ++i) {
        dealt[i]->setPosition(places[i]);
        host.pads.add(dealt[i]);
        _padPixels.push_back(pads.pixelOf(places[i]));
    }
    view.setup().setPlayers({&pads.player});
    view.frameLoop().setActive(true);
    view.stageInput().connect(stage);
}

InputHarness::~InputHarness() {
    view.stageInput().disconnect();
    Settings::Reset();
}

void InputHarness::useTouch() {
    view.setup().setTouchInput(true);
    stage.setHasTouch(true);
    Settings::Instance()->setControl(Settings::ControlRightHand);
}

// Computed anew on each call, unlike the stored pad pixels; cell 1 is the middle of the three.
glm::dvec2 InputHarness::figurePixel() const { return pads.pixelOf(figure->cells()[1]->destPosition()); }

void InputHarness::frame(double ms) {
    (void)ms;
    // The stage steps first, so lastMouse() already reflects this frame's events.
    stage.step();
    const glm::dvec2 p = view.pointer().lastMouse();
    view.rotation().rotateAction(p.x, p.y);
}

} // namespace quadrel
