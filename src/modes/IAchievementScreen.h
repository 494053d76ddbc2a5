#pragma once
// What a game mode writes into the results screen: the list of result lines
// and, per line key, the value, factor and row score of the right-hand column
// (the only or first player) and of the left-hand column (the second player).
// The results screen implements it.
#include <cstdint>
#include <string>
#include <vector>

namespace quadrel {

class IAchievementScreen {
public:
    virtual ~IAchievementScreen() = default;
    /// Row i shows the line of key lines[i]; rows beyond the list hide; every listed row's labels are cleared.
    virtual void setLines(const std::vector<std::string>& lines, uint32_t players) = 0;
    /// The right-hand value of the row of key.
    virtual void setRight(const std::string& key, int32_t value) = 0;
    /// The right-hand factor of the row of key (shown with the sign "×").
    virtual void setRightFactor(const std::string& key, int32_t value) = 0;
    /// The right-hand row score of the row of key.
    virtual void setRightScore(const std::string& key, int32_t value) = 0;
    /// The left-hand value of the row of key.
    virtual void setLeft(const std::string& key, int32_t value) = 0;
    /// The left-hand factor of the row of key.
    virtual void setLeftFactor(const std::string& key, int32_t value) = 0;
    /// The left-hand row score of the row of key.
    virtual void setLeftScore(const std::string& key, int32_t value) = 0;
};

} // namespace quadrel
