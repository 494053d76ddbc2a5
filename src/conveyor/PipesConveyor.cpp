#include "conveyor/PipesConveyor.h"

#include "TraceSink.h"
#include "conveyor/PipeConveyor.h"

namespace quadrel {

namespace {
void notBuilt(const char* op) { TraceSink::Write(std::string("not built yet: PipesConveyor::") + op); }
} // namespace

PipesConveyor::PipesConveyor(gfx::View& view, GameScreen& gameScreen, Quadrel3D& quadrel3D, bool redrop, Player& player)
    : _view(view), _gameScreen(gameScreen), _quadrel3D(quadrel3D), _player(player), _redropPads(redrop),
      _tutorial([this] { return getAllPads(); }, [this](const std::shared_ptr<PadObject>& p) { return contains(p); }) {
    for (auto& p : _pipes) p = std::make_unique<PipeConveyor>(view, gameScreen, quadrel3D, player);
}
PipesConveyor::~PipesConveyor() = default;
void PipesConveyor::reposition(Quadrel3D&, const glm::dvec4&, const glm::dvec4&) { notBuilt("reposition"); }
PadList PipesConveyor::addPads(const PadList&, int32_t, PadDestination) { notBuilt("addPads"); return {}; }
PadList PipesConveyor::getAllPads() { notBuilt("getAllPads"); return {}; }
std::shared_ptr<PadObject> PipesConveyor::choosePad(bool, bool) { notBuilt("choosePad"); return nullptr; }
bool PipesConveyor::contains(const std::shared_ptr<PadObject>&) { notBuilt("contains"); return false; }
void PipesConveyor::pickPad(const std::shared_ptr<PadObject>&) { notBuilt("pickPad"); }
PadList PipesConveyor::tick(int32_t, double, bool) { notBuilt("tick"); return {}; }
void PipesConveyor::tutorial() { notBuilt("tutorial"); }
void PipesConveyor::replacePad(const std::shared_ptr<PadObject>&, const std::shared_ptr<PadObject>&) { notBuilt("replacePad"); }
void PipesConveyor::onStylus() { notBuilt("onStylus"); }
void PipesConveyor::clear() { notBuilt("clear"); }
void PipesConveyor::setDifficultyLevel(uint32_t) { notBuilt("setDifficultyLevel"); }
void PipesConveyor::init() { notBuilt("init"); }
std::shared_ptr<PadObject> PipesConveyor::dropNextPad() { notBuilt("dropNextPad"); return nullptr; }
void PipesConveyor::addClipPlanes(Rectangle&, Rectangle&) { notBuilt("addClipPlanes"); }
bool PipesConveyor::check(gfx::Node*, double, double) { notBuilt("check"); return false; }
void PipesConveyor::onClick(gfx::Node*, double, double, bool, bool, bool) { notBuilt("onClick"); }
glm::dvec3 PipesConveyor::destPosition() const { notBuilt("destPosition"); return glm::dvec3(0); }
int32_t PipesConveyor::getPipe(double, double) const { notBuilt("getPipe"); return -1; }

} // namespace quadrel
