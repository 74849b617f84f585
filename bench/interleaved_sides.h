// The sides of one comparison run interleaved in one loop, each timed over a batch: the `_Ratios`
// rows. Reading the thread's processor clock costs a few microseconds on a virtual machine, as
// much as a small symbol, so a side is never timed symbol by symbol: each side first finds how many
// symbols fill at least kBatchMs of processor time, then every iteration of the row runs one batch
// of each side in turn and keeps each side's time per symbol. The figures are medians over those
// rounds: each side's time per symbol, and each ratio taken round by round (both sides of a round
// met the same machine), so that a round slowed by other work moves one sample, not the figure.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/thread_cpu_time.h"

namespace bench_support {

class InterleavedSides {
 public:
  static constexpr double kBatchMs = 1.0;

  // A side: one symbol made per call; false when it failed (the row then stops with `name`).
  void Add(std::string name, std::function<bool()> once) { sides_.push_back(Side{std::move(name), std::move(once), 0, {}}); }

  // One round: a batch of each side in the order added, their batch sizes found on the first round.
  // False, with the row marked as failed, when a side failed.
  bool Round(benchmark::State& state) {
    for (Side& s : sides_) {
      if (s.batch == 0 && !Calibrate(state, s)) return false;
      const double t0 = ThreadCpuMs();
      for (int k = 0; k < s.batch; ++k)
        if (!s.once()) return Fail(state, s);
      s.perSymbolMs.push_back((ThreadCpuMs() - t0) / s.batch);
    }
    return true;
  }

  // The per-symbol times of a side, round by round (empty for an unknown name).
  const std::vector<double>& Times(const std::string& name) const {
    static const std::vector<double> none;
    for (const Side& s : sides_)
      if (s.name == name) return s.perSymbolMs;
    return none;
  }

  static double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    return v[mid];
  }
  // The median over the rounds of a[i] / b[i].
  static double MedianRatio(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (b[i] > 0) r.push_back(a[i] / b[i]);
    return Median(std::move(r));
  }

  // The counters: every side's median time per symbol ("NAME_us") and the first side's ratio to
  // each other side ("FIRST/NAME"), round by round.
  void SetCounters(benchmark::State& state) const {
    if (sides_.empty()) return;
    for (const Side& s : sides_) state.counters[s.name + "_us"] = 1e3 * Median(s.perSymbolMs);
    for (std::size_t k = 1; k < sides_.size(); ++k)
      state.counters[sides_[0].name + "/" + sides_[k].name] =
          MedianRatio(sides_[0].perSymbolMs, sides_[k].perSymbolMs);
  }

 private:
  struct Side {
    std::string name;
    std::function<bool()> once;
    int batch = 0;
    std::vector<double> perSymbolMs;
  };

  // The symbols that fill a batch: one run untimed (first use), then doubling until kBatchMs.
  bool Calibrate(benchmark::State& state, Side& s) {
    if (!s.once()) return Fail(state, s);
    for (int n = 1;; n *= 2) {
      const double t0 = ThreadCpuMs();
      for (int k = 0; k < n; ++k)
        if (!s.once()) return Fail(state, s);
      if (ThreadCpuMs() - t0 >= kBatchMs || n >= (1 << 20)) {
        s.batch = n;
        return true;
      }
    }
  }
  static bool Fail(benchmark::State& state, const Side& s) {
    state.SkipWithError((s.name + " failed").c_str());
    return false;
  }

  std::vector<Side> sides_;
};

}  // namespace bench_support
