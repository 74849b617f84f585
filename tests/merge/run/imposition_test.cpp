// Imposing filled copies on the current artboard: the walk of the cells in every order and for
// grids of grids; one record or one page from a data file, with the copies at their cells, the
// current record moved on, the template objects filled and deleted and the assignment tags kept or
// removed; the stop record, the end of the data, a cancel and a stop inside a copy; and deleting a
// template's threads and objects on locked layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/doc/persist.h"
#include "merge/assign/template_scan.h"
#include "merge/run/imposition.h"
#include "plugin/errors.h"
#include "platform/suites/art.h"
#include "platform/suites/layer.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/tag.h"
#include "platform/suites/text.h"
#include "platform/suites/undo.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DataTable;

TEST(WalkCells, EveryOrderAndGridsOfGrids) {
  ImpositionGrid g;
  g.columns = 3;
  g.rows = 2;
  g.cellPitchX = 100;
  g.cellPitchY = 50;
  auto walk = [](const ImpositionGrid& grid) {
    std::vector<std::pair<double, double>> cells;
    WalkCells(grid, [&](double x, double y) {
      cells.push_back({x, y});
      return true;
    });
    return cells;
  };
  using Cells = std::vector<std::pair<double, double>>;
  g.cellOrder = 0;
  EXPECT_EQ(walk(g), (Cells{{0, 0}, {100, 0}, {200, 0}, {0, 50}, {100, 50}, {200, 50}}));
  g.cellOrder = 1;
  EXPECT_EQ(walk(g), (Cells{{0, 0}, {0, 50}, {100, 0}, {100, 50}, {200, 0}, {200, 50}}));
  g.cellOrder = 2;
  EXPECT_EQ(walk(g), (Cells{{0, 0}, {-100, 0}, {-200, 0}, {0, 50}, {-100, 50}, {-200, 50}}));
  g.cellOrder = 3;
  EXPECT_EQ(walk(g), (Cells{{0, 0}, {0, 50}, {-100, 0}, {-100, 50}, {-200, 0}, {-200, 50}}));
  // Grids of 1 x 2 cells placed right to left while the cells inside go left to right.
  ImpositionGrid a;
  a.columns = 2;
  a.cellPitchX = 10;
  a.arrayColumns = 2;
  a.arrayRows = 2;
  a.arrayOrder = 3;
  a.arrayPitchX = 100;
  a.arrayPitchY = 300;
  EXPECT_EQ(walk(a), (Cells{{0, 0}, {10, 0}, {0, 300}, {10, 300}, {-100, 0}, {-90, 0}, {-100, 300}, {-90, 300}}));
  EXPECT_EQ(a.CellsPerPage(), 8);
  // A walk ends where the visit says so.
  int visits = 0;
  WalkCells(a, [&](double, double) { return ++visits < 3; });
  EXPECT_EQ(visits, 3);
}

// Five records of the fill template's six fields; the heading stays, so pages break only when full.
const DataTable kFive = {
    {"H", "One", "s1", "490123456789", "", "S"}, {"H", "Two", "s2", "490123456789", "", "S"},
    {"H", "Three", "s3", "490123456789", "", "S"}, {"H", "Four", "s4", "490123456789", "", "S"},
    {"H", "Five", "s5", "490123456789", "", "S"},
};

class ImpositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    QaviGlobals& g = host_->globals();
    std::strcpy(g.assignTagKey, "VKT_pvdla_Assign_L");
    t_ = testing_support::BuildFillTemplate(*host_);
    const auto path = testing_support::WriteBytes(dir_.path(), "data.csv", testing_support::SpreadsheetUtf8Csv(kFive));
    std::strcpy(g.dataFilePath, path.string().c_str());
    g.dataFileBom = 1;
    g.separatorInUse = 2;
    g.currentRecord = 1;
    SetDefaultPageSettings(&settings_);
    settings_.columns = settings_.rows = 2;
    settings_.unitWidth = 250;
    settings_.unitHeight = 380;
    settings_.arrayWidth = 500;
    settings_.arrayHeight = 800;
    settings_.gapY = 20;  // pitches 250 across, 410 down
  }
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }
  void Select() {
    ASSERT_EQ(HostSuite<AIMatchingArtSuite>()->DeselectAll(), kNoErr);
    for (AIArtHandle a : t_.selection) {
      if (a) {
        ASSERT_EQ(HostSuite<AIArtSuite>()->SetArtUserAttr(a, kArtSelected, kArtSelected), kNoErr);
      }
    }
  }
  // The first frames of the document by their text, with their top-left corners.
  std::multimap<std::string, AIRealPoint> Frames() {
    std::multimap<std::string, AIRealPoint> seen;
    for (AIArtHandle a : testing_support::AllTemplateObjects()) {
      std::int16_t type = 0;
      HostSuite<AIArtSuite>()->GetArtType(a, &type);
      if (type != kTextFrameArt) continue;
      std::int32_t index = 0;
      HostSuite<AITextFrameSuite>()->GetFrameIndex(a, &index);
      if (index != 0) continue;
      AIRealRect r{};
      HostSuite<AIArtSuite>()->GetArtBounds(a, &r);
      seen.insert({testing_support::StoryText(a), {r.left, r.top}});
    }
    return seen;
  }
  int TaggedObjects() {
    int n = 0;
    std::string v;
    for (AIArtHandle a : testing_support::AllTemplateObjects())
      n += HostSuite<AITagSuite>()->GetTag(a, "VKT_pvdla_Assign_L", kTagString, &v) == kNoErr ? 1 : 0;
    return n;
  }
  // The document's canonical form, with every story laid out first: a story lists its thread's
  // frames once it was laid out, so both sides of a comparison are taken alike.
  std::string Canonical() {
    for (AIArtHandle a : testing_support::AllTemplateObjects()) {
      AIBoolean overflow = 0;
      HostSuite<AITextFrameSuite>()->HasOverflow(a, &overflow);
    }
    return host::doc::CanonicalJson(host_->doc);
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  std::unique_ptr<testing_support::TemplateHost> host_;
  testing_support::FillTemplate t_;
  PageSettings settings_;
};

TEST_F(ImpositionTest, OnePageInEveryOrderPutsFourCopiesAtTheirCells) {
  // The group's text stands at (40, 800) with its top-left corner as the template has it.
  struct Case {
    std::int16_t order;
    std::vector<std::pair<std::string, AIRealPoint>> at;  // offsets from the template's place
  };
  const Case cases[] = {
      {0, {{"One", {0, 0}}, {"Two", {250, 0}}, {"Three", {0, 410}}, {"Four", {250, 410}}}},
      {1, {{"One", {0, 0}}, {"Two", {0, 410}}, {"Three", {250, 0}}, {"Four", {250, 410}}}},
      {2, {{"One", {0, 0}}, {"Two", {-250, 0}}, {"Three", {0, 410}}, {"Four", {-250, 410}}}},
      {3, {{"One", {0, 0}}, {"Two", {0, 410}}, {"Three", {-250, 0}}, {"Four", {-250, 410}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    TearDown();
    SetUp();
    AIRealRect origin{};
    ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtBounds(t_.groupText, &origin), kNoErr);
    Select();
    settings_.cellOrder = c.order;
    settings_.keepAssignment = 0;
    ASSERT_EQ(ImportRecordsOnArtboard(settings_, false), kNoErr);
    EXPECT_EQ(host_->globals().currentRecord, 5);
    const auto frames = Frames();
    for (const auto& [text, offset] : c.at) {
      const auto it = frames.find(text);
      ASSERT_NE(it, frames.end()) << text;
      EXPECT_NEAR(it->second.h, origin.left + offset.h, 1e-6) << text;
      EXPECT_NEAR(it->second.v, origin.top - offset.v, 1e-6) << text;
    }
    EXPECT_EQ(frames.count("Field 2"), 0u) << "the filled template objects are deleted";
    EXPECT_EQ(frames.count("No.007"), 2u) << "page numbers stay";
    EXPECT_EQ(TaggedObjects(), 0) << "without keep-assignment no copy or template carries a tag";
  }
}

TEST_F(ImpositionTest, GridsOfGridsPlaceTheirCopiesGridByGrid) {
  // One cell per grid, 2 x 2 grids right to left, rows first: the copies of records 1-4.
  AIRealRect origin{};
  ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtBounds(t_.groupText, &origin), kNoErr);
  Select();
  settings_.columns = settings_.rows = 1;
  settings_.arrayWidth = 250;
  settings_.arrayHeight = 380;
  settings_.gapY = 0;
  settings_.arrayOfArrays = 1;
  settings_.arrayColumns = settings_.arrayRows = 2;
  settings_.arraysWidth = 500;
  settings_.arraysHeight = 800;
  settings_.arrayGapY = 20;  // grid pitches 250 across, 410 down
  settings_.arrayOrder = 2;
  ASSERT_EQ(ImportRecordsOnArtboard(settings_, false), kNoErr);
  EXPECT_EQ(host_->globals().currentRecord, 5);
  const auto frames = Frames();
  const std::pair<const char*, AIRealPoint> expected[] = {
      {"One", {0, 0}}, {"Two", {-250, 0}}, {"Three", {0, 410}}, {"Four", {-250, 410}}};
  for (const auto& [text, offset] : expected) {
    const auto it = frames.find(text);
    ASSERT_NE(it, frames.end()) << text;
    EXPECT_NEAR(it->second.h, origin.left + offset.h, 1e-6) << text;
    EXPECT_NEAR(it->second.v, origin.top - offset.v, 1e-6) << text;
  }
}

TEST_F(ImpositionTest, OneRecordPlacesOneCopyWhereTheTemplateIsAndKeepsTheTags) {
  AIRealRect origin{};
  ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtBounds(t_.groupText, &origin), kNoErr);
  Select();
  ASSERT_EQ(ImportRecordsOnArtboard(settings_, true), kNoErr);
  EXPECT_EQ(host_->globals().currentRecord, 2);
  const auto frames = Frames();
  ASSERT_EQ(frames.count("One"), 1u);
  EXPECT_NEAR(frames.find("One")->second.h, origin.left, 1e-6);
  EXPECT_NEAR(frames.find("One")->second.v, origin.top, 1e-6);
  EXPECT_EQ(frames.count("Two"), 0u);
  EXPECT_GT(TaggedObjects(), 0) << "one record keeps the assignments";
}

