#include "core/TraceSink.h"

#include "core/Analytics.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace quadrel {

namespace {

// Messages kept for a sink to come: at most this many characters, the newest
// kept, as many as the on-screen log itself would show.
constexpr size_t MAX_PENDING_CHARS = 10000;

struct TraceState {
    TraceSink::Sink sink;
    std::vector<std::string> pending;  // written before a sink was registered
    size_t pendingChars = 0;
};

TraceState& state() { return platform::World::Get<TraceState>(); }

void keep(TraceState& s, const std::string& msg) {
    s.pending.push_back(msg);
    s.pendingChars += msg.size();
    size_t drop = 0;
    while (s.pendingChars > MAX_PENDING_CHARS && drop + 1 < s.pending.size()) s.pendingChars -= s.pending[drop++].size();
    s.pending.erase(s.pending.begin(), s.pending.begin() + long(drop));
}

} // namespace

void TraceSink::Register(Sink sink) {
    TraceState& s = state();
    s.sink = std::move(sink);
    if (!s.sink) return;
    std::vector<std::string> pending;
    pending.swap(s.pending);
    s.pendingChars = 0;
    for (const auto& msg : pending) s.sink(msg);
}

void TraceSink::Unregister() { state().sink = nullptr; }

void TraceSink::Write(const std::string& msg) {
    Analytics::RaiseError("errorlog", msg);
    platform::Log::error("%s", msg.c_str());
    TraceState& s = state();
    if (s.sink)
        s.sink(msg);
    else
        keep(s, msg);
}

const std::vector<std::string>& TraceSink::Pending() { return state().pending; }

} // namespace quadrel
