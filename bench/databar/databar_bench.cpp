// GS1 DataBar Stacked Omnidirectional of (01)04901234567894: our data check, element list and three
// separator rows beside zint encoding and vector-buffering the same GTIN (BARCODE_DBAR_OMNSTK), in
// the same binary. The largest CC-B component (4 columns, 44 rows): our composite data check and
// the component's drawing beside zint's whole Omnidirectional composite of the same data
// (BARCODE_DBAR_OMN_CC, CC-B). The largest Expanded Stacked with CC-B (22 symbol characters, 2 per
// row, under the largest CC-B): our data checks, element list and geometry beside zint's
// BARCODE_DBAR_EXPSTK_CC of the same data. The ratio between the rows is watched, not the time.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <array>
#include <memory>
#include <string>

#include "bench/zint_bench_support.h"
#include "plugin/globals.h"
#include "symbologies/databar/base928.h"
#include "symbologies/databar/composite.h"
#include "symbologies/databar/composite_rows.h"
#include "symbologies/databar/databar_art.h"
#include "symbologies/databar/databar_params_ops.h"
#include "symbologies/databar/rss14.h"
#include "symbologies/databar/rss_expanded.h"
#include "symbologies/databar/rss_expanded_geometry.h"

namespace {

const std::string kGtinData = "(01)0490123456789";
const std::string kZintData = "0490123456789";

void BM_Rss14StackedOmni_Ours(benchmark::State& state) {
  auto globals = std::make_unique<QaviGlobals>();
  gQaviGlobals = globals.get();
  for (auto _ : state) {
    PascalText data{};
    data[0] = static_cast<std::uint8_t>(kGtinData.size());
    std::copy(kGtinData.begin(), kGtinData.end(), data.begin() + 1);
    char check[2];
    EncodeRss14(data, check);
    std::array<std::int32_t, kRss14StackedElements> elements{};
    std::array<std::int32_t, kRssSeparatorMostRuns> separators{};
    std::int16_t count = 0, separatorCount = 0;
    bool finder3 = false;
    ComputeRss14Widths(elements, count, true, false, finder3);
    BuildStackedOmniSeparators(separators, separatorCount, std::span(elements).first(static_cast<std::size_t>(count)),
                               finder3);
    benchmark::DoNotOptimize(separators[static_cast<std::size_t>(separatorCount - 1)]);
  }
  gQaviGlobals = nullptr;
}
void BM_Rss14StackedOmni_Zint(benchmark::State& state) {
  for (auto _ : state)
    if (!ZintEncodeAndBuffer(state, BARCODE_DBAR_OMNSTK, kZintData)) return;
}

BENCHMARK(BM_Rss14StackedOmni_Ours);
ZINT_ROWS(BM_Rss14StackedOmni_Zint);

// Fills CC-B on 4 columns to its 44 rows: 148 bytes of bits (checked by the benchmark itself).
const std::string kLargestCcB = "(91)" + std::string(90, 'q') + "(92)" + std::string(62, 'r');

std::string ZintComposite(std::string typed) {
  for (char& c : typed) c = c == '(' ? '[' : c == ')' ? ']' : c;
  return typed;
}

void BM_LargestCcB_Ours(benchmark::State& state) {
  auto globals = std::make_unique<QaviGlobals>();
  gQaviGlobals = globals.get();
  BuildBase928PowerTable();
  BarcodeDrawing drawing;
  drawing.pathCount = 1 + 44 * 52 / 2;  // room for the component's bars, allocated once
  if (drawing.AllocPaths() != 0) state.SkipWithError("no paths");
  for (auto _ : state) {
    PascalText data{};
    data[0] = static_cast<std::uint8_t>(kLargestCcB.size());
    std::copy(kLargestCcB.begin(), kLargestCcB.end(), data.begin() + 1);
    globals->composite.kind = kCompositeCcB;
    if (!CheckCompositeData(data, "", 4) || globals->composite.rows != 44) {
      state.SkipWithError("the data does not fill the largest CC-B");
      break;
    }
    AIRealPoint at{0, 0};
    std::int32_t path = 1;
    if (DrawCompositeComponent(at, drawing, path, 0.72, 1.44) != 0) {
      state.SkipWithError("the component was not drawn");
      break;
    }
    benchmark::DoNotOptimize(drawing.paths[path - 1].lineWidth);
  }
  gQaviGlobals = nullptr;
}
void BM_LargestCcB_Zint(benchmark::State& state) {
  const std::string data = ZintComposite(kLargestCcB);
  for (auto _ : state)
    if (!ZintEncodeAndBuffer(state, BARCODE_DBAR_OMN_CC, data, 0, 2, "0490123456789")) return;
}

BENCHMARK(BM_LargestCcB_Ours);
ZINT_ROWS(BM_LargestCcB_Zint);

// 22 symbol characters: the GTIN and AI 91 with 56 digits.
const std::string kLargestExpanded = "(01)04901234567894(91)" + std::string(56, '7');

PascalText ToPascal(const std::string& s) {
  PascalText p{};
  p[0] = static_cast<std::uint8_t>(s.size());
  std::copy(s.begin(), s.end(), p.begin() + 1);
  return p;
}

void BM_LargestExpandedStackedCcB_Ours(benchmark::State& state) {
  auto globals = std::make_unique<QaviGlobals>();
  gQaviGlobals = globals.get();
  BuildBase928PowerTable();
  std::array<char, kBitStrRssExpBytes> bits{};
  globals->bitStr_RSSExp = bits.data();
  auto drawing = std::make_unique<BarcodeDrawing>();
  drawing->pathCount = 3000;  // the component's bars, the rows and their separators, allocated once
  if (drawing->AllocPaths() != 0) state.SkipWithError("no paths");
  DataBarGeometryParams p;
  p.version = 7;
  p.segmentsPerRow = 2;
  p.linearTextShown = false;
  for (auto _ : state) {
    PascalText linear = ToPascal(kLargestExpanded);
    std::int16_t flag = 0;
    char check[2];
    if (!EncodeRssExpanded(linear, flag, true, true, "", check) || globals->expanded.symbolCharacters != 22) {
      state.SkipWithError("the linear data is not the largest");
      break;
    }
    PascalText twoD = ToPascal(kLargestCcB);
    globals->composite.kind = kCompositeCcB;
    if (!CheckCompositeData(twoD, "", 10) || globals->composite.rows != 44) {
      state.SkipWithError("the data does not fill the largest CC-B");
      break;
    }
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    if (BuildRssExpandedGeometry(p, bits.data(), {}, *drawing, placement) != 0) {
      state.SkipWithError("the symbol was not drawn");
      break;
    }
    benchmark::DoNotOptimize(drawing->paths[drawing->pathCount - 1].lineWidth);
  }
  globals->bitStr_RSSExp = nullptr;
  gQaviGlobals = nullptr;
}
void BM_LargestExpandedStackedCcB_Zint(benchmark::State& state) {
  const std::string data = ZintComposite(kLargestCcB);
  const std::string primary = ZintComposite(kLargestExpanded);
  for (auto _ : state)
    if (!ZintEncodeAndBuffer(state, BARCODE_DBAR_EXPSTK_CC, data, 1, 2, primary)) return;
}

BENCHMARK(BM_LargestExpandedStackedCcB_Ours);
ZINT_ROWS(BM_LargestExpandedStackedCcB_Zint);

// The same symbol as the data merge makes it per record: the record's data check (linear and 2-D)
// and its drawing, the paths allocated at the version's capacity each time (no host art).
void BM_RecordExpandedStackedCcB_Ours(benchmark::State& state) {
  auto globals = std::make_unique<QaviGlobals>();
  gQaviGlobals = globals.get();
  BuildBase928PowerTable();
  std::array<char, kBitStrRssExpBytes> bits{};
  globals->bitStr_RSSExp = bits.data();
  Params_RSS p = RssFactoryNumbers(RssFamily::kExpanded);
  p.version = 7;
  p.segmentsPerRow = 2;
  p.linearTextShown = 0;
  for (auto _ : state) {
    StoreRssLinearData(p, kLargestExpanded);
    StoreRssCompositeData(p, kLargestCcB);
    char check[16];
    if (!CheckRssExpandedData(p, check) || globals->expanded.symbolCharacters != 22 || globals->composite.rows != 44) {
      state.SkipWithError("the record does not hold the largest symbol");
      break;
    }
    BarcodeDrawing drawing;
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    if (DrawRssSymbol(p, RssFamily::kExpanded, drawing, placement, HeapTextInfoAllocator::Instance()) != 0) {
      state.SkipWithError("the symbol was not drawn");
      break;
    }
    benchmark::DoNotOptimize(drawing.paths[drawing.pathCount - 1].lineWidth);
  }
  globals->bitStr_RSSExp = nullptr;
  gQaviGlobals = nullptr;
}
void BM_RecordExpandedStackedCcB_Zint(benchmark::State& state) {
  const std::string data = ZintComposite(kLargestCcB);
  const std::string primary = ZintComposite(kLargestExpanded);
  for (auto _ : state)
    if (!ZintEncodeAndBuffer(state, BARCODE_DBAR_EXPSTK_CC, data, 1, 2, primary)) return;
}

BENCHMARK(BM_RecordExpandedStackedCcB_Ours);
ZINT_ROWS(BM_RecordExpandedStackedCcB_Zint);

}  // namespace
