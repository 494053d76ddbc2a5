#pragma once
// Where the game view's collaborators read and write the user's settings (the
// control mode, the help fill, the music switch): the settings record of the
// run, which exists once the settings are loaded and may be replaced.
namespace quadrel {

class ISetting;

class IViewSettings {
public:
    virtual ~IViewSettings() = default;
    /// The settings record of the run (not owned), or null before the settings are loaded.
    virtual ISetting* settings() const = 0;
};

} // namespace quadrel
