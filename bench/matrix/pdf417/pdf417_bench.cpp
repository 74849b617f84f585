// PDF417: our automatic compaction, error correction and matrix (EncodePdf417) with the geometry of
// every bar, on the largest text, binary and digit inputs that fit one symbol, beside zint's symbol
// of the same bytes at the columns and level ours chose (its vector output, its encoding alone, its
// linear drawing); and on 8 KB of each (more than one symbol holds: our encoding stops at the 928th
// codeword and refuses, as zint refuses). Each side in rows of its own, in processor time. Then
// BuildPdf417Geometry alone: a symbol holds at most 928 codewords, so the 90 rows x 30 columns of
// the geometry's worst case are laid out from a filled codeword buffer (the rows read 2,700
// codewords); and beside zint the geometry of a 30 x 30 symbol of the same codewords.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/thread_cpu_time.h"
#include "bench/zint_bench_support.h"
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

// The work record with data prepared (as the panel prepares before encoding) and an automatic block.
struct Pdf417BenchSymbol {
  pdf417_test::Pdf417WorkRecord record;
  std::unique_ptr<Pdf417Params> p = std::make_unique<Pdf417Params>();
  explicit Pdf417BenchSymbol(const std::string& data) {
    p->compactionMode = kPdf417CompactionAuto;
    p->requestedRows = p->requestedColumns = p->requestedLevel = -1;
    p->moduleWidth = 1;
    p->moduleHeight = -1;
    p->horizontalQuietZone = p->verticalQuietZone = 2;
    std::memcpy(gQaviGlobals->rawData_PDF417, data.data(), data.size());
    gQaviGlobals->rawDataLength_PDF417 = static_cast<std::int32_t>(data.size());
  }
};

// Ours: the encoding and, when it fits, the geometry of every bar.
void RunPdf417Ours(benchmark::State& state, const std::string& data, bool fits) {
  Pdf417BenchSymbol ours(data);
  for (auto _ : state) {
    const bool encoded = EncodePdf417(*ours.p);
    if (encoded != fits) {
      state.SkipWithError(fits ? "not encoded" : "encoded although too long");
      break;
    }
    if (encoded) benchmark::DoNotOptimize(BuildPdf417BenchGeometry(*ours.p));
  }
  if (fits) {
    state.counters["columns"] = ours.p->columns;
    state.counters["rows"] = ours.p->rows;
    state.counters["level"] = ours.p->level;
  }
}

// The columns and level our encoding chooses for data (0 and -1, zint's automatic choice, for data
// that does not fit); false when data that fits was not encoded.
bool OurPdf417Block(const std::string& data, bool fits, int& columns, int& level) {
  columns = 0;
  level = -1;
  if (!fits) return true;
  Pdf417BenchSymbol ours(data);
  if (!EncodePdf417(*ours.p)) return false;
  columns = ours.p->columns;
  level = ours.p->level;
  return true;
}

// One zint symbol of the bytes at the columns and level (zint's automatic choice otherwise differs),
// in the input mode, finished as this thread's zint rows ask; true when zint did as `fits` says
// (encoded and finished, or refused).
bool ZintPdf417Once(benchmark::State& state, const std::string& data, bool fits, int columns, int level,
                    int inputMode = DATA_MODE) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = BARCODE_PDF417;
  symbol->input_mode = inputMode;
  symbol->option_1 = level;
  symbol->option_2 = columns;
  const bool encoded =
      ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) <
      ZINT_ERROR;
  const bool finished = encoded && ZintFinishSymbol(symbol);
  ZBarcode_Delete(symbol);
  if (encoded != fits || (fits && !finished)) {
    state.SkipWithError(fits ? "zint refused the data" : "zint accepted the data");
    return false;
  }
  return true;
}

// zint's symbol of the same bytes at the columns and level our encoding chose; for data too long
// for one symbol zint's refusal.
void RunPdf417Zint(benchmark::State& state, const std::string& data, bool fits) {
  int columns = 0, level = -1;
  if (!OurPdf417Block(data, fits, columns, level)) {
    state.SkipWithError("not encoded");
    return;
  }
  for (auto _ : state)
    if (!ZintPdf417Once(state, data, fits, columns, level)) break;
}

