#pragma once
// The advanced set-up screen "play" (switched off on the live road).
#include "screens/ShellScreen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class IPadDesc;

class PlayScreen : public ShellScreen {
public:
    PlayScreen();
    ~PlayScreen() override;

    /// The object's default level (set first), then its level mask, which completes the default.
    void setGameAvailableDiffDefault(int32_t level) { _defaultLevel = level; }
    void setGameAvailableDiffLevels(uint32_t levels);
    /// The object's rotation speed.
    void setGameDefaultRotation(double speed) { _rotation = speed; }
    /// The default mode id (set first), then every mode the object lists.
    void setGameAvailableConveyorDefault(const std::string& id) { _defaultConveyor = id; }
    void setGameAvailableConveyors(const std::vector<std::string>& ids);
    /// Prepares the page for the object and shows "play".
    void switchTo(std::shared_ptr<IPadDesc> desc);

private:
    int32_t _defaultLevel = -1;
    uint32_t _levels = 0;
    double _rotation = 0;
    std::string _defaultConveyor;
    std::vector<std::string> _offered;
    std::shared_ptr<IPadDesc> _desc;
};

} // namespace quadrel
