#pragma once
// The game view as the HUD components see it, for tests: an object
// descriptor with star thresholds, a player count, default settings, the
// 3D viewport's width and the figure's largest cell count; it records the
// counters, firewheels and placements asked of it. The placement inside a
// panel uses a layout scale of its own (sx, sy). FakeScoreReceiver records
// the points that landing score numbers credit.
#include "hud/IInfoPanelHost.h"
#include "hud/IOverlayHost.h"
#include "hud/IScoreReceiver.h"
#include "support/FakePadDesc.h"

#include <string>
#include <vector>

namespace quadrel {

/// An object descriptor whose three star thresholds are set.
class ThresholdPadDesc : public FakePadDesc {
public:
    ThresholdPadDesc(int32_t first, int32_t second, int32_t third)
        : FakePadDesc("thresholds"), _scores{first, second, third} {}
    int32_t score1stStar() const override { return _scores[0]; }
    int32_t score2ndStar() const override { return _scores[1]; }
    int32_t score3rdStar() const override { return _scores[2]; }

private:
    int32_t _scores[3];
};

class FakeHudView : public IOverlayHost, public IInfoPanelHost {
public:
    struct Achieved {
        uint32_t player;
        std::string key;
        int32_t value;
    };
    struct Firewheels {
        const ui::Node* obj;
        double duration;
    };

    const std::shared_ptr<IPadDesc>& padDesc() const override { return desc; }
    uint32_t playerCount() const override { return players; }
    bool defaultSettings() const override { return defaults; }
    void achieve(uint32_t player, const std::string& key, int32_t value) override {
        achieved.push_back({player, key, value});
    }
    double viewWidth() const override { return width; }
    uint32_t largestPartition() const override { return cells; }
    void addFirewheelsTo(const ui::Node& obj, double duration) override { firewheels.push_back({&obj, duration}); }
    void transformObjectPure(ui::Node& obj, double x, double y, double w, double h) override;

    std::shared_ptr<IPadDesc> desc;
    uint32_t players = 1;
    bool defaults = true;
    double width = 1920;
    uint32_t cells = 4;
    double sx = 1, sy = 1;
    std::vector<Achieved> achieved;
    std::vector<Firewheels> firewheels;
};

class FakeScoreReceiver : public IScoreReceiver {
public:
    void updateScore(int32_t points) override { credited.push_back(points); }
    std::vector<int32_t> credited;
};

} // namespace quadrel
