// The Micro QR panel's steps in a started module with a document of the stand-in host: the data
// check (conversion, version choice) and BuildMicroQrArt (geometry, art and tags into the document,
// replacing the previous round's symbol), for each of M1 to M4 at full numeric capacity, beside
// zint's Micro QR at the same version (its vector output, its encoding alone, its linear drawing)
// and libqrencode's QRcode_encodeStringMQR on the same data. `BM_MicroQrPanel_Ours` also builds
// art, which no peer does, so its pairs are not parity.
// The `_Ratios` rows compare the same stage of work: our encoding into modules and their drawing
// (the version choice, encoding, masks and every dark module's geometry, into a drawing reused
// from symbol to symbol as zint's linear drawing reuses its buffer) beside zint and libqrencode,
// interleaved, the ratios as counters. The panel's own steps run beside them: its check of the
// typed data before that drawing (`ours_panel_check`: the typed text restored into the working
// field, the fault line cleared, the mode's conversion) and its whole step with the art
// (`ours_with_art`); `ours/ours_panel_check` and `ours/ours_with_art` are the encoding's share.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <memory>
#include <string>

#include "barcode/drawing.h"
#include "bench/interleaved_sides.h"
#include "bench/matrix/qr/qrencode_bench_support.h"
#include "bench/started_module.h"
#include "bench/zint_bench_support.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "symbologies/matrix/micro_qr/micro_qr_art.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"
#include "symbologies/matrix/micro_qr/micro_qr_symbol.h"

namespace {

using bench_support::StartedModule;

// Digits filling M1-L to M4-L.
std::string MicroQrPanelBenchDigits(int version) {
  static constexpr int kDigits[] = {5, 10, 23, 35};
  const std::string pi = "31415926535897932384626433832795028";
  return pi.substr(0, static_cast<std::size_t>(kDigits[version - 1]));
}

struct MicroQrPanelBenchSymbol {
  std::unique_ptr<MicroQrParams> p = std::make_unique<MicroQrParams>();
  BarcodeDrawing d;
  explicit MicroQrPanelBenchSymbol(int version) {
    SetMicroQrFactoryValues(*p);
    p->textShown = 0;
    StoreMicroQrData(*p, MicroQrPanelBenchDigits(version));
    d.pathCount = MicroQrDrawingPathRoom(version);
    d.AllocPaths();
  }
  // The check from the typed data, as the panel runs it before it draws.
  bool Check() {
    RestoreMicroQrData(*p);
    return CheckMicroQrData(*p, nullptr, nullptr) == 1;
  }
  // The framework's creation: the check, then the drawing at a fixed place.
  AIErr Make() {
    if (!Check()) return kCannotEncodeErr;
    return BuildMicroQrArt(*p, {1, 0, 0, 1, 20, 800}, 0);
  }
  // The symbol's geometry into `d` (room for the version's every module): encoding, masks and the
  // drawing of every dark module, the work zint's linear drawing does.
  AIErr Geometry() {
    AIRealMatrix placement{1, 0, 0, 1, 20, 800};
    return BuildMicroQrGeometry(*p, d, placement);
  }
  // The version choice on the working data (the typed digits need no conversion), then Geometry.
  AIErr Encode() {
    if (ChooseMicroQrVersion(*p, nullptr, nullptr) != 1) return kCannotEncodeErr;
    return Geometry();
  }
  // The panel's check, then Geometry: what the panel pays before it builds the art.
  AIErr CheckAndGeometry() { return Check() ? Geometry() : kCannotEncodeErr; }
};

// zint's Micro QR at the version and level L, finished as this thread's zint rows ask.
bool MicroQrPanelBenchZint(benchmark::State& state, int version, const std::string& data) {
  return ZintEncodeAndBuffer(state, BARCODE_MICROQR, data, version, 1);
}

bool MicroQrPanelBenchQrencode(int version, const std::string& data) {
  const QrencodeApi& api = QrencodeApi::Get();
  if (!api.encodeStringMqr) return false;
  QrencodeApi::Code* code = api.encodeStringMqr(data.c_str(), version, 0 /* L */, 2 /* QR_MODE_8 */, 1);
  if (!code) return false;
  api.free(code);
  return true;
}

void BM_MicroQrPanel_Ours(benchmark::State& state) {
  StartedModule module;
  if (!module.Ready()) {
    state.SkipWithError("the module did not start");
    return;
  }
  const int version = static_cast<int>(state.range(0));
  MicroQrPanelBenchSymbol ours(version);
  gQaviGlobals->replacedGroup = nullptr;
  for (auto _ : state) {
    if (ours.Make() != kNoErr || ours.p->version != version) {
      state.SkipWithError("the symbol was not made at its version");
      break;
    }
    benchmark::DoNotOptimize(gQaviGlobals->replacedGroup);
  }
}
BENCHMARK(BM_MicroQrPanel_Ours)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void BM_MicroQrPanel_Zint(benchmark::State& state) {
  const int version = static_cast<int>(state.range(0));
  const std::string data = MicroQrPanelBenchDigits(version);
  for (auto _ : state)
    if (!MicroQrPanelBenchZint(state, version, data)) break;
}
BENCHMARK(BM_MicroQrPanel_Zint)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);
[[maybe_unused]] const auto* const kMicroQrPanelZintEncode =
    RegisterZintVariant("BM_MicroQrPanel_Zint", "Encode", ZintOutput::kEncodeOnly, BM_MicroQrPanel_Zint)
        ->DenseRange(1, 4)
        ->Unit(benchmark::kMicrosecond);
[[maybe_unused]] const auto* const kMicroQrPanelZintLinear =
    RegisterZintVariant("BM_MicroQrPanel_Zint", "Linear", ZintOutput::kLinearDrawing, BM_MicroQrPanel_Zint)
        ->DenseRange(1, 4)
        ->Unit(benchmark::kMicrosecond);

void BM_MicroQrPanel_Libqrencode(benchmark::State& state) {
  if (!QrencodeApi::Get().encodeStringMqr) {
    state.SkipWithError("libqrencode.so.4 not found");
    return;
  }
  const int version = static_cast<int>(state.range(0));
  const std::string data = MicroQrPanelBenchDigits(version);
  for (auto _ : state)
    if (!MicroQrPanelBenchQrencode(version, data)) state.SkipWithError("libqrencode refused the data");
}
BENCHMARK(BM_MicroQrPanel_Libqrencode)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void BM_MicroQrPanel_Ratios(benchmark::State& state) {
  StartedModule module;
  if (!module.Ready()) {
    state.SkipWithError("the module did not start");
    return;
  }
  const int version = static_cast<int>(state.range(0));
  const std::string data = MicroQrPanelBenchDigits(version);
  MicroQrPanelBenchSymbol ours(version);
  gQaviGlobals->replacedGroup = nullptr;
  bench_support::InterleavedSides sides;
  sides.Add("ours", [&] { return ours.Encode() == kNoErr && ours.p->version == version; });
  AddZintSides(sides, [&state, version, &data] { return MicroQrPanelBenchZint(state, version, data); });
  if (QrencodeApi::Get().encodeStringMqr)
    sides.Add("qrencode", [version, &data] { return MicroQrPanelBenchQrencode(version, data); });
  sides.Add("ours_panel_check", [&] { return ours.CheckAndGeometry() == kNoErr; });
  sides.Add("ours_with_art", [&] { return ours.Make() == kNoErr; });
  for (auto _ : state)
    if (!sides.Round(state)) return;
  sides.SetCounters(state);
}
BENCHMARK(BM_MicroQrPanel_Ratios)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
