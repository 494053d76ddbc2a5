#pragma once
// The handle of one play of a clip. A channel is reused by later plays, so
// the handle carries the play's generation as well: once its play has ended
// or been stopped, the handle is stale and every call on it does nothing.
#include <cstdint>

namespace platform {

struct ChannelHandle {
    uint32_t channel = 0;
    uint32_t generation = 0;   // 0 is never a play: a default handle is stale

    /// True for a handle that came from a successful play (it may still be stale).
    bool valid() const { return generation != 0; }
    friend bool operator==(const ChannelHandle&, const ChannelHandle&) = default;
};

} // namespace platform
