// The automatic text-width fitting against an exhaustive search on the same stand-in layout: every
// integer tracking from the maximum down to the minimum, then every ratio factor on a 0.005 grid.
// Each fixture is built twice, once for the fitting and once for the search. Also: the frames
// left alone, the whole-story tracking keeping what differs between runs, a story of more runs
// than the steps adjust, and the property of the layout's count that the search relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "merge/assign/assign_values.h"
#include "merge/fill/text_fill.h"
#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/fit/text_fit.h"
#include "plugin/strings.h"
#include "platform/suites/font.h"
#include "platform/suites/text.h"
#include "tests/support/merge_templates.h"

namespace {

constexpr const char* kFitOcrB = "OCRB-Regular";  // fonts-ocr-b
constexpr const char* kFitGothic = "IPAGothic";   // fonts-ipafont-gothic

enum class FrameShape { kArea, kPath, kVertical };

// One run of a fixture's text.
struct RunSpec {
  std::string text;
  double size = 10;
  double magenta = 0;
};

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    store_.assign(kFitMaxRuns + 1, -1.0);
    host_->globals().storeArray = store_.data();
    SetDefaultTextAdjustParams(&params_);
    host_->globals().textAdjustParams = &params_;
    frames_ = host_->Suite<AITextFrameSuite>();
    ranges_ = host_->Suite<ATETextRangeSuite>();
  }
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }

  AIFontKey Font(const char* name) {
    AIFontKey key = nullptr;
    EXPECT_EQ(host_->Suite<AIFontSuite>()->FindFont(name, &key), kNoErr) << name;
    return key;
  }
  AIArtHandle PathArt(std::vector<AIRealPoint> points, bool closed) {
    host::doc::Art* a = host_->doc.NewArt(kPathArt);
    for (AIRealPoint p : points) a->segments.push_back({p, p, p, 1});
    a->closed = closed;
    return host_->Handle(a);
  }
  // A frame at (x, y): area text w x h, a path of length w, or vertical area text w x h.
  AIArtHandle Frame(FrameShape shape, double x, double y, double w, double h) {
    AIArtHandle frame = nullptr;
    if (shape == FrameShape::kPath) {
      EXPECT_EQ(frames_->NewOnPathText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation,
                                       PathArt({{x, y}, {x + w / 2, y + 10}, {x + w, y}}, false), &frame),
                kNoErr);
    } else {
      const auto orientation = shape == FrameShape::kVertical ? kVerticalTextOrientation : kHorizontalTextOrientation;
      EXPECT_EQ(frames_->NewInPathText(kPlaceInsideOnTop, nullptr, orientation,
                                       PathArt({{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}, true), &frame),
                kNoErr);
    }
    return frame;
  }
  void SetRuns(AIArtHandle frame, const char* font, const std::vector<RunSpec>& runs) {
    std::string all;
    for (const RunSpec& r : runs) all += r.text;
    testing_support::SetStoryText(frame, all);
    std::int32_t at = 0;
    for (const RunSpec& r : runs) {
      const auto units = static_cast<std::int32_t>(ToHostText(r.text).size());
      ATECharFeatures f;
      f.font = Font(font);
      f.fontSize = r.size;
      f.fillColor = AIColor{};
      f.fillColor->kind = kFourColor;
      f.fillColor->f = {0, r.magenta, 0, 0};
      ASSERT_EQ(ranges_->SetLocalCharFeatures({frame, at, at + units}, f), kNoErr);
      at += units;
    }
  }
  std::vector<ATETextRun> Runs(AIArtHandle frame) {
    ATETextRange all;
    EXPECT_EQ(frames_->GetStoryRange(frame, &all), kNoErr);
    std::vector<ATETextRun> runs;
    EXPECT_EQ(ranges_->GetRuns(all, &runs), kNoErr);
    return runs;
  }
  bool Fits(AIArtHandle frame, std::int64_t target) {
    std::int64_t n = 0;
    EXPECT_EQ(CountLaidOutText(frame, &n), kNoErr);
    return n == target;
  }
  std::int64_t Target(AIArtHandle frame) {
    std::string text;
    EXPECT_EQ(ReadStoryText(frame, &text), kNoErr);
    return FitTargetLength(text);
  }

  std::unique_ptr<testing_support::TemplateHost> host_;
  std::vector<double> store_;
  TextAdjustParams params_;
  const AITextFrameSuite* frames_ = nullptr;
  const ATETextRangeSuite* ranges_ = nullptr;
};

