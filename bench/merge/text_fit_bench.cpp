// One automatic text-width fit (tracking step, then the ratio step) of a 300-character Japanese
// area text, a 40-character path text and a 20,000-character story of 9,000 runs. Each iteration
// fits a fresh copy of the frame. Reported: the layouts one fit makes (each measurement lays the
// whole story out again).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/doc/documents.h"
#include "host/host_app.h"
#include "host/suites.h"
#include "host/text/layout.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/fit/text_fit.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/font.h"
#include "platform/suites/text.h"

namespace {

namespace fs = std::filesystem;

// A host with one document whose suites the module's code reaches, and the work record a fit uses.
class FitBenchHost {
 public:
  // The home folder is named by the process id, so two bench processes at once use different
  // folders; the document uses the A4 page size in points.
  FitBenchHost()
      : home_(fs::temp_directory_path() / ("qavi-fit-bench-" + std::to_string(::getpid()))),
        app_(Options(home_)),
        doc_(host::doc::Documents(app_).New(595.2756, 841.8898, kDocCMYKColorModel)) {
    // sSPBasic is set before Suites is constructed; the destructor resets suites_ before clearing
    // sSPBasic, in reverse order.
    sSPBasic = app_.suiteObjects().Basic();
    suites_ = std::make_unique<Suites>();
    // The globals point into store_ and buffer_, so neither vector may be resized after this, or
    // those pointers dangle.
    store_.assign(kFitMaxRuns + 1, 0);
    buffer_.assign(kTextBufferBytes, '\0');
    globals_ = std::make_unique<QaviGlobals>();
    globals_->storeArray = store_.data();
    globals_->textBuffer = buffer_.data();
    // Defaults first, then the overrides: tracking from -100 to 200 and shrinkOnly cleared.
    SetDefaultTextAdjustParams(&params_);
    params_.trackingMin = -100;
    params_.trackingMax = 200;
    params_.shrinkOnly = 0;
    globals_->textAdjustParams = &params_;
    // gQaviGlobals is published only after every pointer it holds is set, and the destructor
    // clears it first.
    gQaviGlobals = globals_.get();
  }
  ~FitBenchHost() {
    gQaviGlobals = nullptr;
    suites_.reset();
    sSPBasic = nullptr;
    std::error_code ignored;
    // Errors are ignored, so a missing or locked folder does not throw from the destructor.
    fs::remove_all(home_, ignored);
  }

  // A frame on a path of points (closed: area text) holding runs of text.
  AIArtHandle Frame(const std::vector<AIRealPoint>& points, bool closed, const std::vector<std::string>& runs,
                    const char* font, double size) {
    host::doc::Art* path = doc_.NewArt(kPathArt);
    // Each point becomes a segment whose anchor and both handles coincide.
    for (AIRealPoint p : points) path->segments.push_back({p, p, p, 1});
    path->closed = closed;
    AIArtHandle pathHandle = host::doc::Documents(app_).Handle(doc_, *path);
    AIArtHandle frame = nullptr;
    const auto* frames = HostSuite<AITextFrameSuite>();
    // A closed path becomes area text and an open one path text.
    if (closed)
      frames->NewInPathText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation, pathHandle, &frame);
    else
      frames->NewOnPathText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation, pathHandle, &frame);
    std::string all;
    for (const std::string& r : runs) all += r;
    const std::u16string text = ToHostText(all);
    ATETextRange range;
    frames->GetStoryRange(frame, &range);
    const auto* ranges = HostSuite<ATETextRangeSuite>();
    ranges->Replace(&range, text.data(), text.size());
    AIFontKey key = nullptr;
    HostSuite<AIFontSuite>()->FindFont(font, &key);
    std::int32_t at = 0;
    // at counts UTF-16 units of the host text, not UTF-8 bytes, so each run gets the range [at, at
    // + units); runs "ab " and "c" at size 9 get [0, 3) at 9 pt and [3, 4) at 9.5 pt.
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const auto units = static_cast<std::int32_t>(ToHostText(runs[i]).size());
      ATECharFeatures f;
      f.font = key;
      f.fontSize = size + static_cast<double>(i % 2) * 0.5;  // neighbouring runs differ
      ranges->SetLocalCharFeatures({frame, at, at + units}, f);
      at += units;
    }
    return frame;
  }
  void Dispose(AIArtHandle frame) { HostSuite<AIArtSuite>()->DisposeArt(frame); }

 private:
  static host::HostOptions Options(const fs::path& home) {
    host::HostOptions o;
    o.home = home;
    o.pluginFile = home / "plugin" / "QAVI7.aip";
    return o;
  }
  fs::path home_;
  host::HostApp app_;
  // doc_ refers into app_, so app_ must stay declared before doc_ for the initialiser order.
  host::doc::Document& doc_;
  std::unique_ptr<Suites> suites_;
  std::unique_ptr<QaviGlobals> globals_;
  std::vector<double> store_;
  std::vector<char> buffer_;
  TextAdjustParams params_;
};

