#pragma once
// The start road over the application's own screens: the level, mode,
// advanced set-up and piece-count screens, the results screen's and the game
// view's default-settings marks, and the game screen's load.
#include "shell/IStartRoad.h"

namespace quadrel {

class AchievementScreen;
class ConveyorScreen;
class CutSettingScreen;
class DifficultyScreen;
class IShell;
class PlayScreen;

class ShellStartRoad : public IStartRoad {
public:
    /// The screens a start sets up and opens (all must outlive the road).
    struct Screens {
        DifficultyScreen& difficulty;
        ConveyorScreen& conveyor;
        PlayScreen& play;
        CutSettingScreen& cutSetting;
        AchievementScreen& achievement;
    };

    /// The road over app's screens (app must outlive it; its game screen is asked at each load).
    ShellStartRoad(IShell& app, const Screens& screens) : _app(app), _screens(screens) {}

    void offerLevels(int32_t defaultLevel, uint32_t levels) override;
    void offerModes(const std::string& defaultMode, const std::vector<std::string>& modes) override;
    void offerAdvanced(int32_t defaultLevel, uint32_t levels, double rotationSpeed, const std::string& defaultMode,
                       const std::vector<std::string>& modes) override;
    /// Both marks; the game view is the game screen's (none yet: only the results screen's mark).
    void setDefaultSettings(bool value) override;
    /// The game screen's load; without a game screen an error-log line.
    void loadGame(const std::shared_ptr<IPadDesc>& desc) override;
    void showModes() override;
    void showPieceCounts(const std::shared_ptr<IPadDesc>& desc) override;

private:
    IShell& _app;
    Screens _screens;
};

} // namespace quadrel
