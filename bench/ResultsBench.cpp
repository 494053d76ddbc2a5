// One change of the player's progress on a results store of 20,000 objects, written
// to disk as the game does it: one write of the store file, flushed, synced and
// renamed (goal: under 50 ms a change).
#include "stores/Results.h"
#include "platform/FileStore.h"
#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr int OBJECTS = 20000;

std::string objectOf(int i) { return "Folder+object" + std::to_string(i); }

// Short records, as an older game left them: the first change writes every record out whole.
std::map<std::string, std::string> shortRecords() {
    std::map<std::string, std::string> stored;
    std::string list;
    for (int i = 0; i < OBJECTS; ++i) {
        stored[objectOf(i)] = "2/1";
        list += (i ? "/" : "") + objectOf(i);
    }
    stored[quadrel::Results::KEY_ITEMS] = list;
    return stored;
}

// A result added to a store that is already written out whole.
void BM_ResultOn20000Objects(benchmark::State& state) {
    platform::ScratchDir dir;
    auto store = std::make_shared<platform::FileStore>("quadrel/results", dir.path() + "/quadrel-results.store");
    store->setMany(shortRecords());
    quadrel::Results results(store);
    results.store();
    int n = 0;
    for (auto _ : state) {
        results.addResult(objectOf(n % OBJECTS), 3, 1000 + n, 1, 1);
        ++n;
    }
}
BENCHMARK(BM_ResultOn20000Objects)->Unit(benchmark::kMillisecond);

// The first change after loading 20,000 short records: every record changes, still one write.
void BM_FirstChangeOn20000ShortRecords(benchmark::State& state) {
    platform::ScratchDir dir;
    auto store = std::make_shared<platform::FileStore>("quadrel/results", dir.path() + "/quadrel-results.store");
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store->clear();
        store->setMany(shortRecords());
        quadrel::Results results(store);
        state.ResumeTiming();
        results.setState(objectOf(n++ % OBJECTS), 1);
    }
}
BENCHMARK(BM_FirstChangeOn20000ShortRecords)->Unit(benchmark::kMillisecond);

} // namespace
