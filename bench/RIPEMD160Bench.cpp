// RIPEMD-160 over 8 KiB messages (compare with `openssl speed -evp rmd160`, 8192-byte column).
#include "helper/RIPEMD160.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_RIPEMD160(benchmark::State& state) {
    std::string message(static_cast<size_t>(state.range(0)), '\0');
    for (size_t i = 0; i < message.size(); ++i) message[i] = static_cast<char>(i * 131 + 7);
    quadrel::RIPEMD160 md;
    for (auto _ : state) benchmark::DoNotOptimize(md.hash(message));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RIPEMD160)->Arg(8192);

} // namespace
