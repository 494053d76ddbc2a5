/*
 * Looks up one named line of Linux's process status file per call, giving 0 on other systems or
 * when the file or line is missing.
 */
#include "platform/ProcessMemory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The value of a "Name:   123 kB" line of /proc/self/status, in bytes.
size_t statusKilobytes(const char* name) {
#if defined(__linux__)
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return 0;
    const size_t length = std::strlen(name);
    char line[256];
    size_t bytes = 0;
    while (std::fgets(line, sizeof line, file)) {
        // The colon test rejects longer names that merely begin with name.
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            // strtoull skips the padding and stops before the unit: "123 kB" gives 125952 bytes.
            bytes = size_t(std::strtoull(line + length + 1, nullptr, 10)) * 1024;
            break;
        }
    }
    std::fclose(file);
    return bytes;
#else
    (void)name;
    return 0;
#endif
}

} // namespace

size_t ProcessMemory::ResidentBytes() { return statusKilobytes("VmRSS"); }

size_t ProcessMemory::PeakResidentBytes() { return statusKilobytes("VmHWM"); }

} // namespace platform
