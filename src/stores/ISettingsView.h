#pragma once
// What the settings record pushes its values to when it loads: the options
// screen's switches, sliders and control choice. The options screen implements
// it; the application registers its one options screen with Settings::SetView.
#include <cstdint>

namespace quadrel {

class ISettingsView {
public:
    virtual ~ISettingsView() = default;
    /// Shows the loaded values: music and sound switches, their volumes (0 to 1), the control choice.
    virtual void showSettings(bool music, bool sound, double musicVolume, double soundVolume, int32_t control) = 0;
};

} // namespace quadrel
