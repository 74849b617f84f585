// The count before a run and the one-page run over a data file of 1,000,000 empty lines: the count
// reads the file once, in blocks, with one tokenizer carried from record to record
// (`BM_CountRunOfAMillionLines`, counter `file_reads`: bytes read over the file's size); a one-page
// run ("１ページ取込": the page counted, then filled) reads no further than its page
// (`BM_OnePageRunOfAMillionLines`, `file_reads` near 0) and stays below half a second (`run_ms`
// against `budget_ms`).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/merge/run/merge_bench_host.h"
#include "merge/data/data_file_io.h"
#include "merge/run/artboard_pages.h"
#include "merge/run/run_plan.h"

namespace {

namespace fs = std::filesystem;
using merge_bench::MergeBenchHost;

constexpr int kMillionLines = 1'000'000;
constexpr double kOnePageBudgetMs = 500;

// Counts the bytes the data merge reads.
struct CountedReads : DataFileIo {
  std::size_t bytes = 0;
  std::size_t Read(std::FILE* stream, void* out, std::size_t size, bool* failed) override {
    const std::size_t n = DataFileIo::Read(stream, out, size, failed);
    bytes += n;
    return n;
  }
};

// A data file of 1,000,000 empty lines (LF) beside the host's, used as the run's data file; its size.
std::int64_t UseMillionEmptyLines(MergeBenchHost& host) {
  const fs::path file = host.Home() / "million.txt";
  {
    std::ofstream out(file, std::ios::binary);
    const std::string lines(kMillionLines, '\n');
    out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
  }
  std::snprintf(gQaviGlobals->dataFilePath, sizeof gQaviGlobals->dataFilePath, "%s", file.string().c_str());
  return static_cast<std::int64_t>(fs::file_size(file));
}

// 2 x 5 cells a page.
PageSettings MillionLinesSettings() {
  PageSettings settings;
  SetDefaultPageSettings(&settings);
  merge_bench::SetDocumentRunSettings(settings);
  return settings;
}

void BM_CountRunOfAMillionLines(benchmark::State& state) {
  MergeBenchHost host(1);
  const std::int64_t size = UseMillionEmptyLines(host);
  const PageSettings settings = MillionLinesSettings();
  if (!host.NewTemplate()) {
    state.SkipWithError("the template failed");
    return;
  }
  CountedReads reads;
  SetDataFileIo(&reads);
  std::int64_t counts = 0;
  for (auto _ : state) {
    KumihanRunPlan plan;
    gQaviGlobals->currentRecord = 1;
    const AIErr err = PrecountPages(settings, &plan, false, false);
    if (err != kNoErr || plan.lastRecord != kMillionLines || plan.pageCount != kMillionLines / 10) {
      state.SkipWithError("the count is wrong");
      break;
    }
    ++counts;
  }
  SetDataFileIo(nullptr);
  state.counters["file_reads"] = counts > 0 ? static_cast<double>(reads.bytes) / static_cast<double>(size * counts) : 0;
  state.SetLabel("1,000,000 empty lines, 2 x 5 cells");
}

void BM_OnePageRunOfAMillionLines(benchmark::State& state) {
  MergeBenchHost host(1);
  const std::int64_t size = UseMillionEmptyLines(host);
  const PageSettings settings = MillionLinesSettings();
  CountedReads reads;
  std::int64_t runs = 0;
  double slowestMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!host.NewTemplate()) {
      state.SkipWithError("the template failed");
      break;
    }
    SetDataFileIo(&reads);
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    // As the Layout mode runs "１ページ取込": one page counted, then that page filled.
    KumihanRunPlan plan;
    AIErr err = PrecountPages(settings, &plan, false, false, PlanScope::kOnePage);
    if (err == kNoErr) err = ImportPagesOnArtboards(settings, &plan, true);
    state.PauseTiming();
    slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    SetDataFileIo(nullptr);
    if (err != kNoErr || gQaviGlobals->currentRecord != 11) {
      state.SkipWithError("the run failed");
      break;
    }
    ++runs;
    state.ResumeTiming();
  }
  state.counters["file_reads"] = runs > 0 ? static_cast<double>(reads.bytes) / static_cast<double>(size * runs) : 0;
  state.counters["run_ms"] = slowestMs;
  state.counters["budget_ms"] = kOnePageBudgetMs;
  state.SetLabel("1,000,000 empty lines, 2 x 5 cells");
}

}  // namespace

BENCHMARK(BM_CountRunOfAMillionLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePageRunOfAMillionLines)->Unit(benchmark::kMillisecond);
