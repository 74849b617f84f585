// The QR Code panel's keystroke as the user meets it: "ライブ" on (the panel's default), a symbol
// made with "作成" and selected, then one character of the data changed through the data edit, as
// the host program plays a script; each change checks the data and regenerates the selected symbol
// in the document (art replaced, tags written, an undo step). Two rows, each at one part of version
// 40-L (2,900 bytes: the most the panel takes at 40-L in one part) and at the largest set the panel
// encodes (16 parts of 40-L, 46,000 bytes), each size with its own budget (16 ms and 250 ms):
// - `BM_QrFirstKeystroke`: the first keystroke after "作成", which meets a symbol just made; every
//   iteration makes it again in a fresh document (closed afterwards) and times that keystroke alone.
// - `BM_QrSteadyKeystroke`: one keystroke after another on the same symbol, after a few untimed.
// Counters: keystroke_ms (processor time per keystroke), budget_ms, minor_faults (minor page faults
// per keystroke), the module paths of the symbol, and for the steady row the heap the document and
// its undo history hold afterwards.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <sstream>
#include <string>

#include "bench/matrix/qr/qrencode_bench_support.h"
#include "bench/memory_probe.h"
#include "bench/started_module.h"
#include "cli/script.h"
#include "host/doc/documents.h"

namespace {

using bench_support::StartedModule;

// The budget of a keystroke at the one-part size and at the largest set.
double QrKeystrokeBudgetMs(int parts) { return parts == 1 ? 16 : 250; }

// Minor page faults of this process so far.
long MinorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// The document's top-level object on the current layer (the symbol); null when there is not
// exactly one.
const host::doc::Art* QrLiveSymbol(host::HostApp& app) {
  const host::doc::Document* doc = host::doc::Documents(app).Current();
  const host::doc::Layer* layer = doc ? doc->CurrentLayer() : nullptr;
  return layer && layer->group->children.size() == 1 ? layer->group->children.front().get() : nullptr;
}

// The module paths of the current document.
std::size_t QrLivePaths(host::HostApp& app) {
  std::size_t paths = 0;
  for (const host::doc::Art* a : host::doc::Documents(app).Current()->AllArt()) paths += a->type == kPathArt;
  return paths;
}

// The panel driven as a script does, with the data of `bytes` bytes in `parts` parts of 40-L.
class QrLiveSession {
 public:
  QrLiveSession(StartedModule& module, int bytes, int parts)
      : module_(module), runner_(module.App(), module.Driver(), module.Home(), report_),
        line_("control 1974 text \"" + QrPanelBenchText(bytes) + "\""), parts_(parts) {}

  // Opens the panel (once), sets level, version, parts and data and makes the symbol with "作成".
  bool Make() {
    const std::string partsItem = parts_ == 1 ? "1（分割しない）" : std::to_string(parts_);
    const bool opened = panelOpen_ || runner_.RunLine("menu \"QRコード, GS1QRコード\"", 1);
    panelOpen_ = opened;
    return opened && runner_.RunLine("control 1968 choose \"L (7%)\"", 2) &&
           runner_.RunLine("control 1969 choose \"40\"", 3) &&
           runner_.RunLine("control 1971 choose \"" + partsItem + "\"", 4) && runner_.RunLine(line_, 5) &&
           runner_.RunLine("control 2001 click", 6) && (symbol_ = QrLiveSymbol(module_.App())) != nullptr;
  }
  // One keystroke (the data's last character changed), timed; false when it failed or did not
  // regenerate the symbol.
  bool Keystroke(double& ms, long& faults) {
    line_[line_.size() - 2] = static_cast<char>('a' + round_++ % 26);
    const std::uint32_t previous = symbol_->id;
    const long f0 = MinorFaults();
    const double t0 = QrBenchCpuMs();
    const bool ok = runner_.RunLine(line_, 7);
    ms += QrBenchCpuMs() - t0;
    faults += MinorFaults() - f0;
    symbol_ = QrLiveSymbol(module_.App());
    return ok && symbol_ && symbol_->id != previous;
  }
  bool Run(const std::string& line) { return runner_.RunLine(line, 8); }
  std::string Report() const {
    const std::string r = report_.str();
    return r.substr(r.size() > 1000 ? r.size() - 1000 : 0);
  }

 private:
  StartedModule& module_;
  std::ostringstream report_;
  cli::ScriptRunner runner_;
  std::string line_;
  int parts_;
  int round_ = 0;
  bool panelOpen_ = false;
  const host::doc::Art* symbol_ = nullptr;
};

void SetKeystrokeCounters(benchmark::State& state, double ms, long faults, std::size_t paths, int parts) {
  const double n = static_cast<double>(state.iterations());
  state.counters["keystroke_ms"] = ms / n;
  state.counters["budget_ms"] = QrKeystrokeBudgetMs(parts);
  state.counters["minor_faults"] = static_cast<double>(faults) / n;
  state.counters["paths"] = static_cast<double>(paths);
}

// range(0): the data's bytes; range(1): the parts of the set.
void BM_QrFirstKeystroke(benchmark::State& state) {
  StartedModule module(true);
  if (!module.Ready()) {
    state.SkipWithError("the module did not start");
    return;
  }
  const int parts = static_cast<int>(state.range(1));
  QrLiveSession session(module, static_cast<int>(state.range(0)), parts);
  double ms = 0;
  long faults = 0;
  std::size_t paths = 0;
  for (auto _ : state) {
    // a fresh document each time, the symbol made in it, then the one keystroke timed
    if (!session.Run("document new") || !session.Make()) {
      state.SkipWithError(("the symbol was not made: " + session.Report()).c_str());
      return;
    }
    if (!session.Keystroke(ms, faults)) {
      state.SkipWithError(("the keystroke failed: " + session.Report()).c_str());
      return;
    }
    paths = QrLivePaths(module.App());
    if (!session.Run("document close")) {
      state.SkipWithError(("the document did not close: " + session.Report()).c_str());
      return;
    }
  }
  SetKeystrokeCounters(state, ms, faults, paths, parts);
}

void BM_QrSteadyKeystroke(benchmark::State& state) {
  StartedModule module(true);
  if (!module.Ready()) {
    state.SkipWithError("the module did not start");
    return;
  }
  const int parts = static_cast<int>(state.range(1));
  QrLiveSession session(module, static_cast<int>(state.range(0)), parts);
  double ms = 0;
  long faults = 0;
  bool ready = session.Make();
  for (int warm = 0; warm < 3 && ready; ++warm) ready = session.Keystroke(ms, faults);
  if (!ready) {
    state.SkipWithError(("the symbol was not made: " + session.Report()).c_str());
    return;
  }
  ms = 0;
  faults = 0;
  const std::size_t heapBefore = bench_support::HeapInUse();
  for (auto _ : state)
    if (!session.Keystroke(ms, faults)) {
      state.SkipWithError(("the keystroke failed: " + session.Report()).c_str());
      return;
    }
  SetKeystrokeCounters(state, ms, faults, QrLivePaths(module.App()), parts);
  state.counters["heap_MiB"] =
      bench_support::MiB(static_cast<double>(bench_support::HeapInUse()) - static_cast<double>(heapBefore));
}

BENCHMARK(BM_QrFirstKeystroke)
    ->Args({2900, 1})
    ->Args({46000, 16})
    ->ArgNames({"bytes", "parts"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QrSteadyKeystroke)
    ->Args({2900, 1})
    ->Args({46000, 16})
    ->ArgNames({"bytes", "parts"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
