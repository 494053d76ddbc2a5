/*
 * Keeps the rows of a finished game's result as texts and turns them into the score and stars that
 * are filed. setLines has to come first, because the setters find their row by line key and a key
 * that is not listed is merely traced. storeResult then reads the right column's texts back as
 * numbers, hands the game to Results and keeps the gains it returns. release counts those gains
 * down afterwards.
 */
#include "shell/ResultTable.h"

#include "core/IPadDesc.h"
#include "core/TraceSink.h"
#include "stores/ResultState.h"
#include "stores/Results.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quadrel {

namespace {
// cell returns a reference, so its answer for an unlisted row must be an object that outlives the
// call.
const std::string EMPTY;
const char* const SIGN = "\xC3\x97"; // the multiplication sign

// The whole text as a decimal integer.
bool ParseInt32(const std::string& text, int32_t& value) {
    // from_chars stops at the first character it cannot use, so the end pointer is checked too:
    // "12a" is refused, as are an empty text and a number beyond 32 bits.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
} // namespace

void ResultTable::setLines(const std::vector<std::string>& lines, uint32_t players) {
    // Cutting the list at ROWS keeps each index into _mapping valid for _cells as well.
    _mapping.assign(lines.begin(), lines.begin() + std::ptrdiff_t(std::min(lines.size(), ROWS)));
    if (lines.size() > ROWS) TraceSink::Write("results: " + std::to_string(lines.size()) + " lines, only 5 rows");
    _players = players;
    _scoreLine = -1;
    for (size_t i = 0; i < _mapping.size(); ++i) {
        // The first match counts, as in put and number, should a key be listed twice.
        if (_mapping[i] == "highscore" && _scoreLine < 0) _scoreLine = int32_t(i);
        for (auto& c : _cells[i]) c.clear();
    }
}

void ResultTable::put(const std::string& key, Cell c, const std::string& text) {
    for (size_t i = 0; i < _mapping.size(); ++i)
        if (_mapping[i] == key) {
            _cells[i][c] = text;
            return;
        }
    TraceSink::Write("results: no row for line \"" + key + "\"");
}

void ResultTable::setRight(const std::string& key, int32_t v) { put(key, RIGHT_VALUE, std::to_string(v)); }
void ResultTable::setRightFactor(const std::string& key, int32_t v) {
    put(key, RIGHT_FACTOR, std::to_string(v));
    put(key, RIGHT_SIGN, SIGN);
}
void ResultTable::setRightScore(const std::string& key, int32_t v) { put(key, RIGHT_SCORE, std::to_string(v)); }
void ResultTable::setLeft(const std::string& key, int32_t v) { put(key, LEFT_VALUE, std::to_string(v)); }
void ResultTable::setLeftFactor(const std::string& key, int32_t v) {
    put(key, LEFT_FACTOR, std::to_string(v));
    put(key, LEFT_SIGN, SIGN);
}
void ResultTable::setLeftScore(const std::string& key, int32_t v) { put(key, LEFT_SCORE, std::to_string(v)); }

const std::string& ResultTable::cell(size_t row, Cell c) const { return rowShown(row) ? _cells[row][c] : EMPTY; }

// An unlisted key, an empty cell and an unreadable text all give 0.
int32_t ResultTable::number(const std::string& key, Cell c) const {
    for (size_t i = 0; i < _mapping.size(); ++i)
        if (_mapping[i] == key) {
            int32_t v = 0;
            return _cells[i][c].empty() || !ParseInt32(_cells[i][c], v) ? 0 : v;
        }
    return 0;
}

void ResultTable::storeResult(const IPadDesc& object, Results& results, bool perfect) {
    _record = false;
    _diffExps = _diffGoldExps = _diffScores = _diff4Stars = _diffGoldStars = 0;
    _previousBest.clear();
    // A game of two computes no score and no stars of its own: nothing of an earlier game stays behind.
    _score = _experience = 0;
    GameResult game;
    game.item = object.completeName();
    game.defaultSettings = _defaultSettings;
    if (_players == 2) {
        game.twoPlayers = true;
        results.recordGame(game);
        return;
    }
    const std::string& key = game.item;
    _exp1Score = object.score1stStar();
    // Each threshold is raised to at least the one before it: 300, 250 and 500 become 300, 300 and
    // 500.
    _exp2Score = std::max(object.score2ndStar(), _exp1Score);
    _maxScore = std::max(object.score3rdStar(), _exp2Score);
    // Read before recordGame files this game, so the line shows the best as it stood until now.
    const int32_t best = results.getScore(key);
    if (best > 0 && _defaultSettings) _previousBest = "(" + std::to_string(best) + ")";
    // Summed in 64 bits and clamped afterwards, since several 32-bit row scores can exceed int32_t
    // together.
    int64_t score = 0;
    for (size_t i = 0; i < _mapping.size(); ++i) {
        int32_t v = 0;
        if (!_cells[i][RIGHT_SCORE].empty() && ParseInt32(_cells[i][RIGHT_SCORE], v)) score += v;
    }
    _score = int32_t(std::clamp<int64_t>(score, INT32_MIN, INT32_MAX));
    // Each threshold reached adds 1: with 300, 400 and 500, a score of 450 gives 2.
    _experience = (_score >= _exp1Score) + (_score >= _exp2Score) + (_score >= _maxScore);
    const int32_t stars4 = number("stars4", RIGHT_VALUE);
    const int32_t goldStars = number("gstars", RIGHT_VALUE);
    game.perfect = perfect;
    game.experience = _experience;
    game.score = _score;
    game.stars4 = stars4;
    game.goldStars = goldStars;
    const GameGains gains = results.recordGame(game);
    _diffExps = gains.experience;
    _diffGoldExps = gains.goldExperience;
    _diffScores = gains.score;
    _diff4Stars = gains.stars4;
    _diffGoldStars = gains.goldStars;
    _record = gains.record;
}

void ResultTable::release(Diff which, int32_t amount) {
    // The order must match the Diff enumerators, which index this array.
    int32_t* const fields[] = {&_diffExps, &_diffGoldExps, &_diffScores, &_diff4Stars, &_diffGoldStars};
    int32_t& v = *fields[which];
    // A gain of 30 lowered by 50 ends at 0; the 64-bit subtraction cannot overflow.
    v = int32_t(std::max<int64_t>(0, int64_t(v) - amount));
}

int32_t ResultTable::barHeight(int32_t score, int32_t maxScore, int32_t maskHeight) {
    // Without thresholds every score of 0 or more earns all stars, so the bar is full.
    if (maxScore <= 0) return score >= 0 ? maskHeight : 0;
    // With a maximum of 500 and a mask of 200, a score of 250 fills 100 and one of 900 fills 200.
    const int64_t v = std::clamp<int64_t>(score, 0, maxScore);
    return int32_t(std::llround(double(v) * maskHeight / maxScore));
}

} // namespace quadrel
