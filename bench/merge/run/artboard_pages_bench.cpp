// Pages on added artboards over 100 and over 1,000 records: one cell per page, the page limit
// raised to the record count, a template of a text frame, a JAN-13 symbol group and an image
// placeholder, each filled from its record (the symbol regenerated, a 40 x 20 pixel PNG placed).
// Each iteration fills a fresh template in a fresh document, after one untimed run, so that both
// sizes run warm. Reported per record: the cost of a record must be the same at both sizes (the ratio
// is what is watched).
// Then QR labels (a text and a QR Code of version 3, 29 x 29 modules) over 1,000 and 10,000
// records, 2 x 5 labels a page, every page on an added artboard of one document: the resident
// memory of the whole process at its peak (peak_resident_MiB; 10,000 labels hold about four
// million module paths) and the heap the filled document holds (heap_MiB), with the paths on the
// pages.
#include <benchmark/benchmark.h>

#include "bench/memory_probe.h"
#include "bench/merge/run/merge_bench_host.h"
#include "bench/setup_size.h"
#include "merge/run/artboard_pages.h"
#include "merge/run/run_plan.h"

namespace {

using merge_bench::MergeBenchHost;
using merge_bench::PlacedImages;

void BM_PagesOnAddedArtboards(benchmark::State& state) {
  const int records = static_cast<int>(bench_support::SetupSize(state.range(0)));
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

void BM_QrLabelsOnAddedArtboards(benchmark::State& state) {
  const int records = static_cast<int>(bench_support::SetupSize(state.range(0)));
  MergeBenchHost host(records);
  PageSettings settings;
  SetDefaultPageSettings(&settings);
  merge_bench::SetDocumentRunSettings(settings);
  settings.unitWidth = 140;
  settings.unitHeight = 70;
  settings.arrayWidth = 280;
  settings.arrayHeight = 350;
  settings.artboardsPerDocument = static_cast<std::int16_t>((records + 9) / 10);
  double peakMiB = 0, heapMiB = 0, paths = 0;
  for (auto _ : state) {
    state.PauseTiming();
    KumihanRunPlan plan;
    if (!host.NewQrLabelTemplate(140, 70) || PrecountPages(settings, &plan, false, false) != kNoErr) {
      state.SkipWithError("the template or its plan failed");
      break;
    }
    plan.addBeyondLimit = 1;
    const std::size_t heapBefore = bench_support::HeapInUse();
    bench_support::ResetPeakResident();
    state.ResumeTiming();
    const AIErr err = ImportPagesOnArtboards(settings, &plan, false);
    state.PauseTiming();
    peakMiB = bench_support::MiB(static_cast<double>(bench_support::PeakResidentBytes()));
    heapMiB = bench_support::MiB(static_cast<double>(bench_support::HeapInUse()) - static_cast<double>(heapBefore));
    const host::doc::Art& layer = *host.Doc()->CurrentLayer()->group;
    paths = 0;
    for (const host::doc::Art* a : host.Doc()->AllArt()) paths += a->type == kPathArt;
    if ((err != kNoErr && err != FourCC("!eOF")) || layer.children.size() != 2u * static_cast<std::size_t>(records)) {
      state.SkipWithError(("the run failed: " + std::to_string(err)).c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * records);
  state.counters["peak_resident_MiB"] = peakMiB;
  state.counters["heap_MiB"] = heapMiB;
  state.counters["paths"] = paths;
  state.SetLabel("items are records");
}

}  // namespace

BENCHMARK(BM_PagesOnAddedArtboards)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QrLabelsOnAddedArtboards)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
