// The zint side of the benchmarks: one symbol encoded, then turned into something drawable in one
// of three ways, so that each of our rows stands beside the peer that does the same work.
//
// - "…_Zint": zint's encoding and its vector output (ZBarcode_Buffer_Vector). In zint 2.11 that
//   output merges neighbouring rectangles in a pass whose cost grows with about the square of their
//   number (QR Code at capacity: 0.8 ms at version 10, 4.7 ms at 20, 16 ms at 30, 43 ms at 40), so
//   beyond a few dozen rectangles this row measures that pass, not the encoding.
// - "…_ZintEncode": zint's encoding alone.
// - "…_ZintLinear": zint's encoding and one linear pass over its module rows, a rectangle per dark
//   module (matrix symbologies, which we draw a path per module) or per dark run (every other,
//   which we draw a path per bar), into a buffer reused from symbol to symbol. This is the work our
//   rows do (data to drawable geometry) and the parity row of the ratio table.
#pragma once
#include <benchmark/benchmark.h>
#include <zint.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bench/interleaved_sides.h"

// What the zint rows of this thread make of each encoded symbol.
enum class ZintOutput { kVector, kEncodeOnly, kLinearDrawing };
inline thread_local ZintOutput gZintOutput = ZintOutput::kVector;

// One rectangle of the linear drawing (modules; y down from the symbol's top).
struct ZintRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// Whether zint's symbology is drawn a rectangle per dark module (the matrix symbologies) rather
// than per dark run.
inline bool ZintDrawsModules(int symbology) {
  switch (symbology) {
    case BARCODE_QRCODE:
    case BARCODE_MICROQR:
    case BARCODE_RMQR:
    case BARCODE_DATAMATRIX:
    case BARCODE_HIBC_DM:
      return true;
    default:
      return false;
  }
}

// The linear drawing of an encoded symbol: its rows top to bottom, each left to right, a rectangle
// per dark module or per dark run, into a buffer reused by every symbol of the thread. The number of
// rectangles.
inline std::size_t ZintLinearDrawing(const zint_symbol* symbol) {
  static thread_local std::vector<ZintRect> rects;
  rects.clear();
  const bool perModule = ZintDrawsModules(symbol->symbology);
  const int rows = std::min(symbol->rows, 200);
  const int width = std::min(symbol->width, 144 * 8);
  float y = 0;
  for (int row = 0; row < rows; ++row) {
    float h = symbol->row_height[row];
    if (h <= 0) h = rows > 0 && symbol->height > 0 ? symbol->height / static_cast<float>(rows) : 1;
    const unsigned char* bits = symbol->encoded_data[row];
    for (int column = 0; column < width;) {
      if (!((bits[column >> 3] >> (column & 7)) & 1)) {
        ++column;
        continue;
      }
      int end = column + 1;
      if (!perModule)
        while (end < width && ((bits[end >> 3] >> (end & 7)) & 1)) ++end;
      rects.push_back({static_cast<float>(column), y, static_cast<float>(end - column), h});
      column = end;
    }
    y += h;
  }
  benchmark::DoNotOptimize(rects.data());
  return rects.size();
}

// Turns an encoded symbol into this thread's output (nothing more for the encoding alone). False when
// zint refused the vector output.
inline bool ZintFinishSymbol(zint_symbol* symbol) {
  switch (gZintOutput) {
    case ZintOutput::kEncodeOnly:
      return true;
    case ZintOutput::kLinearDrawing:
      ZintLinearDrawing(symbol);
      return true;
    case ZintOutput::kVector:
    default:
      if (ZBarcode_Buffer_Vector(symbol, 0) >= ZINT_ERROR) return false;
      benchmark::DoNotOptimize(symbol->vector);
      return true;
  }
}

// Encodes data as symbology (a BARCODE_* number, with option_2 set, and option_1 and the primary
// data of a composite when given) and finishes it as this thread's output asks. False, with the
// state marked as failed by zint's message, when zint refuses.
inline bool ZintEncodeAndBuffer(benchmark::State& state, int symbology, const std::string& data, int option2 = 0,
                                int option1 = 0, const std::string& primary = {}, int inputMode = DATA_MODE) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = symbology;
  symbol->option_2 = option2;
  symbol->input_mode = inputMode;
  if (option1) symbol->option_1 = option1;
  primary.copy(symbol->primary, std::min(primary.size(), sizeof symbol->primary - 1));
  const bool ok =
      ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) <
          ZINT_ERROR &&
      ZintFinishSymbol(symbol);
  if (!ok) state.SkipWithError(symbol->errtxt);
  ZBarcode_Delete(symbol);
  return ok;
}

// The same as consecutive symbols of at most `most` characters each (zint caps the length of
// several linear symbologies). False when zint refuses a part.
inline bool ZintEncodeAndBufferInParts(benchmark::State& state, int symbology, const std::string& data,
                                       std::size_t most, int option2 = 0) {
  for (std::size_t at = 0; at < data.size(); at += most)
    if (!ZintEncodeAndBuffer(state, symbology, data.substr(at, most), option2)) return false;
  return true;
}