TEST_F(ImpositionTest, EveryCallShowsTheWaitCursorAndEndsWithTheArrow) {
  // A run, a run beyond the data, and a run without a data file, each on a fresh template.
  struct Case {
    std::int32_t record;
    bool missingFile;
    AIErr expected;
  };
  for (const Case c : {Case{1, false, kNoErr}, Case{9, false, kNoRecordsLeftErr}, Case{1, true, kDataOpenErr}}) {
    SCOPED_TRACE(c.record);
    TearDown();
    SetUp();
    host_->app.resourceManagers = 1;
    host_->globals().resourceManager = reinterpret_cast<AIResourceManagerHandle>(1);
    host_->globals().currentRecord = c.record;
    if (c.missingFile) std::strcpy(host_->globals().dataFilePath, "/nonexistent/data.csv");
    Select();
    host_->app.journal.Clear();
    EXPECT_EQ(ImportRecordsOnArtboard(settings_, false), c.expected);
    std::vector<std::string> cursors;
    for (const std::string& e : host_->app.journal.Entries())
      if (e.rfind("cursor ", 0) == 0) cursors.push_back(e);
    EXPECT_EQ(cursors, (std::vector<std::string>{"cursor wait", "cursor arrow"}));
    host_->app.resourceManagers = 0;  // the module's start-up made it, its shutdown disposes of it
  }
}

TEST_F(ImpositionTest, TheStopRecordAndTheEndOfTheData) {
  Select();
  host_->globals().stopRecordEnabled = 1;
  host_->globals().stopRecord = 2;
  ASSERT_EQ(ImportRecordsOnArtboard(settings_, false), kNoErr);
  EXPECT_EQ(host_->globals().currentRecord, 3);
  auto frames = Frames();
  EXPECT_EQ(frames.count("Two"), 1u);
  EXPECT_EQ(frames.count("Three"), 0u);

  // From record 5 the page holds the last record and the data ends.
  TearDown();
  SetUp();
  Select();
  host_->globals().currentRecord = 5;
  EXPECT_EQ(ImportRecordsOnArtboard(settings_, false), kDataEndOfFileErr);
  EXPECT_EQ(host_->globals().dataEnded, 1);
  EXPECT_EQ(host_->globals().currentRecord, 6);
  EXPECT_EQ(Frames().count("Five"), 1u);
  // Beyond the data, or at the record after a last line end: nothing is left to place.
  for (const std::int32_t record : {6, 9}) {
    TearDown();
    SetUp();
    Select();
    host_->globals().currentRecord = record;
    EXPECT_EQ(ImportRecordsOnArtboard(settings_, false), kNoRecordsLeftErr);
    EXPECT_EQ(host_->globals().dataEnded, 1);
  }
}

