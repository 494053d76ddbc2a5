#pragma once
// A device for tests of the device facade: the system's answers are plain
// fields, and device files are read from the real file system, so that a test
// can point a device path at a file (or a folder) of its own and count reads.
#include "services/INativeDevice.h"

#include <map>
#include <string>

namespace quadrel {

class FakeNativeDevice : public INativeDevice {
public:
    std::string os = "Linux";
    std::vector<std::string> languages{"en-US"};
    std::string language = "en";
    bool activeWindow = true;
    bool maximizable = true;
    bool autoOrientation = true;
    DeviceOrientation orientation = DeviceOrientation::Upright;
    /// Device path -> the file actually read in its place; unlisted paths are missing.
    std::map<std::string, std::string> files;

    std::string osName() const override { return os; }
    std::vector<std::string> systemLanguages() const override { return languages; }
    std::string systemLanguage() const override { return language; }
    std::optional<std::string> readTextFile(const std::string& path) const override;
    bool hasActiveWindow() const override { return activeWindow; }
    bool canMaximizeWindow() const override { return maximizable; }
    bool autoOrients() const override { return autoOrientation; }
    DeviceOrientation deviceOrientation() const override { return orientation; }

    /// How often readTextFile was asked, for any path.
    int reads() const { return _reads; }

private:
    mutable int _reads = 0;
};

} // namespace quadrel
