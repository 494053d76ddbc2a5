#pragma once
// The result of a won game as the results screen holds it: up to five rows,
// one per line key, each with a value, a factor, a sign and a row score for the
// right column (the only or first player) and the left column (the second).
// From the right column it computes the game's score, experience (0 to 3
// stars) and star counts and stores them in the results by the object's
// complete name; the bests only for a game started with default settings.
#include "modes/IAchievementScreen.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quadrel {

class IPadDesc;
class Results;

class ResultTable : public IAchievementScreen {
public:
    /// Rows of the table.
    static constexpr size_t ROWS = 5;
    /// Cell indices within a row.
    enum Cell { RIGHT_VALUE, RIGHT_FACTOR, RIGHT_SIGN, RIGHT_SCORE, LEFT_VALUE, LEFT_FACTOR, LEFT_SIGN, LEFT_SCORE };

    void setLines(const std::vector<std::string>& lines, uint32_t players) override;
    void setRight(const std::string& key, int32_t value) override;
    void setRightFactor(const std::string& key, int32_t value) override;
    void setRightScore(const std::string& key, int32_t value) override;
    void setLeft(const std::string& key, int32_t value) override;
    void setLeftFactor(const std::string& key, int32_t value) override;
    void setLeftScore(const std::string& key, int32_t value) override;

    /// Computes the result for object and files it in results in one write (the live part of showing the
    /// results); perfect: the game was played without a mistake.
    void storeResult(const IPadDesc& object, Results& results, bool perfect);
    /// The height of the tally bar's fill for score; a bar without thresholds is full for any score of 0 or more.
    static int32_t barHeight(int32_t score, int32_t maxScore, int32_t maskHeight);

    /// The text of a cell of row ("" for a row that is not listed).
    const std::string& cell(size_t row, Cell c) const;
    /// The line keys of the rows, in row order.
    const std::vector<std::string>& lines() const { return _mapping; }
    /// Whether row is shown.
    bool rowShown(size_t row) const { return row < _mapping.size(); }
    /// The row of "highscore", -1 when the list has none.
    int32_t scoreLine() const { return _scoreLine; }
    /// Players of the result.
    uint32_t players() const { return _players; }
    /// The score of the last one-player result.
    int32_t score() const { return _score; }
    /// Experience of the last one-player result, 0 to 3.
    int32_t experience() const { return _experience; }
    /// The text of the previous-best line, "" when it is hidden.
    const std::string& previousBest() const { return _previousBest; }
    /// Whether the last result beat the stored best.
    bool record() const { return _record; }
    /// Thresholds of the three experience stars.
    int32_t exp1Score() const { return _exp1Score; }
    int32_t exp2Score() const { return _exp2Score; }
    int32_t maxScore() const { return _maxScore; }
    /// Indices into diffs().
    enum Diff { DIFF_EXPS, DIFF_GOLD_EXPS, DIFF_SCORES, DIFF_4STARS, DIFF_GOLD_STARS };
    /// The held-back gains of experience, three-star objects, scores, four-star and gold-star counts.
    std::array<int32_t, 5> diffs() const { return {_diffExps, _diffGoldExps, _diffScores, _diff4Stars, _diffGoldStars}; }
    /// Lowers one held-back gain by amount, never below 0 (the tally has revealed that much of it).
    void release(Diff which, int32_t amount);
    /// Whether the game was started with the object's default settings.
    bool defaultSettings() const { return _defaultSettings; }
    /// Sets whether the game was started with the object's default settings.
    void setDefaultSettings(bool value) { _defaultSettings = value; }

private:
    void put(const std::string& key, Cell c, const std::string& text);
    int32_t number(const std::string& key, Cell c) const;

    std::vector<std::string> _mapping;
    std::array<std::array<std::string, 8>, ROWS> _cells{};
    uint32_t _players = 1;
    int32_t _scoreLine = -1;
    bool _record = false;
    int32_t _exp1Score = 300, _exp2Score = 400, _maxScore = 500;
    int32_t _diffExps = 0, _diffGoldExps = 0, _diffScores = 0, _diff4Stars = 0, _diffGoldStars = 0;
    bool _defaultSettings = false;
    int32_t _score = 0;
    int32_t _experience = 0;
    std::string _previousBest;
};

} // namespace quadrel
