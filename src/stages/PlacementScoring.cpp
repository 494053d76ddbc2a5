/*
 * Turns placement times and taps into points, stars and counters, and keeps two running values:
 * the length of the four-star chain and the cost of the next wrong tap. judge takes a score
 * through tier, chain step, gold stars and total and raises the counters itself, so calling
 * countPlacement for the same placement would count its stars twice. Without a host the running
 * values still change, but nothing is reported and gold stars give 0.
 */
#include "stages/PlacementScoring.h"

#include "stages/IScoreHost.h"

#include <algorithm>
#include <cmath>

namespace quadrel {

PlacementScoring::Penalty PlacementScoring::Penalty::SearchTimeout() {
    Penalty p;
    p.stars = 3;
    p.nstars = 3;
    p.nstars3 = true;
    p.npads = true;
    p.notPerfect = true;
    p.resetChain = false;
    return p;
}

int32_t PlacementScoring::TimeScore(double seconds, double minTime, double maxTime, double maxScores) {
    // A measured time that is no number scores nothing; so does any time past minTime on a span of no length.
    if (std::isnan(seconds)) return 0;
    // NaN has to be gone by here: std::max with NaN as its first argument returns NaN, and
    // converting that to an integer is undefined.
    const double over = std::max(seconds - minTime, 0.0);
    if (over == 0) return 100;
    const double span = maxTime - minTime;
    if (!(span > 0)) return 0;
    // With the default 2 to 12 seconds, a time of 8.25 is 6.25 over and costs 62.5; the remaining
    // 37.5 becomes 37.
    return static_cast<int32_t>(std::max(100.0 - over * maxScores / span, 0.0));  // truncated towards zero
}

int32_t PlacementScoring::DragTimeScore(double seconds) {
    return TimeScore(seconds, DRAG_MIN_TIME, DRAG_MIN_TIME + DRAG_SPAN, MAX_SCORES);
}

// Truncation in the time score makes the top tier strict: 2.01 seconds leaves 99.9, which becomes
// 99 and earns three stars.
int32_t PlacementScoring::Stars(int32_t score) {
    if (score >= FOUR_STARS) return 4;
    if (score >= THREE_STARS) return 3;
    if (score >= TWO_STARS) return 2;
    return 1;
}

PlacementScoring::PlacementScoring(std::shared_ptr<IScoreHost> host) : _host(std::move(host)) {}

int32_t PlacementScoring::chain(int32_t stars) {
    if (stars < 4) {
        _count4Stars = 0;
        return 0;
    }
    int32_t points = 0;
    // The first four-star placement finds 0 here, gives no points and sets the count to 1; the
    // second gives 100.
    if (_count4Stars > 0) {
        points = CHAIN_POINTS;
        if (_host) {
            _host->achieve("stars4", 1);
            if (_host->playerCount() == 1 && _host->defaultSettings()) _host->inc4Stars();
        }
    }
    ++_count4Stars;
    return points;
}

int32_t PlacementScoring::addStars(int32_t stars, const glm::dvec3& pos) {
    if (stars == 0 || !_host) return 0;
    return _host->addScala3D(stars, pos);
}

void PlacementScoring::countPlacement(int32_t stars) {
    if (!_host) return;
    _host->achieve("stars", stars);
    _host->achieve("pads", 1);
}

PlacementScoring::Judgement PlacementScoring::judge(int32_t score, const glm::dvec3& pos, bool padPoints,
                                                    bool countPad) {
    Judgement j;
    j.stars = Stars(score);
    // Read before chain() runs, because that raises the count and would make a first four-star
    // placement look chained.
    j.chained = j.stars == 4 && _count4Stars > 0;
    j.chainPoints = chain(j.stars);
    j.padPoints = padPoints ? PAD_POINTS : 0;
    j.goldPoints = addStars(j.stars, pos);
    j.total = score + j.chainPoints + j.padPoints + j.goldPoints;
    if (_host) {
        _host->achieve("stars", j.stars);
        if (countPad) _host->achieve("pads", 1);
    }
    return j;
}

void PlacementScoring::penalty(const Penalty& penalty, const glm::dvec3& pos) {
    if (penalty.resetChain) _count4Stars = 0;
    if (!_host) return;
    if (penalty.stars > 0) _host->addScala3D(-penalty.stars, pos);
    if (penalty.nstars != 0) _host->achieve("nstars", penalty.nstars);
    if (penalty.nstars3) _host->achieve("nstars3", 1);
    if (penalty.nstars6) _host->achieve("nstars6", 1);
    if (penalty.npads) _host->achieve("npads", 1);
    if (penalty.notPerfect) _host->notPerfect();
}

int32_t PlacementScoring::wrongTap(const glm::dvec3& pos, bool penalty) {
    // Taken before the cost goes up, so successive penalised taps return 1, 2, 3, 3.
    const int32_t stars = _countWrongStars;
    if (_host) {
        if (penalty) _host->addScala3D(-stars, pos);
        _host->achieve("nstars", stars);
        _host->notPerfect();
    }
    _count4Stars = 0;
    if (penalty) _countWrongStars = std::min(MAX_WRONG_STARS, _countWrongStars + 1);
    return stars;
}

} // namespace quadrel
