// GS1 DataBar Stacked Omnidirectional of (01)04901234567894: our record's data check and its
// drawing beside zint's symbol of the same GTIN (BARCODE_DBAR_OMNSTK), in the same binary. The
// whole DataBar-14 with the largest CC-B component (4 columns, 44 rows) on both sides: our record's
// checks (linear and 2-D) and drawing beside zint's Omnidirectional composite of the same data
// (BARCODE_DBAR_OMN_CC, CC-B). The largest Expanded Stacked with CC-B (22 symbol characters, 2 per
// row, under the largest CC-B): our data checks, element list and geometry beside zint's
// BARCODE_DBAR_EXPSTK_CC of the same data. zint's side each time: its vector output, its encoding
// alone and its linear drawing (zint_bench_support.h). The ratio between the rows is watched.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "bench/zint_bench_support.h"
#include "plugin/globals.h"
#include "symbologies/databar/composite/base928.h"
#include "symbologies/databar/composite/composite.h"
#include "symbologies/databar/composite/composite_rows.h"
#include "symbologies/databar/databar_art.h"
#include "symbologies/databar/databar_params_ops.h"
#include "symbologies/databar/rss14.h"
#include "symbologies/databar/rss_expanded.h"
#include "symbologies/databar/rss_expanded_geometry.h"

namespace {

const std::string kGtinData = "(01)0490123456789";
const std::string kZintData = "0490123456789";

// A record of the family checked and drawn as the panel and the data merge do (the record's check,
// then the drawing at the version's capacity, no host art); holds() tells whether the check made the
// symbol asked for. The work record is the caller's.
template <class Holds>
struct OurRssRecord {
  Params_RSS p;
  RssFamily family;
  std::string linear, twoD;
  Holds holds;
  const char* failure = nullptr;