#define PDF417_ROWS(name, data, fits)                                                          \
  void BM_Pdf417_##name##_Ours(benchmark::State& state) { RunPdf417Ours(state, data, fits); } \
  void BM_Pdf417_##name##_Zint(benchmark::State& state) { RunPdf417Zint(state, data, fits); } \
  BENCHMARK(BM_Pdf417_##name##_Ours)->Unit(benchmark::kMicrosecond);                          \
  ZINT_ROWS(BM_Pdf417_##name##_Zint)

// More than one symbol holds: our encoding stops at the 928th codeword, zint refuses the length
// (with nothing to draw, only its encoding is a row).
#define PDF417_TOO_LONG_ROWS(name, data)                                                              \
  void BM_Pdf417_##name##_Ours(benchmark::State& state) { RunPdf417Ours(state, data, false); }       \
  void BM_Pdf417_##name##_Zint(benchmark::State& state) { RunPdf417Zint(state, data, false); }       \
  BENCHMARK(BM_Pdf417_##name##_Ours)->Unit(benchmark::kMicrosecond);                                 \
  [[maybe_unused]] const auto* const kPdf417##name##Zint =                                           \
      RegisterZintVariant("BM_Pdf417_" #name "_Zint", "Encode", ZintOutput::kEncodeOnly, BM_Pdf417_##name##_Zint)

PDF417_TOO_LONG_ROWS(TooLongText8k, Pdf417BenchText(8192));
PDF417_TOO_LONG_ROWS(TooLongBinary8k, Pdf417BenchBinary(8192));
PDF417_TOO_LONG_ROWS(TooLongDigits8k, Pdf417BenchDigits(8192));
// The largest inputs of each kind that fit.
PDF417_ROWS(Text1000, Pdf417BenchText(1000), true);
PDF417_ROWS(Binary900, Pdf417BenchBinary(900), true);
PDF417_ROWS(Digits2400, Pdf417BenchDigits(2400), true);

// The binary row's sides interleaved in one loop, each timed over a batch (interleaved_sides.h):
// ours, zint (its linear drawing and its encoding alone) and zint's fast mode (the same two).
void BM_Pdf417_Binary900_Ratios(benchmark::State& state) {
  const std::string data = Pdf417BenchBinary(900);
  int columns = 0, level = -1;
  if (!OurPdf417Block(data, true, columns, level)) {
    state.SkipWithError("not encoded");
    return;
  }
  Pdf417BenchSymbol ours(data);
  bench_support::InterleavedSides sides;
  sides.Add("ours", [&] { return EncodePdf417(*ours.p) && BuildPdf417BenchGeometry(*ours.p) > 0; });
  AddZintSides(sides, [&] { return ZintPdf417Once(state, data, true, columns, level); });
  AddZintSides<1>(
      sides, [&] { return ZintPdf417Once(state, data, true, columns, level, DATA_MODE | FAST_MODE); }, "zint_fast");
  for (auto _ : state)
    if (!sides.Round(state)) return;
  sides.SetCounters(state);
}
BENCHMARK(BM_Pdf417_Binary900_Ratios)->Unit(benchmark::kMicrosecond);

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

// A full 30 x 30 symbol of digits: our geometry beside zint's vector output and zint's linear
// drawing of the same encoded symbol, interleaved, in processor time.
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
  double ours = 0, vector = 0, linear = 0;
  std::int32_t paths = 0;
  for (auto _ : state) {
    const double t0 = ThreadCpuMs();
    paths = BuildPdf417BenchGeometry(*p);
    const double t1 = ThreadCpuMs();
    ZBarcode_Buffer_Vector(symbol, 0);
    benchmark::DoNotOptimize(symbol->vector);
    const double t2 = ThreadCpuMs();
    ZintLinearDrawing(symbol);
    const double t3 = ThreadCpuMs();
    ours += t1 - t0;
    vector += t2 - t1;
    linear += t3 - t2;
  }
  ZBarcode_Delete(symbol);
  const double n = static_cast<double>(state.iterations());
  state.counters["paths"] = paths;
  state.counters["ours_us"] = 1e3 * ours / n;
  state.counters["zint_vector_us"] = 1e3 * vector / n;
  state.counters["zint_linear_us"] = 1e3 * linear / n;
  state.counters["ours/zint_vector"] = vector > 0 ? ours / vector : 0;
  state.counters["ours/zint_linear"] = linear > 0 ? ours / linear : 0;
}
BENCHMARK(BM_Pdf417GeometryBesideZint)->Unit(benchmark::kMicrosecond);

}  // namespace
