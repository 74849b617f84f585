// Interleaved 2 of 5: our encoder + drawing (counts, allocation, geometry through the linear frame)
// beside zint encoding and vector-buffering the same digits, in the same binary, for the panel's
// default data and for 251 digits. The ratio between the rows is what we watch, not the time.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <string>

#include "barcode/drawing.h"
#include "bench/zint_bench_support.h"
#include "symbologies/linear/two_of_five/two_of_five.h"

namespace {

const std::string kDefaultData = "1490123456789";

std::string LongData() {
  std::string data;
  for (int i = 0; i < 251; ++i) data.push_back(static_cast<char>('0' + (i * 7) % 10));
  return data;
}

// One symbol: encoding, counts, allocation and geometry.
bool OursOnce(const TofParams& p, const std::string& data) {
  const TwoOf5Encoding e = EncodeTwoOf5(data, 0, 2);
  BarcodeDrawing d;
  d.pathCount = TwoOf5PathCount(p, e.digits);
  d.textCount = p.textShown ? 1 : 0;
  d.AllocPaths(PathInit::kPointsOnly);  // as the art builder: the frame writes each entry whole
  d.AllocTextInfo(HeapTextInfoAllocator::Instance());
  AIRealMatrix placement{1, 0, 0, 1, 100, 500};
  BuildTwoOf5Geometry(p, e.text, e.digits, SymbolGeometryContext{}, d, placement);
  benchmark::DoNotOptimize(d.paths[d.pathCount - 1].points[1]);
  return d.pathCount > 0;
}

TofParams BenchParams() {
  TofParams p;
  p.textStyle.fontSize = 5.6;
  return p;
}

void RunOurs(benchmark::State& state, const std::string& data) {
  const TofParams p = BenchParams();
  for (auto _ : state) OursOnce(p, data);
}

// zint is given the even digit count our encoder draws (it would add the leading 0 itself too).
// zint 2.11 takes at most 90 digits per Interleaved 2 of 5 symbol ("Error 309"), so longer data go
// through it as consecutive symbols of at most 90 digits: the same digits encoded and buffered.
constexpr std::size_t kZintMaxDigits = 90;

void RunZint(benchmark::State& state, const std::string& data) {
  const std::string digits = EncodeTwoOf5(data, 0, 2).digits;
  for (auto _ : state)
    if (!ZintEncodeAndBufferInParts(state, BARCODE_C25INTER, digits, kZintMaxDigits)) return;
}

// Ours without text beside zint in parts, interleaved, zint's fixed cost per extra part taken off, and
// ours with its text (RunZintPartsRatios).
void BM_TwoOf5_251Digits_Ratios(benchmark::State& state) {
  const TofParams withText = BenchParams();
  TofParams p = withText;
  p.textShown = 0;
  const std::string data = LongData();
  const std::string digits = EncodeTwoOf5(data, 0, 2).digits;
  RunZintPartsRatios(
      state, [&] { return OursOnce(p, data); },
      [&](std::size_t size) { return ZintEncodeAndBufferInParts(state, BARCODE_C25INTER, digits, size); },
      digits.size(), kZintMaxDigits, [&] { return OursOnce(withText, data); });
}

void BM_TwoOf5_Default_Ours(benchmark::State& state) { RunOurs(state, kDefaultData); }
void BM_TwoOf5_Default_Zint(benchmark::State& state) { RunZint(state, kDefaultData); }
void BM_TwoOf5_251Digits_Ours(benchmark::State& state) { RunOurs(state, LongData()); }
void BM_TwoOf5_251Digits_Zint(benchmark::State& state) { RunZint(state, LongData()); }

BENCHMARK(BM_TwoOf5_Default_Ours);
ZINT_ROWS(BM_TwoOf5_Default_Zint);
BENCHMARK(BM_TwoOf5_251Digits_Ours);
ZINT_ROWS(BM_TwoOf5_251Digits_Zint);
BENCHMARK(BM_TwoOf5_251Digits_Ratios);

}  // namespace
