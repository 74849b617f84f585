// The designer's path: N JAN-13 symbols made through the panel in one document, each by typing a
// code and clicking "作成", as the host program plays a script. Reported per click: the mean time
// (processor time, median) of the first and of the last 10% of clicks (a click must not grow slower as the page fills), and
// the heap the document and its undo history hold once all N symbols are on the page.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/script.h"
#include "host/build_paths.h"
#include "host/driver.h"
#include "host/host_app.h"
#include "platform/plugin_api.h"

namespace {

std::size_t HeapInUse() { return mallinfo2().uordblks; }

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

void BM_PanelClicks(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double firstMs = 0, lastMs = 0, heldMiB = 0;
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
           runner.RunLine("menu \"JAN13 (EAN13), アドオン\"", 2);
      const std::size_t heapBefore = HeapInUse();
      const int tenth = std::max(1, n / 10);
      std::vector<double> first, last;
      for (int i = 0; i < n && ok; ++i) {
        char code[32];
        std::snprintf(code, sizeof code, "49%010d", i);
        ok = runner.RunLine(std::string("control 1020 text \"") + code + "\"", 3);
        const double start = ThreadMs();
        ok = ok && runner.RunLine("control 1179 click", 4) && runner.RunLine("select none", 5);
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
      heldMiB = static_cast<double>(HeapInUse() - heapBefore) / (1 << 20);
      driver.Shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }
  state.counters["first_click_ms"] = firstMs;
  state.counters["last_click_ms"] = lastMs;
  state.counters["last/first"] = firstMs > 0 ? lastMs / firstMs : 0;
  state.counters["heap_MiB"] = heldMiB;
}

BENCHMARK(BM_PanelClicks)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
