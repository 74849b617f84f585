// The QR Code symbol, the headline: one version-40 symbol of 2,953 bytes at level L with the full
// automatic mask evaluation (encode, eight masks scored, geometry of every dark module) beside zint
// (automatic mask, version 40; its vector output, its encoding alone and its encoding with the
// linear drawing) and libqrencode (QRcode_encodeData, version 40: encoding, masks and matrix) on the
// same bytes, in one binary, with the ratios; ScoreQrMask alone on one matrix; and a set of 16
// parts at 40-H, timed, with the memory its drawing holds. libqrencode is opened at run time, so
// the benchmark builds whether or not the library is linked; without it its rows are skipped.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/errors.h"
#include "symbologies/matrix/qr/qr_encoder.h"
#include "symbologies/matrix/qr/qr_symbol.h"
#include "symbologies/matrix/qr/qr_version.h"
#include "bench/interleaved_sides.h"
#include "bench/matrix/qr/qrencode_bench_support.h"
#include "bench/zint_bench_support.h"
#include "tests/matrix/qr_family/qr_host_env.h"

namespace {

std::string QrBenchBytes(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i)
    s.push_back(static_cast<char>((0x20 + (i * 37 + i / 7) % 0x5F) | (i % 5 == 0 ? 0x80 : 0)));
  return s;
}

// Our symbol: the data check's version choice and the whole drawing.
struct OurQrSymbol {
  qr_test::QrHostEnv env;
  std::unique_ptr<QrParams> p = std::make_unique<QrParams>();
  OurQrSymbol(const std::string& data, int level, int version, int parts) {
    env.app().journal.SetKeeping(false);  // a row measures the module (started_module.h)
    env.SetRaw(data);
    p->model = 1;
    p->level = static_cast<std::int16_t>(level);
    p->model1Version = kQrVersionAutomatic;
    p->model2Version = static_cast<std::int16_t>(version - 1);
    p->effectiveMode = 4;
    p->partsCount = static_cast<std::int16_t>(parts);
    p->moduleSize = 2.83;
    p->quietZone = 4;
    p->columns = 17;
    p->mask = -2;
  }
  // 0, or an error; the drawing stays filled. As the drawing step does, the geometry sizes the
  // drawing's paths to the dark modules it writes.
  AIErr Build(BarcodeDrawing& d) {
    if (!ChooseQrVersion(*p, nullptr, nullptr)) return kCannotEncodeErr;
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    return BuildQrGeometry(*p, d, placement, {}, {});
  }
};

// zint's version-40 symbol at level L with its automatic mask, finished as this thread's zint rows
// ask (zint_bench_support.h).
bool ZintVersion40(benchmark::State& state, const std::string& data) {
  return ZintEncodeAndBuffer(state, BARCODE_QRCODE, data, 40, 1 /* L */);
}

bool QrencodeVersion40(const std::string& data) {
  const QrencodeApi& api = QrencodeApi::Get();
  if (!api.encode) return false;
  QrencodeApi::Code* code =
      api.encode(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 40, 0 /* L */);
  if (!code) return false;
  api.free(code);
  return true;
}

const std::string& HeadlineData() {
  static const std::string data = QrBenchBytes(2953);
  return data;
}

void BM_QrSymbol40L_Ours(benchmark::State& state) {
  OurQrSymbol ours(HeadlineData(), 0, 40, 1);
  for (auto _ : state) {
    BarcodeDrawing d;
    if (ours.Build(d) != kNoErr) state.SkipWithError("the symbol was not built");
    benchmark::DoNotOptimize(d.pathCount);
  }
}
BENCHMARK(BM_QrSymbol40L_Ours)->Unit(benchmark::kMillisecond);

void BM_QrSymbol40L_Zint(benchmark::State& state) {
  for (auto _ : state)
    if (!ZintVersion40(state, HeadlineData())) break;
}
ZINT_ROWS(BM_QrSymbol40L_Zint);

void BM_QrSymbol40L_Libqrencode(benchmark::State& state) {
  if (!QrencodeApi::Get().encode) {
    state.SkipWithError("libqrencode.so.4 not found");
    return;
  }
  for (auto _ : state)
    if (!QrencodeVersion40(HeadlineData())) state.SkipWithError("libqrencode refused the data");
}
BENCHMARK(BM_QrSymbol40L_Libqrencode)->Unit(benchmark::kMillisecond);