TEST_F(ImpositionTest, ACancelOrAStopShowsTheMessageAndLeavesTheUndoToTheCaller) {
  struct Case {
    const char* name;
    AIErr expected;
  };
  for (const Case c : {Case{"cancel at the third cell", kRunAbortedErr}, Case{"stop inside a copy", kStopErr}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Select();
    host_->docs.CloseStep(host_->doc);  // the template is made; the run is one step
    const std::string before = Canonical();
    if (c.expected == kRunAbortedErr) {
      host_->app.events.cancelAfter = 3;
      host_->app.events.cancelQueries = 0;
    } else {
      host_->app.faults.Clear();
      host_->app.faults.Fail("art.duplicate", kStopErr, 5);
    }
    host_->app.user.Queue({});  // the stop message
    EXPECT_EQ(ImportRecordsOnArtboard(settings_, false), c.expected);
    const auto& shown = host_->app.user.Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("処理を中止しました。"), std::string::npos);
    EXPECT_TRUE(Canonical() != before) << "the run itself undoes nothing";
    host_->app.faults.Clear();
    ASSERT_EQ(HostSuite<AIUndoSuite>()->UndoChanges(), kNoErr);
    const std::string after = Canonical();
    EXPECT_TRUE(after == before) << "one undo takes the whole run back";
    if (after != before) {
      std::ofstream("/tmp/imp_before.json") << before;
      std::ofstream("/tmp/imp_after.json") << after;
    }
  }
}

TEST_F(ImpositionTest, DeletingThreadsInEitherOrderAndLockedLayers) {
  // A three-frame thread listed first to last and last to first, beside an unrelated object.
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    TearDown();
    host_ = std::make_unique<testing_support::TemplateHost>();  // a document of its own
    testing_support::MergeTemplate m = testing_support::BuildMergeTemplate(*host_);
    std::vector<AIArtHandle> objects = m.thread3;
    if (reversed) std::reverse(objects.begin(), objects.end());
    objects.push_back(m.pointText);
    std::vector<ArtInfo> entries(objects.size());
    for (std::size_t i = 0; i + 1 < objects.size(); ++i) {
      entries[i].artKind = kTextFrameArt;
      entries[i].assignment.attributes = 1;
      entries[i].assignment.role = kRoleNone;
    }
    entries.back().artKind = kTextFrameArt;  // not selected: stays
    ASSERT_EQ(DeleteFilledTemplateObjects(objects, entries), kNoErr);
    for (AIArtHandle f : m.thread3) EXPECT_FALSE(HostSuite<AIArtSuite>()->ValidArt(f));
    EXPECT_TRUE(HostSuite<AIArtSuite>()->ValidArt(m.pointText));
  }
  // An object on a locked layer is deleted with its layer unlocked, and the layer is locked again,
  // also when the host refuses the deletion.
  for (AIErr fault : {kNoErr, kDeleteLockedErr}) {
    SCOPED_TRACE(fault);
    TearDown();
    SetUp();
    std::vector<AIArtHandle> objects = {t_.lockedText};
    std::vector<ArtInfo> entries(1);
    entries[0].artKind = kTextFrameArt;
    entries[0].assignment.attributes = 3;
    entries[0].assignment.role = kRoleStaticHeading;
    AILayerHandle layer = nullptr;
    ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtLayer(t_.lockedText, &layer), kNoErr);
    if (fault != kNoErr) host_->app.faults.Fail("art.dispose", fault);
    EXPECT_EQ(DeleteFilledTemplateObjects(objects, entries), kNoErr);
    EXPECT_EQ(HostSuite<AIArtSuite>()->ValidArt(t_.lockedText), fault != kNoErr);
    AIBoolean editable = 1;
    ASSERT_EQ(HostSuite<AILayerSuite>()->GetLayerEditable(layer, &editable), kNoErr);
    EXPECT_FALSE(editable);
    host_->app.faults.Clear();
  }
}

}  // namespace
