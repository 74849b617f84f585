// The zint side of the benchmarks: one symbol encoded and vector-buffered, as the module's side
// builds its drawing.
#pragma once
#include <benchmark/benchmark.h>
#include <zint.h>

#include <algorithm>
#include <string>

// Whether the zint rows of this thread leave out zint's vector output (the "…_ZintEncode" rows:
// zint's encoding alone, the second line beside each comparison).
inline thread_local bool gZintEncodeOnly = false;

// Encodes data as symbology (a BARCODE_* number, with option_2 set, and option_1 and the primary
// data of a composite when given) and buffers it as vectors, as our side builds its drawing (without
// the vectors in a "…_ZintEncode" row). False, with the state marked as failed by zint's message,
// when zint refuses.
inline bool ZintEncodeAndBuffer(benchmark::State& state, int symbology, const std::string& data, int option2 = 0,
                                int option1 = 0, const std::string& primary = {}) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = symbology;
  symbol->option_2 = option2;
  if (option1) symbol->option_1 = option1;
  primary.copy(symbol->primary, std::min(primary.size(), sizeof symbol->primary - 1));
  const bool ok =
      ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) <
          ZINT_ERROR &&
      (gZintEncodeOnly || ZBarcode_Buffer_Vector(symbol, 0) < ZINT_ERROR);
  if (ok)
    benchmark::DoNotOptimize(symbol->vector);
  else
    state.SkipWithError(symbol->errtxt);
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

// Registers a zint row a second time, named NAME + "Encode", with zint's encoding alone.
inline bool RegisterZintEncodeOnly(const char* name, void (*zintRow)(benchmark::State&)) {
  benchmark::RegisterBenchmark((std::string(name) + "Encode").c_str(), [zintRow](benchmark::State& state) {
    gZintEncodeOnly = true;
    zintRow(state);
    gZintEncodeOnly = false;
  });
  return true;
}
#define ZINT_ROWS(fn) \
  BENCHMARK(fn);      \
  [[maybe_unused]] const bool fn##_encode_only = RegisterZintEncodeOnly(#fn, fn)
