// PDF417: automatic compaction, error correction and matrix (EncodePdf417) on 8 KB of text, of
// binary and of digits (more than one symbol holds: the encoding stops at the 928th codeword and
// refuses, as zint refuses) and on the largest inputs of each kind that fit, beside zint encoding and
// vector-buffering the same data in the same binary; and BuildPdf417Geometry. A symbol holds at
// most 928 codewords, so the 90 rows x 30 columns of the geometry's worst case are laid out from a
// filled codeword buffer (the rows read 2,700 codewords) and timed alone; beside zint the geometry
// of a 30 x 30 symbol of the same codewords. The ratio ours/zint is what we watch, not the time.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "symbologies/matrix/pdf417/pdf417_art.h"
#include "symbologies/matrix/pdf417/pdf417_encoder.h"
#include "tests/matrix/pdf417/pdf417_test_support.h"

namespace {

std::string Pdf417BenchText(std::size_t n) {
  static const std::string words = "The quick brown fox, 12 lazy dogs; PDF417 Symbology Standard. ";
  std::string s;
  while (s.size() < n) s += words;
  return s.substr(0, n);
}
std::string Pdf417BenchBinary(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>((i * 151 + 7) % 256));
  return s;
}
std::string Pdf417BenchDigits(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + (i * 7) % 10));
  return s;
}

// Our encoding of data (prepared once, as the panel prepares before encoding) and zint's symbol of
// the same bytes, timed side by side.
void BM_Pdf417EncodeBesideZint(benchmark::State& state, const std::string& data) {
  pdf417_test::Pdf417WorkRecord record;
  auto p = std::make_unique<Pdf417Params>();
  p->compactionMode = kPdf417CompactionAuto;
  p->requestedRows = p->requestedColumns = p->requestedLevel = -1;
  std::memcpy(gQaviGlobals->rawData_PDF417, data.data(), data.size());
  gQaviGlobals->rawDataLength_PDF417 = static_cast<std::int32_t>(data.size());
  using Clock = std::chrono::steady_clock;
  double ours = 0, theirs = 0;
  bool encoded = false, zintEncoded = false;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    encoded = EncodePdf417(*p);
    benchmark::DoNotOptimize(encoded);
    const auto t1 = Clock::now();
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    zintEncoded = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                  static_cast<int>(data.size())) < ZINT_ERROR &&
                  ZBarcode_Buffer_Vector(symbol, 0) < ZINT_ERROR;
    benchmark::DoNotOptimize(symbol->vector);
    ZBarcode_Delete(symbol);
    const auto t2 = Clock::now();
    ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
    theirs += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["encoded"] = encoded;
  state.counters["zint_encoded"] = zintEncoded;
  state.counters["ours_us"] = ours / n;
  state.counters["zint_us"] = theirs / n;
  state.counters["ours/zint"] = theirs > 0 ? ours / theirs : 0;
}

BENCHMARK_CAPTURE(BM_Pdf417EncodeBesideZint, text_8k, Pdf417BenchText(8192))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Pdf417EncodeBesideZint, binary_8k, Pdf417BenchBinary(8192))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Pdf417EncodeBesideZint, digits_8k, Pdf417BenchDigits(8192))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Pdf417EncodeBesideZint, text_1000, Pdf417BenchText(1000))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Pdf417EncodeBesideZint, binary_900, Pdf417BenchBinary(900))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Pdf417EncodeBesideZint, digits_2400, Pdf417BenchDigits(2400))->Unit(benchmark::kMicrosecond);

// Builds the geometry of the block's matrix from the work record's codewords; the paths made.
std::int32_t BuildPdf417BenchGeometry(Pdf417Params& p) {
  BarcodeDrawing d;
  d.pathCount = Pdf417PathRoom(p);
  d.AllocPaths();
  AIRealMatrix placement{1, 0, 0, 1, 0, 0};
  BuildPdf417Geometry(p, d, {}, placement);
  benchmark::DoNotOptimize(d.paths);
  return d.pathCount;
}

std::unique_ptr<Pdf417Params> Pdf417BenchBlock(int rows, int columns) {
  auto p = std::make_unique<Pdf417Params>();
  p->rows = static_cast<std::int16_t>(rows);
  p->columns = static_cast<std::int16_t>(columns);
  p->level = 5;
  p->moduleWidth = 1;
  p->moduleHeight = -1;
  p->horizontalQuietZone = p->verticalQuietZone = 2;
  return p;
}

// The largest row layout: 90 rows of 30 codewords each (any values 0-928).
void BM_Pdf417Geometry90x30(benchmark::State& state) {
  pdf417_test::Pdf417WorkRecord record;
  for (std::size_t i = 0; i < 2700; ++i) record.codewords()[i] = static_cast<std::uint32_t>((i * 37) % 929);
  auto p = Pdf417BenchBlock(90, 30);
  std::int32_t paths = 0;
  for (auto _ : state) paths = BuildPdf417BenchGeometry(*p);
  state.counters["paths"] = paths;
}
BENCHMARK(BM_Pdf417Geometry90x30)->Unit(benchmark::kMicrosecond);

// A full 30 x 30 symbol of digits: our geometry beside zint's vector buffering of the same symbol.
void BM_Pdf417GeometryBesideZint(benchmark::State& state) {
  pdf417_test::Pdf417WorkRecord record;
  auto p = Pdf417BenchBlock(-1, -1);
  p->compactionMode = kPdf417CompactionNumeric;
  p->requestedRows = 30;
  p->requestedColumns = 30;
  p->requestedLevel = 5;
  const std::string digits = Pdf417BenchDigits(2400);
  std::memcpy(gQaviGlobals->rawData_PDF417, digits.data(), digits.size());
  gQaviGlobals->rawDataLength_PDF417 = static_cast<std::int32_t>(digits.size());
  if (!EncodePdf417(*p)) {
    state.SkipWithError("not encoded");
    return;
  }
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = BARCODE_PDF417;
  symbol->option_1 = 5;
  symbol->option_2 = 30;
  symbol->option_3 = 30;
  if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(digits.data()), static_cast<int>(digits.size())) >=
      ZINT_ERROR) {
    state.SkipWithError(symbol->errtxt);
    ZBarcode_Delete(symbol);
    return;
  }
  using Clock = std::chrono::steady_clock;
  double ours = 0, theirs = 0;
  std::int32_t paths = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    paths = BuildPdf417BenchGeometry(*p);
    const auto t1 = Clock::now();
    ZBarcode_Buffer_Vector(symbol, 0);
    benchmark::DoNotOptimize(symbol->vector);
    const auto t2 = Clock::now();
    ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
    theirs += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  ZBarcode_Delete(symbol);
  const double n = static_cast<double>(state.iterations());
  state.counters["paths"] = paths;
  state.counters["ours_us"] = ours / n;
  state.counters["zint_us"] = theirs / n;
  state.counters["ours/zint"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_Pdf417GeometryBesideZint)->Unit(benchmark::kMicrosecond);

}  // namespace
