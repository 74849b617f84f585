// The Data Matrix panel's data check, run on every keystroke in the data field: the record handed
// to the controller (DataMatrixCtrlr::ApplyPanelData: the data stored, their display form, the
// preparation, the automatic encodation and size choice and the usage text) on 100 bytes, 1,500
// bytes and a full 16,383-byte field of typed text, beside zint encoding the same text ("…_Zint…"
// rows; the ratios follow the table). The full field passes the largest symbol: both sides refuse
// it, so that row shows what a keystroke in a full field costs, not a like-for-like encoding.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <memory>
#include <string>

#include "bench/zint_bench_support.h"
#include "symbologies/matrix/datamatrix/datamatrix_ctrlr.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"

namespace {

std::string DmTypedText(std::size_t n) {
  static const std::string words = "Lot 42, shelf B; Data Matrix ECC 200 order 0123456789. ";
  std::string s;
  while (s.size() < n) s += words;
  return s.substr(0, n);
}

void DmPanelCheck(benchmark::State& state, std::size_t bytes, bool fits) {
  dm_symbol_test::DmWorkRecord work;
  auto block = std::make_unique<DataMatrixParams>();
  SetDataMatrixFactoryNumbers(*block);
  DataMatrixCtrlr ctrlr;
  ctrlr.params = block.get();
  DataMatrixPanelData record;
  record.data = DmTypedText(bytes);
  record.squareSizeItem = record.rectSizeItem = record.encodationItem = 0;  // automatic
  bool rewritten = false;
  if ((ctrlr.ApplyPanelData(record, &rewritten) == 0) != fits) {
    state.SkipWithError(fits ? "the text does not fit" : "the text was expected to fail");
  } else {
    for (auto _ : state) benchmark::DoNotOptimize(ctrlr.ApplyPanelData(record, &rewritten));
  }
  ctrlr.params = nullptr;
}

void DmPanelZint(benchmark::State& state, std::size_t bytes, bool fits) {
  const std::string text = DmTypedText(bytes);
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_DATAMATRIX;
    symbol->input_mode = DATA_MODE;
    const int result =
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    benchmark::DoNotOptimize(symbol->rows);
    ZBarcode_Delete(symbol);
    if ((result < ZINT_ERROR) != fits) {
      state.SkipWithError(fits ? "zint refused the text" : "zint accepted the text");
      break;
    }
  }
}

void BM_DataMatrixPanelCheck100_Ours(benchmark::State& state) { DmPanelCheck(state, 100, true); }
void BM_DataMatrixPanelCheck100_ZintEncode(benchmark::State& state) { DmPanelZint(state, 100, true); }
void BM_DataMatrixPanelCheck1500_Ours(benchmark::State& state) { DmPanelCheck(state, 1500, true); }
void BM_DataMatrixPanelCheck1500_ZintEncode(benchmark::State& state) { DmPanelZint(state, 1500, true); }
void BM_DataMatrixPanelCheck16k_Ours(benchmark::State& state) { DmPanelCheck(state, 16383, false); }
void BM_DataMatrixPanelCheck16k_ZintEncode(benchmark::State& state) { DmPanelZint(state, 16383, false); }

BENCHMARK(BM_DataMatrixPanelCheck100_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataMatrixPanelCheck100_ZintEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataMatrixPanelCheck1500_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataMatrixPanelCheck1500_ZintEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataMatrixPanelCheck16k_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataMatrixPanelCheck16k_ZintEncode)->Unit(benchmark::kMicrosecond);

}  // namespace
