// The document run of the output-documents benchmark (100, 1,000 and 10,000 records, 2 x 5 cells a
// page, one page a document) started as the Layout panel starts it: a started module with the
// Layout mode open, the run going through RunKumihan (the batch dialog answered, the template
// written first and put back after) into LayoutCtrlr::Run. Reported per record (items are
// records): the cost of a record must be the same at every size, and the same as the driver's own
// row (BM_DocumentRun) plus a constant per run. Each process runs a row once and the row's figure is
// the median of its processes (bench_figure.h). peak_heap_MiB is the heap in use at each document
// write against the heap before the run: one filled document plus a constant, whatever the count.
// Inside the one run, the cost of each output document (block_ms, last_over_first: bench_figure.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/bench_figure.h"
#include "bench/merge/run/merge_bench_host.h"
#include "bench/setup_size.h"
#include "bench/started_module.h"
#include "host/ui/toolkit.h"
#include "merge/modes/layout_ctrlr.h"
#include "merge/run/page_settings.h"
#include "merge/run/run_kumihan.h"
#include "plugin/plugin_object.h"
#include "platform/suites/notifier.h"

namespace {

namespace fs = std::filesystem;
using merge_bench::HeapInUse;

void QueueLayoutBenchAnswer(host::HostApp& app, host::Answer::Kind kind, int control = 0) {
  host::Answer a;
  a.kind = kind;
  a.controlId = control;
  a.verb = host::Answer::ControlVerb::kClick;
  app.user.Queue(a);
}

// The files the run wrote into folder (the template aside).
int LayoutBenchOutputs(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) n += e.path().filename() != "label.svg";
  return n;
}

// The reopened template's assigned objects selected again (the selection is not saved).
void SelectLayoutBenchTemplate() {
  AIArtHandleList list = nullptr;
  std::int32_t count = 0;
  const AIMatchingArtSpec any{kAnyArt, 0, 0};
  if (HostSuite<AIMatchingArtSuite>()->GetMatchingArt(&any, 1, &list, &count) != kNoErr || !list) return;
  for (std::int32_t i = 0; i < count; ++i) {
    char value[64] = {};
    if (HostSuite<AITagSuite>()->GetTag((*list)[i], merge_bench::kMergeBenchKey, kTagString, value) == kNoErr && value[0])
      HostSuite<AIArtSuite>()->SetArtUserAttr((*list)[i], kArtSelected, kArtSelected);
  }
  HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list);
}

void BM_LayoutDocumentRun(benchmark::State& state) {
  const int records = static_cast<int>(bench_support::SetupSize(state.range(0)));
  bench_support::StartedModule module;
  if (!module.Ready() || !gQaviGlobals) {
    state.SkipWithError("the module did not start");
    return;
  }
  host::HostApp& app = module.App();
  QaviGlobals& g = *gQaviGlobals;
  const fs::path folder = module.Home() / "documents";
  fs::create_directories(folder);
  const fs::path data = merge_bench::WriteMergeBenchData(module.Home(), records);
  if (module.Driver().MenuGo(g.modeItems[1]) != kNoErr || !gPlugin->kumihanCtrlr) {
    state.SkipWithError("the Layout mode did not open");
    return;
  }
  auto& mode = *static_cast<LayoutCtrlr*>(gPlugin->kumihanCtrlr);
  auto& docs = host::doc::Documents(app);
  std::string error;
  PageSettings& settings = *mode.pageSettings;
  merge_bench::SetDocumentRunSettings(settings);
  // The data file opened through the panel, as a user opens it.
  host::Answer path;
  path.kind = host::Answer::Kind::kText;
  path.text = data.string();
  app.user.Queue(path);
  host::toolkit::ControlAction open;
  open.id = 2145;
  open.verb = host::toolkit::Verb::kClick;
  if (!host::toolkit::Act(mode.view->Hwnd(), open, &error)) {
    state.SkipWithError(("the data file did not open: " + error).c_str());
    return;
  }
  docs.Close(*docs.Current());
  docs.New(200, 150, kDocCMYKColorModel);
  module.Driver().Notify(kAIDocumentOpenedNotifier);
  if (!merge_bench::BuildMergeBenchTemplate(g) || !merge_bench::FitArtboardToGrid(settings) ||
      docs.Save(*docs.Current(), (folder / "label.svg").string(), &error) != kNoErr) {
    state.SkipWithError(("the template failed: " + error).c_str());
    return;
  }
  docs.CloseStep(*docs.Current());  // the template made is a step of its own, not the run's

  std::size_t peak = 0, baseline = 0;
  bench_support::BlockClock blocks;  // a block: one output document
  double peakMiB = 0;
  app.journal.SetObserver([&](const std::string& entry) {
    if (entry.rfind("document.writeCopy.options", 0) == 0) {
      peak = std::max(peak, HeapInUse());
      blocks.Mark();
    }
    return true;  // the journal keeps nothing
  });
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename() != "label.svg") fs::remove(e.path());
    SelectLayoutBenchTemplate();
    g.currentRecord = 1;
    g.dataEnded = 0;
    QueueLayoutBenchAnswer(app, host::Answer::Kind::kControl, 1);  // the batch dialog
    QueueLayoutBenchAnswer(app, host::Answer::Kind::kOk);          // done
    baseline = peak = HeapInUse();
    state.ResumeTiming();
    blocks.Start();
    const AIErr err = RunKumihan(mode, kRunDocumentPages, false, &settings.artboardsPerDocument, false);
    state.PauseTiming();
    const int documents = LayoutBenchOutputs(folder);
    if ((err != kNoErr && err != FourCC("!eOF")) || documents != (records + 9) / 10) {
      state.SkipWithError(("the run failed: " + std::to_string(err) + ", documents " + std::to_string(documents) +
                           (app.user.Failures().empty() ? "" : ", " + app.user.Failures().back()))
                              .c_str());
      break;
    }
    peakMiB = static_cast<double>(peak - std::min(peak, baseline)) / (1 << 20);
    state.ResumeTiming();
  }
  app.journal.SetObserver(nullptr);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * records);
  state.counters["peak_heap_MiB"] = peakMiB;
  blocks.SetCounters(state);
  state.counters[kMedianOfProcesses] = 1;  // one run a process: the figure is the median of the runs
  state.SetLabel("items are records");
}

}  // namespace

BENCHMARK(BM_LayoutDocumentRun)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
