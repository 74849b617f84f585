// Laying out a story again after a change of its features: what every measurement of the
// text-width fitting costs (about 15 tracking and 10 ratio measurements per frame and record).
#include <benchmark/benchmark.h>

#include "host/text/layout.h"
#include "host/text/story.h"

namespace {

using namespace host::text;

Story AreaStory(const char16_t* text, const char* font) {
  Story s;
  CharFeatures f;
  f.font = font;
  f.size = 9;
  s.SetCharFeatures(0, 0, f);
  s.Insert(0, text);
  Frame frame;
  frame.kind = FrameKind::kArea;
  frame.area = {0, 0, 120, -40};
  s.Frames().push_back(frame);
  return s;
}

void Relayout(benchmark::State& state, const char16_t* text, const char* font) {
  Story s = AreaStory(text, font);
  std::int32_t tracking = 0;
  for (auto _ : state) {
    tracking = (tracking + 7) % 200;
    s.ModifyCharFeatures(0, s.Size(), [&](CharFeatures& c) { c.tracking = tracking; });
    benchmark::DoNotOptimize(s.Layout().laidOut);
  }
}

void BM_RelayoutLatinAddress(benchmark::State& state) {
  Relayout(state, u"QAVI7 Sample Trading Co., Ltd. 1-2-3 Example Street, Springfield 4901234567894", "DejaVuSans");
}
void BM_RelayoutJapaneseAddress(benchmark::State& state) {
  Relayout(state, u"東京都千代田区組版町一丁目二番三号 組版QAVI7株式会社 営業部", "IPAGothic");
}

// One paragraph of N units (words of ten) laid out again: the cost per unit must not grow with the
// paragraph (a data-merge field may fill a story to its 132,094 units).
void BM_RelayoutLongParagraph(benchmark::State& state) {
  std::u16string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += u"abcdefghi ";
  text.resize(static_cast<std::size_t>(state.range(0)));
  Story s = AreaStory(text.c_str(), "OCRB-Regular");
  s.Frames()[0].area = {0, 0, 560, -800};
  std::int32_t tracking = 0;
  for (auto _ : state) {
    tracking = (tracking + 7) % 200;
    s.ModifyCharFeatures(0, s.Size(), [&](CharFeatures& c) { c.tracking = tracking; });
    benchmark::DoNotOptimize(s.Layout().laidOut);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_RelayoutLatinAddress);
BENCHMARK(BM_RelayoutJapaneseAddress);
BENCHMARK(BM_RelayoutLongParagraph)->Arg(1000)->Arg(10000)->Arg(132094)->Unit(benchmark::kMillisecond);

}  // namespace
