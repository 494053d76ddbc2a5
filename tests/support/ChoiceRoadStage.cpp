#include "support/ChoiceRoadStage.h"

#include "Native.h"
#include "game/Settings.h"
#include "loader/SoundLoader.h"
#include "platform/StageEvent.h"
#include "platform/Stores.h"
#include "sound/Sounds.h"
#include "components/TouchButton.h"
#include "tween/Tween.h"

namespace quadrel {

namespace {

// Stores in memory before anything opens one (the application and the modes open theirs when made).
bool memoryStores() {
    platform::Stores::useMemory();
    platform::Stores::open("quadrel/settings")->set("data", "1/1/1/1");
    return true;
}

std::shared_ptr<IPadDesc> findObject(const IFolderDesc& folder, const std::string& name) {
    for (const auto& object : folder.objects())
        if (object->completeName() == name) return object;
    for (const auto& sub : folder.folders())
        if (auto found = findObject(*sub, name)) return found;
    return nullptr;
}

} // namespace

void RecordingBrowser::switchTo() {
    ++shown;
    if (app) app->setScreen(std::string(IApplication::SELECTION));
}

ChoiceRoadStage::ChoiceRoadStage(int width, int height, bool touch)
    : stage((memoryStores(), clock), width, height) {
    stage.setHasTouch(touch);
    Native::Init(stage, native);
    Settings::Init({});
    SoundLoader::SetAudio(&audio);
    Sounds::Init();
    Tween::SetClock(&clock);
    platform::Random::Global().seed(20261229);
    catalogue = FolderDesc::CreateRoot();
    catalogue->loadContent();

    app.errorLog().setViewCreated();
    app.setTimers(&stage.timers());
    browser.app = &app;
    app.setContentBrowser(&browser);
    view.setClock(&clock);
    view.setStageSize(width, height);
    screen->createChildren({clock, stage.timers(), random}, &view);
    app.setGameScreen(screen);
    view.createChildren(device, stage.timers(), random);
    view.onAddedToStage(stage);

    root->setId("stage");
    root->setSize(width, height);
    root->addChild(app.root());
    app.background().setStage(&stage);
    stage.mouseDown.connect([this](const platform::MouseEvent& e) { router.mouseDown(e); });
    stage.mouseUp.connect([this](const platform::MouseEvent& e) { router.mouseUp(e); });
    stage.mouseMove.connect([this](const platform::MouseEvent& e) { router.mouseMove(e); });
    stage.backKey.connect([this] { app.onKeyBack(); });
    app.onResize();
    app.setScreen(std::string(IApplication::SELECTION));
}

ChoiceRoadStage::~ChoiceRoadStage() {
    view.reset();
    Tween::Reset();
    Tween::SetClock(nullptr);
    Sounds::Reset();
    Settings::Reset();
    SoundLoader::SetAudio(nullptr);
    Native::Reset();
}

std::shared_ptr<IPadDesc> ChoiceRoadStage::object(const std::string& completeName) const {
    return catalogue ? findObject(*catalogue, completeName) : nullptr;
}

void ChoiceRoadStage::step(int frames) { stage.step(frames); }

bool ChoiceRoadStage::stepUntil(const std::function<bool()>& done, double seconds) {
    const double end = clock.nowMs() + seconds * 1000;
    while (!done()) {
        if (clock.nowMs() >= end) return false;
        step();
    }
    return true;
}

ui::Point ChoiceRoadStage::centreOf(const ui::Node& node) {
    return node.localToGlobal({node.width() / 2, node.height() / 2});
}

void ChoiceRoadStage::click(const ui::Node& node) {
    const ui::Point p = centreOf(node);
    clickAt(p.x, p.y);
}

void ChoiceRoadStage::clickAt(double x, double y) {
    stage.injectMouse(platform::StageEvent::Type::MouseMove, x, y, platform::MouseEvent::kNone);
    stage.injectMouse(platform::StageEvent::Type::MouseDown, x, y);
    stage.injectMouse(platform::StageEvent::Type::MouseUp, x, y);
    step(2);
}

std::vector<std::string> ChoiceRoadStage::captions(const std::vector<std::shared_ptr<TouchButton>>& buttons) {
    std::vector<std::string> shown;
    for (const auto& b : buttons)
        if (b->visible()) shown.push_back(b->text());
    return shown;
}

} // namespace quadrel
