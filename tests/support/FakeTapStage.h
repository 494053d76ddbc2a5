#pragma once
// A pad stage for tests of the game view's input: it holds nothing, counts
// the taps it is asked to judge and the tutorial steps it runs, and can run a
// hook in its tutorial step (the master ending the tutorial). As the band of
// the fly-to-centre mode it records the taps it scores and penalises.
#include "view/IConveyor.h"
#include "view/IFlyToCenterBand.h"

#include <functional>
#include <vector>

namespace quadrel {

class FakeTapStage : public IConveyor, public IFlyToCenterBand {
public:
    void reposition(const glm::dvec4&, const glm::dvec4&) override {}
    PadList addPads(const PadList& pads, int32_t, PadDestination) override { return pads; }
    PadList getAllPads() const override { return {}; }
    std::shared_ptr<PadObject> choosePad(bool, bool) override { return nullptr; }
    bool contains(const std::shared_ptr<PadObject>&) const override { return false; }
    void pickPad(const std::shared_ptr<PadObject>&) override {}
    PadList tick(int32_t, double, bool) override { return {}; }
    void tutorial() override;
    void replacePad(const std::shared_ptr<PadObject>&, const std::shared_ptr<PadObject>&) override {}
    void clear() override {}
    void init() override {}
    void setDifficultyLevel(uint32_t) override {}
    glm::dvec4 getRandomPosition() const override { return {}; }
    void alignPads() override {}
    bool canAlign() const override { return false; }
    void sortPads() override {}
    bool canSort() const override { return false; }
    void checkPickedPad(const std::shared_ptr<PadObject>&, bool, bool) override {}
    std::shared_ptr<PadObject> dropNextPad() override { return nullptr; }
    void addClipPlanes(Rectangle&, Rectangle&) override {}
    void onPadClicked(const std::shared_ptr<PadObject>& pad) override { clicked.push_back(pad); }
    void onFinished(bool) override {}

    void onCorrectPad(const glm::dvec3& position, int32_t scores) override;
    void onWrongPadClicked(const glm::dvec3& position) override { wrong.push_back(position); }

    /// One scored tap of the fly-to-centre band.
    struct Correct {
        glm::dvec3 position;
        int32_t scores;
    };

    std::vector<std::shared_ptr<PadObject>> clicked;  ///< pads handed to onPadClicked, in order
    std::vector<Correct> correct;                       ///< onCorrectPad calls
    std::vector<glm::dvec3> wrong;                      ///< onWrongPadClicked calls
    int tutorialSteps = 0;                              ///< tutorial() calls
    std::function<void()> onTutorial;                   ///< run in every tutorial() call, when set
};

} // namespace quadrel
