// The designer's path: N symbols made through a panel in one document, each by typing its data and
// clicking "作成", as the host program plays a script: JAN-13 symbols, and QR Codes of version 3
// (29 x 29 modules, one path per dark module). Reported per click: the mean time (processor time,
// median) of the first and of the last 10% of clicks (a click must not grow slower as the page
// fills), the heap and the resident memory the document and its undo history hold once all N
// symbols are on the page, the paths on the page and the heap held per path.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/memory_probe.h"
#include "bench/setup_size.h"
#include "cli/script.h"
#include "host/build_paths.h"
#include "host/doc/documents.h"
#include "host/driver.h"
#include "host/host_app.h"
#include "platform/plugin_api.h"

namespace {

using bench_support::HeapInUse;
using bench_support::ResidentBytes;

// This thread's processor time in ms: other work on the machine does not count.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A panel as the clicks use it: the menu item that opens it, lines that set it up, the data edit,
// the data of the i-th symbol and the "作成" button.
struct ClickPanel {
  const char* menu;
  std::vector<std::string> setup;
  int dataEdit;
  std::string (*data)(int i);
  int create;
};

std::string Jan13Code(int i) {
  char code[32];
  std::snprintf(code, sizeof code, "49%010d", i);
  return code;
}

// 26 bytes: version 3 at the panel's level M holds up to 42.
std::string QrLabelData(int i) {
  char data[48];
  std::snprintf(data, sizeof data, "https://example.jp/l/%05d", i);
  return data;
}

const ClickPanel kJan13Panel{"JAN13 (EAN13), アドオン", {}, 1020, Jan13Code, 1179};
const ClickPanel kQrPanel{"QRコード, GS1QRコード", {"control 1969 choose \"3\""}, 1974, QrLabelData, 2001};

std::size_t PathsOnPage(host::HostApp& app) {
  const host::doc::Document* doc = host::doc::Documents(app).Current();
  std::size_t n = 0;
  if (doc)
    for (const host::doc::Art* a : doc->AllArt()) n += a->type == kPathArt;
  return n;
}

void RunPanelClicks(benchmark::State& state, const ClickPanel& panel) {
  const int n = static_cast<int>(bench_support::SetupSize(state.range(0)));
  double firstMs = 0, lastMs = 0, heldMiB = 0, residentMiB = 0, paths = 0;
  for (auto _ : state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qavi_clicks_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      state.SkipWithError("no temporary folder");
      return;
    }
    const std::filesystem::path home = pattern;
    {
      host::HostOptions options;
      options.home = home;
      options.pluginFile = std::filesystem::path(QAVI_PLUGIN_DIR) / "QAVI7.aip";
      host::HostApp app(options);
      host::PluginDriver driver(app);
      driver.Use(&PluginMain);
      std::ostringstream report;
      cli::ScriptRunner runner(app, driver, home, report);
      bool ok = driver.Startup() == kNoErr && driver.AppStarted() == kNoErr;
      ok = ok && runner.RunLine("document new width=1000 height=1000", 1) &&
           runner.RunLine(std::string("menu \"") + panel.menu + "\"", 2);
      for (const std::string& line : panel.setup) ok = ok && runner.RunLine(line, 3);
      const std::size_t heapBefore = HeapInUse();
      const std::size_t residentBefore = ResidentBytes();
      const int tenth = std::max(1, n / 10);
      std::vector<double> first, last;
      const std::string dataLine = "control " + std::to_string(panel.dataEdit) + " text \"";
      const std::string createLine = "control " + std::to_string(panel.create) + " click";
      for (int i = 0; i < n && ok; ++i) {
        ok = runner.RunLine(dataLine + panel.data(i) + "\"", 4);
        const double start = ThreadMs();
        ok = ok && runner.RunLine(createLine, 5) && runner.RunLine("select none", 6);
        const double ms = ThreadMs() - start;
        if (i < tenth) first.push_back(ms);
        if (i >= n - tenth) last.push_back(ms);
      }
      if (!ok) {
        state.SkipWithError(report.str().c_str());
        return;
      }
      firstMs = Median(first);
      lastMs = Median(last);
      const double held = static_cast<double>(HeapInUse()) - static_cast<double>(heapBefore);
      heldMiB = bench_support::MiB(held);
      residentMiB = bench_support::MiB(static_cast<double>(ResidentBytes()) - static_cast<double>(residentBefore));
      paths = static_cast<double>(PathsOnPage(app));
      state.counters["bytes_per_path"] = paths > 0 ? held / paths : 0;
      driver.Shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }
  state.counters["first_click_ms"] = firstMs;
  state.counters["last_click_ms"] = lastMs;
  state.counters["last/first"] = firstMs > 0 ? lastMs / firstMs : 0;
  state.counters["heap_MiB"] = heldMiB;
  state.counters["resident_MiB"] = residentMiB;
  state.counters["paths"] = paths;
}

void BM_PanelClicks(benchmark::State& state) { RunPanelClicks(state, kJan13Panel); }
void BM_QrPanelClicks(benchmark::State& state) { RunPanelClicks(state, kQrPanel); }

BENCHMARK(BM_PanelClicks)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QrPanelClicks)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
