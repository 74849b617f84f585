/*
 * Fits area or path text to its frame by making the laid-out text match the story's own length,
 * first by bisecting tracking and then by searching a factor on the horizontal or vertical
 * character scale. CheckEligible decides whether a frame takes part and gives the target length
 * and orientation. The settings come from the panel's block in gQaviGlobals (FitTextByTracking) or
 * from an assignment (FitTextByAssignment, which first sets the start ratio on every run). A fit
 * is measured by CountLaidOutText over the whole thread. RatioStep keeps the runs' starting ratios
 * in the shared "StoreArray" when there is one, and ReadStoryText leaves a bounded copy of the
 * story in the shared text buffer.
 */
#include "merge/fit/text_fit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "merge/assign/assign_values.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/text.h"
#include "platform/suites/user.h"

namespace text_fit_detail {

// Bytes of the UTF-8 form of UTF-16 text (an unpaired surrogate counts as U+FFFD, 3 bytes).
std::int64_t Utf8Bytes(std::u16string_view s) {
  // Counts per UTF-16 unit: "aé" gives 1 + 2 = 3, and a surrogate pair gives 4 with its second
  // unit skipped.
  std::int64_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c < 0x80) n += 1;
    else if (c < 0x800) n += 2;
    else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      n += 4;
      ++i;
    } else n += 3;
  }
  return n;
}

// Holds the story's reflow off around one change of its attributes.
class SuspendedReflow {
 public:
  explicit SuspendedReflow(AIArtHandle frame) : frame_(frame) {
    // Resume is paired only with a suspend that succeeded, and copying is deleted so the
    // destructor resumes at most once.
    held_ = HostSuite<ATEStorySuite>()->SuspendReflow(frame) == kNoErr;
  }
  ~SuspendedReflow() {
    if (held_) HostSuite<ATEStorySuite>()->ResumeReflow(frame_);
  }
  SuspendedReflow(const SuspendedReflow&) = delete;
  SuspendedReflow& operator=(const SuspendedReflow&) = delete;

 private:
  AIArtHandle frame_;
  bool held_ = false;
};

AIErr SetLocal(AIArtHandle frame, const ATETextRange& range, const ATECharFeatures& features) {
  // The reflow stays held only for this one call and resumes when hold leaves scope, after the
  // result is taken.
  SuspendedReflow hold(frame);
  return HostSuite<ATETextRangeSuite>()->SetLocalCharFeatures(range, features);
}

AIErr StoryRuns(AIArtHandle frame, std::vector<ATETextRun>* runs) {
  ATETextRange all;
  if (AIErr e = HostSuite<AITextFrameSuite>()->GetStoryRange(frame, &all); e != kNoErr) return e;
  // An empty story yields no runs without asking the host for them.
  if (all.end <= all.start) {
    runs->clear();
    return kNoErr;
  }
  return HostSuite<ATETextRangeSuite>()->GetRuns(all, runs);
}

// Measures whether the text of the given length fits.
AIErr Fits(AIArtHandle frame, std::int64_t target, bool* fits) {
  std::int64_t laidOut = 0;
  if (AIErr e = CountLaidOutText(frame, &laidOut); e != kNoErr) return e;
  *fits = laidOut == target;
  return kNoErr;
}

// Tracking values are applied truncated toward zero.
std::int32_t TruncatedTracking(double t) {
  // Clamping before the cast keeps the conversion inside int32; -12.7 applies as -12.
  return static_cast<std::int32_t>(std::clamp(std::trunc(t), -1.0e9, 1.0e9));
}

