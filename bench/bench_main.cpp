// The benchmarks' main: Google Benchmark's, with two additions.
//
// Each row runs in a process of its own, forked from this one before any row ran, so that its
// figure is the same whether it runs alone (--benchmark_filter) or in the full run. In one shared
// process a row inherits what the rows before it left behind: after a row that built documents the
// heap is a patchwork of small live blocks and holes, and a peer that walks linked lists of small
// blocks (zint's vector output) runs about 20 % slower there than in a fresh process, while rows of
// ours that ran warm in the full run paid their first-use costs only when run alone. The results
// come back over a pipe and are printed here, in the order the rows were registered.
// Where a process's memory lands, and who else runs on the machine meanwhile, moves a row's figure
// by up to 2x on a shared machine, while the repetitions within one process agree within a few
// percent; other work only ever slows a row down. So each row runs in --processes=N processes one
// after another (3 unless asked) and the least disturbed of them, the one with the lowest processor
// time, gives the row's figure, iterations and counters; a row that sets the counter
// kMedianOfProcesses (bench_figure.h) takes the median process instead.
// --small_setups builds each large setup at a tenth of its size (setup_size.h): the test bench.once,
// which runs every row once only to see that none errs, passes it.
// --one_process runs every row in this process instead (for a profiler, say); --benchmark_out,
// --benchmark_list_tests and random interleaving do so too.
//
// After the console table come the ratios of each of our rows ("X_Ours") to the peer rows beside
// it: zint's encoding with its linear drawing ("X_Zint…Linear", the same work as ours: data to
// drawable geometry), zint's encoding alone ("X_Zint…Encode"), zint's encoding with its vector output
// ("X_Zint…", whose rectangle merging grows with the square of the rectangles), libqrencode and
// libdmtx.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_figure.h"
#include "bench/setup_size.h"

namespace {

using Run = benchmark::BenchmarkReporter::Run;

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// What a peer row beside one of ours measures, from the part of its name after "X_" (the stem of
// "X_Ours"); empty for a row that is no peer (the `_Ratios` rows and rows of our own).
std::string PeerLabel(const std::string& peer) {
  if (peer.rfind("Libqrencode", 0) == 0) return "libqrencode: encoding, masks and matrix";
  if (peer.rfind("Libdmtx", 0) == 0) return "libdmtx: encoding into an image of one pixel per module";
  if (peer.rfind("Zint", 0) != 0) return {};
  if (peer == "ZintSymbol") return "zint's whole symbol: not parity, ours encodes only";
  const bool fast = peer.find("Fast") != std::string::npos;
  std::string label;
  if (EndsWith(peer, "Encode"))
    label = "zint encoding alone";
  else if (EndsWith(peer, "Linear"))
    label = "zint encoding and linear drawing";
  else
    label = "zint encoding and vector output (a pass that grows with the square of the rectangles)";
  return fast ? label + ", fast mode" : label;
}

// Whether a peer does the work our rows do (data to drawable geometry): zint's linear drawing.
bool IsParityPeer(const std::string& peer) {
  return peer.rfind("Zint", 0) == 0 && EndsWith(peer, "Linear");
}

// Our rows that build the symbol's art in a stand-in document (the panels' and the drawing steps'
// rows), which no peer does.
bool BuildsArt(const std::string& stem) {
  return stem.find("Art") != std::string::npos || stem == "BM_MicroQrPanel_";
}

// After the console table: each of our rows ("X_Ours", with or without arguments "/…") beside every
// peer row of the same stem and arguments ("X_Zint…", "X_Libqrencode", "X_Libdmtx"), the parity
// peer being zint's encoding with the linear drawing (zint_bench_support.h).
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration)  // seconds, whatever the row's unit
        cpu_[r.benchmark_name()] = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    bool header = false;
    const std::string suffix = "_Ours";
    for (const auto& [name, ours] : cpu_) {
      const std::size_t slash = name.find('/');
      const std::string function = name.substr(0, slash);
      const std::string args = slash == std::string::npos ? "" : name.substr(slash);
      if (function.size() <= suffix.size() || !EndsWith(function, suffix)) continue;
      const std::string stem = function.substr(0, function.size() - suffix.size() + 1);  // "X_"
      for (auto it = cpu_.lower_bound(stem); it != cpu_.end() && it->first.rfind(stem, 0) == 0; ++it) {
        const std::size_t peerSlash = it->first.find('/');
        const std::string peerArgs = peerSlash == std::string::npos ? "" : it->first.substr(peerSlash);
        const std::string peer = it->first.substr(stem.size(), peerSlash == std::string::npos
                                                                   ? std::string::npos
                                                                   : peerSlash - stem.size());
        const std::string label = PeerLabel(peer);
        if (label.empty() || peerArgs != args || it->second <= 0) continue;
        if (!header) {
          std::printf("\nours ÷ peer (processor time; below 1: ours is faster)\n");
          header = true;
        }
        const char* parity = BuildsArt(stem) ? "; ours also builds art in a document: not parity"
                             : IsParityPeer(peer)  ? "; the same work: parity"
                                                   : "";
        std::printf("  %-40s %6.2f  beside %s (%s%s)\n", name.c_str(), ours / it->second, it->first.c_str(),
                    label.c_str(), parity);
      }
    }
  }

 private:
  std::map<std::string, double> cpu_;
};

