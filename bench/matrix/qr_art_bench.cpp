// The QR-family drawing steps in a started module with a document of the stand-in host: BuildQrArt
// (geometry of every part, art building and tags into the document, replacing the previous
// round's symbol) at 40-L and for 16 parts at 40-H, and BuildRmqrArt at R17x139, the data checked
// once beforehand; beside each zint encoding the same data (the 16 parts as one structured-append
// set) with its vector output, alone and with the linear drawing (zint_bench_support.h). These rows
// build art in a document, which zint does not: they show what building art costs, not parity.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <memory>
#include <string>

#include "bench/started_module.h"
#include "bench/zint_bench_support.h"
#include "plugin/globals.h"
#include "symbologies/matrix/qr/qr_art.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "symbologies/matrix/rmqr/rmqr_art.h"
#include "symbologies/matrix/rmqr/rmqr_params_ops.h"

namespace {

using bench_support::StartedModule;

std::string QrBenchText(std::size_t length) {
  const std::string piece = "The quick brown fox jumps over the lazy dog 0123456789. ";
  std::string s;
  while (s.size() < length) s += piece;
  s.resize(length);
  return s;
}

// 40-L holds 2,953 bytes; 16 parts at 40-H hold 16 x 1,273 bytes less their headers.
constexpr std::size_t kQrBench40LBytes = 2900;
constexpr std::size_t kQrBench16PartBytes = 16 * 1200;

void RunQrArt(benchmark::State& state, std::int16_t level, std::size_t bytes, std::int16_t parts) {
  StartedModule module;
  if (!module.Ready()) {
    state.SkipWithError("the module did not start");
    return;
  }
  auto p = std::make_unique<QrParams>();
  SetQrFactoryValues(*p, false);
  p->level = level;
  p->modeChoice = 4;
  p->textShown = 0;
  StoreQrData(*p, QrBenchText(bytes));
  if (!CheckQrData(*p, nullptr, nullptr) || p->partsCount != parts) {
    state.SkipWithError("the data do not check as expected");
    return;
  }
  const AIRealMatrix placement{1, 0, 0, 1, 20, 800};
  gQaviGlobals->replacedGroup = nullptr;
  for (auto _ : state) {
    if (BuildQrArt(*p, placement, 0) != kNoErr) {
      state.SkipWithError("the symbol was not built");
      break;
    }
    benchmark::DoNotOptimize(gQaviGlobals->replacedGroup);
  }
  state.counters["version"] = p->chosenVersion;
}

// zint's QR Code of the same bytes at the level (1-4 = L-H), version 40, as count parts.
void RunQrZint(benchmark::State& state, int level, std::size_t bytes, int count) {
  const std::string data = QrBenchText(bytes);
  const std::size_t part = (data.size() + count - 1) / count;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      zint_symbol* symbol = ZBarcode_Create();
      symbol->symbology = BARCODE_QRCODE;
      symbol->option_1 = level;
      symbol->option_2 = 40;
      if (count > 1) {
        symbol->structapp.index = i + 1;
        symbol->structapp.count = count;
      }
      const std::string piece = data.substr(static_cast<std::size_t>(i) * part, part);
      const bool ok = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(piece.data()),
                                      static_cast<int>(piece.size())) < ZINT_ERROR &&
                      ZintFinishSymbol(symbol);
      if (!ok) state.SkipWithError(symbol->errtxt);
      ZBarcode_Delete(symbol);
      if (!ok) return;
    }
  }
}

// R17x139 (version 32) at level M holds somewhat more than 120 bytes.
constexpr std::size_t kRmqrBenchBytes = 120;

void BM_RmqrArtR17x139_Ours(benchmark::State& state) {
  StartedModule module;
  if (!module.Ready()) {
    state.SkipWithError("the module did not start");
    return;
  }
  auto p = std::make_unique<RmqrParams>();
  SetRmqrFactoryValues(*p, false);
  p->requestedVersion = 31;
  p->modeChoice = 4;
  p->textShown = 0;
  StoreRmqrData(*p, QrBenchText(kRmqrBenchBytes));
  if (!CheckRmqrData(*p, nullptr, nullptr)) {
    state.SkipWithError("the data do not check");
    return;
  }
  const AIRealMatrix placement{1, 0, 0, 1, 20, 800};
  gQaviGlobals->replacedGroup = nullptr;
  for (auto _ : state) {
    if (BuildRmqrArt(*p, placement, 0) != kNoErr) {
      state.SkipWithError("the symbol was not built");
      break;
    }
    benchmark::DoNotOptimize(gQaviGlobals->replacedGroup);
  }
}

void BM_RmqrArtR17x139_Zint(benchmark::State& state) {
  const std::string data = QrBenchText(kRmqrBenchBytes);
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_RMQR;
    symbol->option_1 = 2;
    symbol->option_2 = 32;
    const bool ok = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                    static_cast<int>(data.size())) < ZINT_ERROR &&
                    ZintFinishSymbol(symbol);
    if (!ok) state.SkipWithError(symbol->errtxt);
    ZBarcode_Delete(symbol);
    if (!ok) return;
  }
}

void BM_QrArt40L_Ours(benchmark::State& state) { RunQrArt(state, 0, kQrBench40LBytes, 1); }
void BM_QrArt40L_Zint(benchmark::State& state) { RunQrZint(state, 1, kQrBench40LBytes, 1); }
void BM_QrArt16Parts40H_Ours(benchmark::State& state) { RunQrArt(state, 3, kQrBench16PartBytes, 16); }
void BM_QrArt16Parts40H_Zint(benchmark::State& state) { RunQrZint(state, 4, kQrBench16PartBytes, 16); }

}  // namespace

BENCHMARK(BM_QrArt40L_Ours);
ZINT_ROWS(BM_QrArt40L_Zint);
BENCHMARK(BM_QrArt16Parts40H_Ours);
ZINT_ROWS(BM_QrArt16Parts40H_Zint);
BENCHMARK(BM_RmqrArtR17x139_Ours);
ZINT_ROWS(BM_RmqrArtR17x139_Zint);
