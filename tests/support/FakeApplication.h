#pragma once
// The application object as the game view and the in-game screens see it, for
// tests: the current screen and the activation state, the shared background,
// the one pause screen and continue offer, and a record of every other request
// (screen switches, the loading, options and browser roads, the results, music
// and web view) in the order made, with the screens set and the music asked
// for also kept on their own. The loading screen's check
// and last step and the options screen's way back are kept for the test to
// run; failOn names one request that throws instead of being recorded.
#include "view/IApplication.h"
#include "hud/Background.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class FakeApplication : public IApplication {
public:
    /// The application with its two screens handed the application.
    FakeApplication();
    ~FakeApplication() override;

    bool deactivated() const override { return isDeactivated; }
    const std::string& getScreen() const override { return screen; }
    void setScreen(const std::string& name) override;
    Background& background() override { return _background; }
    PauseScreen& pauseScreen() override { return *pause; }
    GameContinueScreen& gameContinueScreen() override { return *gameContinue; }
    void switchToLoading(const std::string& target, bool gameBackground, std::function<bool()> check,
                         std::function<void()> beforeSwitch) override;
    void switchToOptions(std::function<void()> onBack) override;
    void switchToSelection() override;
    void showResults(IGameMode& mode) override;
    void startMusic(bool startAfterGame = false) override;
    void stopMusic(bool fade = true) override;
    void showWebView() override;
    void hideWebView() override;
    void setWebViewPosition(int x, bool rightAligned) override;

    /// What the loading screen does once the check gives true: the last step, then the target screen.
    /// False (and nothing done) while the check gives false or no loading road is open.
    bool finishLoading();
    /// The requests with one of these words at the front, in order.
    std::vector<std::string> only(const std::vector<std::string>& words) const;

    bool isDeactivated = false;
    std::string screen;
    std::vector<std::string> calls;   ///< "setScreen game", "switchToLoading game", "showResults", ...
    std::vector<std::string> screens; ///< every screen set, in order
    std::vector<std::string> music;   ///< "start" (or "start-after-game") and "stop" (or "stop-at-once")
    int resultsShown = 0;
    std::string failOn;               ///< a request name that throws instead (empty: none)
    std::function<bool()> loadingCheck;
    std::function<void()> loadingBeforeSwitch;
    std::string loadingTarget;
    std::function<void()> optionsBack;
    IGameMode* resultsMode = nullptr;
    std::shared_ptr<PauseScreen> pause;
    std::shared_ptr<GameContinueScreen> gameContinue;

private:
    void record(const std::string& name, const std::string& detail = "");
    Background _background;
};

} // namespace quadrel
