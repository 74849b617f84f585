// Pages on added artboards: the artboards laid out on the canvas and named, the canvas question,
// one record per cell on each page, cut and stack, the host's artboard limit, the stops between
// and inside pages, and the pages counted beforehand equal to the pages filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "merge/run/artboard_layout.h"
#include "merge/run/artboard_pages.h"
#include "merge/run/imposition.h"
#include "merge/run/run_plan.h"
#include "plugin/errors.h"
#include "platform/suites/art.h"
#include "platform/suites/artboard.h"
#include "platform/suites/document.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "platform/win/os.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/temp_dir.h"

namespace {

using host::Answer;

constexpr const char* kAssignKey = "VKT_pvdla_Assign_L";

Answer AnswerOf(Answer::Kind kind) {
  Answer a;
  a.kind = kind;
  return a;
}

// Records "R1" to "Rn", one field each, each line ended by LF.
std::string RecordLines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "R" + std::to_string(i) + "\n";
  return s;
}

class ArtboardPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    host_->PrepareLayoutRun();
    SetDefaultPageSettings(&settings_);
    settings_.keepAssignment = 0;
  }
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }
  void Data(const std::string& bytes) {
    const auto path = testing_support::WriteBytes(dir_.path(), "data.txt", bytes);
    std::strcpy(host_->globals().dataFilePath, path.string().c_str());
  }
  // Artboard 0 at rect with a point text for field 1 near its top-left corner, selected.
  AIArtHandle Template(const AIRealRect& rect, const char* assignment = "1") {
    EXPECT_EQ(HostSuite<AIArtboardSuite>()->SetArtboardBounds(0, rect), kNoErr);
    AIArtHandle frame = nullptr;
    EXPECT_EQ(HostSuite<AITextFrameSuite>()->NewPointText(kPlaceAbove, nullptr, kHorizontalTextOrientation,
                                                          {rect.left + 10, rect.top - 20}, &frame),
              kNoErr);
    testing_support::SetStoryText(frame, "Field");
    EXPECT_EQ(HostSuite<AITagSuite>()->SetTag(frame, kAssignKey, kTagString, assignment), kNoErr);
    testing_support::SelectOnly({frame});
    return frame;
  }
  // The plan of the run: PrecountPages without the format and limit checks, as a one-page run has it.
  KumihanRunPlan Plan() {
    KumihanRunPlan plan;
    EXPECT_EQ(PrecountPages(settings_, &plan, false, false), kNoErr);
    return plan;
  }
  std::vector<AIRealRect> Artboards() {
    const auto* boards = HostSuite<AIArtboardSuite>();
    std::int32_t n = 0;
    EXPECT_EQ(boards->CountArtboards(&n), kNoErr);
    std::vector<AIRealRect> rects(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) EXPECT_EQ(boards->GetArtboardBounds(i, &rects[i]), kNoErr);
    return rects;
  }
  std::vector<std::string> ArtboardNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Artboards().size(); ++i) {
      names.emplace_back();
      EXPECT_EQ(HostSuite<AIArtboardSuite>()->GetArtboardName(static_cast<std::int32_t>(i), &names.back()), kNoErr);
    }
    return names;
  }
  // The records of the filled copies on each artboard (by the centre of each copy), sorted by number.
  std::vector<std::vector<int>> RecordsByArtboard() {
    std::vector<std::vector<int>> pages(Artboards().size());
    for (const testing_support::PlacedText& p : testing_support::PlacedTexts("R")) {
      if (p.text.size() < 2) continue;
      EXPECT_GE(p.artboard, 0) << p.text << " lies on no artboard";
      if (p.artboard >= 0) pages[static_cast<std::size_t>(p.artboard)].push_back(std::stoi(p.text.substr(1)));
    }
    for (auto& p : pages) std::sort(p.begin(), p.end());
    return pages;
  }
  bool Shown(const std::string& text) {
    const auto& shown = host_->app.user.Shown();
    return std::any_of(shown.begin(), shown.end(), [&](const std::string& s) { return s.find(text) != std::string::npos; });
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  std::unique_ptr<testing_support::TemplateHost> host_;
  PageSettings settings_;
};

