// The template scan on a template document: text frames of every type, symbols built through the
// barcode framework (one inside a plain group), a placed image, an image placeholder, a guide, a
// nested group and objects on locked and hidden layers, read for the selection and for all
// objects; and the tag and count operations on template objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/art/art_walk.h"
#include "barcode/barcode_types.h"
#include "merge/assign/template_scan.h"
#include "platform/suites/art.h"
#include "platform/suites/tag.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/tag_keys.h"

namespace {

using testing_support::MergeTemplate;

// Each test gets a fresh TemplateHost and template. Scan fills objects_ and entries_ as parallel
// lists, so a handle's position in objects_ is also the position of its ArtInfo in entries_.
class TemplateScanTest : public ::testing::Test {
 protected:
  // The assign key is written into the host's globals before the template is built. The two
  // asserts stop the test before its body runs, because later lookups use the JAN-13 and Code 128
  // entries.
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    UseKey("VKT_pvdla_Assign_L");
    t_ = testing_support::BuildMergeTemplate(*host_);
    ASSERT_NE(t_.jan13, nullptr);
    ASSERT_NE(t_.code128, nullptr);
  }
  // Finish returns the host's list of problems. problems.front() is streamed only when the
  // expectation fails, so it is never read on an empty list.
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
    host_.reset();
  }
  // Sets which assignment tag key later scans and reads use. OnlyTheCurrentKeyIsRead switches it
  // to show that tags under another key are ignored. strcpy needs the key to fit the globals'
  // buffer.
  void UseKey(const char* key) { std::strcpy(host_->globals().assignTagKey, key); }

  // Scans objects and keeps the list for lookups by handle.
  void Scan(std::vector<AIArtHandle> objects, bool staticHeading = false) {
    // The list is kept in the fixture so Entry and IndexOf can find handles later. entries_ is
    // reset to one default ArtInfo per object, because the scan fills entries by index.
    objects_ = std::move(objects);
    entries_.assign(objects_.size(), ArtInfo{});
    ASSERT_EQ(ReadTemplateAssignments(objects_, entries_, staticHeading), kNoErr);
  }
  // Linear search that returns the first position of the handle, or -1 when it is not listed.
  std::ptrdiff_t IndexOf(AIArtHandle art) const {
    const auto it = std::find(objects_.begin(), objects_.end(), art);
    return it == objects_.end() ? -1 : it - objects_.begin();
  }
  // When the handle is missing, a failure is recorded and entry 0 is returned so the caller still
  // gets a reference. at() throws if entries_ is empty.
  const ArtInfo& Entry(AIArtHandle art) const {
    const auto i = IndexOf(art);
    EXPECT_GE(i, 0) << "the object is not in the list";
    return entries_.at(static_cast<std::size_t>(std::max<std::ptrdiff_t>(i, 0)));
  }
  // The index of the first part tagged "Loc" after a symbol group in the scanned list.
  std::ptrdiff_t LocatorIndex(AIArtHandle symbol) const {
    for (auto i = static_cast<std::size_t>(IndexOf(symbol) + 1); i < objects_.size(); ++i) {
      std::string value;
      if (HostSuite<AITagSuite>()->GetTag(objects_[i], kBarcodeTagKey, kTagString, &value) == kNoErr &&
          value == "Loc")
        return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }
  std::unique_ptr<testing_support::TemplateHost> host_;
  MergeTemplate t_;
  std::vector<AIArtHandle> objects_;
  std::vector<ArtInfo> entries_;
};

// One expected row of a scan.
struct ScanRow {
  // artKind, target, role and field mirror ArtInfo and its assignment. attributes holds bit 1 for
  // selected, 2 for a locked layer and 4 for a hidden layer. textFrameType defaults to -1, which
  // is what objects other than text frames carry.
  const char* what;
  AIArtHandle art;
  std::int16_t artKind;
  std::int16_t target;
  std::int16_t role;
  std::int16_t field;
  std::int32_t attributes;
  std::int32_t textFrameType = -1;
};

