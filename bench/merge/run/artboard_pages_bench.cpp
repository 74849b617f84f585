// Pages on added artboards over 100 and over 1,000 records: one cell per page, the page limit
// raised to the record count, a template of a text frame, a JAN-13 symbol group and an image
// placeholder, each filled from its record (the symbol regenerated, a 40 x 20 pixel PNG placed).
// Each iteration fills a fresh template in a fresh document, after one untimed run, so that both
// sizes run warm. Reported per record: the cost of a record must be the same at both sizes (the ratio
// is what is watched).
#include <benchmark/benchmark.h>

#include "bench/merge/run/merge_bench_host.h"
#include "merge/run/artboard_pages.h"
#include "merge/run/run_plan.h"

namespace {

using merge_bench::MergeBenchHost;
using merge_bench::PlacedImages;

void BM_PagesOnAddedArtboards(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  MergeBenchHost host(records);
  PageSettings settings;
  SetDefaultPageSettings(&settings);
  settings.keepAssignment = 0;
  settings.artboardsPerDocument = static_cast<std::int16_t>(records);
  // One run on a fresh template; timed only inside the loop. False with the state failed.
  const auto run = [&](bool timed) {
    if (timed) state.PauseTiming();
    KumihanRunPlan plan;
    if (!host.NewTemplate() || PrecountPages(settings, &plan, false, false) != kNoErr) {
      state.SkipWithError("the template or its plan failed");
      return false;
    }
    plan.addBeyondLimit = 1;
    if (timed) state.ResumeTiming();
    const AIErr err = ImportPagesOnArtboards(settings, &plan, false);
    if (timed) state.PauseTiming();
    if ((err != kNoErr && err != FourCC("!eOF")) || PlacedImages() != records) {
      state.SkipWithError("the run failed");
      return false;
    }
    if (timed) state.ResumeTiming();
    return true;
  };
  // Both sizes warm: one untimed run first, so that no size pays the first run's costs (a cold
  // single run of the larger size read as growth).
  if (!run(false)) return;
  for (auto _ : state)
    if (!run(true)) break;
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * records);
  state.SetLabel("items are records");
}

}  // namespace

BENCHMARK(BM_PagesOnAddedArtboards)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
