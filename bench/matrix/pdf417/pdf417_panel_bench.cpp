// The PDF417 panel's data refresh, run on every keystroke in the data field: the display form of
// the typed text (EncodePdf417Mnemonics) and the usage text (PDF417Ctrlr::FormatUsageText, which
// prepares and encodes the data) on 1 KB and 8 KB of typed text, beside zint encoding the same
// text ("…_Zint…" rows; the ratios follow the table). 8 KB of text needs more than one symbol: both
// sides refuse it, zint at once by its length, ours when the 928th codeword is reached, so that
// row's ratio shows what a keystroke in a full field costs rather than a like-for-like encoding.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <memory>
#include <string>

#include "bench/zint_bench_support.h"
#include "symbologies/matrix/pdf417/pdf417_ctrlr.h"
#include "symbologies/matrix/pdf417/pdf417_encoder.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"
#include "tests/matrix/pdf417/pdf417_test_support.h"

namespace {

std::string Pdf417TypedText(std::size_t n) {
  static const std::string words = "Lot 42, shelf B; PDF417 Symbology Standard <CR><LF>";
  std::string s;
  while (s.size() < n) s += words;
  return s.substr(0, n);
}

void Pdf417UsageRefresh(benchmark::State& state, std::size_t bytes) {
  pdf417_test::Pdf417WorkRecord record;
  auto block = std::make_unique<Pdf417Params>(Pdf417FactoryNumbers());
  block->requestedColumns = -1;
  StorePdf417Data(*block, Pdf417TypedText(bytes));
  PDF417Ctrlr ctrlr;
  ctrlr.params = block.get();
  std::string usage;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EncodePdf417Mnemonics(block->data, kPdf417PanelDataBytes + 1));
    benchmark::DoNotOptimize(ctrlr.FormatUsageText(usage));
  }
  ctrlr.params = nullptr;
}

void Pdf417ZintRefresh(benchmark::State& state, std::size_t bytes) {
  const std::string text = Pdf417TypedText(bytes);
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    benchmark::DoNotOptimize(
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())));
    ZBarcode_Delete(symbol);
  }
}

void BM_Pdf417UsageText1k_Ours(benchmark::State& state) { Pdf417UsageRefresh(state, 1024); }
void BM_Pdf417UsageText1k_ZintEncode(benchmark::State& state) { Pdf417ZintRefresh(state, 1024); }
void BM_Pdf417UsageText8k_Ours(benchmark::State& state) { Pdf417UsageRefresh(state, 8191); }
void BM_Pdf417UsageText8k_ZintEncode(benchmark::State& state) { Pdf417ZintRefresh(state, 8191); }

BENCHMARK(BM_Pdf417UsageText1k_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pdf417UsageText1k_ZintEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pdf417UsageText8k_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pdf417UsageText8k_ZintEncode)->Unit(benchmark::kMicrosecond);

}  // namespace
