#include "conveyor/SinglePipeConveyor.h"

#include "TraceSink.h"
#include "conveyor/PipeConveyor.h"

namespace quadrel {

namespace {
void notBuilt(const char* op) { TraceSink::Write(std::string("not built yet: SinglePipeConveyor::") + op); }
} // namespace

SinglePipeConveyor::SinglePipeConveyor(gfx::View& view, GameScreen& gameScreen, Quadrel3D& quadrel3D, bool redrop, Player& player)
    : _view(view), _gameScreen(gameScreen), _quadrel3D(quadrel3D), _player(player), _redropPads(redrop),
      _tutorial([this] { return getAllPads(); }, [this](const std::shared_ptr<PadObject>& p) { return contains(p); }) {
    _pipe = std::make_unique<PipeConveyor>(view, gameScreen, quadrel3D, player);
}
SinglePipeConveyor::~SinglePipeConveyor() = default;
void SinglePipeConveyor::reposition(Quadrel3D&, const glm::dvec4&, const glm::dvec4&) { notBuilt("reposition"); }
PadList SinglePipeConveyor::addPads(const PadList&, int32_t, PadDestination) { notBuilt("addPads"); return {}; }
PadList SinglePipeConveyor::getAllPads() { notBuilt("getAllPads"); return {}; }
std::shared_ptr<PadObject> SinglePipeConveyor::choosePad(bool, bool) { notBuilt("choosePad"); return nullptr; }
bool SinglePipeConveyor::contains(const std::shared_ptr<PadObject>&) { notBuilt("contains"); return false; }
void SinglePipeConveyor::pickPad(const std::shared_ptr<PadObject>&) { notBuilt("pickPad"); }
PadList SinglePipeConveyor::tick(int32_t, double, bool) { notBuilt("tick"); return {}; }
void SinglePipeConveyor::tutorial() { notBuilt("tutorial"); }
void SinglePipeConveyor::replacePad(const std::shared_ptr<PadObject>&, const std::shared_ptr<PadObject>&) { notBuilt("replacePad"); }
void SinglePipeConveyor::onStylus() { notBuilt("onStylus"); }
void SinglePipeConveyor::clear() { notBuilt("clear"); }
void SinglePipeConveyor::setDifficultyLevel(uint32_t) { notBuilt("setDifficultyLevel"); }
std::shared_ptr<PadObject> SinglePipeConveyor::dropNextPad() { notBuilt("dropNextPad"); return nullptr; }
void SinglePipeConveyor::addClipPlanes(Rectangle&, Rectangle&) { notBuilt("addClipPlanes"); }
bool SinglePipeConveyor::check(gfx::Node*, double, double) { notBuilt("check"); return false; }
void SinglePipeConveyor::onClick(gfx::Node*, double, double, bool, bool, bool) { notBuilt("onClick"); }
glm::dvec3 SinglePipeConveyor::destPosition() const { notBuilt("destPosition"); return glm::dvec3(0); }
std::vector<size_t> SinglePipeConveyor::ShuffleOrder(size_t, const std::vector<double>&) { notBuilt("ShuffleOrder"); return {}; }

} // namespace quadrel
