#pragma once
// The application object: one per process. It owns the error log and the
// background pictures.
#include "ErrorLog.h"
#include "IApplication.h"
#include "components/Background.h"
#include "screens/GameContinueScreen.h"
#include "screens/OptionsScreen.h"
#include "screens/PauseScreen.h"

#include <memory>
#include <string>

namespace quadrel {

class Quadrel : public IApplication {
public:
    /// Registers the error log as the trace sink and the options screen as the settings' view.
    Quadrel();
    /// Takes both registrations back.
    ~Quadrel() override;
    Quadrel(const Quadrel&) = delete;
    Quadrel& operator=(const Quadrel&) = delete;

    /// True from the application's deactivation until its next activation.
    bool deactivated() const override { return _deactivated; }
    /// The application became active again.
    void onActivate();
    /// The application lost activation.
    void onDeactivate();
    /// The on-screen error log.
    ErrorLog& errorLog() { return _errorLog; }
    /// The name of the current screen ("" before the first).
    const std::string& getScreen() const override { return _screen; }
    /// Makes the named screen the current one.
    void setScreen(const std::string& name) override { _screen = name; }
    /// The one layer of background pictures behind all screens.
    Background& background() override { return _background; }
    /// The one pause screen and continue offer of the run.
    PauseScreen& pauseScreen() override { return *_pause; }
    GameContinueScreen& gameContinueScreen() override { return *_gameContinue; }
    /// The screens of the shell that these roads need are not built yet: each writes one error-log line.
    void switchToLoading(const std::string& screen, bool gameBackground, std::function<bool()> check,
                         std::function<void()> beforeSwitch) override;
    void switchToOptions(std::function<void()> onBack) override;
    void switchToSelection() override;
    void showResults(IGameMode& mode) override;
    /// The music of the shell is not built yet: each writes one error-log line.
    void startMusic(bool startAfterGame = false) override;
    void stopMusic(bool fade = true) override;
    /// The in-house web view never shows.
    void showWebView() override {}
    void hideWebView() override {}
    void setWebViewPosition(int x, bool rightAligned) override { _webViewX = x, _webViewRight = rightAligned; }

    /// The one layer of background pictures behind all screens.
    Background _background;
    /// The one options screen of the run.
    std::shared_ptr<OptionsScreen> _options = std::make_shared<OptionsScreen>();
    /// The one pause screen and continue offer of the run.
    std::shared_ptr<PauseScreen> _pause = std::make_shared<PauseScreen>();
    std::shared_ptr<GameContinueScreen> _gameContinue = std::make_shared<GameContinueScreen>();

private:
    bool _deactivated = false;
    std::string _screen;
    int _webViewX = 0;
    bool _webViewRight = false;
    ErrorLog _errorLog;
};

} // namespace quadrel
