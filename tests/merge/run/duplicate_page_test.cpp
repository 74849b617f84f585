// A page of plain copies of the selection: the copies at their cells in every order and for grids of
// grids, objects inside a group copied only with it, the sources gone; a cancel and a host error
// take the whole page back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "host/doc/persist.h"
#include "merge/run/duplicate_page.h"
#include "plugin/errors.h"
#include "platform/suites/art.h"
#include "platform/suites/layer.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/path.h"
#include "platform/suites/text.h"
#include "tests/support/merge_templates.h"

namespace {

// Fixture on a fresh host: a selected group holding a rectangle and a nested group with a short
// path, an unselected loose path, and a 3 x 2 grid of 300 by 100, so cells are 100 apart across
// and 50 apart down.
class DuplicatePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    const auto* arts = HostSuite<AIArtSuite>();
    // A group of a 40 x 20 rectangle at (100, 700) and a path inside a nested group.
    ASSERT_EQ(arts->NewArt(kGroupArt, kPlaceAbove, nullptr, &group_), kNoErr);
    rect_ = Path(group_, {{100, 700}, {140, 700}, {140, 680}, {100, 680}});
    AIArtHandle inner = nullptr;
    ASSERT_EQ(arts->NewArt(kGroupArt, kPlaceInsideOnTop, group_, &inner), kNoErr);
    Path(inner, {{110, 690}, {120, 690}});
    other_ = Path(nullptr, {{400, 100}, {420, 100}});  // not selected: stays alone
    // Only the outer group is selected, so it alone is the source; its nested group's path must
    // travel with it, never on its own.
    ASSERT_EQ(arts->SetArtUserAttr(group_, kArtSelected, kArtSelected), kNoErr);
    SetDefaultPageSettings(&settings_);
    settings_.columns = 3;
    settings_.rows = 2;
    settings_.arrayWidth = 300;  // pitch 100 across
    settings_.arrayHeight = 100;  // pitch 50 down
  }
  // The streamed problems.front() is evaluated only when the expectation fails, that is when the
  // list is non-empty.
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }
  // Each point becomes a segment whose in and out handles sit on the anchor, giving straight
  // edges; a null parent puts the path at the top level, otherwise it goes on top inside the
  // parent.
  AIArtHandle Path(AIArtHandle parent, std::initializer_list<AIRealPoint> points) {
    AIArtHandle path = nullptr;
    EXPECT_EQ(HostSuite<AIArtSuite>()->NewArt(kPathArt, parent ? kPlaceInsideOnTop : kPlaceAbove, parent, &path), kNoErr);
    std::vector<AIPathSegment> segs;
    for (AIRealPoint p : points) segs.push_back({p, p, p});
    EXPECT_EQ(HostSuite<AIPathSuite>()->SetPathSegmentCount(path, static_cast<std::int16_t>(segs.size())), kNoErr);
    EXPECT_EQ(HostSuite<AIPathSuite>()->SetPathSegments(path, 0, static_cast<std::int16_t>(segs.size()), segs.data()),
              kNoErr);
    return path;
  }
  // The top-left corners of the top-level groups, and how many paths the document holds.
  std::multiset<std::pair<double, double>> Groups() {
    // Only groups whose parent is a layer group count, so the nested group inside each copy is
    // skipped; the multiset keeps two copies at one corner as two entries.
    std::multiset<std::pair<double, double>> corners;
    for (AIArtHandle a : testing_support::AllTemplateObjects()) {
      std::int16_t type = 0;
      AIArtHandle parent = nullptr;
      AIBoolean layerGroup = 0;
      HostSuite<AIArtSuite>()->GetArtType(a, &type);
      HostSuite<AIArtSuite>()->GetArtParent(a, &parent);
      HostSuite<AIArtSuite>()->IsArtLayerGroup(parent, &layerGroup);
      if (type != kGroupArt || !layerGroup) continue;
      AIRealRect r{};
      HostSuite<AIArtSuite>()->GetArtBounds(a, &r);
      corners.insert({r.left, r.top});
    }
    return corners;
  }
  // Counts paths at every depth, including those inside nested groups.
  std::size_t Paths() {
    std::size_t n = 0;
    for (AIArtHandle a : testing_support::AllTemplateObjects()) {
      std::int16_t type = 0;
      HostSuite<AIArtSuite>()->GetArtType(a, &type);
      n += type == kPathArt ? 1 : 0;
    }
    return n;
  }
  std::string Canonical() { return host::doc::CanonicalJson(host_->doc); }

  std::unique_ptr<testing_support::TemplateHost> host_;
  AIArtHandle group_ = nullptr, rect_ = nullptr, other_ = nullptr;
  PageSettings settings_;
};