struct FitCase {
  const char* what;
  FrameShape shape = FrameShape::kArea;
  const char* font = kFitOcrB;
  std::vector<RunSpec> runs = {};
  double w = 100, h = 40;
  std::int16_t min = -50, max = 0;
  std::int32_t shrinkOnly = 1;
  std::optional<double> assignmentRatio = std::nullopt;  // fit by assignment with this start ratio
  double gridTop = 1.0;                   // the ratio search starts here
};

std::vector<RunSpec> Latin(const char* text, double size = 10) { return {{text, size, 0}}; }

// The exhaustive search on frame b, in the order the fitting works: start ratio, tracking, ratio.
struct Expected {
  std::int32_t tracking;  // the largest fitting tracking, or the minimum
  bool anyTrackingFits;
  double factor;          // the largest fitting factor on the grid (0 when none)
};

TEST_F(TextFitTest, FitMatchesExhaustiveSearch) {
  const std::string longLatin = "QAVI7 fits every record text to its frame by tracking and by scale";
  const std::string japanese =
      "組版QAVI7は差し込みデータの文字をフレームに収めるために字送りと行方向比率を自動で調整します。";
  const FitCase cases[] = {
      {.what = "area, fits at the midpoint: tracking rises, shrink-only keeps the ratio",
       .runs = Latin("ABC DEF"), .w = 150, .h = 30, .min = -100, .max = 200},
      {.what = "area, too long for any tracking: ratio shrinks", .runs = Latin(longLatin.c_str()), .w = 120, .h = 30,
       .min = -100, .max = 50},
      {.what = "area, grows when not shrink-only", .runs = Latin("AB CD"), .w = 120, .h = 14, .min = -20,
       .max = 40, .shrinkOnly = 0, .gridTop = 6.0},
      {.what = "minimum equals maximum", .runs = Latin(longLatin.c_str()), .w = 200, .h = 40, .min = 30, .max = 30},
      {.what = "already fits at the maximum", .runs = Latin("Short"), .w = 200, .h = 40, .min = -50, .max = 0},
      {.what = "path text", .shape = FrameShape::kPath, .runs = Latin("Along the path of a curve"), .w = 110,
       .min = -200, .max = 300},
      {.what = "path text, growing", .shape = FrameShape::kPath, .runs = Latin("Curve"), .w = 120, .min = -50,
       .max = 100, .shrinkOnly = 0, .gridTop = 6.0},
      {.what = "vertical Japanese", .shape = FrameShape::kVertical, .font = kFitGothic,
       .runs = {{"縦書きの文字を", 10, 0}, {"枠に収めます", 12, 0.5}}, .w = 30, .h = 60, .min = -300, .max = 500},
      {.what = "Japanese area text, several runs", .font = kFitGothic,
       .runs = {{japanese.substr(0, 29), 9, 0}, {japanese.substr(29), 11, 1}}, .w = 120, .h = 50, .min = -200,
       .max = 200},
      {.what = "assignment start ratio 80 %", .runs = Latin("Ratio from eighty"), .w = 90, .h = 20, .min = -100,
       .max = 100, .assignmentRatio = 0.8},
      {.what = "assignment, growing from 80 %", .runs = Latin("Grow"), .w = 90, .h = 20, .min = 0, .max = 50,
       .shrinkOnly = 0, .assignmentRatio = 0.8, .gridTop = 6.0},
  };
  double y = 700;
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    AIArtHandle a = Frame(c.shape, 50, y, c.w, c.h);
    AIArtHandle b = Frame(c.shape, 300, y, c.w, c.h);
    y -= c.h + 30;
    SetRuns(a, c.font, c.runs);
    SetRuns(b, c.font, c.runs);
    const bool vertical = c.shape == FrameShape::kVertical;
    const auto before = Runs(a);
    const std::int64_t target = Target(a);

    // The fitting.
    if (c.assignmentRatio) {
      AssignmentInfo options;
      options.trackingMin = c.min;
      options.trackingMax = c.max;
      options.ratioStart = *c.assignmentRatio;
      options.shrinkOnly = c.shrinkOnly;
      options.fitMode = 1;
      ASSERT_EQ(FitTextByAssignment(a, std::nullopt, options), kNoErr);
    } else {
      params_.trackingMin = c.min;
      params_.trackingMax = c.max;
      params_.shrinkOnly = c.shrinkOnly;
      ASSERT_EQ(FitTextByTracking(a), kNoErr);
    }
    const auto after = Runs(a);

    // The search on b.
    if (c.assignmentRatio) {
      ASSERT_EQ(SetRunLineRatio(b, *c.assignmentRatio, vertical), kNoErr);
    }
    const auto startRuns = Runs(b);
    auto applyTracking = [&](std::int32_t t) {
      return c.assignmentRatio ? SetStoryTracking(b, t) : SetRunTracking(b, t);
    };
    Expected e{c.min, false, 0};
    for (std::int32_t t = c.max; t >= c.min; --t) {
      ASSERT_EQ(applyTracking(t), kNoErr);
      if (Fits(b, target)) {
        e = {t, true, 0};
        break;
      }
    }
    const std::int32_t fitted = *after.front().features.tracking;
    if (e.anyTrackingFits) {
      EXPECT_LE(fitted, e.tracking);
      EXPECT_GE(fitted, e.tracking - 1);
    } else {
      EXPECT_EQ(fitted, c.min) << "no tracking fits: the minimum stays";
    }
    ASSERT_EQ(applyTracking(fitted), kNoErr);
    auto ratioOf = [&](const ATECharFeatures& f) { return vertical ? *f.verticalScale : *f.horizontalScale; };
    const double factor = ratioOf(after.front().features) / ratioOf(startRuns.front().features);
    const bool shrinkOnlyKept = c.shrinkOnly && Fits(b, target);
    for (int k = static_cast<int>(std::lround(c.gridTop / 0.005)); k >= 1; --k) {
      const double f = k * 0.005;
      for (const ATETextRun& run : startRuns) {
        ATECharFeatures scale;
        (vertical ? scale.verticalScale : scale.horizontalScale) = ratioOf(run.features) * f;
        ASSERT_EQ(ranges_->SetLocalCharFeatures(run.range, scale), kNoErr);
      }
      if (Fits(b, target)) {
        e.factor = f;
        break;
      }
    }
    if (shrinkOnlyKept) {
      EXPECT_EQ(factor, 1.0) << "shrink-only and already fitting: the ratio stays";
    } else {
      ASSERT_GT(e.factor, 0);
      ASSERT_LT(e.factor, c.gridTop) << "the grid must reach above the fitting factors";
      EXPECT_GT(factor, e.factor - 0.005 - 1e-9);
      EXPECT_LE(factor, e.factor + 0.005 + 1e-9);
      if (c.shrinkOnly) {
        EXPECT_LE(factor, 1.0);
      }
    }
    EXPECT_TRUE(Fits(a, target) || factor == 1.0) << "the fitted text fits";
    // Every run keeps its font, size and colour, and all runs took the same factor.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i].range, before[i].range);
      EXPECT_EQ(after[i].features.font, before[i].features.font);
      EXPECT_EQ(after[i].features.fontSize, before[i].features.fontSize);
      EXPECT_EQ(after[i].features.fillColor->f.magenta, before[i].features.fillColor->f.magenta);
      EXPECT_NEAR(ratioOf(after[i].features) / ratioOf(startRuns[i].features), factor, 1e-12);
      if (vertical) EXPECT_EQ(after[i].features.horizontalScale, before[i].features.horizontalScale);
      else EXPECT_EQ(after[i].features.verticalScale, before[i].features.verticalScale);
    }
  }
}

