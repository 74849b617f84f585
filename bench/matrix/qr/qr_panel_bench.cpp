// The QR Code panel's keystroke: what one change of the data edit costs the controller
// (QRCtrlr::ApplyPanelData: the text stored with its display form, converted, prepared, split into
// parts and its version chosen, and the usage text) in a started module, for texts of 100 bytes,
// 2,953 bytes (version 40-L's capacity) and 60 KB, with the automatic part count and with 16 parts
// fixed. The budget of a keystroke is 30 ms (counter `budget_ms`). Beside it zint and libqrencode
// encode the same 2,953 bytes at version 40-L; the `_Ratios` row runs the three in one loop.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <memory>
#include <string>

#include "bench/interleaved_sides.h"
#include "bench/matrix/qr/qrencode_bench_support.h"
#include "bench/started_module.h"
#include "plugin/globals.h"
#include "symbologies/matrix/qr/qr_ctrlr.h"
#include "symbologies/matrix/qr/qr_params_ops.h"

namespace {

using bench_support::StartedModule;

constexpr double kQrPanelBenchBudgetMs = 30;
constexpr int kQrPanelBenchFullBytes = 2953;  // version 40-L in byte mode

// A controller on a factory block of its own at level L.
struct QrPanelBenchCtrlr {
  std::unique_ptr<QrParams> block = std::make_unique<QrParams>();
  QRCtrlr ctrlr;
  QRPanelData record;
  explicit QrPanelBenchCtrlr(bool fixedParts) {
    SetQrFactoryValues(*block, false);
    ctrlr.params = block.get();
    ctrlr.GetPanelData(record);
    record.levelIndex = 0;
    record.partsIndex = fixedParts ? 17 : 0;  // 16 parts, or automatic
  }
  ~QrPanelBenchCtrlr() { ctrlr.params = nullptr; }
  // One keystroke: the text with its last character changed, handed over and checked.
  int Keystroke(const std::string& text, int round) {
    record.dataText = text;
    record.dataText.back() = static_cast<char>('a' + round % 26);
    return ctrlr.ApplyPanelData(record, nullptr);
  }
};

bool QrPanelBenchZint(benchmark::State& state, const std::string& data) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = BARCODE_QRCODE;
  symbol->option_1 = 1;  // L
  symbol->option_2 = 40;
  symbol->input_mode = DATA_MODE;
  const bool ok =
      ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) <
      ZINT_ERROR;
  if (!ok) state.SkipWithError(symbol->errtxt);
  benchmark::DoNotOptimize(symbol->encoded_data);
  ZBarcode_Delete(symbol);
  return ok;
}

bool QrPanelBenchQrencode(const std::string& data) {
  const QrencodeApi& api = QrencodeApi::Get();
  if (!api.encode) return false;
  QrencodeApi::Code* code =
      api.encode(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 40, 0 /* L */);
  if (!code) return false;
  api.free(code);
  return true;
}

// range(0): the text's bytes; range(1): 1 for 16 parts fixed, 0 for the automatic count.
void BM_QrPanelKeystroke(benchmark::State& state) {
  StartedModule module;
  if (!module.Ready()) {
    state.SkipWithError("the module did not start");
    return;
  }
  const std::string text = QrPanelBenchText(static_cast<int>(state.range(0)));
  QrPanelBenchCtrlr panel(state.range(1) != 0);
  int round = 0;
  double total = 0;
  for (auto _ : state) {
    const double t0 = QrBenchCpuMs();
    benchmark::DoNotOptimize(panel.Keystroke(text, round++));
    total += QrBenchCpuMs() - t0;
  }
  state.counters["keystroke_ms"] = total / static_cast<double>(state.iterations());
  state.counters["budget_ms"] = kQrPanelBenchBudgetMs;
}
BENCHMARK(BM_QrPanelKeystroke)
    ->ArgsProduct({{100, kQrPanelBenchFullBytes, 60 * 1024}, {0, 1}})
    ->ArgNames({"bytes", "fixed16"})
    ->Unit(benchmark::kMillisecond);

void BM_QrPanelKeystroke_Zint(benchmark::State& state) {
  const std::string data = QrPanelBenchText(kQrPanelBenchFullBytes);
  for (auto _ : state)
    if (!QrPanelBenchZint(state, data)) break;
}
BENCHMARK(BM_QrPanelKeystroke_Zint)->Unit(benchmark::kMillisecond);

void BM_QrPanelKeystroke_Libqrencode(benchmark::State& state) {
  if (!QrencodeApi::Get().encode) {
    state.SkipWithError("libqrencode.so.4 not found");
    return;
  }
  const std::string data = QrPanelBenchText(kQrPanelBenchFullBytes);
  for (auto _ : state)
    if (!QrPanelBenchQrencode(data)) state.SkipWithError("libqrencode refused the data");
}
BENCHMARK(BM_QrPanelKeystroke_Libqrencode)->Unit(benchmark::kMillisecond);

void BM_QrPanelKeystroke_Ratios(benchmark::State& state) {
  StartedModule module;
  if (!module.Ready()) {
    state.SkipWithError("the module did not start");
    return;
  }
  const std::string data = QrPanelBenchText(kQrPanelBenchFullBytes);
  QrPanelBenchCtrlr panel(false);
  int round = 0;
  bench_support::InterleavedSides sides;
  sides.Add("ours", [&] { return panel.Keystroke(data, round++) == 0; });
  sides.Add("zint_encode", [&] { return QrPanelBenchZint(state, data); });
  if (QrencodeApi::Get().encode) sides.Add("qrencode", [&] { return QrPanelBenchQrencode(data); });
  for (auto _ : state)
    if (!sides.Round(state)) return;
  sides.SetCounters(state);
  state.counters["budget_ms"] = kQrPanelBenchBudgetMs;
}
BENCHMARK(BM_QrPanelKeystroke_Ratios)->Unit(benchmark::kMillisecond);

}  // namespace