  // One symbol checked and drawn; false (failure says why) when it was not.
  bool Once() {
    StoreRssLinearData(p, linear);
    StoreRssCompositeData(p, twoD);
    char check[16];
    if (!CheckRssData(p, family, check) || !holds()) {
      failure = "the record does not hold the symbol asked for";
      return false;
    }
    BarcodeDrawing drawing;
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    if (DrawRssSymbol(p, family, drawing, placement, HeapTextInfoAllocator::Instance()) != 0) {
      failure = "the symbol was not drawn";
      return false;
    }
    benchmark::DoNotOptimize(drawing.paths[drawing.pathCount - 1].lineWidth);
    return true;
  }
};

// The record's symbol per iteration, or, with `zint` (a zint symbol of the same data as this
// thread's zint rows ask), the two interleaved as a `_Ratios` row.
template <class Holds>
void RunRssRecord(benchmark::State& state, Params_RSS p, RssFamily family, const std::string& linear,
                  const std::string& twoD, Holds holds, std::function<bool()> zint = {}) {
  OurRssRecord<Holds> ours{p, family, linear, twoD, holds};
  if (zint) {
    RunZintRatios(state, [&] { return ours.Once(); }, zint);
    return;
  }
  for (auto _ : state)
    if (!ours.Once()) {
      state.SkipWithError(ours.failure);
      break;
    }
}

// A DataBar-14 record of the version without text, with ccRows composite rows (0: none asked).
void RunRss14Record(benchmark::State& state, std::int16_t version, const std::string& twoD, std::int16_t ccRows,
                    std::function<bool()> zint = {}) {
  auto globals = std::make_unique<QaviGlobals>();
  gQaviGlobals = globals.get();
  Params_RSS p = RssFactoryNumbers(RssFamily::k14);
  p.version = version;
  p.linearTextShown = 0;
  RunRssRecord(state, p, RssFamily::k14, kGtinData, twoD,
               [&] { return ccRows == 0 || globals->composite.rows == ccRows; }, zint);
  gQaviGlobals = nullptr;
}

constexpr std::int16_t kRss14StackedOmni = 3;
constexpr std::int16_t kRss14OmniCcB = 10;

void BM_Rss14StackedOmni_Ours(benchmark::State& state) { RunRss14Record(state, kRss14StackedOmni, "", 0); }
void BM_Rss14StackedOmni_Zint(benchmark::State& state) {
  for (auto _ : state)
    if (!ZintEncodeAndBuffer(state, BARCODE_DBAR_OMNSTK, kZintData)) return;
}
void BM_Rss14StackedOmni_Ratios(benchmark::State& state) {
  RunRss14Record(state, kRss14StackedOmni, "", 0,
                 [&state] { return ZintEncodeAndBuffer(state, BARCODE_DBAR_OMNSTK, kZintData); });
}

BENCHMARK(BM_Rss14StackedOmni_Ours);
ZINT_ROWS(BM_Rss14StackedOmni_Zint);
BENCHMARK(BM_Rss14StackedOmni_Ratios);

// Fills CC-B on 4 columns to its 44 rows: 148 bytes of bits (checked by the benchmark itself).
const std::string kLargestCcB = "(91)" + std::string(90, 'q') + "(92)" + std::string(62, 'r');

std::string ZintComposite(std::string typed) {
  for (char& c : typed) c = c == '(' ? '[' : c == ')' ? ']' : c;
  return typed;
}

// The whole DataBar-14 with the largest CC-B on both sides.
void BM_LargestCcB_Ours(benchmark::State& state) { RunRss14Record(state, kRss14OmniCcB, kLargestCcB, 44); }
void BM_LargestCcB_Zint(benchmark::State& state) {
  const std::string data = ZintComposite(kLargestCcB);
  for (auto _ : state)
    if (!ZintEncodeAndBuffer(state, BARCODE_DBAR_OMN_CC, data, 0, 2, "0490123456789")) return;
}
void BM_LargestCcB_Ratios(benchmark::State& state) {
  const std::string data = ZintComposite(kLargestCcB);
  RunRss14Record(state, kRss14OmniCcB, kLargestCcB, 44, [&] {
    return ZintEncodeAndBuffer(state, BARCODE_DBAR_OMN_CC, data, 0, 2, "0490123456789");
  });
}

BENCHMARK(BM_LargestCcB_Ours);
ZINT_ROWS(BM_LargestCcB_Zint);
BENCHMARK(BM_LargestCcB_Ratios);

// 22 symbol characters: the GTIN and AI 93 with 56 digits (AI 91 and 92 are the CC-B's: a composite
// whose two parts give one AI two values is refused).
const std::string kLargestExpanded = "(01)04901234567894(93)" + std::string(56, '7');

PascalText ToPascal(const std::string& s) {
  PascalText p{};
  p[0] = static_cast<std::uint8_t>(s.size());
  std::copy(s.begin(), s.end(), p.begin() + 1);
  return p;
}

void BM_LargestExpandedStackedCcB_Ours(benchmark::State& state) {
  auto globals = std::make_unique<QaviGlobals>();
  gQaviGlobals = globals.get();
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
void RunRecordExpandedStackedCcB(benchmark::State& state, std::function<bool()> zint = {}) {
  auto globals = std::make_unique<QaviGlobals>();
  gQaviGlobals = globals.get();
  std::array<char, kBitStrRssExpBytes> bits{};
  globals->bitStr_RSSExp = bits.data();
  Params_RSS p = RssFactoryNumbers(RssFamily::kExpanded);
  p.version = 7;
  p.segmentsPerRow = 2;
  p.linearTextShown = 0;
  RunRssRecord(
      state, p, RssFamily::kExpanded, kLargestExpanded, kLargestCcB,
      [&] { return globals->expanded.symbolCharacters == 22 && globals->composite.rows == 44; }, zint);
  globals->bitStr_RSSExp = nullptr;
  gQaviGlobals = nullptr;
}
bool ZintExpandedStackedCcB(benchmark::State& state) {
  static const std::string data = ZintComposite(kLargestCcB);
  static const std::string primary = ZintComposite(kLargestExpanded);
  return ZintEncodeAndBuffer(state, BARCODE_DBAR_EXPSTK_CC, data, 1, 2, primary);
}
void BM_RecordExpandedStackedCcB_Ours(benchmark::State& state) { RunRecordExpandedStackedCcB(state); }
void BM_RecordExpandedStackedCcB_Zint(benchmark::State& state) {
  for (auto _ : state)
    if (!ZintExpandedStackedCcB(state)) return;
}
void BM_RecordExpandedStackedCcB_Ratios(benchmark::State& state) {
  RunRecordExpandedStackedCcB(state, [&state] { return ZintExpandedStackedCcB(state); });
}

BENCHMARK(BM_RecordExpandedStackedCcB_Ours);
ZINT_ROWS(BM_RecordExpandedStackedCcB_Zint);
BENCHMARK(BM_RecordExpandedStackedCcB_Ratios);

}  // namespace
