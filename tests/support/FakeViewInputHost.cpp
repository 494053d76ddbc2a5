/*
 * Answers the input code from plain fields, picks pads through the view's own camera and appends
 * each action it receives to log. Activating and deactivating also fill and empty the side's held
 * slot, so activePad() gives back what earlier calls left there. The view has to outlive this
 * object, because both constructor and destructor reach into its stageInput().
 */
#include "support/FakeViewInputHost.h"

#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DStageInput.h"
#include "view/Quadrel3DPointer.h"
#include "gfx/View.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"

#include <cmath>

namespace quadrel {

namespace {

std::string point(double x, double y) {
    // lround takes halves away from zero: 10.5 and 19.4 are logged as "11 19".
    return std::to_string(int(std::lround(x))) + " " + std::to_string(int(std::lround(y)));
}

} // namespace

FakeViewInputHost::FakeViewInputHost(Quadrel3D& view) : _view(view) { _view.stageInput().setInputHost(this); }

FakeViewInputHost::~FakeViewInputHost() { _view.stageInput().setInputHost(nullptr); }

void FakeViewInputHost::showDragHint(DragHint hint) {
    log.push_back(hint == DragHint::Ctrl ? "hint ctrl" : hint == DragHint::TouchPicture ? "hint picture" : "hint label");
}

void FakeViewInputHost::zoomSliderMove(double x, double y) { log.push_back("slider " + point(x, y)); }

void FakeViewInputHost::zoomSliderChanged(double zoom) { log.push_back("slider zoom " + std::to_string(zoom)); }

std::shared_ptr<gfx::Node> FakeViewInputHost::computeMouseOver(double x, double y) const {
    // While mouse() is set and the active target is a pad, that pad is the answer wherever the
    // point lies; otherwise the pads are picked afresh, and without a gfx view the answer is null.
    if (_view.mouse() && std::dynamic_pointer_cast<PadObject>(_view.pointer().mouseActiveTarget()))
        return _view.pointer().mouseActiveTarget();
    return _view.view() ? pads.getMouseOver(*_view.view(), x, y).object : nullptr;
}

bool FakeViewInputHost::figureUnder(double x, double y) const {
    const auto& figure = _view.setup().paddedObject();
    return figure && _view.view() && figure->getMouseOver(*_view.view(), x, y);
}

int32_t FakeViewInputHost::remainingPads() const {
    const auto& figure = _view.setup().paddedObject();
    return figure ? figure->countRemainingPads() : 0;
}

void FakeViewInputHost::activatePad(uint32_t p, const std::shared_ptr<PadObject>& pad, double x, double y) {
    log.push_back("activate " + std::to_string(p) + " " + point(x, y));
    // A pad already held stays: activating A and then B logs two lines but keeps A until
    // deactivatePad. The index is unchecked, so p must be 0 or 1.
    if (!sides[p].held) sides[p].held = pad;
}

std::shared_ptr<PadObject> FakeViewInputHost::deactivatePad(uint32_t p, double x, double y, bool ignore) {
    log.push_back("deactivate " + std::to_string(p) + " " + point(x, y) + (ignore ? " ignore" : ""));
    // Empties the slot and returns what it held, null if nothing; ignore changes only the log
    // line.
    return std::exchange(sides[p].held, nullptr);
}

void FakeViewInputHost::playerClick(uint32_t p, const std::shared_ptr<gfx::Node>& target, double x, double y) {
    log.push_back("click " + std::to_string(p) + " " + point(x, y));
    // Gets one entry per "click" line, in the same order, so the two can be matched by index.
    clickTargets.push_back(target);
}

void FakeViewInputHost::solvePad(uint32_t p, const std::shared_ptr<PadObject>&) {
    log.push_back("solve " + std::to_string(p));
}

std::vector<std::string> FakeViewInputHost::logged(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : log)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

} // namespace quadrel
