#pragma once
// A fly-to-centre band for tests of the game view: it records the correct
// pads it is asked to score (the placement point and the cell's time score)
// and the wrong taps.
#include "view/IFlyToCenterBand.h"
#include "support/KeepingConveyor.h"

#include <vector>

namespace quadrel {

class FakeFlyToCenterBand : public KeepingConveyor, public IFlyToCenterBand {
public:
    struct Correct {
        glm::dvec3 position;
        int32_t scores;
    };

    void onCorrectPad(const glm::dvec3& position, int32_t scores) override { corrects.push_back({position, scores}); }
    void onWrongPadClicked(const glm::dvec3& position) override { wrongs.push_back(position); }

    std::vector<Correct> corrects;
    std::vector<glm::dvec3> wrongs;
};

} // namespace quadrel