// A text so short in so wide a frame that it fits at every factor: the ratio grows by 1.5 until a
// run would pass 10000 %, and the last fitting factor stays.
TEST_F(TextFitTest, GrowthStopsAtTheUpperRatioGuard) {
  AIArtHandle a = Frame(FrameShape::kArea, 20, 500, 560, 300);
  SetRuns(a, kFitOcrB, {{"i", 1, 0}});
  params_.trackingMin = 0;
  params_.trackingMax = 0;
  params_.shrinkOnly = 0;
  ASSERT_EQ(FitTextByTracking(a), kNoErr);
  const double expected = std::pow(1.5, 11);  // 1.5^12 = 129.7 passes the guard
  EXPECT_NEAR(*Runs(a).front().features.horizontalScale, expected, 1e-9);
}

TEST_F(TextFitTest, FramesLeftAlone) {
  AIArtHandle point = nullptr;
  ASSERT_EQ(frames_->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation, {50, 50}, &point), kNoErr);
  SetRuns(point, kFitOcrB, Latin("Point text that would not fit anywhere at all"));
  AIArtHandle empty = Frame(FrameShape::kArea, 50, 100, 20, 20);
  AIArtHandle first = Frame(FrameShape::kArea, 50, 200, 60, 15);
  AIArtHandle second = Frame(FrameShape::kArea, 150, 200, 60, 15);
  ASSERT_EQ(frames_->Link(first, second), kNoErr);
  SetRuns(first, kFitOcrB, Latin("A thread of two frames holds this text"));
  params_.trackingMin = -500;
  params_.trackingMax = 500;
  params_.shrinkOnly = 0;
  AssignmentInfo options;
  options.trackingMin = -500;
  options.trackingMax = 500;
  options.ratioStart = 0.5;
  for (AIArtHandle art : {point, empty, second, static_cast<AIArtHandle>(nullptr)}) {
    const auto before = art ? Runs(art) : std::vector<ATETextRun>{};
    EXPECT_EQ(FitTextByTracking(art), kNoErr);
    EXPECT_EQ(FitTextByAssignment(art, std::nullopt, options), kNoErr);
    if (!art) continue;
    const auto after = Runs(art);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i].features.tracking, before[i].features.tracking);
      EXPECT_EQ(after[i].features.horizontalScale, before[i].features.horizontalScale);
    }
  }
  // Through its first frame the thread is fitted, measured over both frames.
  ASSERT_EQ(FitTextByTracking(first), kNoErr);
  EXPECT_TRUE(Fits(first, Target(first)));
  EXPECT_NE(*Runs(first).front().features.tracking, 0);
}

