#pragma once
// The mode choice "conveyor": one button per mode the chosen object offers.
#include "screens/ShellScreen.h"

#include <string>
#include <vector>

namespace quadrel {

class ConveyorScreen : public ShellScreen {
public:
    ConveyorScreen();
    ~ConveyorScreen() override;

    /// The default mode id of the coming game.
    void setGameAvailableConveyorDefault(const std::string& id) { _defaultConveyor = id; }
    /// The mode ids the object offers: builds the offer and dresses the buttons.
    void setGameAvailableConveyors(const std::vector<std::string>& ids);
    /// Shows the screen, or passes through when one mode is offered.
    void switchTo();

private:
    std::string _defaultConveyor;
    std::vector<std::string> _offered;
};

} // namespace quadrel
