// How a row's figure is chosen among the processes that ran it (bench_main.cpp).
#pragma once

// A row that sets this counter to 1 gets the median of its processes (by processor time) as its
// figure instead of the least disturbed one: each process runs such a row once (a long document
// run), so the figure is the median of --processes runs.
inline constexpr const char* kMedianOfProcesses = "median_of_processes";

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/thread_cpu_time.h"

namespace bench_support {

// The run's cost block by block inside one long run (a block: one output document, the records it
// holds), which moves far less than the whole run from process to process: Start() at the run's
// start, Mark() at the end of each block (the host's write of each document), then the counters
// block_ms (the median block), block_ms_first_tenth and block_ms_last_tenth (the medians of the
// first and the last tenth of the blocks, at least one block each) and last_over_first (the last
// tenth's median over the first's: near 1 when a record costs the same all along), with blocks.
class BlockClock {
 public:
  void Start() {
    marks_.clear();
    last_ = ThreadCpuMs();
  }
  void Mark() {
    const double now = ThreadCpuMs();
    marks_.push_back(now - last_);
    last_ = now;
  }
  void SetCounters(benchmark::State& state) const {
    state.counters["blocks"] = static_cast<double>(marks_.size());
    if (marks_.empty()) return;
    const std::size_t tenth = std::max<std::size_t>(1, marks_.size() / 10);
    const double first = Median(marks_.begin(), marks_.begin() + static_cast<std::ptrdiff_t>(tenth));
    const double last = Median(marks_.end() - static_cast<std::ptrdiff_t>(tenth), marks_.end());
    state.counters["block_ms"] = Median(marks_.begin(), marks_.end());
    state.counters["block_ms_first_tenth"] = first;
    state.counters["block_ms_last_tenth"] = last;
    state.counters["last_over_first"] = first > 0 ? last / first : 0;
  }

 private:
  static double Median(std::vector<double>::const_iterator from, std::vector<double>::const_iterator to) {
    std::vector<double> v(from, to);
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
  std::vector<double> marks_;
  double last_ = 0;
};

}  // namespace bench_support
