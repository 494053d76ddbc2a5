/*
 * Polls the content browser through delayed calls and then schedules the switch to the selection.
 */
#include "screens/MainScreen.h"

#include "Quadrel.h"
#include "TraceSink.h"
#include "platform/Log.h"
#include "screens/IContentBrowser.h"
#include "tween/Tween.h"

namespace quadrel {

MainScreen::MainScreen() { setId("main"); }

MainScreen::~MainScreen() = default;

void MainScreen::switchTo() {
    if (_passedThrough) return;
    check(0);
}

void MainScreen::check(int checks) {
    if (!_quadrel) return;
    IContentBrowser* const browser = _quadrel->contentBrowser();
    // Without a content browser there is no catalogue to wait for.
    const bool loaded = !browser || browser->isLoaded();
    // Check 0 runs at once and check 100 no longer waits, which makes 100 delays of 0.1 s.
    if (!loaded && checks < CATALOGUE_CHECKS) {
        Tween::delayedCall(CHECK_DELAY, [this, checks] { check(checks + 1); });
        return;
    }
    if (!loaded) {
        const std::string missing = browser ? browser->pendingItems() : std::string("the content browser");
        TraceSink::Write("the catalogue did not finish loading; showing what loaded. Not loaded: " + missing);
    }
    // Set before onLoaded, so a switchTo made from inside it returns at once.
    _passedThrough = true;
    if (browser) browser->onLoaded();
    // A local copy lets the delayed call work without capturing the screen.
    Quadrel* const app = _quadrel;
    Tween::delayedCall(CHECK_DELAY, [app] { app->switchToSelection(); });
}

} // namespace quadrel
