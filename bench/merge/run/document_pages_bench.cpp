// A document run over 100, 1,000 and 10,000 records: a template of a text frame, a JAN-13 symbol
// group and an image placeholder imposed 2 x 5 on one page per output document, so 10 records make
// one file; every document filled, written directly beside the template and taken back by the
// host's undo. Each process runs a row once and the row's figure is the median of its processes
// (three unless asked: bench_figure.h). Reported per record (items are records): the cost of a record
// must be the same at every size (the ratio of the rows is what is watched). Also reported, from the heap in use at each
// write against the heap before the run: peak_heap_MiB, which must stay that of one filled document
// plus a constant (the host keeps no undone states, the module no per-record leftovers), and
// heap_left_MiB, what the run left behind; undo_steps, the steps the host holds afterwards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/bench_figure.h"
#include "bench/merge/run/merge_bench_host.h"
#include "merge/run/document_pages.h"
#include "merge/run/run_plan.h"

namespace {

using merge_bench::HeapInUse;
using merge_bench::MergeBenchHost;
namespace fs = std::filesystem;

void BM_DocumentRun(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  MergeBenchHost host(records);
  gQaviGlobals->directWriteCopies = 1;
  PageSettings settings;
  SetDefaultPageSettings(&settings);
  merge_bench::SetDocumentRunSettings(settings);
  const fs::path folder = host.Home() / "documents";

  std::size_t peak = 0, baseline = 0;
  double peakMiB = 0, leftMiB = 0;
  std::size_t undoSteps = 0;
  // The heap at every write, when the document is fullest; the journal keeps nothing.
  host.App().journal.SetObserver([&](const std::string& entry) {
    if (entry.rfind("document.writeCopy.options", 0) == 0) peak = std::max(peak, HeapInUse());
    return true;
  });
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    KumihanRunPlan plan;
    std::string error;
    auto& docs = host::doc::Documents(host.App());
    if (!host.NewTemplate() || docs.Save(*host.Doc(), (folder / "label.svg").string(), &error) != kNoErr ||
        PrecountPages(settings, &plan, true, false) != kNoErr) {
      state.SkipWithError("the template or its plan failed");
      break;
    }
    docs.CloseStep(*host.Doc());
    baseline = peak = HeapInUse();
    state.ResumeTiming();
    const AIErr err = ImportPagesIntoDocuments(settings, &plan);
    state.PauseTiming();
    const auto documents = static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    if ((err != kNoErr && err != FourCC("!eOF")) || documents != (records + 9) / 10 + 1) {
      state.SkipWithError(("the run failed: " + std::to_string(err)).c_str());
      break;
    }
    peakMiB = static_cast<double>(peak - std::min(peak, baseline)) / (1 << 20);
    const std::size_t after = HeapInUse();
    leftMiB = (static_cast<double>(after) - static_cast<double>(baseline)) / (1 << 20);
    undoSteps = docs.HeldSteps();
    state.ResumeTiming();
  }
  host.App().journal.SetObserver(nullptr);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * records);
  state.counters["peak_heap_MiB"] = peakMiB;
  state.counters["heap_left_MiB"] = leftMiB;
  state.counters["undo_steps"] = static_cast<double>(undoSteps);
  state.counters[kMedianOfProcesses] = 1;  // one run a process: the figure is the median of the runs
  state.SetLabel("items are records");
}

}  // namespace

BENCHMARK(BM_DocumentRun)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