using Corners = std::multiset<std::pair<double, double>>;

TEST_F(DuplicatePageTest, SixCopiesAtTheirCellsInEveryOrder) {
  const Corners right = {{100, 700}, {200, 700}, {300, 700}, {100, 650}, {200, 650}, {300, 650}};
  const Corners left = {{100, 700}, {0, 700}, {-100, 700}, {100, 650}, {0, 650}, {-100, 650}};
  // Each order starts from a fresh document, because the previous run removed the source group.
  for (std::int16_t order : {0, 1, 2, 3}) {
    SCOPED_TRACE(order);
    TearDown();
    SetUp();
    settings_.cellOrder = order;
    // Order 0 goes through CreateDuplicatePage, the others through DuplicateSelectionOnPage, so
    // both entry points are covered.
    ASSERT_EQ(order == 0 ? CreateDuplicatePage(settings_) : DuplicateSelectionOnPage(settings_), kNoErr);
    // Orders 0 and 1 step right from the source's x of 100 (200, 300), orders 2 and 3 step left
    // (0, -100); both rows go down from 700 to 650.
    EXPECT_EQ(Groups(), order < 2 ? right : left);
    EXPECT_FALSE(HostSuite<AIArtSuite>()->ValidArt(group_)) << "the source is gone";
    // Six copies of two paths each make 12, plus the unselected loose path.
    EXPECT_EQ(Paths(), 6u * 2 + 1) << "two paths per copy, the nested one only with its group";
  }
}

// Two grids side by side with a grid pitch of (700 + 100) / 2 = 400: the second grid's first cell
// lands at 100 + 400 = 500 and its last at 500 + 200 = 700, one row down at 650.
TEST_F(DuplicatePageTest, GridsOfGridsIncludeTheFirstCellOfTheSecondGrid) {
  settings_.arrayOfArrays = 1;
  settings_.arrayColumns = 2;
  settings_.arrayRows = 1;
  settings_.arraysWidth = 700;
  settings_.arrayGapX = 100;  // grid pitch 400
  settings_.arraysHeight = 100;
  ASSERT_EQ(DuplicateSelectionOnPage(settings_), kNoErr);
  const Corners corners = Groups();
  EXPECT_EQ(corners.size(), 12u);
  EXPECT_EQ(corners.count({500, 700}), 1u);
  EXPECT_EQ(corners.count({700, 650}), 1u);
}

TEST_F(DuplicatePageTest, ACancelOrAHostErrorTakesThePageBack) {
  // Closing the step first makes the finished fixture the baseline that both failing runs must
  // return to.
  host_->docs.CloseStep(host_->doc);
  const std::string before = Canonical();
  host_->app.events.cancelAfter = 2;
  host_->app.events.cancelQueries = 0;
  EXPECT_EQ(DuplicateSelectionOnPage(settings_), kStopErr);
  EXPECT_TRUE(Canonical() == before);

  host_->app.faults.Clear();
  // Only the duplicate call fails, so any copies placed before it must be removed again.
  host_->app.faults.Fail("art.duplicate", kCantHappenErr, 3);
  // An empty answer dismisses the error alert the run shows before returning.
  host_->app.user.Queue({});  // the error alert
  EXPECT_EQ(DuplicateSelectionOnPage(settings_), kCantHappenErr);
  EXPECT_TRUE(Canonical() == before) << "no copy stays";
  ASSERT_FALSE(host_->app.user.Shown().empty());
  EXPECT_NE(host_->app.user.Shown().back().find(ErrorCodeText(kCantHappenErr)), std::string::npos)
      << host_->app.user.Shown().back();
}

}  // namespace