// Registers a zint row again, named NAME + suffix, with this thread's output set to `output`.
inline benchmark::internal::Benchmark* RegisterZintVariant(const char* name, const char* suffix, ZintOutput output,
                                                           void (*zintRow)(benchmark::State&)) {
  return benchmark::RegisterBenchmark((std::string(name) + suffix).c_str(),
                                      [zintRow, output](benchmark::State& state) {
                                        gZintOutput = output;
                                        zintRow(state);
                                        gZintOutput = ZintOutput::kVector;
                                      });
}
// A zint row three times: with the vector output (NAME), the encoding alone (NAME + "Encode") and
// the linear drawing (NAME + "Linear").
#define ZINT_ROWS(fn)                                                                                 \
  BENCHMARK(fn);                                                                                      \
  [[maybe_unused]] const auto* const fn##_encode_only =                                              \
      RegisterZintVariant(#fn, "Encode", ZintOutput::kEncodeOnly, fn);                                \
  [[maybe_unused]] const auto* const fn##_linear = RegisterZintVariant(#fn, "Linear", ZintOutput::kLinearDrawing, fn)

// One zint symbol as `output` asks, whatever this thread's zint rows ask. A function of its own for
// each output (and each `Tag`), so that an instruction profile of a `_Ratios` row tells the sides
// apart.
template <ZintOutput Output, int Tag = 0, class Symbol>
std::function<bool()> ZintSideAs(Symbol symbol) {
  return [symbol] {
    gZintOutput = Output;
    const bool ok = symbol();
    gZintOutput = ZintOutput::kVector;
    return ok;
  };
}

// zint's sides of a `_Ratios` row (interleaved_sides.h): PREFIX + "_linear", its encoding with the
// linear drawing (the parity side), and PREFIX + "_encode", its encoding alone; `symbol` makes one
// zint symbol as this thread's output asks.
template <int Tag = 0, class Symbol>
void AddZintSides(bench_support::InterleavedSides& sides, Symbol symbol, const std::string& prefix = "zint") {
  sides.Add(prefix + "_linear", ZintSideAs<ZintOutput::kLinearDrawing, Tag>(symbol));
  sides.Add(prefix + "_encode", ZintSideAs<ZintOutput::kEncodeOnly, Tag>(symbol));
}

// A `_Ratios` row of ours ("ours", one symbol per call, false when it failed) beside zint's sides
// (AddZintSides), interleaved. zint's sides draw no human-readable text, so "ours" draws none either;
// `oursWithText`, when given, is our symbol with its text records ("ours_with_text": what the text
// costs, beside the rest).
template <class Ours, class Symbol>
void RunZintRatios(benchmark::State& state, Ours ours, Symbol symbol, std::function<bool()> oursWithText = {}) {
  bench_support::InterleavedSides sides;
  sides.Add("ours", ours);
  AddZintSides(sides, symbol);
  if (oursWithText) sides.Add("ours_with_text", oursWithText);
  for (auto _ : state)
    if (!sides.Round(state)) return;
  sides.SetCounters(state);
}

// A `_Ratios` row for data that zint takes only as consecutive symbols of at most `most` characters:
// `parts(most)` makes zint's symbols of the whole data (length characters) in parts of at most
// `most`, as this thread's zint rows ask. Beside ours, zint with the linear drawing in those parts
// ("zint_linear_parts", k parts) and in parts of half the size ("zint_linear_half_parts", k' parts).
// Every part costs zint a fixed amount besides its characters, which one symbol pays once; that
// amount is (T' - T) / (k' - k), measured in the same round, and zint's figure for one symbol is T
// less it k - 1 times ("zint_linear_one_us", "ours/zint_linear_one", round by round). "ours" draws no
// text, as zint's sides; `oursWithText` as for RunZintRatios.
template <class Ours, class Parts>
void RunZintPartsRatios(benchmark::State& state, Ours ours, Parts parts, std::size_t length, std::size_t most,
                        std::function<bool()> oursWithText = {}) {
  const std::size_t half = (most + 1) / 2;
  const auto partCount = [length](std::size_t size) { return static_cast<double>((length + size - 1) / size); };
  const double k = partCount(most), kHalf = partCount(half);
  bench_support::InterleavedSides sides;
  sides.Add("ours", ours);
  sides.Add("zint_linear_parts", ZintSideAs<ZintOutput::kLinearDrawing, 1>([parts, most] { return parts(most); }));
  sides.Add("zint_linear_half_parts", ZintSideAs<ZintOutput::kLinearDrawing, 2>([parts, half] { return parts(half); }));
  if (oursWithText) sides.Add("ours_with_text", oursWithText);
  for (auto _ : state)
    if (!sides.Round(state)) return;
  sides.SetCounters(state);
  const std::vector<double>& o = sides.Times("ours");
  const std::vector<double>& t = sides.Times("zint_linear_parts");
  const std::vector<double>& th = sides.Times("zint_linear_half_parts");
  std::vector<double> one(t.size()), fixed(t.size());
  for (std::size_t i = 0; i < t.size() && i < th.size(); ++i) {
    fixed[i] = kHalf > k ? (th[i] - t[i]) / (kHalf - k) : 0;
    one[i] = t[i] - (k - 1) * fixed[i];
  }
  state.counters["zint_parts"] = k;
  state.counters["zint_part_fixed_us"] = 1e3 * bench_support::InterleavedSides::Median(fixed);
  state.counters["zint_linear_one_us"] = 1e3 * bench_support::InterleavedSides::Median(one);
  state.counters["ours/zint_linear_one"] = bench_support::InterleavedSides::MedianRatio(o, one);
}