// The bisection of the tracking step; apply sets a tracking value.
template <class Apply>
AIErr BisectTracking(AIArtHandle frame, std::int16_t minimum, std::int16_t maximum, std::int64_t target,
                     Apply apply) {
  // A crossed interval (a minimum above the maximum, as an older preset may hold) is searched as
  // its sorted one: the search otherwise leaves it at a value outside both bounds.
  if (minimum > maximum) std::swap(minimum, maximum);
  // The search looks for the largest tracking in [m, M] that fits: fitting moves it up, not
  // fitting moves it down.
  const double m = minimum, M = maximum;
  // For -3 and 0 this gives -1 (-3 / 2), not -2; for -100 and -20 it gives -60.
  const int s = (minimum + maximum) / 2;  // integer division truncates toward zero
  double low = m, high = s, current = s, other = 0;
  bool first = true, rising = false;
  if (AIErr e = apply(TruncatedTracking(current)); e != kNoErr) return e;
  // The interval halves with each measurement (about 15 for 11,000 units); the bound only guards
  // against a search that would not close.
  for (int step = 0; step < 200; ++step) {
    bool fits = false;
    if (AIErr e = Fits(frame, target, &fits); e != kNoErr) return e;
    if (fits) {
      // A fit at the midpoint opens the upper half: with -50..50 it tries 0, then 25, then 37.5.
      if (first) {
        rising = true;
        other = M;
      } else if (std::fabs(high - current) < 0.5) {
        // Once the interval is under half a unit, the upper bound is tried and kept only if it
        // fits; otherwise the last fitting value is applied again.
        if (AIErr e = apply(TruncatedTracking(high)); e != kNoErr) return e;
        if (AIErr e = Fits(frame, target, &fits); e != kNoErr) return e;
        return apply(TruncatedTracking(fits ? high : current));
      } else {
        other = rising ? M : high;
      }
    } else {
      rising = false;
      if (first) {
        // A first miss opens the lower half: with -50..50, 0 fails and -25 is tried next.
        other = m;
      } else if (std::fabs(low - current) < 0.5) {
        return apply(TruncatedTracking(low));
      } else {
        other = low;
      }
    }
    if (current <= other) {
      low = current;
      high = other;
    } else {
      low = other;
      high = current;
    }
    current = (current + other) / 2;
    if (AIErr e = apply(TruncatedTracking(current)); e != kNoErr) return e;
    first = false;
  }
  // After 200 steps the value last applied stays, and success is reported.
  return kNoErr;
}

// The runs of one ratio step and their starting ratios, read once at the step's first
// application; at most kFitMaxRuns runs.
class RatioStep {
 public:
  RatioStep(AIArtHandle frame, bool vertical) : frame_(frame), vertical_(vertical) {}

  // Applies factor f to every run's starting ratio. *ended is set when a run would leave
  // 1 % .. 10000 %: lastFit is then applied to every run and the step is over.
  AIErr Apply(double f, double lastFit, bool* ended) {
    *ended = false;
    // Capturing only once makes every factor scale the starting ratios, so steps never compound on
    // each other.
    if (!captured_) {
      if (AIErr e = Capture(); e != kNoErr) return e;
    }
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
      // For example a run starting at 0.8 with factor 1.5 is set to 1.2.
      const double r = starts_[i] * f;
      if (r < kFitRatioLowest || r > kFitRatioHighest) {
        *ended = true;
        // Runs already set in this call are overwritten by ApplyAll, so every run ends on the same
        // factor lastFit.
        return ApplyAll(lastFit);
      }
      if (AIErr e = SetRatio(i, r); e != kNoErr) return e;
    }
    return kNoErr;
  }

 private:
  AIErr Capture() {
    std::vector<ATETextRun> runs;
    if (AIErr e = StoryRuns(frame_, &runs); e != kNoErr) return e;
    const std::size_t n = std::min(runs.size(), kFitMaxRuns);
    // The starting ratios live in the work record's "StoreArray" when it has one.
    QaviGlobals* g = gQaviGlobals;
    // When the shared array is used, its first n entries are overwritten with the runs' current
    // ratios, and it must hold kFitMaxRuns + 1 doubles; the local fallback starts filled with 1.0.
    if (g && g->storeArray) {
      starts_ = std::span<double>(g->storeArray, kFitMaxRuns + 1);
    } else {
      local_.assign(kFitMaxRuns + 1, 1.0);
      starts_ = local_;
    }
    ranges_.clear();
    ranges_.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      const ATECharFeatures& f = runs[i].features;
      const std::optional<AIReal>& ratio = vertical_ ? f.verticalScale : f.horizontalScale;
      // A scale that is unset or not finite counts as 1.0.
      starts_[i] = ratio && std::isfinite(*ratio) ? *ratio : 1.0;
      ranges_.push_back(runs[i].range);
    }
    captured_ = true;
    return kNoErr;
  }
  AIErr SetRatio(std::size_t i, double r) {
    ATECharFeatures f;
    (vertical_ ? f.verticalScale : f.horizontalScale) = r;
    return SetLocal(frame_, ranges_[i], f);
  }
  AIErr ApplyAll(double factor) {
    for (std::size_t i = 0; i < ranges_.size(); ++i)
      if (AIErr e = SetRatio(i, starts_[i] * factor); e != kNoErr) return e;
    return kNoErr;
  }

  AIArtHandle frame_;
  bool vertical_;
  bool captured_ = false;
  std::vector<ATETextRange> ranges_;
  std::span<double> starts_;
  std::vector<double> local_;
};

// Closeness of a factor to its bound at which the ratio search stops, i.e. half a per cent of the
// starting ratio.
constexpr double kRatioResolution = 0.005;

