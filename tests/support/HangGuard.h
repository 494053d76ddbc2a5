#pragma once
// How long a test waits for something before it calls it a hang.

namespace platform {

/// A wait's hang guard: long enough that only a real hang reaches it, on a machine as busy as can
/// be. It ends a wait that would never end; it is never what a test measures.
inline constexpr int HANG_GUARD_MS = 120000;

} // namespace platform
