// The benchmarks' main: Google Benchmark's, and after the console table the ratio of each of our
// rows ("X_Ours") to the zint rows beside it: zint encoding and producing its vector output
// ("X_Zint…", the same work as ours: data to drawable geometry) and zint encoding alone
// ("X_Zint…Encode").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration) cpu_[r.benchmark_name()] = r.GetAdjustedCPUTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    bool header = false;
    for (const auto& [name, ours] : cpu_) {
      const std::string suffix = "_Ours";
      if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
      const std::string stem = name.substr(0, name.size() - suffix.size()) + "_Zint";
      for (auto it = cpu_.lower_bound(stem); it != cpu_.end() && it->first.rfind(stem, 0) == 0; ++it) {
        if (it->second <= 0) continue;
        const bool encodeOnly = it->first.size() >= 6 && it->first.compare(it->first.size() - 6, 6, "Encode") == 0;
        if (!header) {
          std::printf("\nours ÷ zint (processor time; below 1: ours is faster)\n");
          header = true;
        }
        std::printf("  %-40s %6.2f  beside %s (%s)\n", name.c_str(), ours / it->second, it->first.c_str(),
                    encodeOnly ? "zint encoding alone" : "zint encoding and vector output");
      }
    }
  }

 private:
  std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
  bool formatGiven = false;
  for (int i = 1; i < argc; ++i) formatGiven = formatGiven || std::strncmp(argv[i], "--benchmark_format", 18) == 0;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A format asked for on the command line (json, csv) is printed as asked, without the ratios.
  if (formatGiven) {
    benchmark::RunSpecifiedBenchmarks();
  } else {
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  return 0;
}
