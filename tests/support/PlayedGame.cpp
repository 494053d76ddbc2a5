#include "support/PlayedGame.h"

#include "TraceSink.h"
#include "game/Settings.h"
#include "loader/SoundLoader.h"
#include "platform/StageEvent.h"
#include "platform/Stores.h"
#include "sound/Sounds.h"
#include "support/PadHand.h"
#include "tween/Tween.h"


namespace quadrel {

namespace {

std::shared_ptr<IPadDesc> findObject(const IFolderDesc& folder, const std::string& name) {
    for (const auto& object : folder.objects())
        if (object->completeName() == name) return object;
    for (const auto& sub : folder.folders())
        if (auto found = findObject(*sub, name)) return found;
    return nullptr;
}

} // namespace

PlayedGame::PlayedGame(int width, int height, gfx::GpuDevice* gpu) : stage(clock, width, height) {
    TraceSink::Register([this](const std::string& msg) { _errors += msg + "\n"; });
    platform::Stores::useMemory();
    platform::Stores::open("quadrel/settings")->set("data", "1/1/1/1");
    Settings::Init({});
    SoundLoader::SetAudio(&audio);
    Sounds::Init();
    Tween::SetClock(&clock);
    platform::Random::Global().seed(20261229);
    catalogue = FolderDesc::CreateRoot();
    catalogue->loadContent();

    view.setClock(&clock);
    view.setStageSize(width, height);
    root->setId("stage");
    root->setSize(width, height);
    root->addChild(app.background().layer());
    root->addChild(screen);
    screen->createChildren({clock, stage.timers(), random}, &view);
    screen->setQuadrel(&app);
    view.createChildren(gpu ? *gpu : device, stage.timers(), random);
    view.onAddedToStage(stage);
    Background& bg = app.background();
    bg.onResize();
    bg.showBackground();
    bg.setVisible(false);
    screen->onResize(nullptr);
}

PlayedGame::~PlayedGame() {
    view.reset();
    Tween::Reset();
    Tween::SetClock(nullptr);
    Sounds::Reset();
    Settings::Reset();
    SoundLoader::SetAudio(nullptr);
    TraceSink::Unregister();
}

std::shared_ptr<IPadDesc> PlayedGame::object(const std::string& completeName) const {
    return catalogue ? findObject(*catalogue, completeName) : nullptr;
}

bool PlayedGame::start(const std::string& name, IGameMode& mode, uint32_t level) {
    const auto desc = object(name);
    if (!desc) return false;
    view.reset();
    view.load(desc);
    view.createConveyor(mode);
    view.setDifficultyLevel(level);
    if (!stepUntil([this] { return view.objectLoaded(); })) return false;
    if (!stepUntil([this] { return view.ready(); })) return false;
    view.initializeScene();
    return stepUntil([this] { return view.active(); });
}

// The view is this game's part that every player reaches, also through a const game (as AppHarness hands out
// its application's view).
Quadrel3D& PlayedGame::gameView() const { return const_cast<Quadrel3D&>(view); }

void PlayedGame::step(int frames) { stage.step(frames); }

bool PlayedGame::stepUntil(const std::function<bool()>& done, double seconds) {
    const double end = clock.nowMs() + seconds * 1000;
    while (!done()) {
        if (clock.nowMs() >= end) return false;
        step();
    }
    return true;
}

void PlayedGame::run(double seconds) {
    const double end = clock.nowMs() + seconds * 1000;
    while (clock.nowMs() < end) step();
}

void PlayedGame::press(double x, double y) {
    stage.injectMouse(platform::StageEvent::Type::MouseDown, x, y);
}

void PlayedGame::move(double x, double y) {
    stage.injectMouse(platform::StageEvent::Type::MouseMove, x, y, platform::MouseEvent::kNone);
}

void PlayedGame::release(double x, double y) {
    stage.injectMouse(platform::StageEvent::Type::MouseUp, x, y);
}

glm::dvec2 PlayedGame::pixelOf(const glm::dvec3& world) const { return PadHand::pixelOf(*this, world); }

glm::dvec2 PlayedGame::pointOn(const PadObject& pad) const { return PadHand::pointOn(*this, pad); }

} // namespace quadrel