// A generic lambda-style parameter (C++20 auto) that must return const ArtInfo& for a handle.
// SCOPED_TRACE names the row in any failure.
void ExpectScanRows(const std::vector<ScanRow>& rows, auto entryOf) {
  for (const ScanRow& row : rows) {
    SCOPED_TRACE(row.what);
    const ArtInfo& e = entryOf(row.art);
    EXPECT_EQ(e.artKind, row.artKind);
    EXPECT_EQ(e.assignment.target, row.target);
    EXPECT_EQ(e.assignment.role, row.role);
    EXPECT_EQ(e.assignment.fieldNumber, row.field);
    EXPECT_EQ(e.assignment.attributes, row.attributes);
    EXPECT_EQ(e.assignment.textFrameType, row.textFrameType);
  }
}

// The point text counts although nothing is selected, because its value begins with a role tag.
// That tag also sets attribute bit 0, so it reads 1. The placeholder gets target 4 from its text
// alone, while its role and field stay -1.
TEST_F(TemplateScanTest, AllObjectsOfTheTemplate) {
  Scan(testing_support::AllTemplateObjects());
  auto entry = [this](AIArtHandle a) -> const ArtInfo& { return Entry(a); };
  // Nothing is selected: only a value that begins with a role tag counts.
  ExpectScanRows(
             {
                 {"point text <HD>1", t_.pointText, kTextFrameArt, 0, 1, 1, 1, 0},
                 {"area text, unselected", t_.areaText, kTextFrameArt, -1, -1, -1, 0, 1},
                 {"path text, unselected", t_.pathText, kTextFrameArt, -1, -1, -1, 0, 2},
                 {"vertical point text", t_.verticalText, kTextFrameArt, -1, -1, -1, 0, 0},
                 {"second frame of a thread", t_.thread3[1], kTextFrameArt, -1, -1, -1, 0, 1},
                 {"plain group around the JAN-13", t_.janOuter, kGroupArt, -1, -1, -1, 0},
                 {"JAN-13 group", t_.jan13, kArtMarkBarcode, -1, -1, -1, 0},
                 {"placed image", t_.placedImage, kPlacedArt, -1, -1, -1, 0},
                 {"image placeholder", t_.imagePlaceholder, kTextFrameArt, 4, -1, -1, 0, 0},
                 {"guide", t_.guide, kArtMarkGuide, -1, -1, -1, 0},
                 {"nested group", t_.nestedInner, kGroupArt, -1, -1, -1, 0},
                 {"text on a locked layer", t_.lockedText, kTextFrameArt, -1, -1, -1, 2, 0},
                 {"text on a hidden layer", t_.hiddenText, kTextFrameArt, -1, -1, -1, 4, 0},
                 {"path on a locked and hidden layer", t_.lockedHiddenPath, kPathArt, -1, -1, -1, 2 | 4},
             },
             entry);
  // The symbol's kind and its parts.
  EXPECT_EQ(Entry(t_.jan13).assignment.barcodeKind, static_cast<std::int16_t>(BarcodeKind::kJan13));
  // An unassigned symbol keeps kNoLocatorOffset. Its "Loc" part is still listed after the group,
  // as a barcode mark with no target of its own.
  EXPECT_EQ(Entry(t_.code128).assignment.barcodeKind, static_cast<std::int16_t>(BarcodeKind::kCode128));
  EXPECT_EQ(Entry(t_.jan13).assignment.locatorOffset, kNoLocatorOffset) << "an unassigned symbol opens none";
  const auto locator = LocatorIndex(t_.jan13);
  ASSERT_GT(locator, IndexOf(t_.jan13));
  EXPECT_EQ(entries_[static_cast<std::size_t>(locator)].artKind, kArtMarkBarcode);
  EXPECT_EQ(entries_[static_cast<std::size_t>(locator)].assignment.target, -1);
  // The placeholder's options come from its text.
  EXPECT_EQ(Entry(t_.imagePlaceholder).assignment.imagePlacement, 3);
  EXPECT_DOUBLE_EQ(Entry(t_.imagePlaceholder).assignment.imageScaleX, 0.5);
}