// The whole-story tracking changes the tracking only: sizes, colours and scales that differ between
// runs stay.
TEST_F(TextFitTest, StoryTrackingKeepsWhatDiffersBetweenRuns) {
  AIArtHandle a = Frame(FrameShape::kArea, 50, 600, 200, 40);
  SetRuns(a, kFitOcrB, {{"Small ", 8, 0}, {"Large ", 14, 1}, {"Mid", 10, 0.5}});
  ATECharFeatures wide;
  wide.horizontalScale = 1.3;
  ASSERT_EQ(ranges_->SetLocalCharFeatures({a, 6, 12}, wide), kNoErr);
  const auto before = Runs(a);
  ASSERT_EQ(SetStoryTracking(a, 120), kNoErr);
  const auto after = Runs(a);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].features.tracking, 120);
    EXPECT_EQ(after[i].features.fontSize, before[i].features.fontSize);
    EXPECT_EQ(after[i].features.horizontalScale, before[i].features.horizontalScale);
    EXPECT_EQ(after[i].features.fillColor->f.magenta, before[i].features.fillColor->f.magenta);
  }
  // Outside -1000..10000 nothing is applied.
  ASSERT_EQ(SetStoryTracking(a, 10001), kNoErr);
  ASSERT_EQ(SetRunTracking(a, -1001), kNoErr);
  EXPECT_EQ(*Runs(a).front().features.tracking, 120);
}