// A row's runs as bytes: each field in turn, numbers in their machine form, strings with their
// length first. Both ends are this program.
class WireWriter {
 public:
  void Int(std::int64_t v) { buf_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  void Real(double v) { buf_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  void Text(const std::string& s) {
    Int(static_cast<std::int64_t>(s.size()));
    buf_ += s;
  }
  const std::string& Bytes() const { return buf_; }

 private:
  std::string buf_;
};

class WireReader {
 public:
  explicit WireReader(const std::string& bytes) : bytes_(bytes) {}
  bool More() const { return ok_ && pos_ < bytes_.size(); }
  bool Ok() const { return ok_; }
  std::int64_t Int() {
    std::int64_t v = 0;
    Take(&v, sizeof v);
    return v;
  }
  double Real() {
    double v = 0;
    Take(&v, sizeof v);
    return v;
  }
  std::string Text() {
    const std::int64_t n = Int();
    if (!ok_ || n < 0 || static_cast<std::uint64_t>(n) > bytes_.size() - pos_) {
      ok_ = false;
      return {};
    }
    std::string s = bytes_.substr(pos_, static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    return s;
  }

 private:
  void Take(void* out, std::size_t n) {
    if (!ok_ || n > bytes_.size() - pos_) {
      ok_ = false;
      return;
    }
    std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
  }
  const std::string& bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

void WriteRun(const Run& r, WireWriter& w) {
  const benchmark::BenchmarkName& n = r.run_name;
  for (const std::string* s : {&n.function_name, &n.args, &n.min_time, &n.min_warmup_time, &n.iterations,
                               &n.repetitions, &n.time_type, &n.threads})
    w.Text(*s);
  w.Int(r.family_index);
  w.Int(r.per_family_instance_index);
  w.Int(r.run_type);
  w.Text(r.aggregate_name);
  w.Int(r.aggregate_unit);
  w.Text(r.report_label);
  w.Int(r.error_occurred);
  w.Text(r.error_message);
  w.Int(r.iterations);
  w.Int(r.threads);
  w.Int(r.repetition_index);
  w.Int(r.repetitions);
  w.Int(r.time_unit);
  w.Real(r.real_accumulated_time);
  w.Real(r.cpu_accumulated_time);
  w.Real(r.max_heapbytes_used);
  w.Int(r.complexity);
  w.Int(r.complexity_n);
  w.Int(r.report_big_o);
  w.Int(r.report_rms);
  w.Real(r.allocs_per_iter);
  w.Int(static_cast<std::int64_t>(r.counters.size()));
  for (const auto& [name, c] : r.counters) {
    w.Text(name);
    w.Real(c.value);
    w.Int(c.flags);
    w.Int(c.oneK);
  }
}

bool ReadRun(WireReader& in, Run* r) {
  benchmark::BenchmarkName& n = r->run_name;
  for (std::string* s : {&n.function_name, &n.args, &n.min_time, &n.min_warmup_time, &n.iterations, &n.repetitions,
                         &n.time_type, &n.threads})
    *s = in.Text();
  r->family_index = in.Int();
  r->per_family_instance_index = in.Int();
  r->run_type = in.Int() == Run::RT_Aggregate ? Run::RT_Aggregate : Run::RT_Iteration;
  r->aggregate_name = in.Text();
  r->aggregate_unit = in.Int() == benchmark::kPercentage ? benchmark::kPercentage : benchmark::kTime;
  r->report_label = in.Text();
  r->error_occurred = in.Int() != 0;
  r->error_message = in.Text();
  r->iterations = in.Int();
  r->threads = in.Int();
  r->repetition_index = in.Int();
  r->repetitions = in.Int();
  const std::int64_t unit = in.Int();
  r->time_unit = unit >= benchmark::kNanosecond && unit <= benchmark::kSecond ? static_cast<benchmark::TimeUnit>(unit)
                                                                                 : benchmark::kNanosecond;
  r->real_accumulated_time = in.Real();
  r->cpu_accumulated_time = in.Real();
  r->max_heapbytes_used = in.Real();
  const std::int64_t complexity = in.Int();
  r->complexity = complexity >= benchmark::oNone && complexity <= benchmark::oLambda
                      ? static_cast<benchmark::BigO>(complexity)
                      : benchmark::oNone;
  r->complexity_n = in.Int();
  r->report_big_o = in.Int() != 0;
  r->report_rms = in.Int() != 0;
  r->allocs_per_iter = in.Real();
  const std::int64_t counters = in.Int();
  for (std::int64_t i = 0; in.Ok() && i < counters; ++i) {
    const std::string name = in.Text();
    benchmark::Counter c;
    c.value = in.Real();
    c.flags = static_cast<benchmark::Counter::Flags>(in.Int());
    c.oneK = in.Int() == benchmark::Counter::kIs1024 ? benchmark::Counter::kIs1024 : benchmark::Counter::kIs1000;
    r->counters[name] = c;
  }
  return in.Ok();
}

// The child's reporter: every run of its row, written to the pipe as it comes.
class PipeReporter final : public benchmark::BenchmarkReporter {
 public:
  explicit PipeReporter(int fd) : fd_(fd) {}
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    WireWriter w;
    for (const Run& r : runs) WriteRun(r, w);
    const std::string& bytes = w.Bytes();
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) std::_Exit(3);
      done += static_cast<std::size_t>(n);
    }
  }

 private:
  int fd_;
};

std::string ExactFilter(const std::string& name) {
  std::string out = "^";
  for (const char c : name) {
    if (std::strchr(".^$|()[]{}*+?\\", c)) out += '\\';
    out += c;
  }
  return out + "$";
}

// Runs fn in a child process whose standard output (when captureStdout) or reporting pipe comes
// back as text. False when the child could not be started or did not end normally.
template <typename Fn>
bool InChild(bool captureStdout, Fn&& fn, std::string* out, std::string* why) {
  int fds[2];
  if (pipe(fds) != 0) {
    *why = "no pipe";
    return false;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    *why = "no process";
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    if (captureStdout) dup2(fds[1], STDOUT_FILENO);
    fn(fds[1]);
    std::fflush(stdout);
    std::exit(0);  // static destructors remove the row's temporary files
  }
  close(fds[1]);
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out->append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  *why = WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                             : "ended with status " + std::to_string(WEXITSTATUS(status));
  return false;
}

bool ArgGiven(int argc, char** argv, const char* flag) {
  const std::size_t n = std::strlen(flag);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], flag, n) == 0 && (argv[i][n] == '\0' || argv[i][n] == '=')) return true;
  return false;
}

