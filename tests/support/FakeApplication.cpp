/*
 * Requests pass through record(), which either throws or logs them before the state they change is
 * touched. The switches to loading, options and selection log their own name and then call
 * setScreen(), so one request can leave two entries. Callbacks are only stored: the loading ones
 * run from finishLoading(), and optionsBack is left for the test to call.
 */
#include "support/FakeApplication.h"

#include "view/GameContinueScreen.h"
#include "view/PauseScreen.h"

#include <stdexcept>

namespace quadrel {

FakeApplication::FakeApplication()
    : pause(std::make_shared<PauseScreen>()), gameContinue(std::make_shared<GameContinueScreen>()) {
    pause->setQuadrel(this);
    gameContinue->setQuadrel(this);
}

FakeApplication::~FakeApplication() = default;

void FakeApplication::record(const std::string& name, const std::string& detail) {
    // Throwing before the push keeps a refused request out of calls.
    if (!failOn.empty() && failOn == name) throw std::runtime_error(name + " refused");
    calls.push_back(detail.empty() ? name : name + " " + detail);
}

void FakeApplication::setScreen(const std::string& name) {
    // Setting the current screen again is neither logged nor able to trigger failOn.
    if (name == screen) return;
    record("setScreen", name);
    screen = name;
    screens.push_back(name);
}

void FakeApplication::switchToLoading(const std::string& target, bool gameBackground, std::function<bool()> check,
                                      std::function<void()> beforeSwitch) {
    record("switchToLoading", target + (gameBackground ? " game background" : ""));
    setScreen(std::string(LOADING));
    loadingTarget = target;
    loadingCheck = std::move(check);
    loadingBeforeSwitch = std::move(beforeSwitch);
}

bool FakeApplication::finishLoading() {
    // The check is asked last, so it does not run once another screen has replaced the loading
    // one. It is not cleared afterwards; after a switch to a different target, the screen
    // comparison is what makes a second call return false.
    if (!loadingCheck || screen != LOADING || !loadingCheck()) return false;
    if (loadingBeforeSwitch) loadingBeforeSwitch();
    setScreen(loadingTarget);
    return true;
}

void FakeApplication::switchToOptions(std::function<void()> onBack) {
    record("switchToOptions");
    optionsBack = std::move(onBack);
    setScreen(std::string(OPTIONS));
}

void FakeApplication::switchToSelection() {
    record("switchToSelection");
    setScreen(std::string(SELECTION));
}

void FakeApplication::showResults(IGameMode& mode) {
    record("showResults");
    // The address is kept without ownership, so the mode must outlive any use of resultsMode.
    resultsMode = &mode;
    ++resultsShown;
}

void FakeApplication::startMusic(bool startAfterGame) {
    record("startMusic", startAfterGame ? "after game" : "");
    music.push_back(startAfterGame ? "start-after-game" : "start");
}

void FakeApplication::stopMusic(bool fade) {
    record("stopMusic", fade ? "" : "at once");
    music.push_back(fade ? "stop" : "stop-at-once");
}

void FakeApplication::showWebView() { record("showWebView"); }

void FakeApplication::hideWebView() { record("hideWebView"); }

void FakeApplication::setWebViewPosition(int x, bool rightAligned) {
    record("webViewAt", std::to_string(x) + (rightAligned ? " right" : " left"));
}

// A word must match the whole name: "setScreen" finds "setScreen game", but "switchTo" does not
// find "switchToOptions". The break lists a call once even when several words match it.
std::vector<std::string> FakeApplication::only(const std::vector<std::string>& words) const {
    std::vector<std::string> out;
    for (const auto& call : calls)
        for (const auto& w : words)
            if (call.rfind(w, 0) == 0 && (call.size() == w.size() || call[w.size()] == ' ')) {
                out.push_back(call);
                break;
            }
    return out;
}

} // namespace quadrel
