/*
 * Sets up the static services the application relies on, then plays frames and mouse input into
 * the content browser and reads back its buttons. Stores, tween engine, settings and results are
 * shared by the whole process, so the constructor points them at this stage and the destructor
 * lets them go. Time moves only through frame, which run and open call.
 */
#include "support/BrowserStage.h"
#include "support/ShellScreens.h"

#include "core/IDesc.h"
#include "hud/TouchButton.h"
#include "stores/Results.h"
#include "stores/Settings.h"
#include "platform/MouseEvent.h"
#include "platform/Stores.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"

#include <any>

namespace quadrel {

BrowserStage::MemoryStores::MemoryStores(const std::string& dataDir) {
    if (dataDir.empty()) platform::Stores::useMemory();
    else platform::Stores::setDataDir(dataDir);
    // Dropped after the stores are chosen, so that results made over earlier stores are not
    // carried into this stage.
    Results::dropInstance();
}

// Members are initialised in the order the header declares them: the stores before app, app before
// the browser reference taken from it, and stage before the router.
BrowserStage::BrowserStage(int width, int height, const std::string& dataDir)
    : memoryStores(dataDir), browser(ScreenOf<SelectionScreen>(app)), router(stage) {
    stage->setId("stage");
    stage->setSize(width, height);
    stage->addChild(app.root());
    Tween::SetClock(&clock);
    Tween::Attach(frameEvent, [this] { return app.deactivated(); });
    app.errorLog().setViewCreated();
    app.setTimers(&timers);
    app.onResize();
}

// The tween engine was given the addresses of clock and frameEvent, so it must release them here,
// while these members still exist.
BrowserStage::~BrowserStage() {
    Tween::Reset();
    Tween::Detach(frameEvent);
    Tween::SetClock(nullptr);
    Settings::Reset();
    SelectionScreen::setRoot(nullptr);
    Results::dropInstance();
}

// A null root keeps the catalogue the browser already has.
void BrowserStage::open(std::shared_ptr<IFolderDesc> root) {
    if (root) browser.setCatalogue(std::move(root));
    browser.loadObjects();
    browser.switchTo();
    frame();
}

void BrowserStage::frame(double ms) {
    clock.advance(ms);
    timers.update();
    frameEvent.emit();
}

// Runs at least one frame, even for 0 ms, and may overshoot: run(100) takes four frames, 132 ms.
// The small tolerance keeps rounding from adding a frame when ms is a multiple of 33.
void BrowserStage::run(double ms) {
    const double end = clock.nowMs() + ms;
    do frame();
    while (clock.nowMs() < end - 1e-6);
}

void BrowserStage::click(const ui::Node& node) {
    const ui::Point c = node.localToGlobal({node.width() / 2, node.height() / 2});
    router.mouseDown({c.x, c.y, platform::MouseEvent::LEFT});
    router.mouseUp({c.x, c.y, platform::MouseEvent::LEFT});
}

std::shared_ptr<TouchButton> BrowserStage::buttonOf(const IDesc& item) const {
    for (const auto* set : {&browser._buttons, &browser._buttons2})
        for (const auto& b : *set) {
            // The pointer form of any_cast gives null for a button holding another type instead of
            // throwing. Items are matched by address, so an equal copy is not found.
            const auto* held = std::any_cast<std::shared_ptr<IDesc>>(&b->userValue());
            if (b->visible() && held && held->get() == &item) return b;
        }
    return nullptr;
}

// A null button counts as not pulsing, so the result of buttonOf can be passed straight in.
bool BrowserStage::pulsing(const std::shared_ptr<TouchButton>& button) {
    return button && !Tween::getTweensOf(UiTweenTarget::Of(button)).empty();
}

int BrowserStage::shownItems() const {
    int n = 0;
    for (const auto* set : {&browser._buttons, &browser._buttons2})
        for (const auto& b : *set) n += b->visible() ? 1 : 0;
    return n;
}

} // namespace quadrel