// SelectGroupContents adds the JAN-13's parts to the selection, so its locator part appears in the
// scanned list after the group.
TEST_F(TemplateScanTest, SelectedObjects) {
  testing_support::SelectOnly({t_.areaText, t_.pathText, t_.placedImage, t_.imagePlaceholder, t_.nestedText});
  ASSERT_EQ(SelectGroupContents(t_.jan13), kNoErr);
  Scan(testing_support::SelectedTemplateObjects());
  auto entry = [this](AIArtHandle a) -> const ArtInfo& { return Entry(a); };
  ExpectScanRows(
             {
                 {"area text 2T(-50~0,0,100)H", t_.areaText, kTextFrameArt, 0, 0, 2, 1, 1},
                 {"path text 3", t_.pathText, kTextFrameArt, 0, 0, 3, 1, 2},
                 {"JAN-13 group 6", t_.jan13, kArtMarkBarcode, 2, 0, 6, 1},
                 {"group around it", t_.janOuter, kGroupArt, -1, -1, -1, 1},
                 {"placed image 8", t_.placedImage, kPlacedArt, 3, 0, 8, 1},
                 {"image placeholder 9", t_.imagePlaceholder, kTextFrameArt, 4, 0, 9, 1, 0},
                 {"text in a nested group 10", t_.nestedText, kTextFrameArt, 0, 0, 10, 1, 0},
             },
             entry);
  // Only selected objects are listed, so the unselected point text has no entry.
  EXPECT_EQ(IndexOf(t_.pointText), -1) << "not selected, not listed";
  // On area text (type 1), "2T(-50~0,0,100)H" gives fit mode 1, a minimum tracking of -50 and a
  // ratio of 100 %, stored as 1.0.
  const AssignmentInfo& area = Entry(t_.areaText).assignment;
  EXPECT_EQ(area.fitMode, 1);
  EXPECT_EQ(area.trackingMin, -50);
  EXPECT_DOUBLE_EQ(area.ratioStart, 1.0);
  // The JAN-13 inside a group: its locator part lies locatorOffset entries after it.
  const auto locator = LocatorIndex(t_.jan13);
  ASSERT_GT(locator, IndexOf(t_.jan13));
  EXPECT_EQ(Entry(t_.jan13).assignment.locatorOffset, locator - IndexOf(t_.jan13));
  EXPECT_EQ(Entry(t_.jan13).assignment.barcodeKind, static_cast<std::int16_t>(BarcodeKind::kJan13));
}

// The "Loc" tag is cleared by setting it to an empty string, so the value no longer matches "Loc".
// The Code 128 is placed first so that the JAN-13's locator comes after it in the list. Removing
// the JAN-13's assign tag makes it unassigned for the current key. The scan must not give the Code
// 128 the JAN-13's locator distance.
TEST_F(TemplateScanTest, SymbolWithoutALocatorKeepsNoOffset) {
  // The Code 128 symbol loses its "Loc" mark; a later symbol's locator must not be taken for it.
  ASSERT_EQ(SelectGroupContents(t_.code128), kNoErr);
  for (AIArtHandle art : testing_support::SelectedTemplateObjects()) {
    std::string value;
    if (HostSuite<AITagSuite>()->GetTag(art, kBarcodeTagKey, kTagString, &value) == kNoErr && value == "Loc") {
      ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(art, kBarcodeTagKey, kTagString, ""), kNoErr);
    }
  }
  ASSERT_EQ(SelectGroupContents(t_.jan13), kNoErr);
  // The Code 128 symbol first, then the JAN-13 symbol (unassigned for this key) with its locator.
  std::vector<AIArtHandle> objects = testing_support::SelectedTemplateObjects();
  std::vector<AIArtHandle> ordered;
  for (AIArtHandle a : objects)
    if (a == t_.code128) ordered.push_back(a);
  for (AIArtHandle a : objects)
    if (a != t_.code128) ordered.push_back(a);
  ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(t_.jan13, "VKT_pvdla_Assign_L"), kNoErr);
  Scan(ordered);
  EXPECT_EQ(Entry(t_.code128).assignment.target, 2);
  EXPECT_EQ(Entry(t_.code128).assignment.fieldNumber, 7);
  EXPECT_EQ(Entry(t_.code128).assignment.locatorOffset, kNoLocatorOffset);
  EXPECT_EQ(Entry(t_.jan13).assignment.target, -1);
}

