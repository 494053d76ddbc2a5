#pragma once
// A game mode for figure tests whose only behaviour is its pad scale: it
// hands back the scale it is given, or the fit factor × 0.98 like the
// fly-to-centre mode.
#include "figure/IGameMode.h"

namespace quadrel {

class ScaleGameMode : public IGameMode {
public:
    /// With fitToArea the pad scale is preScale × 0.98, else actScale unchanged.
    explicit ScaleGameMode(bool fitToArea) : _fit(fitToArea) {}
    std::string id() const override { return _fit ? "flytocenter" : "classic"; }
    std::string name() const override { return ""; }
    std::string toString() const override { return ""; }
    uint32_t players() const override { return 1; }
    bool redrop() const override { return false; }
    BandKind band() const override { return {}; }
    ConveyorKind conveyor() const override { return {}; }
    FloorKind floor() const override { return {}; }
    FlyingKind flying() const override { return {}; }
    FloorKind flatShowAllFloor() const override { return {}; }
    LayoutKind layout() const override { return {}; }
    uint32_t orFlags() const override { return 0; }
    uint32_t andFlags() const override { return ~0u; }
    bool pause() const override { return true; }
    IConveyor* getTutorialMaster() override { return nullptr; }
    void achieve(uint32_t, const std::string&, int32_t) override {}
    int32_t actAchievement(uint32_t, const std::string&) override { return 0; }
    void resetAchievements() override {}
    void finalizeAchievements() override {}
    void showAchievements(IAchievementScreen&) override {}
    std::vector<std::string> getAchievements() override { return {}; }
    int32_t computeEndScore(double, int32_t, int32_t, uint32_t) override { return 0; }
    double computePadScale(uint32_t, double actScale, double preScale) override {
        return _fit ? preScale * 0.98 : actScale;
    }

private:
    bool _fit;
};

} // namespace quadrel
