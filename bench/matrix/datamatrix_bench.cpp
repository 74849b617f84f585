// Data Matrix: our automatic EncodeDataMatrix (the scheme choice and the symbol size, the prepared
// input given) beside zint encoding the same bytes in the same binary ("…_ZintSymbol"). zint's
// figure includes its symbol build (error correction and module placement), so the ratio is watched
// as it moves, not read as parity. The largest input of each class fills the 144x144 symbol; the 16 KB inputs must
// fail fast ('ToMD' after 1,558 codewords, zint refusing the length). Then one 144x144 symbol
// from its data: preparation, encoding and the whole build (pads, error correction, placement and
// one path per dark module: BuildDataMatrixGeometry) beside zint's symbol of the same digits at that
// size (its vector output, its encoding alone, its linear drawing; each also in zint's fast mode) and
// libdmtx's, with the ratios printed.
#include <benchmark/benchmark.h>
#include <dmtx.h>
#include <zint.h>

#include <memory>
#include <string>
#include <vector>

#include "barcode/drawing.h"
#include "plugin/globals.h"
#include "symbologies/matrix/datamatrix/datamatrix.h"
#include "symbologies/matrix/datamatrix/datamatrix_symbol.h"
#include "symbologies/matrix/datamatrix/datamatrix_work.h"
#include "bench/zint_bench_support.h"

namespace {

std::vector<std::uint8_t> Cycle(std::string_view piece, std::size_t length) {
  std::vector<std::uint8_t> v;
  for (std::size_t i = 0; i < length; ++i) v.push_back(static_cast<std::uint8_t>(piece[i % piece.size()]));
  return v;
}

// 3,116 digits: 1,558 digit pairs.
std::vector<std::uint8_t> Digits() { return Cycle("0123456789", 3116); }
// 2,310 capitals: 770 C40 triples and the latch, 1,541 codewords.
std::vector<std::uint8_t> Capitals() { return Cycle("THEQUICKBROWNFOXJUMPSOVERALAZYDOG", 2310); }
// 1,550 bytes of 128 and above: one Base 256 segment with its latch and two-codeword length.
std::vector<std::uint8_t> Binary() {
  std::vector<std::uint8_t> v;
  for (std::size_t i = 0; i < 1550; ++i) v.push_back(static_cast<std::uint8_t>(128 + (i * 37) % 128));
  return v;
}
// Capitals with X12 separators, 1,700 bytes (about 1,520 codewords): C40 and X12 both in reach of
// the look-ahead.
std::vector<std::uint8_t> C40X12Mixture() { return Cycle("ABCDEF*GHIJ>KLMN\rOPQ***RST>>>UVW\r\r\r", 1700); }

// The encoder's work record over its own buffers, and an automatic square block.
struct DataMatrixRun {
  std::vector<std::uint8_t> input = std::vector<std::uint8_t>(kDataMatrixMaxInputBytes + 1);
  std::vector<std::uint32_t> codewords = std::vector<std::uint32_t>(kDataMatrixCodewordEntries);
  DataMatrixWork work;
  std::unique_ptr<DataMatrixParams> params = std::make_unique<DataMatrixParams>();

  explicit DataMatrixRun(const std::vector<std::uint8_t>& data) {
    std::copy(data.begin(), data.end(), input.begin());
    work.input = input;
    work.codewords = codewords;
    work.inputLength = static_cast<std::int32_t>(data.size());
  }
};

void RunOurs(benchmark::State& state, const std::vector<std::uint8_t>& data, bool fits) {
  DataMatrixRun run(data);
  double ratio = 0;
  if (EncodeDataMatrix(*run.params, run.work, &ratio) != fits) {
    state.SkipWithError(fits ? "the input does not fit" : "the input was expected to fail");
    return;
  }
  for (auto _ : state) {
    const bool ok = EncodeDataMatrix(*run.params, run.work, &ratio);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(run.codewords.data());
  }
  if (fits) state.counters["codewords"] = run.work.codewordCount;
}

void RunZint(benchmark::State& state, const std::vector<std::uint8_t>& data, bool fits) {
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->input_mode = DATA_MODE;
    const int result = ZBarcode_Encode(symbol, data.data(), static_cast<int>(data.size()));
    benchmark::DoNotOptimize(symbol->rows);
    ZBarcode_Delete(symbol);
    if ((result < ZINT_ERROR) != fits) {
      state.SkipWithError(fits ? "zint refused the input" : "zint accepted the input");
      break;
    }
  }
}

