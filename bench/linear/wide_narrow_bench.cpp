// Code 39 Full ASCII and NW-7: our data check + drawing (counts, allocation, geometry through the
// wide/narrow builder) beside zint encoding and vector-buffering the same data (Extended Code 39,
// Codabar), in the same binary, at 251 symbol characters. The ratio between the rows is watched,
// not the time.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>
#include <string>

#include "barcode/drawing.h"
#include "bench/zint_bench_support.h"
#include "symbologies/linear/code39/code39.h"
#include "symbologies/linear/nw7/nw7.h"

namespace {

// 125 lower-case letters and one capital: 251 Full ASCII characters.
std::string FullAsciiData() {
  std::string data;
  for (int i = 0; i < 125; ++i) data.push_back(static_cast<char>('a' + i % 26));
  data.push_back('Z');
  return data;
}

// 249 digits between start and stop: a symbol text of 251 characters.
std::string Nw7Digits() {
  std::string data;
  for (int i = 0; i < 249; ++i) data.push_back(static_cast<char>('0' + (i * 7) % 10));
  return data;
}

template <class Params>
void SetData(Params& p, const std::string& data) {
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::memcpy(p.data + 1, data.data(), data.size());
  p.textStyle.fontSize = 5.6;
}

// One symbol: the data check, counts, allocation and geometry.
template <class Params, class Check>
bool OursOnce(const Params& p, const WideNarrowSettings& s, const WideNarrowShape& shape, Check check) {
  const auto e = check(p);
  if (!e.valid) return false;
  BarcodeDrawing d;
  d.pathCount = WideNarrowPathCount(s, shape, e.encoded.size());
  d.textCount = WideNarrowTextCount(s, e.text);
  d.AllocPaths(PathInit::kPointsOnly);  // as the art builder: the frame writes each entry whole
  d.AllocTextInfo(HeapTextInfoAllocator::Instance());
  AIRealMatrix placement{1, 0, 0, 1, 100, 500};
  BuildWideNarrowGeometry(s, shape, e.text, e.encoded, SymbolGeometryContext{}, d, placement);
  benchmark::DoNotOptimize(d.paths[d.pathCount - 1].points[1]);
  return true;
}

template <class Params, class Check>
void RunOurs(benchmark::State& state, const Params& p, const WideNarrowShape& shape, Check check) {
  const WideNarrowSettings s = WideNarrowSettingsOf(p);
  for (auto _ : state)
    if (!OursOnce(p, s, shape, check)) {
      state.SkipWithError("data refused");
      return;
    }
}

// zint 2.11 takes at most 85 Code 39 characters (after expansion) and 60 Codabar characters per
// symbol, so the data go through it as consecutive symbols: the same data encoded and buffered.
bool ZintParts(benchmark::State& state, int symbology, const std::string& data, std::size_t chunk, char frame) {
  for (std::size_t at = 0; at < data.size(); at += chunk) {
    std::string part = data.substr(at, chunk);
    if (frame) part = frame + part + frame;
    if (!ZintEncodeAndBuffer(state, symbology, part)) return false;
  }
  return true;
}
void RunZint(benchmark::State& state, int symbology, const std::string& data, std::size_t chunk, char frame) {
  for (auto _ : state)
    if (!ZintParts(state, symbology, data, chunk, frame)) return;
}

// Ours without text beside zint in parts, interleaved, zint's fixed cost per extra part taken off, and
// ours with its text (RunZintPartsRatios).
template <class Params, class Check>
void RunRatios(benchmark::State& state, const Params& withText, const WideNarrowShape& shape, Check check,
               int symbology, const std::string& data, std::size_t chunk, char frame) {
  Params p = withText;
  p.textShown = 0;
  const WideNarrowSettings s = WideNarrowSettingsOf(p);
  const WideNarrowSettings sText = WideNarrowSettingsOf(withText);
  RunZintPartsRatios(
      state, [&] { return OursOnce(p, s, shape, check); },
      [&](std::size_t size) { return ZintParts(state, symbology, data, size, frame); }, data.size(), chunk,
      [&] { return OursOnce(withText, sText, shape, check); });
}

void BM_Code39FullAscii_251_Ours(benchmark::State& state) {
  Code39Params p;
  SetData(p, FullAsciiData());
  p.fullAscii = 1;
  RunOurs(state, p, kCode39Shape, [](const Code39Params& b) { return CheckCode39(b); });
}
void BM_Code39FullAscii_251_Zint(benchmark::State& state) {
  RunZint(state, BARCODE_EXCODE39, FullAsciiData(), 42, '\0');
}
void BM_Nw7Kind5_251_Ours(benchmark::State& state) {
  Nw7Params p;
  SetData(p, Nw7Digits());
  p.checkOption = 2;
  p.checkKind = 5;
  RunOurs(state, p, kNw7Shape, [](const Nw7Params& b) { return CheckNw7(b); });
}
void BM_Nw7Kind5_251_Zint(benchmark::State& state) { RunZint(state, BARCODE_CODABAR, Nw7Digits(), 58, 'A'); }
void BM_Code39FullAscii_251_Ratios(benchmark::State& state) {
  Code39Params p;
  SetData(p, FullAsciiData());
  p.fullAscii = 1;
  RunRatios(
      state, p, kCode39Shape, [](const Code39Params& b) { return CheckCode39(b); }, BARCODE_EXCODE39,
      FullAsciiData(), 42, '\0');
}
void BM_Nw7Kind5_251_Ratios(benchmark::State& state) {
  Nw7Params p;
  SetData(p, Nw7Digits());
  p.checkOption = 2;
  p.checkKind = 5;
  RunRatios(
      state, p, kNw7Shape, [](const Nw7Params& b) { return CheckNw7(b); }, BARCODE_CODABAR, Nw7Digits(), 58, 'A');
}

BENCHMARK(BM_Code39FullAscii_251_Ours);
ZINT_ROWS(BM_Code39FullAscii_251_Zint);
BENCHMARK(BM_Nw7Kind5_251_Ours);
ZINT_ROWS(BM_Nw7Kind5_251_Zint);
BENCHMARK(BM_Code39FullAscii_251_Ratios);
BENCHMARK(BM_Nw7Kind5_251_Ratios);

}  // namespace
