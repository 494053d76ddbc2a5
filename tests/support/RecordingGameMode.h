/*
 * Answers the questions put to a game mode with fixed values and keeps what the caller reports in
 * public fields a test can read. achieve() and computeEndScore() append one entry per call, in
 * call order, while finalizeAchievements() only counts its calls. A test sets playerCount and
 * endScores before the code under test asks for them.
 */
#pragma once
// A game mode for tests of the game view: it records every counter it is
// asked to count and every store of its totals, and pays an end bonus from a
// table by player index.
#include "figure/IGameMode.h"

#include <array>
#include <string>
#include <vector>

namespace quadrel {

class RecordingGameMode : public IGameMode {
public:
    struct Count {
        uint32_t player;
        std::string key;
        int32_t value;
    };
    struct EndScoreCall {
        double time;
        int32_t bpz, scala;
        uint32_t player;
    };

    explicit RecordingGameMode(uint32_t players = 1) : playerCount(players) {}
    std::string id() const override { return "fake"; }
    std::string name() const override { return "Fake"; }
    std::string toString() const override { return "Fake"; }
    uint32_t players() const override { return playerCount; }
    bool redrop() const override { return false; }
    BandKind band() const override { return {}; }
    ConveyorKind conveyor() const override { return {}; }
    FloorKind floor() const override { return {}; }
    FlyingKind flying() const override { return {}; }
    FloorKind flatShowAllFloor() const override { return {}; }
    LayoutKind layout() const override { return {}; }
    uint32_t orFlags() const override { return 0; }
    // All bits set, paired with the 0 of orFlags(): (f | 0) & ~0u is f again, so neither mask
    // alters a flag word it is applied to.
    uint32_t andFlags() const override { return ~0u; }
    bool pause() const override { return true; }
    IConveyor* getTutorialMaster() override { return nullptr; }
    void achieve(uint32_t player, const std::string& key, int32_t value) override {
        counts.push_back({player, key, value});
    }
    // Stays 0 even for a key that achieve() has counted; the counted values are only in counts.
    int32_t actAchievement(uint32_t, const std::string&) override { return 0; }
    // Leaves counts as it is, so entries from before a reset stay readable after it.
    void resetAchievements() override {}
    void finalizeAchievements() override { ++finalized; }
    void showAchievements(IAchievementScreen&) override {}
    std::vector<std::string> getAchievements() override { return {}; }
    int32_t computeEndScore(double time, int32_t bpz, int32_t scala, uint32_t player) override {
        endScoreCalls.push_back({time, bpz, scala, player});
        // A player index past the table earns nothing: with endScores {5, 7}, player 1 gets 7 and
        // player 2 gets 0.
        return player < endScores.size() ? endScores[player] : 0;
    }
    double computePadScale(uint32_t, double actScale, double) override { return actScale; }

    uint32_t playerCount;
    std::array<int32_t, 2> endScores{0, 0};
    std::vector<Count> counts;
    std::vector<EndScoreCall> endScoreCalls;
    int finalized = 0;
};

} // namespace quadrel
