// One JAN-13 symbol (with a five-digit add-on) along its whole path in a started module with a
// document of the stand-in host: data check, geometry and art building into the document, which
// replaces the symbol of the previous round. Beside it the encoder alone, and the encoder with the
// geometry, so that the cost of building art is visible.
#include <benchmark/benchmark.h>

#include <string>

#include "barcode/drawing.h"
#include "bench/started_module.h"
#include "plugin/globals.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params_hooks.h"
#include "symbologies/eanupc/ean_upc/jan13.h"

namespace {

using bench_support::StartedModule;

constexpr const char* kData = "491234567890";
constexpr const char* kAddOn = "12345";

EanUpcParams Jan13Block() {
  EanUpcParams p = EanUpcFactoryNumbers(EanUpcSymbology::Jan13);
  StoreEanUpcCode(p, kData, kAddOn);
  p.textStyle.fontSize = 10.8;
  return p;
}

void BM_Jan13_Encoder(benchmark::State& state) {
  for (auto _ : state) {
    const EanUpcEncoding e = EncodeJan13(kData, kAddOn);
    benchmark::DoNotOptimize(e.encodedDigits.data());
  }
}

void BM_Jan13_EncoderAndGeometry(benchmark::State& state) {
  EanUpcParams p = Jan13Block();
  p.addOnKind = static_cast<std::int16_t>(EanAddOnKind::FiveDigits);
  for (auto _ : state) {
    const EanUpcEncoding e = EncodeJan13(kData, kAddOn);
    const EanDrawingCounts n = Jan13DrawingCounts(p, e);
    BarcodeDrawing d;
    d.pathCount = n.pathCount;
    d.textCount = n.textCount;
    d.AllocPaths();
    d.AllocTextInfo(HeapTextInfoAllocator::Instance());
    AIRealMatrix placement{1, 0, 0, 1, 100, 500};
    BuildJan13Geometry(p, e, EanGeometryContext{}, d, placement);
    benchmark::DoNotOptimize(d.paths[d.pathCount - 1].points[1]);
  }
}

void BM_Jan13_WholePathIntoTheDocument(benchmark::State& state) {
  StartedModule module;
  if (!module.Ready()) {
    state.SkipWithError("the module did not start");
    return;
  }
  EanUpcParams p = Jan13Block();
  SetEanUpcFactoryValues(p, EanUpcSymbology::Jan13);  // the host's font for the text
  StoreEanUpcCode(p, kData, kAddOn);
  const AIRealMatrix placement{1, 0, 0, 1, 100, 500};
  char check[2] = {};
  for (auto _ : state) {
    CheckEanUpcData(p, EanUpcSymbology::Jan13, check);
    if (BuildEanUpcArt(p, EanUpcSymbology::Jan13, placement, 0) != kNoErr) {
      state.SkipWithError("the symbol was not built");
      break;
    }
    benchmark::DoNotOptimize(gQaviGlobals->replacedGroup);
  }
}

}  // namespace

BENCHMARK(BM_Jan13_Encoder);
BENCHMARK(BM_Jan13_EncoderAndGeometry);
BENCHMARK(BM_Jan13_WholePathIntoTheDocument);
