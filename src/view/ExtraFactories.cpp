/*
 * Makes a game's stock of extras and hands them out pad by pad. createExtras takes each factory's
 * minimum and fills up by a random walk over the factories; chooseExtra then draws from that list
 * by weight and removes what it hands out, so the caller has to pass the same list again for each
 * new pad. The counts are summed afresh from the factories on every call.
 */
#include "view/ExtraFactories.h"

#include "view/IExtra.h"
#include "view/RedropExtraFactory.h"
#include "view/ScoreExtraFactory.h"
#include "view/SolveExtraFactory.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quadrel {

namespace {
/// The walk moves the cursor between 13 and 79 factories for every further extra.
constexpr int32_t MIN_STEPS = 13;
// With a draw below 1 the added part is 0 to 66.
constexpr int32_t STEP_SPREAD = 67;
/// The reference weight of one pad still to come.
constexpr double WEIGHT_PER_PAD = 100;
} // namespace

ExtraFactories::ExtraFactories(Quadrel3D& view, platform::Timers& timers, platform::Random& random)
    : _random(random) {
    _factories.push_back(std::make_unique<ScoreExtraFactory>(view, timers));
    _factories.push_back(std::make_unique<RedropExtraFactory>(view, timers));
    _factories.push_back(std::make_unique<SolveExtraFactory>(view, timers));
}

// Defined here because destroying the factories needs their complete type, which the header only
// declares.
ExtraFactories::~ExtraFactories() = default;

int32_t ExtraFactories::getNumberOfExtras(int32_t padSize) {
    // For example 11 pads give floor(1.875) = 1 and 12 pads give floor(2.0) = 2.
    return int32_t(std::floor(double(padSize) / 8.0 + 0.5));
}

ExtraFactories::Extras ExtraFactories::createExtras(int32_t padSize, int32_t difficulty) {
    Extras result;
    int32_t minTotal = 0, maxTotal = 0;
    std::vector<int32_t> available;
    for (const auto& factory : _factories) {
        const int32_t least = std::max(0, factory->getMinInstances(padSize, difficulty));
        const int32_t most = std::max(least, factory->getMaxInstances(padSize, difficulty));
        minTotal += least;
        maxTotal += most;
        // The room each factory has above its minimum; the walk uses it up.
        available.push_back(most - least);
        for (int32_t i = 0; i < least; ++i) result.push_back(factory->create(padSize, difficulty));
    }
    // The target is held between the sums of minimums and maximums. With minimums of 0, maximums
    // of 1000 each and 36 pads, 5 further extras are made.
    const int32_t further = std::max(minTotal, std::min(maxTotal, getNumberOfExtras(padSize))) - minTotal;
    const size_t n = _factories.size();
    size_t cursor = 0;
    for (int32_t e = 0; e < further; ++e) {
        if (std::accumulate(available.begin(), available.end(), 0) <= 0) break;  // the walk would never stop
        const int32_t steps = MIN_STEPS + int32_t(STEP_SPREAD * _random.next());
        for (int32_t s = 0; s < steps; ++s) {
            // Factories without room are passed over and do not count as a step. The cursor
            // carries on from the last extra: with three open factories, 13 steps from index 0 end
            // at index 1.
            do cursor = (cursor + 1) % n;
            while (available[cursor] == 0);
        }
        --available[cursor];
        result.push_back(_factories[cursor]->create(padSize, difficulty));
    }
    return result;
}

std::shared_ptr<IExtra> ExtraFactories::chooseExtra(Extras& extras, double remainingPads) {
    double total = 0;
    int32_t weighted = 0;
    std::vector<double> limits;
    limits.reserve(extras.size());
    for (const auto& extra : extras) {
        const int32_t weight = extra ? std::max(0, extra->getPropability()) : 0;
        total += weight;
        // Running sums: an entry of weight 0 repeats the limit before it and so is never the first
        // one above x.
        limits.push_back(total);
        if (weight > 0) ++weighted;
    }
    if (total == 0) return nullptr;
    const double reference = remainingPads > 0
                                 ? std::max(total, std::round(WEIGHT_PER_PAD * std::max(double(weighted), remainingPads)))
                                 : double(weighted);
    // Three extras of weight 100 and 10 pads to come give limits 100, 200, 300 and a reference of
    // 1000: x = 250 takes the third, x from 300 up gives no extra. With 3 pads left the reference
    // falls to 300 and a draw below 1 always yields one.
    const double x = std::floor(reference * _random.next());
    for (size_t i = 0; i < extras.size(); ++i) {
        if (limits[i] > x) {
            auto chosen = extras[i];
            extras.erase(extras.begin() + std::ptrdiff_t(i));
            return chosen;
        }
    }
    return nullptr;
}

void ExtraFactories::clear() {
    for (const auto& factory : _factories) factory->clear();
}

int32_t ExtraFactories::instances() const {
    int32_t sum = 0;
    for (const auto& factory : _factories) sum += factory->instances();
    return sum;
}

int32_t ExtraFactories::livingExtras() const {
    int32_t sum = 0;
    for (const auto& factory : _factories) sum += factory->livingExtras();
    return sum;
}

int32_t ExtraFactories::handledExtras() const {
    int32_t sum = 0;
    for (const auto& factory : _factories) sum += factory->handledExtras();
    return sum;
}

int32_t ExtraFactories::expiredExtras() const {
    int32_t sum = 0;
    for (const auto& factory : _factories) sum += factory->expiredExtras();
    return sum;
}

} // namespace quadrel
