#pragma once
// Where a tap on an object of the content browser leads: the screens that the
// start road sets up and opens. The application's screens implement it
// (ShellStartRoad); tests hand in a recorder.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class IPadDesc;

class IStartRoad {
public:
    virtual ~IStartRoad() = default;
    /// The level screen's default level and offered levels (bit i = level i).
    virtual void offerLevels(int32_t defaultLevel, uint32_t levels) = 0;
    /// The mode screen's default mode and offered mode ids.
    virtual void offerModes(const std::string& defaultMode, const std::vector<std::string>& modes) = 0;
    /// The advanced set-up screen's values: everything the object lists, unrestricted.
    virtual void offerAdvanced(int32_t defaultLevel, uint32_t levels, double rotationSpeed,
                               const std::string& defaultMode, const std::vector<std::string>& modes) = 0;
    /// Marks the coming game as played with the object's default settings (results screen and game view).
    virtual void setDefaultSettings(bool value) = 0;
    /// The game screen starts loading the object into the game view.
    virtual void loadGame(const std::shared_ptr<IPadDesc>& desc) = 0;
    /// Opens the mode choice.
    virtual void showModes() = 0;
    /// Opens the piece-count choice for the photo object.
    virtual void showPieceCounts(const std::shared_ptr<IPadDesc>& desc) = 0;
};

} // namespace quadrel