// Ours with its drawing, zint's encoding with the linear drawing, zint's encoding alone and
// libqrencode interleaved in one loop, each timed over a batch (interleaved_sides.h), the ratios as
// counters.
void BM_QrSymbol40L_Ratios(benchmark::State& state) {
  OurQrSymbol ours(HeadlineData(), 0, 40, 1);
  bench_support::InterleavedSides sides;
  sides.Add("ours", [&] {
    BarcodeDrawing d;
    return ours.Build(d) == kNoErr;
  });
  AddZintSides(sides, [&state] { return ZintVersion40(state, HeadlineData()); });
  if (QrencodeApi::Get().encode) sides.Add("qrencode", [] { return QrencodeVersion40(HeadlineData()); });
  for (auto _ : state)
    if (!sides.Round(state)) return;
  sides.SetCounters(state);
}
BENCHMARK(BM_QrSymbol40L_Ratios)->Unit(benchmark::kMillisecond);

// zint's vector output alone, on a QR Code at the capacity of version 10, 20, 30 and 40 (level L,
// bytes), encoded once: the pass that merges its rectangles grows with about the square of their
// number, which is why the "…_Zint" rows are not the parity rows (counter rectangles: the dark
// modules before merging).
void BM_ZintQrVectorOutput(benchmark::State& state) {
  static constexpr int kBytesAtL[] = {271, 858, 1732, 2953};  // versions 10, 20, 30, 40
  const int version = static_cast<int>(state.range(0));
  const std::string data = QrBenchBytes(static_cast<std::size_t>(kBytesAtL[version / 10 - 1]));
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = BARCODE_QRCODE;
  symbol->option_1 = 1;
  symbol->option_2 = version;
  if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) >=
      ZINT_ERROR) {
    state.SkipWithError(symbol->errtxt);
    ZBarcode_Delete(symbol);
    return;
  }
  for (auto _ : state)
    if (ZBarcode_Buffer_Vector(symbol, 0) >= ZINT_ERROR) state.SkipWithError(symbol->errtxt);
  state.counters["rectangles"] = static_cast<double>(ZintLinearDrawing(symbol));
  ZBarcode_Delete(symbol);
}
BENCHMARK(BM_ZintQrVectorOutput)->Arg(10)->Arg(20)->Arg(30)->Arg(40)->Unit(benchmark::kMillisecond);

// The penalty of one masked version-40 matrix.
void BM_ScoreQrMask40(benchmark::State& state) {
  std::vector<std::uint8_t> codewords;
  const std::string& data = HeadlineData();
  if (EncodeQrPart({1, 40, 0}, EncodingMode::kByte,
                   {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}, {}, false, codewords) != kNoErr) {
    state.SkipWithError("not encoded");
    return;
  }
  ModuleMatrix m;
  BuildQrMatrix(1, 40, 0, codewords, 3, m);
  for (auto _ : state) benchmark::DoNotOptimize(ScoreQrMask(m));
}
BENCHMARK(BM_ScoreQrMask40)->Unit(benchmark::kMicrosecond);

// The automatic mask of one version-40 matrix: the eight masks scored with their format cells.
void BM_ChooseQrMask40(benchmark::State& state) {
  std::vector<std::uint8_t> codewords;
  const std::string& data = HeadlineData();
  if (EncodeQrPart({1, 40, 0}, EncodingMode::kByte,
                   {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}, {}, false, codewords) != kNoErr) {
    state.SkipWithError("not encoded");
    return;
  }
  ModuleMatrix m;
  BuildQrMatrix(1, 40, 0, codewords, 0, m);
  ApplyQrMask(m, 0);  // back to unmasked
  int mask = -1;
  for (auto _ : state) benchmark::DoNotOptimize(ChooseQrMask(1, 40, 0, m, &mask));
  state.counters["mask"] = mask;
}
BENCHMARK(BM_ChooseQrMask40)->Unit(benchmark::kMicrosecond);

// 16 parts at 40-H: the time of the whole set and the memory its drawing holds (the path entries
// with their points; the drawings reuse their blocks, so the heap's own figures would not show it).
void BM_QrSixteenParts40H(benchmark::State& state) {
  OurQrSymbol ours(QrBenchBytes(16 * 1260), 3, 40, 16);  // 40-H holds 1,270 bytes a part with its header
  double drawingMb = 0;
  std::int32_t paths = 0;
  for (auto _ : state) {
    BarcodeDrawing d;
    if (ours.Build(d) != kNoErr) state.SkipWithError("the set was not built");
    drawingMb = static_cast<double>(d.pathCapacity()) * (sizeof(BarPath) + kPathPointRoom * sizeof(AIRealPoint)) /
                (1024.0 * 1024.0);  // the entries the geometry allocated
    paths = d.pathCount;
  }
  state.counters["parts"] = ours.env.globals().dataPartCount;
  state.counters["paths"] = paths;
  state.counters["drawing_MB"] = drawingMb;
}
BENCHMARK(BM_QrSixteenParts40H)->Unit(benchmark::kMillisecond);

}  // namespace