const char* ArgValue(int argc, char** argv, const char* flag) {
  const std::size_t n = std::strlen(flag);
  for (int i = argc - 1; i >= 1; --i)
    if (std::strncmp(argv[i], flag, n) == 0 && argv[i][n] == '=') return argv[i] + n + 1;
  return nullptr;
}

double FirstCpuTime(const std::vector<Run>& runs) {
  for (const Run& r : runs)
    if (r.run_type == Run::RT_Iteration && !r.error_occurred) return r.GetAdjustedCPUTime();
  return 0;
}

// Whether a row's figure is the median of its processes (the counter kMedianOfProcesses set): a row
// whose every process runs it once, such as a long document run.
bool AsksForMedian(const std::vector<Run>& runs) {
  for (const Run& r : runs) {
    const auto c = r.counters.find(kMedianOfProcesses);
    if (c != r.counters.end() && c->second.value > 0) return true;
  }
  return false;
}

// The error a row reported ("" when none): a side that failed, data the symbol refused.
std::string RowError(const std::vector<Run>& runs) {
  for (const Run& r : runs)
    if (r.error_occurred) return r.error_message.empty() ? std::string("an error") : r.error_message;
  return {};
}

int RunEachRowInItsOwnProcess(int argc, char** argv, bool repeated, int processes, bool errorsFail,
                              benchmark::BenchmarkReporter& display) {
  // The rows that the filter picks, listed by a child so that this process runs nothing itself.
  std::string listing, why;
  if (!InChild(
          true,
          [&](int) {
            std::vector<char*> args(argv, argv + argc);
            char list[] = "--benchmark_list_tests=true";
            args.push_back(list);
            int n = static_cast<int>(args.size());
            benchmark::Initialize(&n, args.data());
            benchmark::RunSpecifiedBenchmarks();
          },
          &listing, &why)) {
    std::fprintf(stderr, "the rows could not be listed: %s\n", why.c_str());
    return 1;
  }
  std::vector<std::string> names;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) names.push_back(line);
  if (names.empty()) return 1;  // the listing said so

  benchmark::BenchmarkReporter::Context context;
  context.name_field_width = 0;  // the constructor leaves it unset
  for (const std::string& name : names) context.name_field_width = std::max(context.name_field_width, name.size());
  if (repeated) context.name_field_width += 7;  // "_median", "_stddev"
  if (!display.ReportContext(context)) return 1;

  int failed = 0;
  for (const std::string& name : names) {
    // Each process's runs; the row's figure is the process with the lowest processor time.
    std::vector<std::vector<Run>> results;
    for (int p = 0; p < processes; ++p) {
      std::string bytes;
      const bool ended = InChild(
          false,
          [&](int fd) {
            PipeReporter pipeReporter(fd);
            benchmark::RunSpecifiedBenchmarks(&pipeReporter, ExactFilter(name));
          },
          &bytes, &why);
      std::vector<Run> runs;
      WireReader in(bytes);
      while (in.More()) {
        Run r;
        if (!ReadRun(in, &r)) break;
        runs.push_back(std::move(r));
      }
      if (ended && !in.Ok()) why = "ended with results that could not be read";
      if (!ended || !in.Ok() || runs.empty()) {
        if (runs.empty()) why = ended ? "reported nothing" : why;
        std::fprintf(stderr, "%s: its process %s\n", name.c_str(), why.c_str());
        ++failed;
        results.assign(1, std::move(runs));
        break;
      }
      results.push_back(std::move(runs));
    }
    // The least disturbed process, or the median one for a row that asks for it.
    std::sort(results.begin(), results.end(), [](const std::vector<Run>& a, const std::vector<Run>& b) {
      return FirstCpuTime(a) < FirstCpuTime(b);
    });
    const std::vector<Run>& chosen = results[AsksForMedian(results.front()) ? (results.size() - 1) / 2 : 0];
    if (!chosen.empty()) display.ReportRuns(chosen);
    if (const std::string error = RowError(chosen); errorsFail && !error.empty()) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
      ++failed;
    }
  }
  display.Finalize();
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool oneProcess = false;
  bool errorsFail = false;
  int processes = 3;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--one_process") == 0) {
      oneProcess = true;
    } else if (std::strcmp(argv[i], "--rows_that_err_fail") == 0) {
      errorsFail = true;
    } else if (std::strcmp(argv[i], "--small_setups") == 0) {
      bench_support::gSmallSetups = true;
    } else if (std::strncmp(argv[i], "--processes=", 12) == 0) {
      char* end = nullptr;
      const long n = std::strtol(argv[i] + 12, &end, 10);
      if (!end || *end != '\0' || n < 1 || n > 99) {
        std::fprintf(stderr, "--processes takes a number from 1 to 99\n");
        return 1;
      }
      processes = static_cast<int>(n);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (bench_support::gSmallSetups)
    std::fprintf(stderr, "--small_setups: large setups are built at a tenth of their size; the rows' names keep "
                         "the whole size, and their figures measure nothing\n");
  oneProcess = oneProcess || ArgGiven(argc, argv, "--benchmark_out") || ArgGiven(argc, argv, "--benchmark_list_tests") ||
               ArgGiven(argc, argv, "--benchmark_enable_random_interleaving");
  const char* format = ArgValue(argc, argv, "--benchmark_format");
  const char* reps = ArgValue(argc, argv, "--benchmark_repetitions");
  const bool repeated = reps && std::atoi(reps) > 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // A format asked for on the command line (json, csv) is printed as asked, without the ratios.
  std::unique_ptr<benchmark::BenchmarkReporter> display;
  if (format && std::strcmp(format, "json") == 0) {
    display = std::make_unique<benchmark::JSONReporter>();
  } else if (format && std::strcmp(format, "csv") == 0) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    display = std::make_unique<benchmark::CSVReporter>();
#pragma GCC diagnostic pop
  } else {
    display = std::make_unique<RatioReporter>();
  }

  int status = 0;
  if (oneProcess)
    benchmark::RunSpecifiedBenchmarks(display.get());
  else
    status = RunEachRowInItsOwnProcess(argc, argv, repeated, processes, errorsFail, *display);
  benchmark::Shutdown();
  return status;
}
