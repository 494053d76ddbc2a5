#pragma once
// A results screen that records what a game mode writes into it, one text per
// call ("setLines score,pads 1", "setRightScore score 120"), in call order.
#include "modes/IAchievementScreen.h"

#include <string>
#include <vector>

namespace quadrel {

class FakeAchievementScreen : public IAchievementScreen {
public:
    void setLines(const std::vector<std::string>& lines, uint32_t players) override {
        std::string joined;
        for (const auto& l : lines) joined += (joined.empty() ? "" : ",") + l;
        calls.push_back("setLines " + joined + " " + std::to_string(players));
    }
    void setRight(const std::string& key, int32_t value) override { record("setRight", key, value); }
    void setRightFactor(const std::string& key, int32_t value) override { record("setRightFactor", key, value); }
    void setRightScore(const std::string& key, int32_t value) override { record("setRightScore", key, value); }
    void setLeft(const std::string& key, int32_t value) override { record("setLeft", key, value); }
    void setLeftFactor(const std::string& key, int32_t value) override { record("setLeftFactor", key, value); }
    void setLeftScore(const std::string& key, int32_t value) override { record("setLeftScore", key, value); }

    /// Every call so far, in order.
    std::vector<std::string> calls;

private:
    void record(const char* op, const std::string& key, int32_t value) {
        calls.push_back(std::string(op) + " " + key + " " + std::to_string(value));
    }
};

} // namespace quadrel