TEST_F(ArtboardPagesTest, PagesAreLaidOutOnTheCanvasAndNamed) {
  struct Case {
    const char* name;
    AIRealRect templateRect;
    AIRealRect bleeds;
    AIRealRect canvas;
    std::int16_t wanted;
    std::vector<AIRealRect> artboards;
  };
  const Case cases[] = {
      // Room for 3 x 2, five wanted: the fourth page lies 120 pt below the first.
      {"three by two",
       {0, 100, 200, 0},
       {},
       {-10, 110, 700, -200},
       5,
       {{0, 100, 200, 0}, {220, 100, 420, 0}, {440, 100, 640, 0}, {0, -20, 200, -120}, {220, -20, 420, -120}}},
      // One row beside the template, then the space above from the canvas's corner.
      {"second region above",
       {20, 220, 220, 120},
       {},
       {0, 1000, 700, 0},
       5,
       {{20, 220, 220, 120}, {240, 220, 440, 120}, {460, 220, 660, 120}, {20, 980, 220, 880}, {240, 980, 440, 880}}},
      // More room left of the template than above it.
      {"second region to the left",
       {780, 380, 980, 280},
       {},
       {0, 400, 1000, 0},
       5,
       {{780, 380, 980, 280}, {780, 260, 980, 160}, {780, 140, 980, 40}, {20, 380, 220, 280}, {240, 380, 440, 280}}},
      // Bleed offsets widen the pitches to 240 x 130.
      {"bleed", {0, 100, 200, 0}, {10, 5, 10, 5}, {-50, 150, 500, -1000}, 3,
       {{0, 100, 200, 0}, {240, 100, 440, 0}, {0, -30, 200, -130}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Data(RecordLines(7));
    host_->doc.content().canvas = c.canvas;
    ASSERT_EQ(HostSuite<AIDocumentSuite>()->SetDocumentBleeds(c.bleeds), kNoErr);
    ASSERT_EQ(HostSuite<AIArtboardSuite>()->SetArtboardName(0, "Page 01"), kNoErr);
    Template(c.templateRect);
    settings_.artboardsPerDocument = c.wanted;
    KumihanRunPlan plan = Plan();
    ASSERT_EQ(ImportPagesOnArtboards(settings_, &plan, false), kNoErr);
    EXPECT_EQ(Artboards(), c.artboards);
    std::vector<std::vector<int>> expected;
    std::vector<std::string> names;
    for (int i = 1; i <= c.wanted; ++i) {
      expected.push_back({i});
      names.push_back((i < 10 ? "Page 0" : "Page ") + std::to_string(i));
    }
    EXPECT_EQ(RecordsByArtboard(), expected);
    EXPECT_EQ(ArtboardNames(), names);
    EXPECT_EQ(host_->globals().currentRecord, c.wanted + 1);
    EXPECT_TRUE(host_->app.user.Shown().empty()) << "everything fits: no question";
    EXPECT_EQ(host_->app.events.messagePumps, c.wanted - 1) << "the window messages between pages";
  }
}

TEST_F(ArtboardPagesTest, MorePagesThanFitAskWhetherToStop) {
  // Room for 3 x 2 pages and none above or to the left; 8 wanted.
  struct Case {
    const char* name;
    AIRealRect canvas;
    Answer::Kind answer;
    AIErr result;
    std::size_t artboards;
    int currentRecord;
  };
  const Case cases[] = {
      {"No fills the pages that fit", {-10, 110, 700, -200}, Answer::Kind::kNo, kNoErr, 6, 7},
      {"Yes stops", {-10, 110, 700, -200}, Answer::Kind::kYes, kRunAbortedErr, 1, 1},
      // No column right of the template and no room elsewhere: nothing can be filled, so No stops too.
      {"no page fits, No", {-10, 110, 210, -200}, Answer::Kind::kNo, kRunAbortedErr, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Data(RecordLines(9));
    host_->doc.content().canvas = c.canvas;
    Template({0, 100, 200, 0});
    settings_.artboardsPerDocument = 8;
    KumihanRunPlan plan = Plan();
    host_->app.user.Queue(AnswerOf(c.answer));
    if (c.result != kNoErr) host_->app.user.Queue({});  // the stop message
    EXPECT_EQ(ImportPagesOnArtboards(settings_, &plan, false), c.result);
    EXPECT_TRUE(Shown("キャンバスに収めることができないかもしれません"));
    EXPECT_EQ(Shown("処理を中止しました。"), c.result != kNoErr);
    EXPECT_EQ(Artboards().size(), c.artboards);
    EXPECT_EQ(host_->globals().currentRecord, c.currentRecord);
  }
}

TEST_F(ArtboardPagesTest, OnePageOrSeveralArtboardsFillOnePageOnly) {
  for (bool onePage : {true, false}) {
    SCOPED_TRACE(onePage);
    TearDown();
    SetUp();
    Data(RecordLines(9));
    Template({0, 100, 200, 0});
    std::int32_t second = 0;
    if (!onePage) {
      ASSERT_EQ(HostSuite<AIArtboardSuite>()->AddArtboard({0, 400, 200, 300}, "Other", &second), kNoErr);
    }
    settings_.artboardsPerDocument = 4;
    settings_.columns = 2;  // two cells a page, 220 pt apart
    settings_.arrayWidth = 400;
    settings_.unitWidth = 180;
    settings_.gapX = 40;
    KumihanRunPlan plan = Plan();
    ASSERT_EQ(ImportPagesOnArtboards(settings_, &plan, onePage), kNoErr);
    EXPECT_EQ(Artboards().size(), onePage ? 1u : 2u) << "no artboard added";
    EXPECT_EQ(host_->globals().currentRecord, 3);
  }
}

TEST_F(ArtboardPagesTest, CutAndStackFillsThePagesInStackOrder) {
  struct Case {
    const char* name;
    bool grids;
    std::vector<std::vector<int>> pages;
  };
  const Case cases[] = {
      {"four cells", false, {{1, 4, 7, 10}, {2, 5, 8}, {3, 6, 9}}},
      {"two grids of four cells", true, {{1, 2, 3, 4, 9, 10}, {5, 6, 7, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Ten records, each ended by a line end as exports write them.
    Data(RecordLines(10));
    host_->doc.content().canvas = {-10, 410, 2000, -1000};
    Template({0, 400, 400, 0});
    // Cells of 100 x 100 pt, 2 x 2 of them; with grids, 2 grids across 200 pt apart.
    settings_.columns = settings_.rows = 2;
    settings_.unitWidth = settings_.unitHeight = 100;
    settings_.arrayWidth = settings_.arrayHeight = 200;
    if (c.grids) {
      settings_.arrayOfArrays = 1;
      settings_.arrayColumns = 2;
      settings_.arraysWidth = 400;
      settings_.arraysHeight = 200;
    }
    settings_.cutAndStack = 1;
    settings_.artboardsPerDocument = 5;
    KumihanRunPlan plan = Plan();
    EXPECT_EQ(plan.pageCount, static_cast<std::int32_t>(c.grids ? 2 : 3));
    EXPECT_EQ(ImportPagesOnArtboards(settings_, &plan, false), kDataEndOfFileErr);
    EXPECT_EQ(RecordsByArtboard(), c.pages);
    EXPECT_EQ(host_->globals().currentRecord, 11);
    EXPECT_EQ(host_->globals().dataEnded, 1);
  }
}

TEST_F(ArtboardPagesTest, TheHostsArtboardLimitEndsTheRun) {
  // A major-22 host allows 1,000 artboards: the 1,001st is refused.
  for (bool keepStart : {false, true}) {
    SCOPED_TRACE(keepStart);
    TearDown();
    SetUp();
    host_->app.SetMajorVersion(22);
    Data(RecordLines(1005));
    Template({0, 30, 60, 0});
    settings_.artboardsPerDocument = 1005;
    settings_.keepStartRecord = keepStart ? 1 : 0;
    KumihanRunPlan plan = Plan();
    EXPECT_EQ(ImportPagesOnArtboards(settings_, &plan, false), kTooManyArtboardsErr);
    EXPECT_EQ(Artboards().size(), 1000u);
    EXPECT_EQ(host_->globals().currentRecord, keepStart ? 1 : 1001);
    const auto pages = RecordsByArtboard();
    EXPECT_EQ(pages.back(), std::vector<int>{1000});
  }
}

TEST_F(ArtboardPagesTest, StopsBetweenAndInsidePages) {
  struct Case {
    const char* name;
    bool shiftAlt;
    int cancelAfter;  // 0: none
    Answer::Kind answer;
    AIErr result;
    std::size_t artboards;
  };
  const Case cases[] = {
      // The keys go down at the second page's events; its end asks, Yes stops there.
      {"Shift+Alt, Yes", true, 0, Answer::Kind::kYes, kRunAbortedErr, 3},
      {"Shift+Alt, No", true, 0, Answer::Kind::kNo, kDataEndOfFileErr, 3},
      // Two cells a page: the fourth cancel query is the second page's first cell.
      {"cancel inside a page", false, 4, Answer::Kind::kOk, kRunAbortedErr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Data(RecordLines(6));  // six records: three pages
    Template({0, 100, 400, 0});
    settings_.columns = 2;
    settings_.arrayWidth = 400;
    settings_.unitWidth = 180;
    settings_.gapX = 40;
    settings_.artboardsPerDocument = 10;
    KumihanRunPlan plan = Plan();
    if (c.shiftAlt) {
      host_->app.events.keys = {{static_cast<int>(os::Key::kShift), 2}, {static_cast<int>(os::Key::kAlt), 2}};
      host_->app.events.pendingEventsCalls = 0;
      host_->app.user.Queue(AnswerOf(c.answer));
    }
    if (c.cancelAfter) {
      host_->app.events.cancelAfter = c.cancelAfter;
      host_->app.events.cancelQueries = 0;
    }
    if (c.result == kRunAbortedErr) host_->app.user.Queue({});  // the stop message
    EXPECT_EQ(ImportPagesOnArtboards(settings_, &plan, false), c.result);
    EXPECT_EQ(Shown("処理を中止しますか？"), c.shiftAlt);
    EXPECT_EQ(Shown("処理を中止しました。"), c.result == kRunAbortedErr);
    EXPECT_EQ(Artboards().size(), c.artboards) << "the artboards added so far stay";
    host_->app.keysDown.clear();
  }
}

// The pages counted beforehand are the pages a run fills: random records whose heading changes
// now and then, on pages of 2 x 2 cells, with and without a last line end.
TEST_F(ArtboardPagesTest, CountedPagesArePagesFilled) {
  std::mt19937 random(20261213);
  int roundsWithBreaks = 0;
  for (int round = 0; round < 12; ++round) {
    const int records = std::uniform_int_distribution<int>(1, 30)(random);
    const bool lastLineEnd = random() % 2 == 0;
    std::string data;
    int heading = 0;
    for (int i = 1; i <= records; ++i) {
      if (random() % 4 == 0) ++heading;
      data += "H" + std::to_string(heading) + "\tR" + std::to_string(i);
      if (i < records || lastLineEnd) data += "\n";
    }
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << records << " records");
    TearDown();
    SetUp();
    Data(data);
    host_->doc.content().canvas = {-10, 410, 8000, -8000};
    const AIArtHandle copy = Template({0, 400, 400, 0}, "2");
    AIArtHandle heading1 = nullptr;
    ASSERT_EQ(HostSuite<AITextFrameSuite>()->NewPointText(kPlaceAbove, nullptr, kHorizontalTextOrientation, {10, 395},
                                                          &heading1),
              kNoErr);
    testing_support::SetStoryText(heading1, "Heading");
    ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(heading1, kAssignKey, kTagString, "<HD>1"), kNoErr);
    testing_support::SelectOnly({copy, heading1});
    settings_.columns = settings_.rows = 2;
    settings_.unitWidth = settings_.unitHeight = 100;
    settings_.arrayWidth = settings_.arrayHeight = 200;
    settings_.artboardsPerDocument = 100;
    KumihanRunPlan plan = Plan();
    roundsWithBreaks += plan.forcedPageBreaks ? 1 : 0;
    const AIErr result = ImportPagesOnArtboards(settings_, &plan, false);
    EXPECT_TRUE(result == kNoErr || result == kDataEndOfFileErr) << result;
    EXPECT_EQ(static_cast<std::int32_t>(Artboards().size()), plan.pageCount);
    // Every record was placed once.
    std::vector<int> all;
    for (const auto& page : RecordsByArtboard()) all.insert(all.end(), page.begin(), page.end());
    std::sort(all.begin(), all.end());
    std::vector<int> expected(static_cast<std::size_t>(records));
    for (int i = 0; i < records; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(all, expected);
  }
  EXPECT_GE(roundsWithBreaks, 6) << "headings break pages in most rounds";
}

}  // namespace
