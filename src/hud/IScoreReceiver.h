#pragma once
// The one whose points a flying score number credits when it lands: the
// player, which adds them to its score and counts them up in its info panel.
#include <cstdint>

namespace quadrel {

class IScoreReceiver {
public:
    virtual ~IScoreReceiver() = default;
    /// Credits points that have just landed.
    virtual void updateScore(int32_t points) = 0;
};

} // namespace quadrel
