// One GS1 DataBar-14 with a CC-A component along its whole path in a started module with a document
// of the stand-in host: the record's data check (linear and 2-D), the geometry and the art built into
// the document, replacing the symbol of the previous round (`BM_Rss14CcAWholePath`: the cost of
// building art shows against the next row). Then the check with the drawing alone (no host art,
// `BM_Rss14CcA_Ours`) beside zint encoding the same symbol (BARCODE_DBAR_OMN_CC, CC-A): its vector
// output, its encoding alone and its linear drawing.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <string>

#include "barcode/drawing.h"
#include "bench/started_module.h"
#include "bench/zint_bench_support.h"
#include "plugin/globals.h"
#include "symbologies/databar/databar_art.h"
#include "symbologies/databar/databar_params_ops.h"

namespace {

using bench_support::StartedModule;

constexpr std::int16_t kOmnidirectionalCcA = 5;

Params_RSS Rss14CcARecord() {
  Params_RSS p{};
  SetRssFactoryValues(p, RssFamily::k14);  // the host's fonts for the texts
  p.version = kOmnidirectionalCcA;
  return p;
}

void BM_Rss14CcAWholePath(benchmark::State& state) {
  StartedModule module;
  if (!module.Ready() || !gQaviGlobals) {
    state.SkipWithError("the module did not start");
    return;
  }
  Params_RSS p = Rss14CcARecord();
  const AIRealMatrix placement{1, 0, 0, 1, 100, 500};
  char check[16] = {};
  for (auto _ : state) {
    if (!CheckRss14Data(p, check) || BuildRss14Art(p, placement, 0) != kNoErr) {
      state.SkipWithError("the symbol was not built");
      break;
    }
    benchmark::DoNotOptimize(gQaviGlobals->replacedGroup);
  }
}

// The record's check and its drawing (no host art); false when either failed.
bool OurRss14CcA(Params_RSS& p) {
  char check[16] = {};
  BarcodeDrawing d;
  AIRealMatrix placement{1, 0, 0, 1, 100, 500};
  if (!CheckRss14Data(p, check) ||
      DrawRssSymbol(p, RssFamily::k14, d, placement, HeapTextInfoAllocator::Instance()) != kNoErr)
    return false;
  benchmark::DoNotOptimize(d.paths[d.pathCount - 1].lineWidth);
  return true;
}

bool ZintRss14CcA(benchmark::State& state) {
  return ZintEncodeAndBuffer(state, BARCODE_DBAR_OMN_CC, "[17]070401[10]A123456", 0, 1, "0490123456789");
}

void BM_Rss14CcA_Ours(benchmark::State& state) {
  StartedModule module;
  if (!module.Ready() || !gQaviGlobals) {
    state.SkipWithError("the module did not start");
    return;
  }
  Params_RSS p = Rss14CcARecord();
  for (auto _ : state)
    if (!OurRss14CcA(p)) {
      state.SkipWithError("the symbol was not drawn");
      break;
    }
}

void BM_Rss14CcA_Zint(benchmark::State& state) {
  for (auto _ : state)
    if (!ZintRss14CcA(state)) return;
}

// The two interleaved in one loop, each timed over a batch (interleaved_sides.h): ours without text
// as zint's sides, and ours with its texts.
void BM_Rss14CcA_Ratios(benchmark::State& state) {
  StartedModule module;
  if (!module.Ready() || !gQaviGlobals) {
    state.SkipWithError("the module did not start");
    return;
  }
  Params_RSS withText = Rss14CcARecord();
  Params_RSS p = withText;
  p.linearTextShown = 0;
  RunZintRatios(
      state, [&] { return OurRss14CcA(p); }, [&state] { return ZintRss14CcA(state); },
      [&] { return OurRss14CcA(withText); });
}

}  // namespace

BENCHMARK(BM_Rss14CcAWholePath);
BENCHMARK(BM_Rss14CcA_Ours);
ZINT_ROWS(BM_Rss14CcA_Zint);
BENCHMARK(BM_Rss14CcA_Ratios);
