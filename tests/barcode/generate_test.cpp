// Creating, selecting, reading back and regenerating a symbol through the framework's dispatch,
// with a stand-in symbology in the row of CODE39 that draws a small tagged group itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/art/art_walk.h"
#include "barcode/generate.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/placement.h"
#include "barcode/selection.h"
#include "barcode/symbol_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/ai_error.h"
#include "platform/suites/document.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/path.h"
#include "tests/barcode/barcode_host.h"

namespace {

using barcode_test::BarcodeHostTest;

// Every call below dispatches through the symbology table row of this type, which SetUp swaps for
// the Fake functions and TearDown restores.
constexpr BarcodeType kFakeType = BarcodeType::kCode39;
// FakeWriteTags stores this key on the group and FakeReadTags resolves the per-parameter keys from
// it through ParamTagKeys::Read, so the two functions must use the same key.
constexpr const char* kFakeMarker = "VKT_pvdla_CODE39__";

// The per-type parameter block the framework hands to the row's functions as a ParamsHeader
// pointer; the header comes first so that pointer can be cast back, and the row's blockSize is
// sizeof of this struct.
struct FakeParams {
  ParamsHeader header{};
  char data[32] = "ABC";  // "BAD" is refused; "THROW" makes the check raise
  double height = 10;
};

// What the stand-in symbology saw.
struct FakeLog {
  // The text the framework passed to FakeCheck; the first generate passes "?".
  std::string checkText;
  AIRealMatrix placement;
  // Null when the build was not given a locator, which is how tests tell a new placement from an
  // in-place regenerate.
  AIArtHandle buildLocator = nullptr;
  // Counts calls that reached FakeBuild; tests compare it to prove a refused check, unchecked data
  // or an empty row drew nothing.
  int builds = 0;
} gLog;

// Accepts any data but "BAD" by returning 1; "BAD" returns 0, and "THROW" raises before either
// test so the framework's cleanup on an exception can be checked.
int FakeCheck(ParamsHeader* block, char* checkText) {
  const auto& p = reinterpret_cast<const FakeParams&>(*block);
  gLog.checkText = checkText;
  if (std::strcmp(p.data, "THROW") == 0) throw ai::Error(FourCC("EXPT"));
  if (std::strcmp(p.data, "BAD") != 0) return 1;
  // Clearing the first encoded byte marks the data as not valid, the same state the fixture
  // otherwise sets to 3 for valid data.
  gQaviGlobals->encodedData[0] = 0;
  return 0;
}

// Draws a group with a locator box and one bar, tagged, in place of the replaced group, selected.
AIErr FakeBuild(ParamsHeader*, const AIRealMatrix& placement, std::int32_t mergeRun) {
  const AIArtSuite* art = HostSuite<AIArtSuite>();
  QaviGlobals& g = *gQaviGlobals;
  // Counted before any step can fail, so an early error return still shows as a build.
  ++gLog.builds;
  gLog.placement = placement;
  gLog.buildLocator = static_cast<AIArtHandle>(g.regenLocator);
  AIArtHandle group = nullptr, box = nullptr, bar = nullptr;
  // The bar goes inside on top and the box inside on bottom, so the locator box ends below the bar
  // in the group's stacking order.
  if (AIErr err = art->NewArt(kGroupArt, kPlaceAbove, nullptr, &group); err != kNoErr) return err;
  if (AIErr err = art->NewArt(kPathArt, kPlaceInsideOnTop, group, &bar); err != kNoErr) return err;
  if (AIErr err = art->NewArt(kPathArt, kPlaceInsideOnBottom, group, &box); err != kNoErr) return err;
  // The box: 100 x 40 points with its top-left corner at the placement.
  const double x = placement.tx, y = placement.ty;
  // Each segment's anchor and both handles coincide, so the path is four straight-edged corners;
  // with placement (0, 0) they are (0,0), (100,0), (100,-40), (0,-40), the box hanging down from
  // the placement point.
  const AIPathSegment corners[4] = {{{x, y}, {x, y}, {x, y}},
                                    {{x + 100, y}, {x + 100, y}, {x + 100, y}},
                                    {{x + 100, y - 40}, {x + 100, y - 40}, {x + 100, y - 40}},
                                    {{x, y - 40}, {x, y - 40}, {x, y - 40}}};
  if (AIErr err = HostSuite<AIPathSuite>()->SetPathSegmentCount(box, 4); err != kNoErr) return err;
  if (AIErr err = HostSuite<AIPathSuite>()->SetPathSegments(box, 0, 4, corners); err != kNoErr) return err;
  // The locator tag is what FindLocatorArt looks for and what a regenerate takes the symbol's
  // position from; the bar gets the same key with an empty value, so it is tagged but not as the
  // locator.
  if (AIErr err = WriteStringTag(box, kBarcodeTagKey, kBarcodeTagLocator); err != kNoErr) return err;
  if (AIErr err = WriteStringTag(bar, kBarcodeTagKey, ""); err != kNoErr) return err;
  // WriteBarcodeTags takes the kind from artKind, so it is set first.
  g.artKind = static_cast<std::int16_t>(BarcodeKind::kCode39);
  if (AIErr err = WriteBarcodeTags(group, static_cast<BarcodeKind>(g.artKind), mergeRun != 0); err != kNoErr)
    return err;
  // The replaced group is disposed only after the new group is fully built and tagged, so an error
  // above leaves the old symbol in place; this is why the first handle is invalid after a
  // regenerate.
  if (g.replacedGroup) art->DisposeArt(static_cast<AIArtHandle>(g.replacedGroup));
  g.replacedGroup = group;
  g.selectedGroup = group;
  // Everything is deselected and only the box is then selected; the tests find the tagged group
  // through that selected member.
  HostSuite<AIMatchingArtSuite>()->DeselectAll();
  return art->SetArtUserAttr(box, kArtSelected, kArtSelected);
}

// A null block writes nothing and reports success; otherwise the marker, then the data under "A"
// and the height under "B" are written.
AIErr FakeWriteTags(AIArtHandle group, const ParamsHeader* block) {
  if (!block) return kNoErr;
  const auto& p = reinterpret_cast<const FakeParams&>(*block);
  if (AIErr err = WriteStringTag(group, kFakeMarker, "QAVI4"); err != kNoErr) return err;
  if (AIErr err = WriteStringTag(group, "A", p.data); err != kNoErr) return err;
  return WriteRealTag(group, "B", p.height);
}

AIErr FakeReadTags(AIArtHandle group, ParamsHeader* block) {
  if (!block) return kNoErr;
  auto& p = reinterpret_cast<FakeParams&>(*block);
  ParamTagKeys keys;
  // Keys for "A" and "B" are looked up through the marker, so a group without the marker fails
  // here before any field is touched.
  if (AIErr err = ParamTagKeys::Read(group, kFakeMarker, &keys); err != kNoErr) return err;
  // The span covers the whole 32-char array, which bounds how much of the tag can be copied in.
  AIErr result = ReadStringTag(group, keys.Key("A").c_str(), std::span<char>(p.data));
  if (result == kTagNotFoundErr) result = kPartlyRestoredErr;  // the data tag is missing: read the rest
  else if (result != kNoErr) return result;
  // A failure here returns at once and drops a pending kPartlyRestoredErr; the data field may
  // already be overwritten, and AFailedTagReadLeavesTheBlockAsItWas expects the caller's block
  // unchanged anyway.
  if (AIErr err = ReadRealTag(group, keys.Key("B").c_str(), &p.height); err != kNoErr) return err;
  // kPartlyRestoredErr when only the data tag was missing, otherwise kNoErr.
  return result;
}

class GenerateTest : public BarcodeHostTest {
 protected:
  void SetUp() override {
    BarcodeHostTest::SetUp();
    // gLog is a global shared by all tests, so each test starts from an empty log.
    gLog = FakeLog{};
    // The previous row is kept so TearDown can put it back for later tests.
    previousRow_ = ReplaceSymbologyRow({.type = kFakeType,
                                        .blockSize = sizeof(FakeParams),
                                        .step = SymbologyStep::kCheck,
                                        .check = FakeCheck,
                                        .build = FakeBuild,
                                        .writeTags = FakeWriteTags,
                                        .readTags = FakeReadTags});
    // Registering params both in the type's slot and as the current block makes check, build and
    // tag reads and writes all act on this fixture's params.
    globals().typeParams[static_cast<std::size_t>(BarcodeSlot(static_cast<std::int16_t>(kFakeType)))] = &params;
    globals().currentParams = &params;
    globals().currentBarcodeType = static_cast<std::int16_t>(kFakeType);
    globals().encodedData[0] = 3;  // the data were checked valid
  }
  void TearDown() override {
    // The row is restored before the base teardown.
    ReplaceSymbologyRow(previousRow_);
    BarcodeHostTest::TearDown();
  }
  host::doc::DocumentList& docs() { return host::doc::Documents(app()); }
  // The undo text of the step the last call opened (the host closes steps after every message).
  std::string LastUndoText() {
    // Steps are closed first so the step this test's last call opened is the last step of the
    // current document.
    docs().CloseSteps();
    const auto step = docs().LastStep(*docs().Current());
    return step ? host::ToUtf8(step->undoText) : "<no step>";
  }
  // A lookup error fails the test, but the candidate is still returned, possibly null, so callers
  // assert on it themselves.
  AIArtHandle SelectedSymbolOfKind() {
    SelectedSymbol s;
    EXPECT_EQ(FindSelectedSymbol(BarcodeKind::kCode39, &s), kNoErr);
    return s.candidate;
  }
  void SetPixelGrid(bool on) { ASSERT_EQ(HostSuite<AIDocumentSuite>()->SetAlignToPixelGrid(on), kNoErr); }
  AIRealMatrix NewOrigin() {
    AIRealMatrix m;
    EXPECT_EQ(GetNewSymbolOrigin(&m), kNoErr);
    return m;
  }
  bool PixelGrid() {
    AIBoolean on = 0;
    EXPECT_EQ(HostSuite<AIDocumentSuite>()->GetAlignToPixelGrid(&on), kNoErr);
    return on != 0;
  }