// With the static-heading flag, the "<HD>" point text gets role 4, the role that "<ST>" gives,
// while its field stays 1.
TEST_F(TemplateScanTest, StaticHeadingFlagTurnsHeadingsIntoRole4) {
  Scan(testing_support::AllTemplateObjects(), true);
  EXPECT_EQ(Entry(t_.pointText).assignment.role, 4);
  EXPECT_EQ(Entry(t_.pointText).assignment.fieldNumber, 1);
}

// Under key P, nothing in the template is assigned, so the point text keeps role and target -1.
TEST_F(TemplateScanTest, OnlyTheCurrentKeyIsRead) {
  UseKey("VKT_pvdla_Assign_P");
  Scan(testing_support::AllTemplateObjects());
  EXPECT_EQ(Entry(t_.pointText).assignment.role, -1);
  EXPECT_EQ(Entry(t_.pointText).assignment.target, -1);
  // ReadAssignTag without a tag changes nothing.
  AssignmentInfo info;
  // The preset field 12 and the default target -1 survive, which shows that a missing tag leaves
  // the info untouched.
  info.fieldNumber = 12;
  ASSERT_EQ(ReadAssignTag(t_.pointText, &info, kTargetText), kNoErr);
  EXPECT_EQ(info.fieldNumber, 12);
  EXPECT_EQ(info.target, -1);
}

// The fault is injected on tag reads for the current key. The scan is set up by hand because Scan
// asserts kNoErr, and the host's code must come back unchanged.
TEST_F(TemplateScanTest, HostErrorEndsTheScan) {
  host_->app.faults.Fail("tag.get:VKT_pvdla_Assign_L", FourCC("FLT!"));
  objects_ = testing_support::AllTemplateObjects();
  entries_.assign(objects_.size(), ArtInfo{});
  EXPECT_EQ(ReadTemplateAssignments(objects_, entries_, false), FourCC("FLT!"));
}

// Only keys that begin with "VKT_pvdla_Assign_" go, including "_S" and "_Delta".
// "VKT_pvdla_AssignX" has no underscore after Assign and stays. The kept list is built before
// removal, in TagKeysOf order, so the comparison also checks that the order is preserved. The
// symbol's own barcode tag still reads "Parent".
TEST_F(TemplateScanTest, RemoveAssignTagsLeavesTheSymbolsOwnTags) {
  const auto* tags = HostSuite<AITagSuite>();
  ASSERT_EQ(tags->SetTag(t_.jan13, "VKT_pvdla_Assign_S", kTagString, "3"), kNoErr);
  ASSERT_EQ(tags->SetTag(t_.jan13, "VKT_pvdla_Assign_Delta", kTagString, "1"), kNoErr);
  ASSERT_EQ(tags->SetTag(t_.jan13, "VKT_pvdla_AssignX", kTagString, "kept"), kNoErr);  // no "_" after Assign
  std::vector<std::string> kept;
  for (const std::string& key : testing_support::TagKeysOf(t_.jan13))
    if (!key.starts_with("VKT_pvdla_Assign_")) kept.push_back(key);
  ASSERT_GT(kept.size(), 3u);  // "VKT_pvdla_Barcode", the marker, the parameters
  ASSERT_EQ(RemoveAssignTags(t_.jan13), kNoErr);
  EXPECT_EQ(testing_support::TagKeysOf(t_.jan13), kept);
  std::string value;
  EXPECT_EQ(tags->GetTag(t_.jan13, kBarcodeTagKey, kTagString, &value), kNoErr);
  EXPECT_EQ(value, "Parent");
}