// More runs than the steps adjust: the first 8,192 take the tracking, later ones keep theirs; the
// target comes from the whole story, beyond what the shared text buffer holds.
TEST_F(TextFitTest, StoryOfMoreRunsThanTheStepsAdjust) {
  AIArtHandle a = Frame(FrameShape::kArea, 10, 20, 300, 700);
  std::vector<RunSpec> runs;
  for (int i = 0; i < 9000; ++i) runs.push_back({i % 3 == 0 ? "ab " : "c", 4, (i % 2) * 1.0});
  SetRuns(a, kFitOcrB, runs);
  ASSERT_EQ(Runs(a).size(), 9000u);
  params_.trackingMin = -100;
  params_.trackingMax = 400;
  params_.shrinkOnly = 1;
  ASSERT_EQ(FitTextByTracking(a), kNoErr);
  const auto after = Runs(a);
  ASSERT_EQ(after.size(), 9000u);
  const std::int32_t t = *after.front().features.tracking;
  const std::int64_t target = Target(a);
  EXPECT_TRUE(Fits(a, target));
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(*after[i].features.tracking, i < kFitMaxRuns ? t : 0) << i;
    EXPECT_EQ(*after[i].features.horizontalScale, 1.0) << i;
  }
  // Within one unit of the largest fitting tracking: two more no longer fit.
  ASSERT_LT(t + 2, 400);
  ASSERT_EQ(SetRunTracking(a, t + 2), kNoErr);
  EXPECT_FALSE(Fits(a, target));
}

// The count of laid-out bytes, which the searches rely on: never larger with more tracking or a
// larger line-direction ratio, and equal to the story's bytes less its returns exactly when
// nothing overflows. Random texts and frames, seed 65128.
TEST_F(TextFitTest, LaidOutCountIsMonotoneAndExactWithoutOverflow) {
  std::mt19937 rng(65128);
  const char* pieces[] = {"QAVI ", "fit", "組版", "文字幅", " ", "\n", "\r", "W", "iii ", "調整。"};
  double y = 780;
  for (int trial = 0; trial < 24; ++trial) {
    const auto shape = static_cast<FrameShape>(trial % 3);
    const bool vertical = shape == FrameShape::kVertical;
    std::string text;
    const int n = 3 + static_cast<int>(rng() % 14);
    for (int i = 0; i < n; ++i) text += pieces[rng() % std::size(pieces)];
    const double w = 30 + rng() % 120, h = 20 + rng() % 60;
    AIArtHandle a = Frame(shape, 20 + (trial % 4) * 140, y, w, h);
    if (trial % 4 == 3) y -= 100;
    SetRuns(a, kFitGothic, {{text, 6.0 + rng() % 8, 0}});
    SCOPED_TRACE(text);
    const std::int64_t target = Target(a);
    // Measures after a change (what), checking the count against the one before it.
    std::int64_t previous = INT64_MAX;
    auto measure = [&](const std::string& what) {
      std::int64_t count = 0;
      ASSERT_EQ(CountLaidOutText(a, &count), kNoErr);
      AIBoolean overflow = 0;
      ASSERT_EQ(frames_->HasOverflow(a, &overflow), kNoErr);
      EXPECT_LE(count, previous) << what;
      EXPECT_EQ(count == target, !overflow) << what;
      previous = count;
    };
    for (std::int32_t t = -400; t <= 800; t += 60 + static_cast<std::int32_t>(rng() % 60)) {
      ASSERT_EQ(SetRunTracking(a, t), kNoErr);
      measure("tracking " + std::to_string(t));
    }
    ASSERT_EQ(SetRunTracking(a, 0), kNoErr);
    previous = INT64_MAX;
    for (double r = 0.05; r <= 4.0; r *= 1.2 + (rng() % 10) / 100.0) {
      ASSERT_EQ(SetRunLineRatio(a, r, vertical), kNoErr);
      measure("ratio " + std::to_string(r));
    }
  }
}

}  // namespace