// The frame's settings of a fit and whether it takes part.
struct Eligible {
  bool fit = false;
  std::int64_t target = 0;
  bool vertical = false;
};

AIErr CheckEligible(AIArtHandle art, std::optional<std::string_view> given, Eligible* out) {
  *out = {};
  if (!art) return kNoErr;
  const auto* frames = HostSuite<AITextFrameSuite>();
  AIBoolean linked = 0;
  std::int32_t index = 0;
  // Later frames of a linked thread are skipped; a failed query does not skip the frame.
  if (frames->PartOfLinkedText(art, &linked) == kNoErr && linked && frames->GetFrameIndex(art, &index) == kNoErr &&
      index > 0)
    return kNoErr;  // a thread is fitted through its first frame
  std::int64_t target = 0;
  if (given) {
    // A given text spares reading the story; otherwise the story text is read, which also
    // refreshes the shared buffer.
    target = FitTargetLength(*given);
  } else {
    std::string text;
    if (AIErr e = ReadStoryText(art, &text); e != kNoErr) return e;
    target = FitTargetLength(text);
  }
  AITextFrameType type = kPointTextType;
  if (AIErr e = frames->GetType(art, &type); e != kNoErr) return e;
  // Point text and any other type take no part, and neither does a text whose target is zero or
  // less.
  if (type != kInPathTextType && type != kOnPathTextType) return kNoErr;
  if (target <= 0) return kNoErr;
  AITextOrientation orientation = kHorizontalTextOrientation;
  if (AIErr e = frames->GetOrientation(art, &orientation); e != kNoErr) return e;
  out->fit = true;
  out->target = target;
  out->vertical = orientation == kVerticalTextOrientation;
  return kNoErr;
}

TextFitSettings CurrentSettings() {
  TextFitSettings s;
  // Without a block in the globals the struct's own defaults apply.
  if (gQaviGlobals && gQaviGlobals->textAdjustParams) {
    const auto* p = static_cast<const TextAdjustParams*>(gQaviGlobals->textAdjustParams);
    s.trackingMin = p->trackingMin;
    s.trackingMax = p->trackingMax;
    s.ratioStart = p->ratioStart;
    s.shrinkOnly = p->shrinkOnly;
  }
  return s;
}

AIErr RatioStepOf(AIArtHandle frame, std::int64_t target, bool vertical, bool shrinkOnly) {
  return shrinkOnly ? ShrinkLineRatio(frame, target, vertical) : FitLineRatio(frame, target, vertical);
}

}  // namespace text_fit_detail

using namespace text_fit_detail;

std::int64_t FitTargetLength(std::string_view text) {
  // Carriage returns are not counted: "ab\rc" gives 4 - 1 = 3.
  return static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\r'));
}

AIErr ReadStoryText(AIArtHandle frame, std::string* text) {
  ATETextRange all;
  if (AIErr e = HostSuite<AITextFrameSuite>()->GetStoryRange(frame, &all); e != kNoErr) return e;
  std::u16string contents;
  if (AIErr e = HostSuite<ATETextRangeSuite>()->GetContents(all, &contents); e != kNoErr) return e;
  // A final paragraph break is dropped before conversion, so it counts toward neither the target
  // nor the buffer.
  if (!contents.empty() && contents.back() == u'\r') contents.pop_back();
  *text = FromHostText(contents);
  // The shared buffer keeps a bounded copy for whoever reads the story next; the target length is
  // always taken from the whole text.
  if (gQaviGlobals && gQaviGlobals->textBuffer) {
    // The terminator is written at head.size(), so the buffer needs one byte beyond
    // kFitTextBufferBytes.
    const std::string_view head = Utf8Prefix(*text, kFitTextBufferBytes);
    std::memcpy(gQaviGlobals->textBuffer, head.data(), head.size());
    gQaviGlobals->textBuffer[head.size()] = '\0';
  }
  return kNoErr;
}

AIErr CountLaidOutText(AIArtHandle frame, std::int64_t* bytes) {
  *bytes = 0;
  const auto* frames = HostSuite<AITextFrameSuite>();
  std::vector<AIArtHandle> thread;
  // Every frame of the thread is counted, so text flowing into a later frame still counts as laid
  // out.
  if (AIErr e = frames->GetThreadFrames(frame, &thread); e != kNoErr) return e;
  std::vector<std::u16string> lines;
  for (AIArtHandle f : thread) {
    if (AIErr e = frames->GetLineTexts(f, &lines); e != kNoErr) return e;
    for (const std::u16string& line : lines) *bytes += Utf8Bytes(line);
  }
  return kNoErr;
}