// One host serves the whole benchmark; every iteration builds a fresh frame, times only
// FitTextByTracking and disposes the frame with timing paused.
template <class Make>
void FitOnce(benchmark::State& state, Make make) {
  FitBenchHost host;
  std::uint64_t layouts = 0, fits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AIArtHandle frame = make(host);
    // The counter is read after the frame is built, so layouts made while building are not
    // counted.
    const std::uint64_t before = host::text::LayoutsMade();
    state.ResumeTiming();
    benchmark::DoNotOptimize(FitTextByTracking(frame));
    state.PauseTiming();
    layouts += host::text::LayoutsMade() - before;
    ++fits;
    host.Dispose(frame);
    state.ResumeTiming();
  }
  // Guards against zero fits so the counter is never a division by zero.
  state.counters["layouts_per_fit"] = fits ? static_cast<double>(layouts) / static_cast<double>(fits) : 0;
}

void BM_FitJapaneseAreaText300(benchmark::State& state) {
  // 10 x 29 + 10 = 300 characters.
  std::string text;
  for (int i = 0; i < 10; ++i) text += "組版QAVI7は差し込みデータの文字をフレームに収めます。";
  text += "一二三四五六七八九十";
  FitOnce(state, [&](FitBenchHost& h) {
    // A 200 × 140 pt rectangle at 9 pt.
    return h.Frame({{50, 700}, {250, 700}, {250, 560}, {50, 560}}, true, {text}, "IPAGothic", 9);
  });
}

void BM_FitPathText40(benchmark::State& state) {
  FitOnce(state, [](FitBenchHost& h) {
    return h.Frame({{50, 400}, {150, 430}, {250, 400}}, false, {"QAVI7 fits forty characters on a curve."},
                   "OCRB-Regular", 10);
  });
}

void BM_FitStoryOf9000Runs(benchmark::State& state) {
  std::vector<std::string> runs;
  std::size_t chars = 0;
  for (int i = 0; i < 9000; ++i) {
    // Every third run is "ab ", the others "c": 3,000 × 3 + 6,000 × 1 = 15,000 characters.
    runs.push_back(i % 3 == 0 ? "ab " : "c");
    chars += runs.back().size();
  }
  // The last run is padded with 20,000 − 15,000 = 5,000 'f' characters to reach 20,000.
  runs.back() += std::string(20000 - chars, 'f');
  FitOnce(state, [&](FitBenchHost& h) {
    // A frame covering nearly the whole page, at 4 pt.
    return h.Frame({{10, 830}, {585, 830}, {585, 10}, {10, 10}}, true, runs, "OCRB-Regular", 4);
  });
}

BENCHMARK(BM_FitJapaneseAreaText300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitPathText40)->Unit(benchmark::kMillisecond);
// A single iteration, since one fit lays out the 20,000-character story many times.
BENCHMARK(BM_FitStoryOf9000Runs)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
