// JAN-13, UPC-A, JAN-8 and UPC-E: our data check + drawing (counts, allocation, geometry) beside
// zint encoding and vector-buffering the same data in the same binary. The ratio between the rows
// is what we watch, not the absolute time.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>
#include <string>

#include "barcode/drawing.h"
#include "bench/zint_bench_support.h"
#include "symbologies/eanupc/ean_upc/jan13.h"
#include "symbologies/eanupc/ean_upc/jan8.h"
#include "symbologies/eanupc/ean_upc/upca.h"
#include "symbologies/eanupc/ean_upc/upce.h"

namespace {

constexpr const char* kJan13Data = "491234567890";
constexpr const char* kUpcaData = "01234567890";
constexpr const char* kJan8Data = "4912349";
constexpr const char* kUpceData = "078349";
constexpr const char* kAddOn = "12345";

// One symbol: the data check, counts, allocation and geometry.
template <class Encode, class Counts, class Geometry>
bool OursOnce(const EanUpcParams& p, const char* data, Encode encode, Counts counts, Geometry geometry) {
  const EanUpcEncoding e = encode(data, kAddOn);
  const EanDrawingCounts n = counts(p, e);
  BarcodeDrawing d;
  d.pathCount = n.pathCount;
  d.textCount = n.textCount;
  d.AllocPaths();
  d.AllocTextInfo(HeapTextInfoAllocator::Instance());
  AIRealMatrix placement{1, 0, 0, 1, 100, 500};
  geometry(p, e, EanGeometryContext{}, d, placement);
  benchmark::DoNotOptimize(d.paths[d.pathCount - 1].points[1]);
  return d.pathCount > 0;
}

EanUpcParams BenchParams() {
  EanUpcParams p;
  p.textStyle.fontSize = 10.8;
  p.addOnKind = static_cast<std::int16_t>(EanAddOnKind::FiveDigits);
  p.quietZoneMark = 1;
  return p;
}

template <class Encode, class Counts, class Geometry>
void RunOurs(benchmark::State& state, const char* data, Encode encode, Counts counts, Geometry geometry) {
  const EanUpcParams p = BenchParams();
  for (auto _ : state) OursOnce(p, data, encode, counts, geometry);
}

void RunZint(benchmark::State& state, int symbology, const std::string& data) {
  for (auto _ : state)
    if (!ZintEncodeAndBuffer(state, symbology, data)) return;
}

void BM_Jan13_Ours(benchmark::State& state) {
  RunOurs(state, kJan13Data, EncodeJan13, Jan13DrawingCounts, BuildJan13Geometry);
}
void BM_Jan13_Zint(benchmark::State& state) { RunZint(state, BARCODE_EANX, std::string(kJan13Data) + "+" + kAddOn); }
void BM_Upca_Ours(benchmark::State& state) {
  RunOurs(state, kUpcaData, EncodeUpca, UpcaDrawingCounts, BuildUpcaGeometry);
}
void BM_Upca_Zint(benchmark::State& state) { RunZint(state, BARCODE_UPCA, std::string(kUpcaData) + "+" + kAddOn); }
// The two interleaved in one loop, each timed over a batch (interleaved_sides.h): ours without text
// as zint's sides, and ours with its text.
void BM_Upca_Ratios(benchmark::State& state) {
  const EanUpcParams withText = BenchParams();
  EanUpcParams p = withText;
  p.textOn = 0;
  const std::string zintData = std::string(kUpcaData) + "+" + kAddOn;
  RunZintRatios(
      state, [&] { return OursOnce(p, kUpcaData, EncodeUpca, UpcaDrawingCounts, BuildUpcaGeometry); },
      [&] { return ZintEncodeAndBuffer(state, BARCODE_UPCA, zintData); },
      [&] { return OursOnce(withText, kUpcaData, EncodeUpca, UpcaDrawingCounts, BuildUpcaGeometry); });
}

void BM_Jan8_Ours(benchmark::State& state) {
  RunOurs(state, kJan8Data, EncodeJan8, Jan8DrawingCounts, BuildJan8Geometry);
}
void BM_Jan8_Zint(benchmark::State& state) { RunZint(state, BARCODE_EANX, std::string(kJan8Data) + "+" + kAddOn); }
void BM_Upce_Ours(benchmark::State& state) {
  RunOurs(state, kUpceData, EncodeUpce, UpceDrawingCounts, BuildUpceGeometry);
}
void BM_Upce_Zint(benchmark::State& state) { RunZint(state, BARCODE_UPCE, std::string(kUpceData) + "+" + kAddOn); }

BENCHMARK(BM_Jan13_Ours);
ZINT_ROWS(BM_Jan13_Zint);
BENCHMARK(BM_Upca_Ours);
ZINT_ROWS(BM_Upca_Zint);
BENCHMARK(BM_Upca_Ratios);
BENCHMARK(BM_Jan8_Ours);
ZINT_ROWS(BM_Jan8_Zint);
BENCHMARK(BM_Upce_Ours);
ZINT_ROWS(BM_Upce_Zint);

}  // namespace
