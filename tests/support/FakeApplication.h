#pragma once
// An application object for tests of the game view and the in-game screens:
// it keeps the current screen, the activation state, the shared background
// and one pause screen and continue offer, and records what it is asked
// (screens set, music started and stopped, the loading screen's checks).
#include "IApplication.h"
#include "components/Background.h"
#include "screens/GameContinueScreen.h"
#include "screens/PauseScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace quadrel {

class FakeApplication : public IApplication {
public:
    bool deactivated() const override { return isDeactivated; }
    const std::string& getScreen() const override { return screen; }
    void setScreen(const std::string& name) override;
    Background& background() override { return _background; }
    PauseScreen& pauseScreen() override { return _pause; }
    GameContinueScreen& gameContinueScreen() override { return _continue; }
    void switchToLoading(const std::string& target, bool gameBackground, std::function<bool()> check,
                         std::function<void()> beforeSwitch) override;
    void switchToOptions(std::function<void()> onBack) override { optionsBack = std::move(onBack); }
    void switchToSelection() override { setScreen(std::string(SELECTION)); }
    void showResults(IGameMode&) override { ++resultsShown; }
    void startMusic(bool startAfterGame = false) override;
    void stopMusic(bool fade = true) override;
    void showWebView() override {}
    void hideWebView() override {}
    void setWebViewPosition(int, bool) override {}

    bool isDeactivated = false;
    std::string screen;
    /// Every screen set, in order.
    std::vector<std::string> screens;
    /// "start" (or "start-after-game") and "stop" (or "stop-at-once"), in order.
    std::vector<std::string> music;
    std::function<bool()> loadingCheck;
    std::function<void()> loadingBeforeSwitch, optionsBack;
    std::string loadingTarget;
    int resultsShown = 0;

private:
    Background _background;
    PauseScreen _pause;
    GameContinueScreen _continue;
};

} // namespace quadrel
