#include "platform/Timers.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Timer {
    double startMs;        // when the timer was set
    double periodMs;       // the delay of a one-shot, the period of an interval
    double dueMs;          // the next planned firing
    int64_t periods;       // interval: how many periods from startMs dueMs lies
    bool repeat;
    std::function<void()> fn;
};

double sanitize(double ms) { return ms > 0 ? ms : 0; }   // NaN and negatives become 0

} // namespace

struct Timers::Impl {
    const Clock& clock;
    Id nextId = 0;
    std::unordered_map<Id, Timer> timers;

    explicit Impl(const Clock& c) : clock(c) {}

    Id add(double ms, bool repeat, std::function<void()> fn) {
        do { ++nextId; } while (nextId == 0 || timers.count(nextId));
        const double now = clock.nowMs();
        timers.emplace(nextId, Timer{now, ms, now + ms, 1, repeat, std::move(fn)});
        return nextId;
    }
};

Timers::Timers(const Clock& clock) : _impl(std::make_unique<Impl>(clock)) {}

Timers::~Timers() = default;

Timers::Id Timers::setTimeout(double delayMs, std::function<void()> fn) {
    return _impl->add(sanitize(delayMs), false, std::move(fn));
}

Timers::Id Timers::setInterval(double periodMs, std::function<void()> fn) {
    return _impl->add(sanitize(periodMs), true, std::move(fn));
}

void Timers::cancel(Id id) { _impl->timers.erase(id); }

void Timers::update() {
    const double now = _impl->clock.nowMs();
    // Only timers already due when the update starts run in it, so a callback that
    // sets a zero delay cannot keep the update going for ever.
    std::vector<std::pair<double, Id>> due;
    for (const auto& [id, t] : _impl->timers)
        if (t.dueMs <= now) due.emplace_back(t.dueMs, id);
    std::sort(due.begin(), due.end());   // earliest first, then in the order they were set

    for (const auto& entry : due) {
        auto it = _impl->timers.find(entry.second);
        if (it == _impl->timers.end()) continue;   // cancelled by an earlier callback
        Timer& t = it->second;
        std::function<void()> fn;
        if (!t.repeat) {
            fn = std::move(t.fn);
            _impl->timers.erase(it);
        } else {
            // Planned times are start + k * period, so rounding never adds up to drift;
            // k jumps past every period that has already gone by.
            if (t.periodMs <= 0) {
                t.dueMs = now;
            } else {
                const auto behind = static_cast<int64_t>(std::floor((now - t.startMs) / t.periodMs));
                t.periods = std::max(t.periods + 1, behind + 1);
                t.dueMs = t.startMs + static_cast<double>(t.periods) * t.periodMs;
                while (t.dueMs <= now) t.dueMs = t.startMs + static_cast<double>(++t.periods) * t.periodMs;
            }
            fn = t.fn;   // a copy: the callback may cancel its own timer
        }
        // The timer table is already consistent here, so a callback that throws
        // leaves nothing half-updated; the remaining due timers run next update.
        if (fn) fn();
    }
}

size_t Timers::active() const { return _impl->timers.size(); }

} // namespace platform
