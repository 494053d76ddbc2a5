#pragma once
// The fake game mode with what the game view's set-up needs besides the
// stages: a screen layout per game (the last one kept for the test), flag
// masks, the pause permission and an optional tutorial master.
#include "support/FakeGameMode.h"
#include "support/FakeScreenLayout.h"

#include <memory>

namespace quadrel {

class LayoutGameMode : public FakeGameMode {
public:
    LayoutKind layout() const override;
    uint32_t orFlags() const override { return orMask; }
    uint32_t andFlags() const override { return andMask; }
    bool pause() const override { return pauseAllowed; }
    IConveyor* getTutorialMaster() override { return tutorialMaster; }
    std::vector<std::string> getAchievements() override { return achievementKeys; }

    uint32_t orMask = 0, andMask = ~0u;
    bool pauseAllowed = true;
    /// Made by the mode's layout kind: the last one made (mutable: the kind is asked through a const mode).
    mutable std::shared_ptr<FakeScreenLayout> lastLayout;
    IConveyor* tutorialMaster = nullptr;
    std::vector<std::string> achievementKeys;
};

} // namespace quadrel
