// Code, Matrix and NEC 2 of 5, MSI Plessey, Code 11 and ITF: our encoder + drawing (counts,
// allocation, geometry through the linear frame) beside zint encoding the same digits (with its
// vector output, alone, and with the linear drawing of zint_bench_support.h), in the same binary, at 251 digits (ITF at its GTIN-14 length, the only one it draws
// beside 6 and 16). NEC 2 of 5, which zint does not encode, stands beside zint's Matrix 2 of 5, the
// nearest structure. The ratio between the rows is what we watch, not the time.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <string>

#include "barcode/drawing.h"
#include "bench/zint_bench_support.h"
#include "symbologies/linear/code11/code11.h"
#include "symbologies/linear/two_of_five/code2of5.h"
#include "symbologies/linear/itf/itf.h"
#include "symbologies/linear/two_of_five/matrix2of5.h"
#include "symbologies/linear/two_of_five/msi.h"

namespace {

std::string LongDigits() {
  std::string data;
  for (int i = 0; i < 251; ++i) data.push_back(static_cast<char>('0' + (i * 7) % 10));
  return data;
}

// One symbol: encoding, counts, allocation and geometry.
template <class Params, class Encode, class Count, class Geometry>
bool OursOnce(const Params& p, const std::string& data, Encode encode, Count count, Geometry geometry) {
  const auto e = encode(data);
  BarcodeDrawing d;
  d.pathCount = count(p, e.digits);
  d.textCount = p.textShown ? static_cast<std::int32_t>(e.text.size()) : 0;
  d.AllocPaths(PathInit::kPointsOnly);  // as the art builder: the frame writes each entry whole
  d.AllocTextInfo(HeapTextInfoAllocator::Instance());
  AIRealMatrix placement{1, 0, 0, 1, 100, 500};
  geometry(p, e.text, e.digits, SymbolGeometryContext{}, d, placement);
  benchmark::DoNotOptimize(d.paths[d.pathCount - 1].points[1]);
  return d.pathCount > 0;
}

template <class Params, class Encode, class Count, class Geometry>
void RunOurs(benchmark::State& state, const Params& p, const std::string& data, Encode encode, Count count,
             Geometry geometry) {
  for (auto _ : state) OursOnce(p, data, encode, count, geometry);
}

// zint 2.11 caps the length of these symbols, so longer data go through it as consecutive symbols
// of at most `most` characters: the same characters encoded and buffered.
void RunZint(benchmark::State& state, int symbology, const std::string& data, std::size_t most, int option2 = 0) {
  for (auto _ : state)
    if (!ZintEncodeAndBufferInParts(state, symbology, data, most, option2)) return;
}

// Ours without text beside zint in parts, interleaved, zint's fixed cost per extra part taken off, and
// ours with its text (RunZintPartsRatios).
template <class Params, class Encode, class Count, class Geometry>
void RunRatios(benchmark::State& state, const Params& withText, const std::string& data, Encode encode, Count count,
               Geometry geometry, int symbology, std::size_t most, int option2 = 0) {
  Params p = withText;
  p.textShown = 0;
  RunZintPartsRatios(
      state, [&] { return OursOnce(p, data, encode, count, geometry); },
      [&state, &data, symbology, option2](std::size_t size) {
        return ZintEncodeAndBufferInParts(state, symbology, data, size, option2);
      },
      data.size(), most, [&] { return OursOnce(withText, data, encode, count, geometry); });
}

TofParams Tof() {
  TofParams p;
  p.charGap = p.narrowWidth;
  p.textStyle.fontSize = 5.6;
  return p;
}

const auto kCodeTof = [](const std::string& d) { return EncodeCodeTof(d, 0, 2); };

void BM_Code2of5_251Digits_Ours(benchmark::State& state) {
  RunOurs(state, Tof(), LongDigits(), kCodeTof, CodeTofPathCount, BuildCodeTofGeometry);
}
void BM_Code2of5_251Digits_Zint(benchmark::State& state) { RunZint(state, BARCODE_C25IND, LongDigits(), 45); }
void BM_Matrix2of5_251Digits_Ours(benchmark::State& state) {
  RunOurs(state, Tof(), LongDigits(), kCodeTof, MtrxTofPathCount, BuildMtrxTofGeometry);
}
void BM_Matrix2of5_251Digits_Zint(benchmark::State& state) { RunZint(state, BARCODE_C25STANDARD, LongDigits(), 80); }
void BM_Nec2of5_251Digits_Ours(benchmark::State& state) {
  RunOurs(state, Tof(), LongDigits(), kCodeTof, NecTofPathCount, BuildNecTofGeometry);
}
void BM_MsiPlessey_251Digits_Ours(benchmark::State& state) {
  RunOurs(
      state, Tof(), LongDigits(), [](const std::string& d) { return EncodeMsiPlssy(d, 0, 0); }, MsiPlssyPathCount,
      BuildMsiPlssyGeometry);
}
void BM_MsiPlessey_251Digits_Zint(benchmark::State& state) { RunZint(state, BARCODE_MSI_PLESSEY, LongDigits(), 65); }
void BM_Code11_251Digits_Ours(benchmark::State& state) {
  Code11Params p;
  p.textStyle.fontSize = 5.6;
  RunOurs(
      state, p, LongDigits(), [](const std::string& d) { return EncodeCode11(d, 0, 1); }, Code11PathCount,
      BuildCode11Geometry);
}
void BM_Code11_251Digits_Zint(benchmark::State& state) { RunZint(state, BARCODE_CODE11, LongDigits(), 121, 2); }
void BM_Code2of5_251Digits_Ratios(benchmark::State& state) {
  RunRatios(state, Tof(), LongDigits(), kCodeTof, CodeTofPathCount, BuildCodeTofGeometry, BARCODE_C25IND, 45);
}
void BM_Matrix2of5_251Digits_Ratios(benchmark::State& state) {
  RunRatios(state, Tof(), LongDigits(), kCodeTof, MtrxTofPathCount, BuildMtrxTofGeometry, BARCODE_C25STANDARD, 80);
}
void BM_Nec2of5_251Digits_Ratios(benchmark::State& state) {
  RunRatios(state, Tof(), LongDigits(), kCodeTof, NecTofPathCount, BuildNecTofGeometry, BARCODE_C25STANDARD, 80);
}
void BM_MsiPlessey_251Digits_Ratios(benchmark::State& state) {
  RunRatios(
      state, Tof(), LongDigits(), [](const std::string& d) { return EncodeMsiPlssy(d, 0, 0); }, MsiPlssyPathCount,
      BuildMsiPlssyGeometry, BARCODE_MSI_PLESSEY, 65);
}
void BM_Code11_251Digits_Ratios(benchmark::State& state) {
  Code11Params p;
  p.textStyle.fontSize = 5.6;
  RunRatios(
      state, p, LongDigits(), [](const std::string& d) { return EncodeCode11(d, 0, 1); }, Code11PathCount,
      BuildCode11Geometry, BARCODE_CODE11, 121, 2);
}
void BM_Itf14_Ours(benchmark::State& state) {
  ItfParams p;
  p.textStyle.fontSize = 26.3;
  RunOurs(
      state, p, std::string("1490123456789"), [](const std::string& d) { return EncodeItf(d, false); }, ItfPathCount,
      BuildItfGeometry);
}
void BM_Itf14_Zint(benchmark::State& state) { RunZint(state, BARCODE_ITF14, "1490123456789", 13); }

BENCHMARK(BM_Code2of5_251Digits_Ours);
ZINT_ROWS(BM_Code2of5_251Digits_Zint);
BENCHMARK(BM_Matrix2of5_251Digits_Ours);
ZINT_ROWS(BM_Matrix2of5_251Digits_Zint);
BENCHMARK(BM_Nec2of5_251Digits_Ours);
BENCHMARK(BM_Matrix2of5_251Digits_Zint)->Name("BM_Nec2of5_251Digits_ZintMatrix");
[[maybe_unused]] const auto* const kNecBesideZintMatrixEncode =
    RegisterZintVariant("BM_Nec2of5_251Digits_ZintMatrix", "Encode", ZintOutput::kEncodeOnly, BM_Matrix2of5_251Digits_Zint);
[[maybe_unused]] const auto* const kNecBesideZintMatrixLinear = RegisterZintVariant(
    "BM_Nec2of5_251Digits_ZintMatrix", "Linear", ZintOutput::kLinearDrawing, BM_Matrix2of5_251Digits_Zint);
BENCHMARK(BM_MsiPlessey_251Digits_Ours);
ZINT_ROWS(BM_MsiPlessey_251Digits_Zint);
BENCHMARK(BM_Code11_251Digits_Ours);
ZINT_ROWS(BM_Code11_251Digits_Zint);
BENCHMARK(BM_Code2of5_251Digits_Ratios);
BENCHMARK(BM_Matrix2of5_251Digits_Ratios);
BENCHMARK(BM_Nec2of5_251Digits_Ratios);
BENCHMARK(BM_MsiPlessey_251Digits_Ratios);
BENCHMARK(BM_Code11_251Digits_Ratios);
BENCHMARK(BM_Itf14_Ours);
ZINT_ROWS(BM_Itf14_Zint);

}  // namespace