AIErr SetRunTracking(AIArtHandle frame, std::int32_t t) {
  // Values outside the allowed tracking range change nothing and still report success.
  if (t < kFitTrackingLowest || t > kFitTrackingHighest) return kNoErr;
  std::vector<ATETextRun> runs;
  if (AIErr e = StoryRuns(frame, &runs); e != kNoErr) return e;
  ATECharFeatures f;
  f.tracking = t;
  // Only the first kFitMaxRuns runs are set, the same cap RatioStep uses.
  const std::size_t n = std::min(runs.size(), kFitMaxRuns);
  for (std::size_t i = 0; i < n; ++i) {
    // A run that already has t is skipped, which saves a host call and a reflow.
    if (runs[i].features.tracking == t) continue;  // already so: nothing to change
    if (AIErr e = SetLocal(frame, runs[i].range, f); e != kNoErr) return e;
  }
  return kNoErr;
}

AIErr SetStoryTracking(AIArtHandle frame, std::int32_t t) {
  if (t < kFitTrackingLowest || t > kFitTrackingHighest) return kNoErr;
  ATETextRange all;
  if (AIErr e = HostSuite<AITextFrameSuite>()->GetStoryRange(frame, &all); e != kNoErr) return e;
  if (all.end <= all.start) return kNoErr;
  // Only the tracking changes: fonts, sizes, colours and scales that differ between runs stay.
  ATECharFeatures f;
  f.tracking = t;
  // One call over the whole story range, unlike SetRunTracking's per-run calls and their cap.
  return SetLocal(frame, all, f);
}

AIErr SetRunLineRatio(AIArtHandle frame, double r, bool vertical) {
  std::vector<ATETextRun> runs;
  if (AIErr e = StoryRuns(frame, &runs); e != kNoErr) return e;
  ATECharFeatures f;
  (vertical ? f.verticalScale : f.horizontalScale) = r;
  for (const ATETextRun& run : runs)
    if (AIErr e = SetLocal(frame, run.range, f); e != kNoErr) return e;
  return kNoErr;
}

AIErr BisectRunTracking(AIArtHandle frame, std::int16_t minimum, std::int16_t maximum, std::int64_t target) {
  return BisectTracking(frame, minimum, maximum, target, [frame](std::int32_t t) { return SetRunTracking(frame, t); });
}

AIErr BisectStoryTracking(AIArtHandle frame, std::int16_t minimum, std::int16_t maximum, std::int64_t target) {
  return BisectTracking(frame, minimum, maximum, target,
                        [frame](std::int32_t t) { return SetStoryTracking(frame, t); });
}

AIErr FitLineRatio(AIArtHandle frame, std::int64_t target, bool vertical) {
  RatioStep step(frame, vertical);
  // Factors are relative to the captured starting ratios, so 1 means the text as it stood.
  double low = 0, high = 1, current = 1, lastFit = 1, next = 1;
  bool first = true, rising = false;
  for (;;) {
    bool fits = false;
    if (AIErr e = Fits(frame, target, &fits); e != kNoErr) return e;
    if (fits) {
      // When the text fits at 1, the search grows by half each time (1.5, 2.25, ...) while it
      // keeps fitting, and bisects after the first miss.
      if (first) {
        rising = true;
        low = 1;
        high = 2;
        next = 1.5;
      } else {
        lastFit = current;
        if (rising) {
          low = current;
          high = 2 * current;
          next = 1.5 * current;
        } else if (std::fabs(high - current) < kRatioResolution) {
          // The current factor fits and lies within resolution of the failing upper bound, so it
          // is kept.
          return kNoErr;
        } else {
          low = current;
          next = (current + high) / 2;
        }
      }
    } else {
      rising = false;
      if (first) {
        low = 0;
        high = current;
        // A first miss halves toward 0 and then bisects between 0 and the failing factor.
        next = current / 2;
      } else if (std::fabs(low - current) < kRatioResolution) {
        bool ended = false;
        // Near the lower bound with no fit, the last fitting factor is put back; it stays 1 if
        // nothing ever fitted.
        return step.Apply(lastFit, lastFit, &ended);
      } else {
        high = current;
        next = (low + current) / 2;
      }
    }
    current = next;
    bool ended = false;
    // A step that would leave the ratio range has already applied lastFit, so the search ends
    // there.
    if (AIErr e = step.Apply(current, lastFit, &ended); e != kNoErr || ended) return e;
    first = false;
  }
}