// Named so that the ratio table prints the pair, zint's row marked as a whole symbol (not parity).
#define DATAMATRIX_PAIR(name, data, fits)                                                              \
  void BM_DataMatrixAuto_##name##_Ours(benchmark::State& state) { RunOurs(state, data(), fits); }       \
  void BM_DataMatrixAuto_##name##_ZintSymbol(benchmark::State& state) { RunZint(state, data(), fits); } \
  BENCHMARK(BM_DataMatrixAuto_##name##_Ours);                                                          \
  BENCHMARK(BM_DataMatrixAuto_##name##_ZintSymbol)

std::vector<std::uint8_t> SixteenKDigits() { return Cycle("0123456789", kDataMatrixMaxInputBytes); }
std::vector<std::uint8_t> SixteenKCapitals() { return Cycle("ABCDEFGHIJKLMNOPQRSTUVWXYZ", kDataMatrixMaxInputBytes); }
std::vector<std::uint8_t> SixteenKBinary() { return std::vector<std::uint8_t>(kDataMatrixMaxInputBytes, 0xFF); }

DATAMATRIX_PAIR(Digits3116, Digits, true);
DATAMATRIX_PAIR(Capitals2310, Capitals, true);
DATAMATRIX_PAIR(Binary1550, Binary, true);
DATAMATRIX_PAIR(C40X12Mixture, C40X12Mixture, true);
DATAMATRIX_PAIR(TooLongDigits16K, SixteenKDigits, false);
DATAMATRIX_PAIR(TooLongCapitals16K, SixteenKCapitals, false);
DATAMATRIX_PAIR(TooLongBinary16K, SixteenKBinary, false);

// ---- one 144x144 symbol: 1,400 digit pairs leave 158 codewords of pads.

std::string DataMatrixSymbolDigits() {
  std::string s;
  for (int i = 0; i < 2800; ++i) s.push_back(static_cast<char>('0' + (i * 7) % 10));
  return s;
}

// The module's work record over buffers of its own, the digits prepared and encoded in 144x144.
struct DataMatrixSymbolRun {
  std::unique_ptr<QaviGlobals> globals = std::make_unique<QaviGlobals>();
  std::vector<std::uint8_t> raw = std::vector<std::uint8_t>(kRawDataDataMatrixBytes);
  std::vector<std::uint32_t> codewords = std::vector<std::uint32_t>(kCodewordsDataMatrixBytes / 4);
  std::unique_ptr<DataMatrixParams> params = std::make_unique<DataMatrixParams>();
  QaviGlobals* saved = gQaviGlobals;

  DataMatrixSymbolRun() {
    globals->rawData_DataMatrix = raw.data();
    globals->codewords_DataMatrix = reinterpret_cast<std::uint8_t*>(codewords.data());
    gQaviGlobals = globals.get();
    const std::string digits = DataMatrixSymbolDigits();
    std::copy(digits.begin(), digits.end(), params->data);
    params->data[digits.size()] = 0;
    params->textShown = 0;
    params->moduleShape = 0;
    params->squareSizeIndex = 23;
  }
  ~DataMatrixSymbolRun() { gQaviGlobals = saved; }
  bool Encode() {
    char delimiter = 0;
    return PrepareDataMatrixData(false, params->data, "", ModuleDataMatrixWork(), delimiter) &&
           EncodeDataMatrix(*params, ModuleDataMatrixWork(), nullptr) && params->chosenSizeIndex == 23;
  }
  // The drawing built, as the drawing step does (the geometry sizes its paths to the dark modules);
  // the paths made.
  std::int32_t Build() {
    BarcodeDrawing d;
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    if (BuildDataMatrixGeometry(*params, d, {}, placement) != kNoErr) return 0;
    benchmark::DoNotOptimize(d.paths);
    return d.pathCount;
  }
};

void BM_DataMatrixSymbol144_Ours(benchmark::State& state) {
  DataMatrixSymbolRun run;
  if (!run.Encode()) {
    state.SkipWithError("the digits do not fill 144x144");
    return;
  }
  // The same work as zint's row: the data prepared and encoded, then the symbol built.
  std::int32_t paths = 0;
  for (auto _ : state) paths = run.Encode() ? run.Build() : 0;
  if (paths == 0) state.SkipWithError("the symbol was not built");
  state.counters["paths"] = paths;
}
BENCHMARK(BM_DataMatrixSymbol144_Ours);

void BM_DataMatrixSymbol144_Zint(benchmark::State& state) {
  const std::string digits = DataMatrixSymbolDigits();
  for (auto _ : state)
    if (!ZintEncodeAndBuffer(state, BARCODE_DATAMATRIX, digits, 24)) break;
}
ZINT_ROWS(BM_DataMatrixSymbol144_Zint);

// zint's fast mode: its encodation without the look-ahead over every scheme.
void BM_DataMatrixSymbol144_ZintFast(benchmark::State& state) {
  const std::string digits = DataMatrixSymbolDigits();
  for (auto _ : state)
    if (!ZintEncodeAndBuffer(state, BARCODE_DATAMATRIX, digits, 24, 0, {}, DATA_MODE | FAST_MODE)) break;
}
ZINT_ROWS(BM_DataMatrixSymbol144_ZintFast);

// libdmtx's 144x144 of the digits, encoded into an image of one pixel per module without margin
// (its encodation, error correction, placement and the image of the modules); false when it did not
// make it.
bool LibdmtxSymbol144(std::string& digits) {
  DmtxEncode* enc = dmtxEncodeCreate();
  dmtxEncodeSetProp(enc, DmtxPropSizeRequest, DmtxSymbol144x144);
  dmtxEncodeSetProp(enc, DmtxPropModuleSize, 1);
  dmtxEncodeSetProp(enc, DmtxPropMarginSize, 0);
  dmtxEncodeSetProp(enc, DmtxPropPixelPacking, DmtxPack8bppK);
  const bool ok =
      dmtxEncodeDataMatrix(enc, static_cast<int>(digits.size()), reinterpret_cast<unsigned char*>(digits.data())) ==
          DmtxPass &&
      enc->image && enc->image->width == 144;
  benchmark::DoNotOptimize(enc->image);
  dmtxEncodeDestroy(&enc);
  return ok;
}

void BM_DataMatrixSymbol144_Libdmtx(benchmark::State& state) {
  std::string digits = DataMatrixSymbolDigits();
  for (auto _ : state)
    if (!LibdmtxSymbol144(digits)) {
      state.SkipWithError("libdmtx did not make the 144x144 symbol");
      break;
    }
}
BENCHMARK(BM_DataMatrixSymbol144_Libdmtx);

// The 144x144 symbol's sides interleaved in one loop, each timed over a batch
// (interleaved_sides.h): ours, zint (its linear drawing and its encoding alone), zint's fast mode
// (the same two) and libdmtx.
void BM_DataMatrixSymbol144_Ratios(benchmark::State& state) {
  DataMatrixSymbolRun run;
  std::string digits = DataMatrixSymbolDigits();
  bench_support::InterleavedSides sides;
  sides.Add("ours", [&] { return run.Encode() && run.Build() > 0; });
  AddZintSides(sides, [&] { return ZintEncodeAndBuffer(state, BARCODE_DATAMATRIX, digits, 24); });
  AddZintSides<1>(
      sides, [&] { return ZintEncodeAndBuffer(state, BARCODE_DATAMATRIX, digits, 24, 0, {}, DATA_MODE | FAST_MODE); },
      "zint_fast");
  sides.Add("libdmtx", [&] { return LibdmtxSymbol144(digits); });
  for (auto _ : state)
    if (!sides.Round(state)) return;
  sides.SetCounters(state);
}
BENCHMARK(BM_DataMatrixSymbol144_Ratios);

}  // namespace
