// Micro QR M4 and rMQR R17x139, each at full capacity: our version choice, encoding, mask choice
// (Micro QR's four masks evaluated) and the drawing of every dark module, beside zint on the same
// data (its vector output, its encoding alone, its encoding with the linear drawing) and, for M4, libqrencode's QRcode_encodeStringMQR,
// in one binary, with the ratios as counters of the `_Ratios` rows. libqrencode is opened at run
// time; without it its rows are skipped.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
#include <memory>
#include <string>

#include "plugin/errors.h"
#include "symbologies/matrix/micro_qr/micro_qr_symbol.h"
#include "symbologies/matrix/rmqr/rmqr_symbol.h"
#include "bench/matrix/qr/qrencode_bench_support.h"
#include "bench/interleaved_sides.h"
#include "bench/zint_bench_support.h"
#include "tests/matrix/qr_family/qr_host_env.h"

namespace {

// M4-L holds 35 digits; R17x139-M holds 150 bytes.
const std::string& MicroQrBenchDigits() {
  static const std::string data = "31415926535897932384626433832795028";
  return data;
}
const std::string& RmqrBenchBytes() {
  static const std::string data = [] {
    std::string s;
    for (int i = 0; i < 150; ++i) s.push_back(static_cast<char>('a' + (i * 7) % 26));
    return s;
  }();
  return data;
}

// libqrencode's M4-L, 8-bit hint (it still segments digits as numeric). False when refused or
// when the library is not there.
bool QrencodeM4(const std::string& data) {
  const QrencodeApi& api = QrencodeApi::Get();
  if (!api.encodeStringMqr) return false;
  QrencodeApi::Code* code = api.encodeStringMqr(data.c_str(), 4, 0 /* L */, 2 /* QR_MODE_8 */, 1);
  if (!code) return false;
  api.free(code);
  return true;
}

// zint's symbol at a fixed version and level, finished as this thread's zint rows ask.
bool ZintFixedSymbol(benchmark::State& state, int symbology, int level, int version, const std::string& data) {
  return ZintEncodeAndBuffer(state, symbology, data, version, level);
}

// Our Micro QR: the check's version choice (automatic, level L, automatic mask) and the drawing.
struct OurMicroQrSymbol {
  qr_test::QrHostEnv env;
  std::unique_ptr<MicroQrParams> p = std::make_unique<MicroQrParams>();
  BarcodeDrawing d;
  explicit OurMicroQrSymbol(const std::string& data) {
    env.app().journal.SetKeeping(false);  // a row measures the module (started_module.h)
    std::snprintf(p->data, sizeof p->data, "%s", data.c_str());
    p->requestedVersion = kMicroQrAutomatic;
    p->mask = kMicroQrAutomatic;
    p->moduleSize = 2.83;
    p->quietZone = 2;
    p->lineEndCode = 2;
    d.pathCount = MicroQrDrawingPathRoom(4);
    d.AllocPaths();
  }
  AIErr Build() {
    if (ChooseMicroQrVersion(*p, nullptr, nullptr) != 1) return kCannotEncodeErr;
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    return BuildMicroQrGeometry(*p, d, placement, {}, {});
  }
};

// Our rMQR: the version choice at R17x139, level M, byte mode, and the drawing.
struct OurRmqrSymbol {
  qr_test::QrHostEnv env;
  std::unique_ptr<RmqrParams> p = std::make_unique<RmqrParams>();
  BarcodeDrawing d;
  explicit OurRmqrSymbol(const std::string& data) {
    env.app().journal.SetKeeping(false);  // a row measures the module (started_module.h)
    env.SetRaw(data);
    p->requestedVersion = 31;
    p->effectiveMode = 4;
    p->moduleSize = 2.83;
    p->quietZone = 2;
    d.pathCount = RmqrDrawingPathRoom(32);
    d.AllocPaths();
  }
  AIErr Build() {
    if (ChooseRmqrVersion(*p, nullptr, nullptr) != 1) return kCannotEncodeErr;
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    return BuildRmqrGeometry(*p, d, placement, {}, {});
  }
};

void BM_MicroQrM4_Ours(benchmark::State& state) {
  OurMicroQrSymbol ours(MicroQrBenchDigits());
  for (auto _ : state) {
    if (ours.Build() != kNoErr || ours.p->version != 4) state.SkipWithError("the symbol was not built at M4");
    benchmark::DoNotOptimize(ours.d.pathCount);
  }
}
BENCHMARK(BM_MicroQrM4_Ours)->Unit(benchmark::kMicrosecond);

void BM_MicroQrM4_Zint(benchmark::State& state) {
  for (auto _ : state)
    if (!ZintFixedSymbol(state, BARCODE_MICROQR, 1, 4, MicroQrBenchDigits())) break;
}
ZINT_ROWS(BM_MicroQrM4_Zint);

void BM_MicroQrM4_Libqrencode(benchmark::State& state) {
  if (!QrencodeApi::Get().encodeStringMqr) {
    state.SkipWithError("libqrencode.so.4 not found");
    return;
  }
  for (auto _ : state)
    if (!QrencodeM4(MicroQrBenchDigits())) state.SkipWithError("libqrencode refused the data");
}
BENCHMARK(BM_MicroQrM4_Libqrencode)->Unit(benchmark::kMicrosecond);

// The sides interleaved in one loop, each timed over a batch (interleaved_sides.h), the ratios as
// counters.
void BM_MicroQrM4_Ratios(benchmark::State& state) {
  OurMicroQrSymbol ours(MicroQrBenchDigits());
  bench_support::InterleavedSides sides;
  sides.Add("ours", [&] { return ours.Build() == kNoErr && ours.p->version == 4; });
  AddZintSides(sides, [&state] { return ZintFixedSymbol(state, BARCODE_MICROQR, 1, 4, MicroQrBenchDigits()); });
  if (QrencodeApi::Get().encodeStringMqr) sides.Add("qrencode", [] { return QrencodeM4(MicroQrBenchDigits()); });
  for (auto _ : state)
    if (!sides.Round(state)) return;
  sides.SetCounters(state);
}
BENCHMARK(BM_MicroQrM4_Ratios)->Unit(benchmark::kMicrosecond);

void BM_RmqrR17x139_Ours(benchmark::State& state) {
  OurRmqrSymbol ours(RmqrBenchBytes());
  for (auto _ : state) {
    if (ours.Build() != kNoErr) state.SkipWithError("the symbol was not built");
    benchmark::DoNotOptimize(ours.d.pathCount);
  }
}
BENCHMARK(BM_RmqrR17x139_Ours)->Unit(benchmark::kMicrosecond);

void BM_RmqrR17x139_Zint(benchmark::State& state) {
  for (auto _ : state)
    if (!ZintFixedSymbol(state, BARCODE_RMQR, 2, 32, RmqrBenchBytes())) break;
}
ZINT_ROWS(BM_RmqrR17x139_Zint);

void BM_RmqrR17x139_Ratios(benchmark::State& state) {
  OurRmqrSymbol ours(RmqrBenchBytes());
  bench_support::InterleavedSides sides;
  sides.Add("ours", [&] { return ours.Build() == kNoErr; });
  AddZintSides(sides, [&state] { return ZintFixedSymbol(state, BARCODE_RMQR, 2, 32, RmqrBenchBytes()); });
  for (auto _ : state)
    if (!sides.Round(state)) return;
  sides.SetCounters(state);
}
BENCHMARK(BM_RmqrR17x139_Ratios)->Unit(benchmark::kMicrosecond);

}  // namespace
