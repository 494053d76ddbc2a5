/*
 * Builds the shared base of the test worlds, from clock and stage to global state and an optional
 * catalogue, and puts a game view on that stage. Member order matters: the globals use the clock
 * and audio declared before them, and the catalogue, declared last, is destroyed first.
 */
#include "support/GameViewRig.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {

namespace {

// Searches depth first, a folder's own objects before its subfolders, so the first of two equal
// names wins.
std::shared_ptr<IPadDesc> findObject(const IFolderDesc& folder, const std::string& name) {
    for (const auto& object : folder.objects())
        if (object->completeName() == name) return object;
    for (const auto& sub : folder.folders())
        if (auto found = findObject(*sub, name)) return found;
    return nullptr;
}

} // namespace

GameViewRig::GameViewRig(const Parts& parts)
    : stage(clock, parts.width, parts.height),
      random(parts.seed),
      _globals(clock, audio,
               parts.keepErrors ? GameGlobals::ErrorSink([this](const std::string& msg) { _errors += msg + "\n"; })
                                : nullptr) {
    platform::Random::Global().seed(parts.seed);
    if (parts.testCatalogue) {
        // The fixture must stand before the catalogue root is created and loaded.
        _content.emplace();
        catalogue = FolderDesc::CreateRoot(nullptr);  // no game view stands yet
        catalogue->loadContent();
    }
}

GameViewRig::~GameViewRig() = default;

std::shared_ptr<IPadDesc> GameViewRig::object(const std::string& completeName) const {
    return catalogue ? findObject(*catalogue, completeName) : nullptr;
}

void GameViewRig::putOnStage(Quadrel3D& view, platform::Timers& timers, const std::function<void()>& addScreen,
                             gfx::GpuDevice* gpu) {
    view.setup().setClock(&clock);
    view.setup().setStageSize(stage.stageWidth(), stage.stageHeight());
    // Runs before createChildren so that the view already has its screen when the scene is made.
    if (addScreen) addScreen();
    view.setup().createChildren(gpu ? *gpu : device, timers, random);
    view.frameLoop().onAddedToStage(stage);
}

} // namespace quadrel
