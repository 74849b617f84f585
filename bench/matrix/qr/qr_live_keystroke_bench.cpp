// The QR Code panel's keystroke as the user meets it: "ライブ" on (the panel's default), a symbol
// made with "作成" and selected, then one character of the data changed at a time through the data
// edit, as the host program plays a script; each change checks the data and regenerates the
// selected symbol in the document (art replaced, tags written, an undo step). At one part of
// version 40-L (2,900 bytes: the most the panel takes at 40-L in one part), at 10 KB and 30 KB
// (4 and 11 parts of 40-L) and at the largest set the panel encodes (16 parts of 40-L, 46,000
// bytes). Counters: keystroke_ms (processor time per keystroke), budget_ms (30 ms), the module
// paths of the symbol, and the heap the document and its undo history hold afterwards.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench/matrix/qr/qrencode_bench_support.h"
#include "bench/memory_probe.h"
#include "bench/started_module.h"
#include "cli/script.h"
#include "host/doc/documents.h"

namespace {

using bench_support::StartedModule;

constexpr double kQrLiveBudgetMs = 30;

// The document's top-level object on the current layer (the symbol); null when there is not
// exactly one.
const host::doc::Art* QrLiveSymbol(host::HostApp& app) {
  const host::doc::Document* doc = host::doc::Documents(app).Current();
  const host::doc::Layer* layer = doc ? doc->CurrentLayer() : nullptr;
  return layer && layer->group->children.size() == 1 ? layer->group->children.front().get() : nullptr;
}

// range(0): the data's bytes; range(1): the parts of the set.
void BM_QrLiveKeystroke(benchmark::State& state) {
  StartedModule module(true);
  if (!module.Ready()) {
    state.SkipWithError("the module did not start");
    return;
  }
  const int bytes = static_cast<int>(state.range(0));
  const int parts = static_cast<int>(state.range(1));
  std::ostringstream report;
  cli::ScriptRunner runner(module.App(), module.Driver(), module.Home(), report);
  const std::string text = QrPanelBenchText(bytes);
  const std::string partsItem = parts == 1 ? "1（分割しない）" : std::to_string(parts);
  const bool made = runner.RunLine("menu \"QRコード, GS1QRコード\"", 1) &&
                    runner.RunLine("control 1968 choose \"L (7%)\"", 2) &&
                    runner.RunLine("control 1969 choose \"40\"", 3) &&
                    runner.RunLine("control 1971 choose \"" + partsItem + "\"", 4) &&
                    runner.RunLine("control 1974 text \"" + text + "\"", 5) &&
                    runner.RunLine("control 2001 click", 6);
  const host::doc::Art* symbol = QrLiveSymbol(module.App());
  if (!made || !symbol) {
    state.SkipWithError(("the symbol was not made: " + report.str().substr(0, 2000)).c_str());
    return;
  }
  std::size_t paths = 0;
  for (const host::doc::Art* a : host::doc::Documents(module.App()).Current()->AllArt()) paths += a->type == kPathArt;
  const std::size_t heapBefore = bench_support::HeapInUse();
  std::string line = "control 1974 text \"" + text + "\"";
  const std::size_t last = line.size() - 2;  // the data's last character
  std::uint32_t previous = symbol->id;
  int round = 0, regenerated = 0;
  double total = 0;
  for (auto _ : state) {
    line[last] = static_cast<char>('a' + round++ % 26);
    const double t0 = QrBenchCpuMs();
    const bool ok = runner.RunLine(line, 7);
    total += QrBenchCpuMs() - t0;
    symbol = QrLiveSymbol(module.App());
    if (!ok || !symbol) {
      state.SkipWithError(("the keystroke failed: " + report.str().substr(report.str().size() - 500)).c_str());
      return;
    }
    regenerated += symbol->id != previous;
    previous = symbol->id;
  }
  if (regenerated != static_cast<int>(state.iterations())) {
    state.SkipWithError("a keystroke did not regenerate the symbol");
    return;
  }
  state.counters["keystroke_ms"] = total / static_cast<double>(state.iterations());
  state.counters["budget_ms"] = kQrLiveBudgetMs;
  state.counters["paths"] = static_cast<double>(paths);
  state.counters["heap_MiB"] =
      bench_support::MiB(static_cast<double>(bench_support::HeapInUse()) - static_cast<double>(heapBefore));
}
BENCHMARK(BM_QrLiveKeystroke)
    ->Args({2900, 1})
    ->Args({10000, 4})
    ->Args({30000, 11})
    ->Args({46000, 16})
    ->ArgNames({"bytes", "parts"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