AIErr ShrinkLineRatio(AIArtHandle frame, std::int64_t target, bool vertical) {
  bool fits = false;
  if (AIErr e = Fits(frame, target, &fits); e != kNoErr) return e;
  // Shrink-only never raises the ratio: a text that fits already is left alone, otherwise the
  // search stays within (0, 1).
  if (fits) return kNoErr;
  RatioStep step(frame, vertical);
  double low = 0, high = 1, current = 0.5, lastFit = 1, next = 0.5;
  bool ended = false;
  if (AIErr e = step.Apply(current, lastFit, &ended); e != kNoErr || ended) return e;
  for (;;) {
    if (AIErr e = Fits(frame, target, &fits); e != kNoErr) return e;
    if (fits) {
      if (std::fabs(high - current) < kRatioResolution) return kNoErr;
      lastFit = current;
      low = current;
      next = (current + high) / 2;
    } else {
      // Without any fitting factor lastFit is still 1, so the runs return to their starting
      // ratios.
      if (std::fabs(low - current) < kRatioResolution) return step.Apply(lastFit, lastFit, &ended);
      high = current;
      next = (low + current) / 2;
    }
    current = next;
    if (AIErr e = step.Apply(current, lastFit, &ended); e != kNoErr || ended) return e;
  }
}

AIErr FitTextByTracking(AIArtHandle art, std::optional<std::string_view> text) {
  Eligible eligible;
  if (AIErr e = CheckEligible(art, text, &eligible); e != kNoErr || !eligible.fit) return e;
  const TextFitSettings s = CurrentSettings();
  // A host error in the tracking step ends the fit but is not passed on.
  if (BisectRunTracking(art, s.trackingMin, s.trackingMax, eligible.target) != kNoErr) return kNoErr;
  // The ratio step starts from the ratios the runs have; a host error in it ends it.
  RatioStepOf(art, eligible.target, eligible.vertical, s.shrinkOnly != 0);
  return kNoErr;
}

AIErr FitTextByAssignment(AIArtHandle art, std::optional<std::string_view> text, const AssignmentInfo& options) {
  Eligible eligible;
  if (AIErr e = CheckEligible(art, text, &eligible); e != kNoErr || !eligible.fit) return e;
  // The assignment's start ratio is set absolutely first, so the later ratio step scales from it.
  if (AIErr e = SetRunLineRatio(art, options.ratioStart, eligible.vertical); e != kNoErr) return e;
  if (BisectStoryTracking(art, options.trackingMin, options.trackingMax, eligible.target) != kNoErr) return kNoErr;
  RatioStepOf(art, eligible.target, eligible.vertical, options.shrinkOnly != 0);
  return kNoErr;
}

AIErr AppendTextWidthOption(AIArtHandle object, bool skipImagePlaceholders, std::string* value) {
  AITextFrameType type = kPointTextType;
  if (AIErr e = HostSuite<AITextFrameSuite>()->GetType(object, &type); e != kNoErr) return e;
  if (type == kPointTextType) {
    const std::u16string message = ToHostText(
        "「文字幅自動調整」オプションは「エリア内文字」か「パス上文字」で有効です。\n［組版QAVI7］");
    // Point text gets a warning instead of the option, and the alert's result is returned.
    return HostSuite<AIUserSuite>()->WarningAlert(message.c_str());
  }
  if (type != kInPathTextType && type != kOnPathTextType) return kNoErr;
  if (skipImagePlaceholders) {
    std::string text;
    if (AIErr e = ReadStoryText(object, &text); e != kNoErr) return e;
    AssignmentInfo probe;
    // Texts that hold an image placeholder, linked or embedded, are left without the option.
    ParseImageValue(Utf8Prefix(text, kImagePlaceholderMaxBytes), type, &probe, true);
    if (probe.target == kTargetLinkedPlaceholder || probe.target == kTargetEmbeddedPlaceholder) return kNoErr;
  }
  TextAdjustParams factory;
  const TextAdjustParams* p = nullptr;
  if (gQaviGlobals && gQaviGlobals->textAdjustParams) {
    p = static_cast<const TextAdjustParams*>(gQaviGlobals->textAdjustParams);
  } else {
    // Without the panel's block, the factory settings are written.
    SetDefaultTextAdjustParams(&factory);
    p = &factory;
  }
  // With -50, 0, 0 and a ratio start of 1.0 this appends "T(-50~0,0,100)", then "h" for
  // shrink-only or "H" otherwise.
  value->append(FormatToString("T(%hd~%hd,%hd,%.0f)", p->trackingMin, p->trackingMax, p->spareTracking,
                               p->ratioStart * 100.0));
  value->append(p->shrinkOnly ? "h" : "H");
  return kNoErr;
}
