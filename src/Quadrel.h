#pragma once
// The application object: one per process. It owns the error log and the
// background pictures.
#include "ErrorLog.h"
#include "IApplication.h"
#include "components/Background.h"
#include "screens/OptionsScreen.h"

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

    /// The one layer of background pictures behind all screens.
    Background _background;
    /// The one options screen of the run.
    std::shared_ptr<OptionsScreen> _options = std::make_shared<OptionsScreen>();

private:
    bool _deactivated = false;
    std::string _screen;
    ErrorLog _errorLog;
};

} // namespace quadrel
