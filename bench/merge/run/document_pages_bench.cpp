// A document run over 100, 1,000 and 10,000 records: a template of a text frame, a JAN-13 symbol
// group and an image placeholder imposed 2 x 5 on each page, with one page and with 100 pages
// (artboards) an output document, so 10 or 1,000 records make one file; every document filled,
// written directly beside the template and taken back by the host's undo. Each process runs a row
// once and the row's figure is the median of its processes (three unless asked: bench_figure.h).
// Reported per record (items are records): the cost of a record must be the same at every size
// (the ratio of the rows is what is watched). Also reported: peak_heap_MiB, the heap in use at
// each write against the heap before the run (one filled document plus a constant: the host keeps
// no undone states, the module no per-record leftovers); peak_resident_MiB, the resident memory at
// its peak during the run against the resident memory at its start (the filled document and what
// writing it takes); resident_per_heap, the two in proportion (peak resident above the start per
// MiB of heap the filled document holds; at most 2 wanted); heap_left_MiB, what the run left
// behind; undo_steps, the steps the host holds afterwards; bytes_per_document, the mean size of the
// files written; and, inside the one run, the cost of each output document (block_ms,
// last_over_first: bench_figure.h), steadier than the run's total from process to process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/bench_figure.h"
#include "bench/memory_probe.h"
#include "bench/merge/run/merge_bench_host.h"
#include "bench/setup_size.h"
#include "merge/run/document_pages.h"
#include "merge/run/run_plan.h"

namespace {

using bench_support::HeapInUse;
using merge_bench::MergeBenchHost;
namespace fs = std::filesystem;

// range(0): the records; range(1): the pages of an output document.
void BM_DocumentRun(benchmark::State& state) {
  const int records = static_cast<int>(bench_support::SetupSize(state.range(0)));
  const int pages = static_cast<int>(state.range(1));
  MergeBenchHost host(records);
  gQaviGlobals->directWriteCopies = 1;
  PageSettings settings;
  SetDefaultPageSettings(&settings);
  merge_bench::SetDocumentRunSettings(settings);
  settings.artboardsPerDocument = static_cast<std::int16_t>(pages);
  const fs::path folder = host.Home() / "documents";
  const int perDocument = 10 * pages;
  const int documents = (records + perDocument - 1) / perDocument;

  std::size_t peak = 0, baseline = 0;
  bench_support::BlockClock blocks;  // a block: one output document
  double peakMiB = 0, leftMiB = 0, residentMiB = 0, fileBytes = 0;
  std::size_t undoSteps = 0;
  // The heap at every write, when the document is fullest; the journal keeps nothing.
  host.App().journal.SetObserver([&](const std::string& entry) {
    if (entry.rfind("document.writeCopy.options", 0) == 0) {
      peak = std::max(peak, HeapInUse());
      blocks.Mark();
    }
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
    const std::size_t residentStart = bench_support::ResidentBytes();
    if (!bench_support::ResetPeakResident()) {
      state.SkipWithError("the peak resident set cannot be reset: it would count from the process's start");
      break;
    }
    state.ResumeTiming();
    blocks.Start();
    const AIErr err = ImportPagesIntoDocuments(settings, &plan);
    state.PauseTiming();
    const std::size_t residentPeak = bench_support::PeakResidentBytes();
    int written = 0;
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename() != "label.svg") ++written, bytes += e.file_size();
    if ((err != kNoErr && err != FourCC("!eOF")) || written != documents) {
      state.SkipWithError(("the run failed: " + std::to_string(err)).c_str());
      break;
    }
    peakMiB = bench_support::MiB(static_cast<double>(peak - std::min(peak, baseline)));
    residentMiB = bench_support::MiB(static_cast<double>(residentPeak - std::min(residentPeak, residentStart)));
    fileBytes = static_cast<double>(bytes) / written;
    const std::size_t after = HeapInUse();
    leftMiB = bench_support::MiB(static_cast<double>(after) - static_cast<double>(baseline));
    undoSteps = docs.HeldSteps();
    state.ResumeTiming();
  }
  host.App().journal.SetObserver(nullptr);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * records);
  state.counters["peak_heap_MiB"] = peakMiB;
  state.counters["peak_resident_MiB"] = residentMiB;
  state.counters["resident_per_heap"] = peakMiB > 0 ? residentMiB / peakMiB : 0;
  state.counters["heap_left_MiB"] = leftMiB;
  state.counters["undo_steps"] = static_cast<double>(undoSteps);
  state.counters["bytes_per_document"] = fileBytes;
  blocks.SetCounters(state);
  state.counters[kMedianOfProcesses] = 1;  // one run a process: the figure is the median of the runs
  state.SetLabel("items are records");
}

}  // namespace

BENCHMARK(BM_DocumentRun)
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({1000, 100})
    ->Args({10000, 100})
    ->ArgNames({"records", "pages"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
