#pragma once
// The device facade's view of this machine, over platform::Device: a desktop
// with one maximisable window, no orientation sensor.
#include "services/INativeDevice.h"

namespace platform {
class Device;
}

namespace quadrel {

class PlatformNativeDevice : public INativeDevice {
public:
    /// Answers from device (which must outlive this object).
    explicit PlatformNativeDevice(const platform::Device& device) : _device(device) {}

    std::string osName() const override;
    std::vector<std::string> systemLanguages() const override;
    std::string systemLanguage() const override;
    std::optional<std::string> readTextFile(const std::string& path) const override;
    bool hasActiveWindow() const override { return true; }
    bool canMaximizeWindow() const override { return true; }
    bool autoOrients() const override { return false; }
    DeviceOrientation deviceOrientation() const override { return DeviceOrientation::Unknown; }

private:
    const platform::Device& _device;
};

} // namespace quadrel
