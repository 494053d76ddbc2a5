// Base64 encode and decode of 1 MiB (goal: at least 1 GB/s encode).
#include "helper/Base64.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<uint8_t> payload() {
    std::vector<uint8_t> data(1 << 20);
    // The product is taken in size_t and shifted before the cast, so each byte holds bits 13 to 20
    // of it: i = 1 gives 187. The data is the same on every run.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    return data;
}

void BM_Base64Encode(benchmark::State& state) {
    auto data = payload();
    for (auto _ : state) benchmark::DoNotOptimize(quadrel::Base64::encode(data));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Base64Encode);

void BM_Base64Decode(benchmark::State& state) {
    auto text = quadrel::Base64::encode(payload());
    for (auto _ : state) benchmark::DoNotOptimize(quadrel::Base64::decode(text));
    // Counts the Base64 characters read, about a third more than the bytes they decode to.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Base64Decode);

} // namespace
