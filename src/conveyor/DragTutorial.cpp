#include "conveyor/DragTutorial.h"

#include "TraceSink.h"
#include "conveyor/ITutorialHost.h"

namespace quadrel {

DragTutorial::DragTutorial(PadPool pool, Holds holds) : _pool(std::move(pool)), _holds(std::move(holds)) {}

void DragTutorial::tutorial() { TraceSink::Write("not built yet: DragTutorial::tutorial"); }
void DragTutorial::advance(double) { TraceSink::Write("not built yet: DragTutorial::advance"); }
void DragTutorial::onTutorial() { TraceSink::Write("not built yet: DragTutorial::onTutorial"); }
void DragTutorial::nextFlipPad() { TraceSink::Write("not built yet: DragTutorial::nextFlipPad"); }
void DragTutorial::abort() {}
glm::dvec2& DragTutorial::fingerPoint() {
    if (!_tutorialFingerPoint) _tutorialFingerPoint = glm::dvec2(0);
    return *_tutorialFingerPoint;
}
void DragTutorial::bump(const glm::dvec2&, const glm::dvec2&) {}

} // namespace quadrel
