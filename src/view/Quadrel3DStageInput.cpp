#include "view/Quadrel3DStageInput.h"

#include <utility>

#include "hud/IViewInputHost.h"
#include "view/Quadrel3D.h"
#include "platform/Stage.h"

namespace quadrel {

void Quadrel3DStageInput::connect(platform::Stage& stage) {
    if (_stage == &stage) return;
    disconnect();
    _stage = &stage;
    Quadrel3D& v = _v;
    // Whether the topmost thing under the event's point is the 3D view.
    const auto onView = [&v](const auto& e) { return v.inputHost().hitsView(e.x, e.y); };
    using platform::KeyEvent, platform::MouseEvent, platform::TouchEvent;
    _ids = {
        stage.mouseDown.connect([&v, onView](const MouseEvent& e) { v.onMouseDown(e, onView(e)); }),
        stage.mouseMove.connect([&v](const MouseEvent& e) { v.onMouseMove(e); }),
        stage.mouseUp.connect([&v, onView](const MouseEvent& e) { v.onMouseUp(e, onView(e)); }),
        stage.mouseWheel.connect([&v](const MouseEvent& e) { v.onMouseWheel(e.delta); }),
        stage.keyDown.connect([&v](const KeyEvent& e) { v.onKeyDown(e); }),
        stage.keyUp.connect([&v](const KeyEvent& e) { v.onKeyUp(e); }),
        stage.touchBegin.connect([&v, onView](const TouchEvent& e) { v.onTouchBegin(e, onView(e)); }),
        stage.touchMove.connect([&v](const TouchEvent& e) { v.onTouchMove(e); }),
        stage.touchEnd.connect([&v, onView](const TouchEvent& e) { v.onTouchEnd(e, onView(e)); }),
    };
}

void Quadrel3DStageInput::disconnect() {
    platform::Stage* stage = std::exchange(_stage, nullptr);
    if (!stage || _ids.size() != 9) return;
    stage->mouseDown.disconnect(_ids[0]);
    stage->mouseMove.disconnect(_ids[1]);
    stage->mouseUp.disconnect(_ids[2]);
    stage->mouseWheel.disconnect(_ids[3]);
    stage->keyDown.disconnect(_ids[4]);
    stage->keyUp.disconnect(_ids[5]);
    stage->touchBegin.disconnect(_ids[6]);
    stage->touchMove.disconnect(_ids[7]);
    stage->touchEnd.disconnect(_ids[8]);
    _ids.clear();
}

} // namespace quadrel