  // The defaults "ABC" and 10 are what the first generate in each test writes into the tags.
  FakeParams params;

 private:
  SymbologyOps previousRow_;
};

TEST_F(GenerateTest, CreatesSelectsReadsBackAndRegeneratesInPlace) {
  ASSERT_EQ(GenerateBarcodeByType(kFakeType, nullptr, nullptr), kNoErr);
  EXPECT_EQ(gLog.checkText, "?");
  const AIRealMatrix origin = NewOrigin();
  EXPECT_EQ(gLog.placement, origin) << "a new symbol in the visible part of the view";
  EXPECT_EQ(LastUndoText(), "バーコードQAVI7: CODE39 標準, フルASCII");
  const AIArtHandle first = SelectedSymbolOfKind();
  ASSERT_NE(first, nullptr);
  // The group carries the "Parent" value, and the height is written with six decimals: 10 becomes
  // "10.000000".
  EXPECT_EQ(TagText(first, kBarcodeTagKey), "Parent");
  EXPECT_EQ(TagText(first, "A"), "ABC");
  EXPECT_EQ(TagText(first, "B"), "10.000000");

  // The panel's settings change; selecting the symbol reads its tags back into the block.
  std::strcpy(params.data, "XYZ");
  params.height = 5;
  std::int32_t selected = -1;
  // Loading with true overwrites the edited "XYZ" and 5 with the tagged "ABC" and 10, and records
  // the group as selected.
  ASSERT_EQ(LoadSelectedBarcode(kFakeType, true, &selected), kNoErr);
  EXPECT_EQ(selected, 1);
  EXPECT_STREQ(params.data, "ABC");
  EXPECT_EQ(params.height, 10);
  EXPECT_EQ(globals().selectedGroup, first);

  // A live change regenerates the selected symbol in place, from its locator.
  ASSERT_EQ(HostSuite<AIArtSuite>()->TransformArt(first, AIRealMatrix{1, 0, 0, 1, 30, 20}, 1,
                                                   kTransformObjects | kTransformChildren),
            kNoErr);
  // The symbol was moved by (30, 20) just before, so a regenerate from its locator should place
  // the new one at origin plus (30, 20).
  params.height = 20;
  selected = -1;
  ASSERT_EQ(UpdateSelectedBarcode(kFakeType, true, &selected), kNoErr);
  EXPECT_EQ(selected, 1);
  EXPECT_FALSE(HostSuite<AIArtSuite>()->ValidArt(first)) << "the old group is replaced";
  AIArtHandle oldLocator = nullptr;
  EXPECT_NE(gLog.buildLocator, nullptr);
  // The box's top-left corner moved with the group, e.g. origin (0, 0) gives placement tx 30, ty
  // 20.
  EXPECT_EQ(gLog.placement, (AIRealMatrix{1, 0, 0, 1, origin.tx + 30, origin.ty + 20})) << "where the symbol was";
  const AIArtHandle second = SelectedSymbolOfKind();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(TagText(second, "B"), "20.000000");
  // The regenerated group carries its own locator box.
  ASSERT_EQ(FindLocatorArt(second, &oldLocator), kNoErr);
  EXPECT_NE(oldLocator, nullptr);
  EXPECT_EQ(LastUndoText(), "バーコードQAVI7: CODE39 標準, フルASCII");

  // Without regenerate the selection is only looked at.
  selected = -1;
  // Passing false only reports the selection: selected becomes 0 and no third build happens.
  ASSERT_EQ(UpdateSelectedBarcode(kFakeType, false, &selected), kNoErr);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(gLog.builds, 2);
}

TEST_F(GenerateTest, PixelGridComesBackAfterARefusedCheckAndTheUndoTextIsNotSet) {
  SetPixelGrid(true);
  docs().CloseSteps();
  std::strcpy(params.data, "BAD");
  // The queued empty answer dismisses the pixel-grid warning the generate shows.
  app().user.Queue({});
  EXPECT_EQ(GenerateBarcodeByType(kFakeType, nullptr, nullptr), -1);
  EXPECT_TRUE(PixelGrid());
  ASSERT_EQ(app().user.Shown().size(), 1u);
  EXPECT_EQ(app().user.Shown()[0], std::string("warning: ") + kPixelGridNotice);
  // Switching the option back opens a step of its own, and since the check refused, no text is set
  // on it.
  EXPECT_EQ(LastUndoText(), "") << "the step of the option's switching has no text";
  EXPECT_EQ(gLog.builds, 0);
}

TEST_F(GenerateTest, PixelGridComesBackWhenTheCheckRaises) {
  SetPixelGrid(true);
  std::strcpy(params.data, "THROW");
  app().user.Queue({});
  // The ai::Error leaves the generate, and the pixel grid must still be switched back on.
  EXPECT_THROW(GenerateBarcodeByType(kFakeType, nullptr, nullptr), ai::Error);
  EXPECT_TRUE(PixelGrid());
}

TEST_F(GenerateTest, RegeneratingInPlaceWithThePixelGridOnShowsNoNotice) {
  ASSERT_EQ(GenerateBarcodeByType(kFakeType, nullptr, nullptr), kNoErr);
  SetPixelGrid(true);
  std::int32_t selected = 0;
  // With the grid on, an in-place regenerate switches it off once and back on without a notice,
  // unlike a new placement (see the next test).
  ASSERT_EQ(UpdateSelectedBarcode(kFakeType, true, &selected), kNoErr);
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(app().user.Shown().empty());
  EXPECT_TRUE(PixelGrid());
  const auto& j = app().journal.Entries();
  EXPECT_EQ(std::count(j.begin(), j.end(), "document.pixelGrid off"), 1);
}

TEST_F(GenerateTest, AGroupThatLostItsLocatorIsPlacedAsNewAndStillReplaced) {
  ASSERT_EQ(GenerateBarcodeByType(kFakeType, nullptr, nullptr), kNoErr);
  const AIArtHandle first = SelectedSymbolOfKind();
  AIArtHandle locator = nullptr;
  ASSERT_EQ(FindLocatorArt(first, &locator), kNoErr);
  // Emptying the locator's tag value makes the box no longer count as a locator, so the regenerate
  // falls back to the new-symbol origin.
  Tag(locator, kBarcodeTagKey, "");
  SetPixelGrid(true);
  // An answer is queued because this path shows the new-symbol notice.
  app().user.Queue({});
  ASSERT_EQ(HostSuite<AIArtSuite>()->TransformArt(first, AIRealMatrix{1, 0, 0, 1, 30, 20}, 1,
                                                   kTransformObjects | kTransformChildren),
            kNoErr);
  std::int32_t selected = 0;
  ASSERT_EQ(UpdateSelectedBarcode(kFakeType, true, &selected), kNoErr);
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(gLog.placement, NewOrigin()) << "no locator: the new-symbol placement";
  EXPECT_EQ(app().user.Shown().size(), 1u) << "the notice of a new symbol";
  EXPECT_FALSE(HostSuite<AIArtSuite>()->ValidArt(first));
}

TEST_F(GenerateTest, DataThatWereNeverValidDrawNothingAndLeaveNoUndoStep) {
  // With data never checked valid, the generate returns kNoErr without building or leaving a step.
  globals().encodedData[0] = 0;
  docs().CloseSteps();
  const std::size_t steps = docs().PastSteps(*docs().Current());
  ASSERT_EQ(GenerateBarcodeByType(kFakeType, nullptr, nullptr), kNoErr);
  docs().CloseSteps();
  EXPECT_EQ(docs().PastSteps(*docs().Current()), steps);
  EXPECT_EQ(gLog.builds, 0);
  globals().encodedData[0] = 3;
  // A null current block is handled the same way: no build.
  globals().currentParams = nullptr;
  ASSERT_EQ(GenerateBarcodeByType(kFakeType, nullptr, nullptr), kNoErr);
  EXPECT_EQ(gLog.builds, 0);
}

// A type whose family registered no row keeps its pending row: nothing is checked, drawn, tagged
// or read, and no undo step is left.
TEST_F(GenerateTest, ATypeWithoutARegisteredRowDrawsAndReadsNothing) {
  ASSERT_EQ(GenerateBarcodeByType(kFakeType, nullptr, nullptr), kNoErr);
  const AIArtHandle drawn = SelectedSymbolOfKind();
  ASSERT_NE(drawn, nullptr);
  // A row holding only the type has no check, build or tag functions.
  ReplaceSymbologyRow({.type = kFakeType});
  docs().CloseSteps();
  const std::size_t steps = docs().PastSteps(*docs().Current());
  ASSERT_EQ(GenerateBarcodeByType(kFakeType, nullptr, nullptr), kNoErr);
  docs().CloseSteps();
  EXPECT_EQ(docs().PastSteps(*docs().Current()), steps);
  // Still 1: only the generate before the row was emptied drew.
  EXPECT_EQ(gLog.builds, 1);
  std::strcpy(params.data, "XYZ");
  std::int32_t selected = -1;
  ASSERT_EQ(LoadSelectedBarcode(kFakeType, true, &selected), kNoErr);
  EXPECT_STREQ(params.data, "XYZ") << "no tags read";
}

TEST_F(GenerateTest, AFailedTagReadLeavesTheBlockAsItWas) {
  ASSERT_EQ(GenerateBarcodeByType(kFakeType, nullptr, nullptr), kNoErr);
  const AIArtHandle symbol = SelectedSymbolOfKind();
  std::strcpy(params.data, "XYZ");
  params.height = 5;
  // Reading "B" fails after "A" was read into the block, and the by-type read must return that
  // error with params untouched.
  app().faults.Fail("tag.get:B", FourCC("EXPT"));  // after the data tag was read into the block
  EXPECT_EQ(ReadBarcodeTagsByType(kFakeType, symbol, BarcodeKind::kCode39), FourCC("EXPT"));
  EXPECT_STREQ(params.data, "XYZ");
  EXPECT_EQ(params.height, 5);
  app().faults.Fail("tag.get:B", FourCC("EXPT"));
  std::int32_t selected = -1;
  // Cleared so the load can be seen setting the selected group even when the tag read fails.
  globals().selectedGroup = nullptr;
  ASSERT_EQ(LoadSelectedBarcode(kFakeType, true, &selected), kNoErr);
  EXPECT_EQ(selected, -1) << "left unchanged when the reader fails";
  EXPECT_EQ(globals().selectedGroup, symbol);
  EXPECT_STREQ(params.data, "XYZ");
}

TEST_F(GenerateTest, AMissingDataTagKeepsTheRestAndAnotherKindReadsNothing) {
  ASSERT_EQ(GenerateBarcodeByType(kFakeType, nullptr, nullptr), kNoErr);
  const AIArtHandle symbol = SelectedSymbolOfKind();
  ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(symbol, "A"), kNoErr);
  std::strcpy(params.data, "XYZ");
  params.height = 5;
  // kNw7 is a kind of another type, so nothing is read and kNoErr is returned.
  EXPECT_EQ(ReadBarcodeTagsByType(kFakeType, symbol, BarcodeKind::kNw7), kNoErr);
  EXPECT_EQ(params.height, 5) << "a kind of another type reads nothing";
  // Without "A" the data keeps "XYZ", while the height is restored to 10.
  EXPECT_EQ(ReadBarcodeTagsByType(kFakeType, symbol, BarcodeKind::kCode39), kPartlyRestoredErr);
  EXPECT_STREQ(params.data, "XYZ");
  EXPECT_EQ(params.height, 10);
}

TEST_F(GenerateTest, NoSelectionClearsTheSelectedFlagAndTheDataEditFlag) {
  globals().dataEdited = 1;
  std::int32_t selected = 1;
  // With nothing selected, selected becomes 0 and dataEdited is cleared.
  ASSERT_EQ(UpdateSelectedBarcode(kFakeType, true, &selected), kNoErr);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(globals().dataEdited, 0);
  selected = 7;
  ASSERT_EQ(LoadSelectedBarcode(kFakeType, true, &selected), kNoErr);
  EXPECT_EQ(selected, 7) << "nothing selected: left unchanged";
  // A failing selection query is returned as is and leaves selected at 7.
  app().faults.Fail("matching.get", FourCC("EXPT"));
  EXPECT_EQ(UpdateSelectedBarcode(kFakeType, true, &selected), FourCC("EXPT"));
  EXPECT_EQ(selected, 7);
}

}  // namespace
