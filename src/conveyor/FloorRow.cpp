/*
 * Holds the rules, view, game and player of a floor row and hands out its pad list. Of the
 * operations, getAllPads() answers from _pads and fallSpeed() gives a plain 0; the others write a
 * trace line with their own name and change no state. Those that return something give a neutral
 * value: an empty list, null, false or 0.
 */
#include "conveyor/FloorRow.h"

#include "TraceSink.h"

namespace quadrel {

namespace {
void notBuilt(const char* op) { TraceSink::Write(std::string("not built yet: FloorRow::") + op); }
} // namespace

// The camera and both positions are accepted but not kept.
FloorRow::FloorRow(const Rules& rules, gfx::View& view, gfx::Camera&, Quadrel3D& quadrel3D, const glm::dvec4&,
                   const glm::dvec4&, Player& player)
    : _rules(rules), _view(view), _quadrel3D(quadrel3D), _player(player) {}

FloorRow::~FloorRow() = default;

void FloorRow::reposition(Quadrel3D&, const glm::dvec4&, const glm::dvec4&) { notBuilt("reposition"); }
PadList FloorRow::addPads(const PadList&, int32_t, PadDestination) { notBuilt("addPads"); return {}; }
PadList FloorRow::getAllPads() { return _pads; }
std::shared_ptr<PadObject> FloorRow::choosePad(bool, bool) { notBuilt("choosePad"); return nullptr; }
bool FloorRow::contains(const std::shared_ptr<PadObject>&) { notBuilt("contains"); return false; }
void FloorRow::pickPad(const std::shared_ptr<PadObject>&) { notBuilt("pickPad"); }
PadList FloorRow::tick(int32_t, double, bool) { notBuilt("tick"); return {}; }
void FloorRow::replacePad(const std::shared_ptr<PadObject>&, const std::shared_ptr<PadObject>&) { notBuilt("replacePad"); }
void FloorRow::clear() { notBuilt("clear"); }
void FloorRow::setDifficultyLevel(uint32_t) { notBuilt("setDifficultyLevel"); }
void FloorRow::addClipPlanes(Rectangle&, Rectangle&) { notBuilt("addClipPlanes"); }
int32_t FloorRow::addAchivements(bool, int32_t, IPlayer&, const std::shared_ptr<PadObject>&) {
    notBuilt("addAchivements");
    return 0;
}
// Silent, unlike its neighbours: a speed query leaves no line in the trace.
double FloorRow::fallSpeed(const std::shared_ptr<PadObject>&) const { return 0; }

} // namespace quadrel
