#include "support/FakeNativeDevice.h"

#include "platform/Device.h"

namespace quadrel {

std::optional<std::string> FakeNativeDevice::readTextFile(const std::string& path) const {
    ++_reads;
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return platform::Device::ReadTextFile(it->second);
}

} // namespace quadrel
