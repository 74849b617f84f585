// The QR Code symbol, the headline: one version-40 symbol of 2,953 bytes at level L with the full
// automatic mask evaluation (encode, eight masks scored, geometry of every dark module) beside zint
// (automatic mask, version 40; with and without its vector output) and libqrencode
// (QRcode_encodeData, version 40) on the same bytes, in one binary, with the ratios; ScoreQrMask alone on one matrix; and a set of 16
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
#include "bench/matrix/qr/qrencode_bench_support.h"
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
  // 0, or an error; the drawing stays filled.
  AIErr Build(BarcodeDrawing& d) {
    if (!ChooseQrVersion(*p, nullptr, nullptr)) return kCannotEncodeErr;
    d.pathCount = QrDrawingPathRoom(p->chosenVersion, env.globals().dataPartCount);
    if (const AIErr e = d.AllocPaths(); e != kNoErr) return e;
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    return BuildQrGeometry(*p, d, placement, {}, {});
  }
};

// zint's version-40 symbol at level L with its automatic mask, encoded and (unless encodeOnly)
// buffered as vectors, as our side builds its drawing.
void ZintVersion40(const std::string& data, benchmark::State& state, bool encodeOnly = false) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = BARCODE_QRCODE;
  symbol->option_1 = 1;  // L
  symbol->option_2 = 40;
  symbol->input_mode = DATA_MODE;
  if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) >=
          ZINT_ERROR ||
      (!encodeOnly && ZBarcode_Buffer_Vector(symbol, 0) >= ZINT_ERROR))
    state.SkipWithError(symbol->errtxt);
  benchmark::DoNotOptimize(symbol->vector);
  ZBarcode_Delete(symbol);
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
  for (auto _ : state) ZintVersion40(HeadlineData(), state);
}
BENCHMARK(BM_QrSymbol40L_Zint)->Unit(benchmark::kMillisecond);

void BM_QrSymbol40L_ZintEncode(benchmark::State& state) {
  for (auto _ : state) ZintVersion40(HeadlineData(), state, true);
}
BENCHMARK(BM_QrSymbol40L_ZintEncode)->Unit(benchmark::kMillisecond);

void BM_QrSymbol40L_Libqrencode(benchmark::State& state) {
  if (!QrencodeApi::Get().encode) {
    state.SkipWithError("libqrencode.so.4 not found");
    return;
  }
  for (auto _ : state)
    if (!QrencodeVersion40(HeadlineData())) state.SkipWithError("libqrencode refused the data");
}
BENCHMARK(BM_QrSymbol40L_Libqrencode)->Unit(benchmark::kMillisecond);

// The three side by side in one loop (processor time), the ratios as counters; the table's ratio
// lines give ours beside zint, this row adds libqrencode.
void BM_QrSymbol40L_Ratios(benchmark::State& state) {
  OurQrSymbol ours(HeadlineData(), 0, 40, 1);
  double tOurs = 0, tZint = 0, tQrencode = 0;
  for (auto _ : state) {
    const double t0 = QrBenchCpuMs();
    {
      BarcodeDrawing d;
      if (ours.Build(d) != kNoErr) state.SkipWithError("the symbol was not built");
    }
    const double t1 = QrBenchCpuMs();
    ZintVersion40(HeadlineData(), state, true);
    const double t2 = QrBenchCpuMs();
    const bool haveQrencode = QrencodeVersion40(HeadlineData());
    const double t3 = QrBenchCpuMs();
    tOurs += t1 - t0;
    tZint += t2 - t1;
    if (haveQrencode) tQrencode += t3 - t2;
  }
  SetQrRatioCounters(state, tOurs, tZint, tQrencode);
}
BENCHMARK(BM_QrSymbol40L_Ratios)->Unit(benchmark::kMillisecond);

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
                (1024.0 * 1024.0);
    paths = d.pathCount;
  }
  state.counters["parts"] = ours.env.globals().dataPartCount;
  state.counters["paths"] = paths;
  state.counters["drawing_MB"] = drawingMb;
}
BENCHMARK(BM_QrSixteenParts40H)->Unit(benchmark::kMillisecond);

}  // namespace
