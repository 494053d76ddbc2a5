#pragma once
// Measures the heap memory that code takes, whatever the machine's speed: while
// a counter lives, every allocation through operator new and delete in the test
// executable is added up by its usable size, and the highest total is kept.
// Linking this file in replaces the global operator new and delete of the test
// executable with ones that use malloc and free and count only while a counter
// lives; under AddressSanitizer they stay its own, and its allocator's hooks count.
#include <cstddef>

namespace quadrel {

class AllocationCounter {
public:
    /// Starts counting from 0 (one counter at a time).
    AllocationCounter();
    /// Stops counting.
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    /// The most bytes held at once since the counter started, above what was held at its start.
    size_t peak() const;
};

} // namespace quadrel
