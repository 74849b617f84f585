// The zint side of the benchmarks: one symbol encoded and vector-buffered, as the module's side
// builds its drawing.
#pragma once
#include <benchmark/benchmark.h>
#include <zint.h>

#include <string>

// Encodes data as symbology (a BARCODE_* number) and buffers it as vectors. False, with the state
// marked as failed by zint's message, when zint refuses.
inline bool ZintEncodeAndBuffer(benchmark::State& state, int symbology, const std::string& data) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = symbology;
  const bool ok =
      ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) <
          ZINT_ERROR &&
      ZBarcode_Buffer_Vector(symbol, 0) < ZINT_ERROR;
  if (ok)
    benchmark::DoNotOptimize(symbol->vector);
  else
    state.SkipWithError(symbol->errtxt);
  ZBarcode_Delete(symbol);
  return ok;
}
