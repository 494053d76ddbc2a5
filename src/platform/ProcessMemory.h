#pragma once
// What this process holds in memory, as the system counts it: the resident
// size now and its peak since the start. Zero where the system does not say.
#include <cstddef>

namespace platform {

class ProcessMemory {
public:
    /// Bytes of the process resident in memory now.
    static size_t ResidentBytes();
    /// The largest resident size of the process so far, in bytes.
    static size_t PeakResidentBytes();
};

} // namespace platform
