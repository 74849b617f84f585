// The stand-in host's Move of a selection and its dump of a document, at sizes a designer's
// document of thousands of symbols reaches and passes: both must cost what the objects cost, one
// object the same at every size.
// BM_MoveSelectionPerObject: one document of 100,000 and one of 1,000,000 small paths, every one
// selected, moved by 1 mm in turn round by round (each move's undo step closed after it); the
// processor time per object of each (`objects_100k_ns`, `objects_1m_ns`) and, round by round, the
// one over the other (`1m/100k`, near 1 when the cost follows the objects; 2 is the bound). Both
// figures are ours at two sizes, no peer's: the row is a check of growth, not a `_Ratios` row.
// BM_DumpPeakMemory/N: the dump of a document of N such paths; the resident memory at its peak
// during the dump above what the document already holds (`peak_resident_MiB`), the file's size
// (`file_MiB`) and the one over the other (`peak_over_file`).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/memory_probe.h"
#include "bench/setup_size.h"
#include "bench/thread_cpu_time.h"
#include "cli/arrange_actions.h"
#include "cli/document_actions.h"
#include "host/doc/documents.h"
#include "host/doc/model.h"
#include "host/host_app.h"

namespace {

namespace fs = std::filesystem;

// A host with one document of n short paths on its layer, every one selected, the step that made
// them closed.
struct FilledHost {
  fs::path home;
  host::HostApp app;
  explicit FilledHost(std::int64_t n) : home(Home()), app(Options(home)) {
    auto& docs = host::doc::Documents(app);
    host::doc::Document& doc = docs.New(2000, 2000, kDocCMYKColorModel);
    AIPathSegment s;
    s.p = s.in = s.out = {10, 10};
    for (std::int64_t i = 0; i < n; ++i) {
      host::doc::Art* path = doc.NewArt(kPathArt);
      if (!path) break;
      AIPathSegment t = s;
      t.p = t.in = t.out = {10 + static_cast<double>(i % 1000), 10 + static_cast<double>(i / 1000 % 1000)};
      path->segments = {s, t};
      doc.SetAttr(*path, path->attr | kArtSelected);
    }
    docs.CloseSteps();
  }
  ~FilledHost() {
    std::error_code ec;
    fs::remove_all(home, ec);
  }
  static fs::path Home() {
    const fs::path folder = fs::temp_directory_path() / ("qavi-arrange-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
  }
  static host::HostOptions Options(const fs::path& home) {
    host::HostOptions options;
    options.home = home;
    return options;
  }
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  const std::size_t mid = v.size() / 2;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
  return v[mid];
}

void BM_MoveSelectionPerObject(benchmark::State& state) {
  constexpr std::int64_t kSmall = 100'000, kLarge = 1'000'000;
  std::vector<double> small, large, ratios;
  // One host at a time: the stand-in host keeps one current host per process.
  auto moveOnce = [&](std::int64_t n, std::vector<double>* perObjectNs) {
    FilledHost h(n);
    const double t0 = ThreadCpuMs();
    const std::string why = cli::MoveSelection(h.app, "1", "1");
    const double ms = ThreadCpuMs() - t0;
    host::doc::Documents(h.app).CloseSteps();
    if (!why.empty()) return false;
    perObjectNs->push_back(ms * 1e6 / static_cast<double>(n));
    return true;
  };
  for (auto _ : state) {
    if (!moveOnce(kSmall, &small) || !moveOnce(kLarge, &large)) {
      state.SkipWithError("the move failed");
      return;
    }
    ratios.push_back(large.back() / small.back());
  }
  state.counters["objects_100k_ns"] = Median(small);
  state.counters["objects_1m_ns"] = Median(large);
  state.counters["1m/100k"] = Median(ratios);
}
BENCHMARK(BM_MoveSelectionPerObject)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DumpPeakMemory(benchmark::State& state) {
  const std::int64_t n = bench_support::SetupSize(state.range(0));
  FilledHost h(n);
  const fs::path file = h.home / "dump.json";
  ::malloc_trim(0);
  const std::size_t residentStart = bench_support::ResidentBytes();
  if (!bench_support::ResetPeakResident()) {
    state.SkipWithError("the peak resident set cannot be reset: it would count from the process's start");
    return;
  }
  for (auto _ : state) {
    if (const std::string why = cli::Dump(h.app, file); !why.empty()) {
      state.SkipWithError(why.c_str());
      return;
    }
  }
  const std::size_t peak = bench_support::PeakResidentBytes();
  const auto peakAbove = static_cast<double>(peak - std::min(peak, residentStart));
  std::error_code ec;
  const auto fileBytes = static_cast<double>(fs::file_size(file, ec));
  state.counters["peak_resident_MiB"] = bench_support::MiB(peakAbove);
  state.counters["file_MiB"] = bench_support::MiB(fileBytes);
  state.counters["peak_over_file"] = fileBytes > 0 ? peakAbove / fileBytes : 0;
}
BENCHMARK(BM_DumpPeakMemory)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
