// Japan Post, POSTNET (11 digits) and Code 93 (252 expanded characters): our encoder + geometry
// (counts, allocation, geometry) beside zint encoding and vector-buffering the same data
// (BARCODE_JAPANPOST, BARCODE_POSTNET, BARCODE_CODE93), in the same binary. The ratio between the
// rows is watched, not the time.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>
#include <string>

#include "barcode/drawing.h"
#include "bench/zint_bench_support.h"
#include "symbologies/linear/code93/code93.h"
#include "symbologies/linear/postal/japan_post.h"
#include "symbologies/linear/postal/postnet.h"

namespace {

const std::string kJapanPost = "263-0023ABC3-30-8";
const std::string kPostNet = "12345678901";

// 126 lower-case letters: 252 expanded characters.
std::string Code93Data() {
  std::string data;
  for (int i = 0; i < 126; ++i) data.push_back(static_cast<char>('a' + i % 26));
  return data;
}

void BM_JapanPost_Ours(benchmark::State& state) {
  PostParams p;
  for (auto _ : state) {
    const PostEncoding e = EncodePost(kJapanPost);
    BarcodeDrawing d;
    d.pathCount = kPostPathCount;
    d.AllocPaths();
    AIRealMatrix placement{1, 0, 0, 1, 100, 500};
    BuildPostGeometry(p, e.encoded, SymbolGeometryContext{}, d, placement);
    benchmark::DoNotOptimize(d.paths[d.pathCount - 1].points[1]);
  }
}
void BM_JapanPost_Zint(benchmark::State& state) {
  for (auto _ : state)
    if (!ZintEncodeAndBuffer(state, BARCODE_JAPANPOST, kJapanPost)) return;
}

void BM_PostNet11_Ours(benchmark::State& state) {
  const PostParams p = PostNetDefaults();
  for (auto _ : state) {
    const PostNetEncoding e = EncodePostNet(kPostNet);
    BarcodeDrawing d;
    d.pathCount = PostNetPathCount(e.digits.size());
    d.AllocPaths();
    AIRealMatrix placement{1, 0, 0, 1, 100, 500};
    BuildPostNetGeometry(p, e.digits, SymbolGeometryContext{}, d, placement);
    benchmark::DoNotOptimize(d.paths[d.pathCount - 1].points[1]);
  }
}
void BM_PostNet11_Zint(benchmark::State& state) {
  for (auto _ : state)
    if (!ZintEncodeAndBuffer(state, BARCODE_POSTNET, kPostNet)) return;
}

// One Code 93 symbol: encoding, counts, allocation and geometry.
bool Code93Once(const Code93Params& p, const std::string& data) {
  const Code93Encoding e = EncodeCode93(data, {});
  BarcodeDrawing d;
  d.pathCount = Code93PathCount(p, e.encoded.size());
  d.AllocPaths();
  AIRealMatrix placement{1, 0, 0, 1, 100, 500};
  BuildCode93Geometry(p, e.text, e.encoded, SymbolGeometryContext{}, d, placement);
  benchmark::DoNotOptimize(d.paths[d.pathCount - 1].points[1]);
  return d.pathCount > 0;
}
void BM_Code93_252_Ours(benchmark::State& state) {
  Code93Params p;
  const std::string data = Code93Data();
  for (auto _ : state) Code93Once(p, data);
}
// zint takes fewer characters per Code 93 symbol: the same data as consecutive symbols.
void BM_Code93_252_Zint(benchmark::State& state) {
  const std::string data = Code93Data();
  for (auto _ : state)
    if (!ZintEncodeAndBufferInParts(state, BARCODE_CODE93, data, 42)) return;
}
// Ours beside zint in parts, interleaved, zint's fixed cost per extra part taken off
// (RunZintPartsRatios).
void BM_Code93_252_Ratios(benchmark::State& state) {
  Code93Params p;
  const std::string data = Code93Data();
  RunZintPartsRatios(
      state, [&] { return Code93Once(p, data); },
      [&](std::size_t size) { return ZintEncodeAndBufferInParts(state, BARCODE_CODE93, data, size); }, data.size(),
      42);
}

BENCHMARK(BM_JapanPost_Ours);
ZINT_ROWS(BM_JapanPost_Zint);
BENCHMARK(BM_PostNet11_Ours);
ZINT_ROWS(BM_PostNet11_Zint);
BENCHMARK(BM_Code93_252_Ours);
ZINT_ROWS(BM_Code93_252_Zint);
BENCHMARK(BM_Code93_252_Ratios);

}  // namespace
