#pragma once
// The results of a won game "achievement" and the results tally display.
#include "screens/ShellScreen.h"

namespace quadrel {

class AchievementScreen : public ShellScreen {
public:
    AchievementScreen();
    ~AchievementScreen() override;

    /// Whether the coming game is played with the object's default settings (only then are bests stored).
    bool defaultSettings() const { return _defaultSettings; }
    void setDefaultSettings(bool value) { _defaultSettings = value; }

private:
    bool _defaultSettings = false;
};

} // namespace quadrel
