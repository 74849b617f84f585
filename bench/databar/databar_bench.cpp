// GS1 DataBar Stacked Omnidirectional of (01)04901234567894: our data check, element list and three
// separator rows beside zint encoding and vector-buffering the same GTIN (BARCODE_DBAR_OMNSTK), in
// the same binary. The ratio between the rows is watched, not the time.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <array>
#include <memory>
#include <string>

#include "bench/zint_bench_support.h"
#include "plugin/globals.h"
#include "symbologies/databar/rss14.h"

namespace {

const std::string kGtinData = "(01)0490123456789";
const std::string kZintData = "0490123456789";

void BM_Rss14StackedOmni_Ours(benchmark::State& state) {
  auto globals = std::make_unique<QaviGlobals>();
  gQaviGlobals = globals.get();
  for (auto _ : state) {
    PascalText data{};
    data[0] = static_cast<std::uint8_t>(kGtinData.size());
    std::copy(kGtinData.begin(), kGtinData.end(), data.begin() + 1);
    char check[2];
    EncodeRss14(data, check);
    std::array<std::int32_t, kRss14StackedElements> elements{};
    std::array<std::int32_t, kRssSeparatorMostRuns> separators{};
    std::int16_t count = 0, separatorCount = 0;
    bool finder3 = false;
    ComputeRss14Widths(elements, count, true, false, finder3);
    BuildStackedOmniSeparators(separators, separatorCount, std::span(elements).first(static_cast<std::size_t>(count)),
                               finder3);
    benchmark::DoNotOptimize(separators[static_cast<std::size_t>(separatorCount - 1)]);
  }
  gQaviGlobals = nullptr;
}
void BM_Rss14StackedOmni_Zint(benchmark::State& state) {
  for (auto _ : state)
    if (!ZintEncodeAndBuffer(state, BARCODE_DBAR_OMNSTK, kZintData)) return;
}

BENCHMARK(BM_Rss14StackedOmni_Ours);
ZINT_ROWS(BM_Rss14StackedOmni_Zint);

}  // namespace
