/*
 * Forwards device queries to platform::Device, except the single system language, which it works
 * out from the environment variables.
 */
#include "services/PlatformNativeDevice.h"

#include "platform/Device.h"

#include <cstdlib>

namespace quadrel {

std::string PlatformNativeDevice::osName() const { return _device.osName(); }

std::vector<std::string> PlatformNativeDevice::systemLanguages() const { return _device.preferredLanguages(); }

std::string PlatformNativeDevice::systemLanguage() const {
    // The locale the process runs in, as the C library chooses it.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An unset or empty variable is passed over, and so is a value that yields no language;
        // "en" remains when none does.
        if (!value || !*value) continue;
        if (auto language = platform::Device::LanguageOfLocale(value)) return *language;
    }
    return "en";
}

std::optional<std::string> PlatformNativeDevice::readTextFile(const std::string& path) const {
    return platform::Device::ReadTextFile(path);
}

} // namespace quadrel
