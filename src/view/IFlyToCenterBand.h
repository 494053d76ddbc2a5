#pragma once
// The band of the fly-to-centre mode as the game view's touch input sees it:
// a pad tapped and lifted within the tap tolerance is judged there. The band
// stage of that mode implements it.
#include <glm/vec3.hpp>

#include <cstdint>

namespace quadrel {

class IFlyToCenterBand {
public:
    virtual ~IFlyToCenterBand() = default;
    /// Scores a correct pad tapped at position (the pad's place in the scene) with the time score of its cell.
    virtual void onCorrectPad(const glm::dvec3& position, int32_t scores) = 0;
    /// Penalises a wrong pad tapped at position.
    virtual void onWrongPadClicked(const glm::dvec3& position) = 0;
};

} // namespace quadrel
