#pragma once
// What the device facade asks of the device and the window beyond what the
// stage answers: the operating system, its languages, small text files of the
// system, the window's maximise ability, the physical orientation. PlatformNativeDevice is the real one; tests use a fake.
#include <optional>
#include <string>
#include <vector>

namespace quadrel {

/// How the device is held, as its sensors report it.
enum class DeviceOrientation { Unknown, Upright, UpsideDown, RotatedLeft, RotatedRight, FaceUp, FaceDown };

class INativeDevice {
public:
    virtual ~INativeDevice() = default;
    /// The runtime's manufacturer text of the operating system ("Linux", "Android", "iOS"...).
    virtual std::string osName() const = 0;
    /// The system's preferred language codes, most preferred first.
    virtual std::vector<std::string> systemLanguages() const = 0;
    /// The system's own language code.
    virtual std::string systemLanguage() const = 0;
    /// The whole text of a device file, or nothing when it is missing or cannot be read.
    virtual std::optional<std::string> readTextFile(const std::string& path) const = 0;
    /// Whether the application has an active native window.
    virtual bool hasActiveWindow() const = 0;
    /// Whether that window can be maximised.
    virtual bool canMaximizeWindow() const = 0;
    /// Whether the stage turns itself with the device.
    virtual bool autoOrients() const = 0;
    /// The device's physical orientation.
    virtual DeviceOrientation deviceOrientation() const = 0;
};

} // namespace quadrel