// The group holds a placed item, a raster, a compound path with two paths, a sub-group, the moved
// point text, and the area text inside the sub-group. The expected +5 shows that the compound path
// is not counted, while the area text inside the sub-group is reached.
TEST_F(TemplateScanTest, CountsOfFillableObjects) {
  const auto* art = HostSuite<AIArtSuite>();
  AIArtHandle group = nullptr, sub = nullptr, compound = nullptr, item = nullptr;
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group), kNoErr);
  ASSERT_EQ(art->NewArt(kPlacedArt, kPlaceInsideOnTop, group, &item), kNoErr);
  ASSERT_EQ(art->NewArt(kRasterArt, kPlaceInsideOnTop, group, &item), kNoErr);
  ASSERT_EQ(art->NewArt(kCompoundPathArt, kPlaceInsideOnTop, group, &compound), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, compound, &item), kNoErr);
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, compound, &item), kNoErr);
  ASSERT_EQ(art->NewArt(kGroupArt, kPlaceInsideOnTop, group, &sub), kNoErr);
  ASSERT_EQ(art->ReorderArt(t_.pointText, kPlaceInsideOnTop, group), kNoErr);
  ASSERT_EQ(art->ReorderArt(t_.areaText, kPlaceInsideOnTop, sub), kNoErr);
  // Both counters start at 10 to show that the functions add to the caller's count rather than
  // overwrite it.
  std::int32_t fillable = 10, framesAndGroups = 10;  // both add to what the caller counted
  ASSERT_EQ(CountFillableObjects(group, &fillable), kNoErr);
  ASSERT_EQ(CountTextFramesAndGroups(group, &framesAndGroups), kNoErr);
  EXPECT_EQ(fillable, 10 + 5);        // placed, raster, sub-group, two text frames
  EXPECT_EQ(framesAndGroups, 10 + 3);  // sub-group, two text frames
}

// After saving as SVG and reopening, the scan still finds the one "<HD>" heading with field 1,
// both symbols with a kind, and the guide.
TEST_F(TemplateScanTest, SavedTemplateOpensWithItsAssignments) {
  testing_support::TempDir out{testing_support::TempDir::kMemory};
  const auto path = testing_support::SaveTemplate(*host_, out.path() / "template.svg");
  host::doc::Document* opened = nullptr;
  std::string error;
  ASSERT_EQ(host_->docs.Open(path.string(), &opened, &error), kNoErr) << error;
  Scan(testing_support::AllTemplateObjects(), false);
  long headings = 0, symbols = 0, guides = 0;
  for (const ArtInfo& e : entries_) {
    headings += e.assignment.role == 1 && e.assignment.fieldNumber == 1;
    symbols += e.artKind == kArtMarkBarcode && e.assignment.barcodeKind >= 0;
    guides += e.artKind == kArtMarkGuide;
  }
  EXPECT_EQ(headings, 1);
  EXPECT_EQ(symbols, 2);
  EXPECT_EQ(guides, 1);
}

// The script runs with its own home folder. The dumped model must still contain the assign key and
// the area text's value.
TEST_F(TemplateScanTest, ScriptOpensTheSavedTemplate) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  std::filesystem::create_directories(dir.path() / "out");
  testing_support::SaveTemplate(*host_, dir.path() / "out" / "template.svg");
  const std::string report =
      testing_support::RunScript(dir, "document open template.svg\ndump model.json\n", (dir.path() / "home").string());
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  std::stringstream model;
  model << std::ifstream(dir.path() / "out" / "model.json", std::ios::binary).rdbuf();
  EXPECT_NE(model.str().find("VKT_pvdla_Assign_L"), std::string::npos);
  EXPECT_NE(model.str().find("2T(-50~0,0,100)H"), std::string::npos);
}

// The head "=IMAGE,50:" is 10 bytes. The folder is cut to whole three-byte characters within 1,024
// bytes: (1024 − 10) / 3 = 338 characters, which is 1,014 bytes.
TEST_F(TemplateScanTest, LongPlaceholderStoryIsReadOnlyAsFarAsItsFirst1024Bytes) {
  // 140,000 characters of three bytes each: far more than any text buffer of the module holds.
  std::string story = "=IMAGE,50:";
  for (int i = 0; i < 140000; ++i) story += "画";
  testing_support::SetStoryText(t_.imagePlaceholder, story);
  AssignmentInfo info;
  ASSERT_EQ(ReadImagePlaceholder(t_.imagePlaceholder, &info, false), kNoErr);
  EXPECT_EQ(info.target, 4);
  EXPECT_DOUBLE_EQ(info.imageScaleX, 0.5);
  ASSERT_TRUE(info.imageFolder);
  EXPECT_EQ(info.imageFolder->size(), (1024 - 10) / 3 * 3) << "whole characters within 1,024 bytes";
}

}  // namespace