namespace {

// The option an assignment writer appends: the current settings for area and path text, nothing
// for an image placeholder when asked to skip them, and a message for point text.
TEST_F(TextFitTest, TextWidthOptionOfTheCurrentSettings) {
  params_.trackingMin = -120;
  params_.trackingMax = 30;
  params_.spareTracking = 5;
  params_.ratioStart = 0.8;
  params_.shrinkOnly = 0;
  AIArtHandle area = Frame(FrameShape::kArea, 50, 600, 100, 30);
  SetRuns(area, kFitOcrB, Latin("Name"));
  std::string value = "<HD>1*";
  ASSERT_EQ(AppendTextWidthOption(area, true, &value), kNoErr);
  EXPECT_EQ(value, "<HD>1*T(-120~30,5,80)H");
  params_.shrinkOnly = 1;
  AIArtHandle placeholder = Frame(FrameShape::kPath, 50, 400, 100, 0);
  SetRuns(placeholder, kFitOcrB, Latin("=IMAGE,W"));
  value = "2";
  ASSERT_EQ(AppendTextWidthOption(placeholder, true, &value), kNoErr);
  EXPECT_EQ(value, "2");
  ASSERT_EQ(AppendTextWidthOption(placeholder, false, &value), kNoErr);
  EXPECT_EQ(value, "2T(-120~30,5,80)h");

  AIArtHandle point = nullptr;
  ASSERT_EQ(frames_->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalTextOrientation, {50, 50}, &point), kNoErr);
  host_->app.user.Queue({host::Answer::Kind::kOk, ""});
  value = "3";
  ASSERT_EQ(AppendTextWidthOption(point, false, &value), kNoErr);
  EXPECT_EQ(value, "3");
  ASSERT_FALSE(host_->app.user.Shown().empty());
  EXPECT_NE(host_->app.user.Shown().back().find("「文字幅自動調整」オプションは「エリア内文字」か「パス上文字」で有効です。"),
            std::string::npos);
}

}  // namespace

namespace {

// A story longer than the shared text buffer: the buffer holds its first 132,095 bytes, the
// target length counts every byte (a cut target would never be reached by the laid-out count).
TEST_F(TextFitTest, TargetComesFromTheWholeStory) {
  AIArtHandle a = Frame(FrameShape::kArea, 50, 600, 100, 30);
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "ab\rcdefg";  // 160,000 bytes, 20,000 returns
  testing_support::SetStoryText(a, text);
  std::string read;
  ASSERT_EQ(ReadStoryText(a, &read), kNoErr);
  EXPECT_EQ(read.size(), text.size());
  EXPECT_EQ(FitTargetLength(read), 140000);
  EXPECT_EQ(std::string(host_->globals().textBuffer), text.substr(0, kFitTextBufferBytes));
}

}  // namespace

namespace {

// A record's text through the fill (SetTextFrameText) against the same story fitted with no text
// given: the fill fits with the text the story received (mnemonics decoded, comments gone), so
// both end at the same tracking and ratio, and nothing overflows. Fitting
// with the record's own bytes, a length the laid-out lines never reach, left every such text at
// the minimum tracking with its ratio unchanged, overflowing.
TEST_F(TextFitTest, TheFillFitsTheTextTheStoryReceived) {
  std::string big;
  while (big.size() < 132094) big += "abcdefghi ";
  big.resize(132094);  // as much as the story takes (a byte more is refused whole)
  struct Row {
    const char* what;
    std::string field;
    double w, h, size;
    const char* only = nullptr;  // fitted with this option only (a long story is laid out once a fit)
  };
  const Row rows[] = {
      {"a return between two words, two lines", "Member<CR>No.0001", 90, 28, 10},
      {"a line break pair", "Member<CR><LF>No.0001", 90, 28, 10},
      {"a tab", "Name<TAB>Value", 120, 14, 10},
      {"a comment", "Some Company Name That Is Quite Long<;x>", 120, 14, 10},
      {"an overflowing text", "An overflowing record text for a small frame", 60, 14, 10},
      {"a fitting text", "Fits", 120, 14, 10},
      {"a field of 132,094 bytes", big, 560, 560, 1.5, "T(-1~0,0,100)h"},
  };
  // null: the panel's settings (min -50, max 0, shrink only)
  const char* const settings[] = {nullptr, "T(-50~0,0,100)h", "T(-100~200,0,80)H"};
  double y = 780;
  for (const Row& row : rows) {
    for (const char* option : settings) {
      if (row.only) option = row.only;
      SCOPED_TRACE(std::string(row.what) + ", " + (option ? option : "the panel's settings"));
      AssignmentInfo options;
      options.textFrameType = kInPathTextType;
      if (option) ParseTextWidthOption(option, &options);
      // Frames may overlap: each story is laid out on its own.
      if (y - row.h < 20) y = 780;
      AIArtHandle filled = Frame(FrameShape::kArea, 20, y - row.h, row.w, row.h);
      AIArtHandle plain = Frame(FrameShape::kArea, 300, y - row.h, row.w, row.h);
      y -= 30;
      for (AIArtHandle a : {filled, plain}) SetRuns(a, kFitOcrB, {{"x", row.size, 0}});
      host_->globals().ignoreAutoTextWidth = 0;
      host_->globals().runAutoTextWidth = 1;
      ASSERT_EQ(SetTextFrameText(filled, row.field, 0, 0, option ? &options : nullptr), kNoErr);
      host_->globals().runAutoTextWidth = 0;
      ASSERT_EQ(SetTextFrameText(plain, row.field, 0, 0, nullptr), kNoErr);
      ASSERT_EQ(option ? FitTextByAssignment(plain, std::nullopt, options) : FitTextByTracking(plain), kNoErr);
      const auto a = Runs(filled), b = Runs(plain);
      ASSERT_EQ(a.size(), b.size());
      for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].features.tracking, b[i].features.tracking);
        EXPECT_EQ(a[i].features.horizontalScale, b[i].features.horizontalScale);
      }
      AIBoolean overflow = true;
      ASSERT_EQ(frames_->HasOverflow(filled, &overflow), kNoErr);
      EXPECT_FALSE(overflow);
      EXPECT_TRUE(Fits(filled, Target(filled)));
      if (row.only) break;
    }
  }
}

// Hostile text-width options in a document are brought into the panel's ranges where they are
// read (ParseTextWidthOptionTest holds the values): through the fill, the text ends laid out whole
// with a tracking in -1000..10000 and a ratio in 1 %..10000 %.
TEST_F(TextFitTest, HostileOptionsKeepTheTextLaidOutWithinThePanelsRanges) {
  const char* const options[] = {
      "5T(-30000~30000,0,100000000)H", "5T(500~-200,9000,1)h", "5T(0~0,-5,-50)H",
      "5t(700~0,0,100)h",              "5T(-999999~999999,70000,abc)H", "5T(-50~0,0,1e999)h",
  };
  double y = 780;
  for (const char* option : options) {
    SCOPED_TRACE(option);
    AssignmentInfo info;
    info.attributes = 1;
    info.textFrameType = kInPathTextType;
    ParseAssignValue(option, &info, true);
    ASSERT_GE(info.fitMode, 0);
    AIArtHandle a = Frame(FrameShape::kArea, 20, y, 120, 14);
    y -= 30;
    SetRuns(a, kFitOcrB, {{"x", 10, 0}});
    ASSERT_EQ(SetTextFrameText(a, "Record text", 0, 0, &info), kNoErr);
    for (const ATETextRun& run : Runs(a)) {
      EXPECT_GE(*run.features.tracking, kFitTrackingLowest);
      EXPECT_LE(*run.features.tracking, kFitTrackingHighest);
      EXPECT_GE(*run.features.horizontalScale, kFitRatioLowest);
      EXPECT_LE(*run.features.horizontalScale, kFitRatioHighest);
    }
    AIBoolean overflow = true;
    ASSERT_EQ(frames_->HasOverflow(a, &overflow), kNoErr);
    EXPECT_FALSE(overflow);
    EXPECT_TRUE(Fits(a, Target(a)));
  }
}

}  // namespace
