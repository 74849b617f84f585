// The symbol as a tagged group: structure and tags, the replacement of a regenerated symbol, the
// paint of its parts (overprint by colour model, colour kind and inversion; opacity; the same-colour
// switch), the edge cases of drawings, and failures that leave the document as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "barcode/art/art_paint.h"
#include "barcode/art/art_text.h"
#include "platform/suites/document.h"
#include "platform/suites/layer.h"
#include "platform/suites/swatch.h"
#include "platform/suites/text.h"
#include "tests/barcode/art/art_builder_support.h"

namespace {

using art_builder_test::ArtBuilderTest;
using art_builder_test::Descendants;
using host::doc::Art;

// Failing calls return this code when the fault table is armed. The failure tests compare Build's
// result with it to show that the host's own code comes back.
constexpr AIErr kInjected = FourCC("FLT!");

// A small hand-made drawing: the background box (entry 0), then bars on their centre lines.
struct HandDrawing {
  // The drawing is owned by the wrapper. Tests change its entries (caps, widths, point counts)
  // after construction and before Build.
  BarcodeDrawing d;
  // Entry 0 becomes a closed path with line width 0, so it is the filled background box. Every
  // later entry is open with line width 2, so it is a stroked bar. lastStyled goes to
  // lastStyledPath, so entries after it are built as duplicates and not styled one by one.
  explicit HandDrawing(std::vector<std::vector<AIRealPoint>> paths, std::int32_t lastStyled = 1,
                       std::vector<std::string> texts = {}) {
    d.pathCount = static_cast<std::int32_t>(paths.size());
    d.lastStyledPath = lastStyled;
    EXPECT_EQ(d.AllocPaths(), kNoErr);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      BarPath& p = d.paths[i];
      // Points are appended at pointCount, in the order given.
      for (AIRealPoint q : paths[i]) p.points[p.pointCount++] = q;
      p.closed = i == 0;
      p.lineWidth = i == 0 ? 0 : 2;
    }
    d.textCount = static_cast<std::int32_t>(texts.size());
    // Text records are allocated even when texts is empty, so a drawing with textCount 0 still
    // goes through the allocator.
    EXPECT_EQ(d.AllocTextInfo(HeapTextInfoAllocator::Instance()), kNoErr);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      TextInfo t;  // a geometry builder writes each record it counts whole
      SetTextInfoText(t, texts[i]);
      t.fontSize = 10;
      t.x = 10;
      t.y = 10;
      d.textInfo[i] = t;
    }
  }
};

// The box is 60 wide and spans y 40 to 100. The two bars lie at x 10 and x 20, from y 95 down to
// 50. Only entry 1 is styled, so entry 2 is made as a duplicate of entry 1.
HandDrawing BoxAndBars(std::vector<std::string> texts = {}) {
  return HandDrawing({{{0, 100}, {60, 100}, {60, 40}, {0, 40}}, {{10, 95}, {10, 50}}, {{20, 95}, {20, 50}}}, 1,
                     std::move(texts));
}

// Counts objects that carry the selected flag themselves. A group selected only through one of its
// children is not counted.
std::int32_t OwnSelected(const std::vector<Art*>& all) {
  return static_cast<std::int32_t>(std::count_if(all.begin(), all.end(), [](const Art* a) { return a->Has(kArtSelected); }));
}

// JAN-13 with a two-digit add-on. The result must be one group tagged "Parent" on top of the
// current layer, with every object below it tagged. There is one path per drawing entry and one
// frame per non-empty text record. Only the locator is selected.
TEST_F(ArtBuilderTest, MakesOneTaggedGroupWithItsLocatorSelected) {
  const EanUpcParams p = Jan13Params("491234567890", "12");
  const auto built = Jan13(p);
  ASSERT_EQ(built.err, kNoErr);
  ASSERT_EQ(Build(Options(&p), *built.drawing, BarcodeKind::kJan13), kNoErr);

  Art* group = NewGroup();
  ASSERT_NE(group, nullptr);
  // After a fresh build, the group to replace next time and the selected group are the same new
  // group.
  EXPECT_EQ(globals().replacedGroup, globals().selectedGroup);
  EXPECT_TRUE(group->parent->layerGroup);
  // front() is the top of the stacking order, as the regeneration test shows: the object made last
  // comes first.
  EXPECT_EQ(group->parent->children.front().get(), group) << "on top of the current layer";
  EXPECT_EQ(Tagged("Parent"), std::vector<Art*>{group});

  // Every object below the group carries the group tag: "Loc" once, on the first path (the box).
  std::vector<const Art*> below;
  Descendants(*group, below);
  std::int32_t paths = 0, frames = 0, groups = 0;
  for (const Art* a : below) {
    EXPECT_NE(a->FindTag(kBarcodeTagKey), nullptr) << "object " << a->id << " untagged";
    paths += a->type == kPathArt;
    frames += a->type == kTextFrameArt;
    groups += a->type == kGroupArt;
  }
  EXPECT_EQ(paths, built.drawing->pathCount);
  std::int32_t lines = 0;
  // A record whose first byte is zero makes no frame, so only records with text are counted.
  for (std::int32_t i = 0; i < built.drawing->textCount; ++i) lines += built.drawing->textInfo[i].text[0] != 0;
  EXPECT_EQ(frames, lines);
  EXPECT_GE(groups, 2) << "the bars' sub-group and the add-on digits' sub-group";
  const auto locators = Tagged("Loc");
  ASSERT_EQ(locators.size(), 1u);
  const Art* loc = locators[0];
  EXPECT_EQ(loc->type, kPathArt);
  ASSERT_EQ(loc->segments.size(), 4u);
  EXPECT_EQ(loc->segments[0].p, built.drawing->paths[0].points[0]) << "the background box is the locator";

  // The locator is the only object selected itself; the group counts as selected through it.
  EXPECT_TRUE(loc->Has(kArtSelected));
  EXPECT_EQ(OwnSelected(doc().AllArt()), 1);
  // The host's selection attribute on the group reports it as selected, though only its locator
  // carries the flag.
  std::int32_t attr = 0;
  ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtUserAttr(HandleOf(group), kArtSelected, &attr), kNoErr);
  EXPECT_EQ(attr, kArtSelected);
}

// A path is placed below the symbol and another above it. A second Build must dispose the old
// group and put the new one in the same slot. It copies only the assignment tag.
TEST_F(ArtBuilderTest, RegenerationReplacesTheOldGroupInItsPlaceAndKeepsItsAssignmentTags) {
  const EanUpcParams p = Jan13Params();
  const auto built = Jan13(p);
  // Made before the first build, so it ends up under the group.
  Art* below = ArtOf(NewArt(kPathArt));
  ASSERT_EQ(Build(Options(&p), *built.drawing, BarcodeKind::kJan13), kNoErr);
  const AIArtHandle old = static_cast<AIArtHandle>(globals().selectedGroup);
  // Made after the first build, so it lies above the group.
  Art* above = ArtOf(NewArt(kPathArt));
  Tag(old, "VKT_pvdla_Assign_L", "Field1");
  Tag(old, "Unrelated", "x");

  ASSERT_EQ(Build(Options(&p), *built.drawing, BarcodeKind::kJan13), kNoErr);
  Art* group = NewGroup();
  // The old handle is no longer valid because the old group was disposed.
  EXPECT_FALSE(HostSuite<AIArtSuite>()->ValidArt(old));
  EXPECT_EQ(Tagged("Parent"), std::vector<Art*>{group});
  EXPECT_EQ(TagText(HandleOf(group), "VKT_pvdla_Assign_L"), "Field1");
  // TagText reports "<missing>" for a tag the object lacks, so the unrelated tag was not copied.
  EXPECT_EQ(TagText(HandleOf(group), "Unrelated"), "<missing>");
  const auto& layer = group->parent->children;
  ASSERT_EQ(layer.size(), 3u);
  EXPECT_EQ(layer[0].get(), above);
  EXPECT_EQ(layer[1].get(), group) << "where the old group was";
  EXPECT_EQ(layer[2].get(), below);
}

// The target sits on the lower layer while a new top layer is current. A data-merge run must still
// place the group on the target's layer and copy the target's assignment tag.
TEST_F(ArtBuilderTest, DataMergeRunPutsTheGroupOnTopOfTheTargetsLayerAndLeavesTheSelection) {
  const AIArtHandle target = NewArt(kPathArt);
  Tag(target, "VKT_pvdla_Assign_S", "3");
  Select(target);
  AILayerHandle top = nullptr;
  ASSERT_EQ(HostSuite<AILayerSuite>()->InsertLayer(nullptr, kPlaceAbove, &top), kNoErr);
  ASSERT_EQ(HostSuite<AILayerSuite>()->SetCurrentLayer(top), kNoErr);
  globals().replacedGroup = NewArt(kGroupArt);  // a panel's group: not replaced by a run

  BarcodeArtOptions o = Options();
  o.targetArt = target;
  auto hand = BoxAndBars();
  // fromDataMerge makes this a run. The group follows the target, and the panel's group in
  // replacedGroup is left alone.
  ASSERT_EQ(Build(o, hand.d, BarcodeKind::kJan13, /*fromDataMerge=*/true), kNoErr);
  Art* group = NewGroup();
  EXPECT_EQ(group->parent, ArtOf(target)->parent) << "the target's layer, not the current one";
  EXPECT_EQ(group->parent->children.front().get(), group);
  EXPECT_EQ(TagText(HandleOf(group), "VKT_pvdla_Assign_S"), "3");
  EXPECT_TRUE(ArtOf(target)->Has(kArtSelected)) << "a run does not clear the selection";
  EXPECT_TRUE(Tagged("Loc").front()->Has(kArtSelected));
}

// The first pass makes the layer non-editable but visible. The second makes it editable but
// hidden. Each pass must return the error and leave the saved document byte-for-byte the same.
TEST_F(ArtBuilderTest, LockedOrHiddenLayerRefusesANewSymbolAndMakesNothing) {
  auto hand = BoxAndBars();
  for (bool locked : {true, false}) {
    LockOrHideCurrentLayer(locked);
    const std::string before = Snapshot();
    EXPECT_EQ(Build(Options(), hand.d, BarcodeKind::kJan13), kLayerLockedOrHiddenErr);
    EXPECT_EQ(Snapshot(), before);
  }
}

// The drawing has no paths and no styled entries. The first frame becomes the locator, and the
// second is tagged with an empty value. The group is still made, but nothing is selected.
TEST_F(ArtBuilderTest, TextOnlyDrawingLocatesByItsFirstFrameAndSelectsNothing) {
  HandDrawing hand({}, 0, {"ABC", "DEF"});
  ASSERT_EQ(Build(Options(), hand.d, BarcodeKind::kJan13), kNoErr);
  const auto loc = Tagged("Loc");
  ASSERT_EQ(loc.size(), 1u);
  EXPECT_EQ(loc[0]->type, kTextFrameArt);
  // The only object tagged with an empty value is the second frame.
  EXPECT_EQ(Tagged("").size(), 1u);
  EXPECT_EQ(OwnSelected(doc().AllArt()), 0);
  EXPECT_NE(NewGroup(), nullptr);
}

// Entry 2 has three points, which neither a bar nor a polygon takes here, so it makes nothing.
// Entry 3 is a duplicate of bar 1 with its own points and width, and it keeps bar 1's cap.
TEST_F(ArtBuilderTest, EntriesAfterTheStyledOnesDuplicateTheBarBeforeAndSkipPolygons) {
  HandDrawing hand({{{0, 100}, {60, 100}, {60, 40}, {0, 40}},
                    {{10, 95}, {10, 50}},
                    {{20, 95}, {20, 50}, {25, 50}},  // three points: nothing
                    {{30, 95}, {30, 50}}});
  hand.d.paths[1].lineCap = kAIRoundCap;
  hand.d.paths[3].lineWidth = 5;
  ASSERT_EQ(Build(Options(), hand.d, BarcodeKind::kJan13), kNoErr);
  std::vector<const Art*> below;
  Descendants(*NewGroup(), below);
  // Three objects result: the box, bar 1, and the duplicate for entry 3.
  ASSERT_EQ(below.size(), 3u);
  // Objects are listed from the top down, so the last one made comes first.
  const Art* last = below[0];  // on top
  EXPECT_EQ(last->segments[0].p, (AIRealPoint{30, 95}));
  EXPECT_EQ(last->style->width, 5);
  EXPECT_EQ(last->style->cap, kAIRoundCap) << "the cap comes with the duplicate";
  // Duplicated bars carry the barcode tag with an empty value, like other non-locator parts.
  EXPECT_EQ(TagText(HandleOf(last), kBarcodeTagKey), "");
}

// In a QR symbol with per-entry caps, entry 1 (nine points) makes nothing. Entries 2 and 3 are
// styled as filled modules. Entry 4 and entry 6 become duplicates with their own caps, and entry 5
// makes nothing.
TEST_F(ArtBuilderTest, ModulePathsStyleTwoPerGroupAndDuplicateTheRest) {
  const std::vector<AIRealPoint> square{{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  std::vector<AIRealPoint> nine(9, AIRealPoint{5, 5});
  HandDrawing hand({{{-40, 40}, {50, 40}, {50, -50}, {-40, -50}}, nine, square, square, square, {{1, 1}}, square});
  hand.d.paths[0].lineWidth = 1;  // a framed background
  hand.d.paths[2].lineWidth = 0;
  hand.d.paths[3].lineWidth = 0;
  hand.d.paths[4].lineCap = kAIRoundCap;
  hand.d.paths[5].pointCount = 5;  // more than a duplicate takes: nothing
  // Each entry's first x is shifted by its index, so every object can be traced back to its entry.
  // Entry 2 starts at h 2, and entry 6 at h 6.
  for (std::int32_t i = 1; i < hand.d.pathCount; ++i) hand.d.paths[i].points[0].h += i;
  hand.d.paths[6].lineCap = kAIProjectingCap;
  BarcodeArtOptions o = Options();
  // With this switch, each duplicate takes the cap of its own entry. Without it, the cap comes
  // from the duplicated bar, as in the previous test.
  o.perEntryCaps = 1;
  ASSERT_EQ(Build(o, hand.d, BarcodeKind::kQr), kNoErr);
  std::vector<const Art*> below;
  Descendants(*NewGroup(), below);
  std::reverse(below.begin(), below.end());  // paint order: the background first
  ASSERT_EQ(below.size(), 5u) << "the 9-point entry and the 5-point duplicate make nothing";
  const Art* box = below[0];
  EXPECT_TRUE(box->style->fill && box->style->stroke) << "a first module entry keeps its fill under the stroke";
  // Gray 0 is white and gray 1 is black, so the framed background is white with a black frame.
  EXPECT_EQ(box->style->fillColor, host::doc::Color::Gray(0));
  EXPECT_EQ(box->style->strokeColor, host::doc::Color::Gray(1));
  for (std::size_t i = 1; i < below.size(); ++i) {
    EXPECT_TRUE(below[i]->style->fill) << i;
    EXPECT_FALSE(below[i]->style->stroke) << i;
    EXPECT_EQ(below[i]->style->fillColor, host::doc::Color::Gray(1)) << i;
  }
  // Entry 2 is the first module made, which confirms that the nine-point entry 1 made nothing.
  EXPECT_EQ(below[1]->segments[0].p.h, 2) << "entry 2 is the first module made";
  EXPECT_EQ(below[3]->style->cap, kAIRoundCap) << "a duplicate takes its own entry's cap";
  EXPECT_EQ(below[4]->style->cap, kAIProjectingCap);
  EXPECT_EQ(below[4]->segments[0].p.h, 6);
}

// Opacity 0 leaves the box unfilled at full opacity. Opacity 0.4 fills the box and gives it that
// opacity. Bars keep full opacity in both cases.
TEST_F(ArtBuilderTest, OpacityGoesOnTheBackgroundAndZeroLeavesItUnpainted) {
  for (double opacity : {0.0, 0.4}) {
    auto hand = BoxAndBars();
    BarcodeArtOptions o = Options();
    o.opacityOn = 1;
    o.opacity = opacity;
    ASSERT_EQ(Build(o, hand.d, BarcodeKind::kJan13), kNoErr);
    const Art* box = Tagged("Loc").front();
    EXPECT_EQ(box->style->fill, opacity != 0) << opacity;
    EXPECT_FALSE(box->style->stroke);
    EXPECT_EQ(box->opacity, opacity == 0 ? 1 : opacity);
    std::vector<const Art*> below;
    Descendants(*NewGroup(), below);
    EXPECT_EQ(below[0]->opacity, 1) << "bars keep full opacity";
    // Cleared so the next pass builds a new symbol. Otherwise it would try to replace the group
    // that DeleteAll removes.
    globals().replacedGroup = nullptr;
    DeleteAll();
  }
}

// Overprint of the background, a bar and a text line, with overprint on for bars and text.
struct OverprintRow {
  // The model the document is set to for this row.
  AIDocumentColorModel model;
  // The kind written into slot 0's colour.
  AIColorTag kind;
  // Whether the symbol is inverted.
  bool inverted;
  // The expected overprint of the background fill, the bar stroke and the text fill, in that
  // order.
  bool background, bar, text;
};

// Every pairing of the three document models, the four colour kinds and both inversion states is
// built once. The table gives the overprint each part must get.
TEST_F(ArtBuilderTest, OverprintFollowsColourModelColourKindAndInversion) {
  constexpr auto G = kDocGrayColorModel, R = kDocRGBColorModel, C = kDocCMYKColorModel;
  const OverprintRow rows[] = {
      // Dark on light: the white background never overprints; in an RGB document only a spot does.
      {G, kGrayColor, false, false, true, true},   {G, kFourColor, false, false, true, true},
      {G, kThreeColor, false, false, true, true},  {G, kCustomColor, false, false, true, true},
      {C, kGrayColor, false, false, true, true},   {C, kFourColor, false, false, true, true},
      {C, kThreeColor, false, false, true, true},  {C, kCustomColor, false, false, true, true},
      {R, kGrayColor, false, false, false, false}, {R, kFourColor, false, false, false, false},
      {R, kThreeColor, false, false, false, false}, {R, kCustomColor, false, false, true, true},
      // Inverted: the background has the colour; white bars and text never overprint.
      {G, kGrayColor, true, true, false, false},   {G, kFourColor, true, true, false, false},
      {G, kThreeColor, true, true, false, false},  {G, kCustomColor, true, true, false, false},
      {C, kGrayColor, true, true, false, false},   {C, kFourColor, true, true, false, false},
      {C, kThreeColor, true, true, false, false},  {C, kCustomColor, true, true, false, false},
      {R, kGrayColor, true, false, false, false},  {R, kFourColor, true, false, false, false},
      {R, kThreeColor, true, false, false, false}, {R, kCustomColor, true, true, false, false},
  };
  // A custom colour named Gold is registered. Its name is written into the slot's swatchName for
  // the rows whose kind is custom.
  AICustomColor gold;
  gold.f = {0, 0.2, 0.8, 0.1};
  AICustomColorHandle spot = nullptr;
  ASSERT_EQ(HostSuite<AICustomColorSuite>()->NewCustomColor(gold, "Gold", &spot), kNoErr);
  for (const OverprintRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "model " << r.model << " kind " << r.kind << (r.inverted ? " inverted" : ""));
    ASSERT_EQ(HostSuite<AIDocumentSuite>()->SetDocumentColorModel(r.model), kNoErr);
    BarcodeArtOptions o = Options();
    o.inverted = r.inverted;
    o.overprintBars = o.overprintText = 1;
    // With the same-colour switch on, slot 0 paints both bars and text, so one slot controls every
    // part of the row.
    o.colorSettings.sameColor = 1;
    ColorSlot& slot = o.colorSettings.slots[0];
    slot.useColor = 1;
    slot.color.kind = r.kind;
    // Every field of the colour is set, so whichever kind the row picks has a value that is not
    // white.
    slot.color.g.gray = 0.8;
    slot.color.f = {0.1, 0.2, 0.3, 0.9};
    slot.color.rgb = {0.1, 0.2, 0.3};
    std::snprintf(slot.swatchName, sizeof slot.swatchName, "Gold");
    auto hand = BoxAndBars({"1"});
    ASSERT_EQ(Build(o, hand.d, BarcodeKind::kJan13), kNoErr);
    const Art* box = Tagged("Loc").front();
    std::vector<const Art*> below;
    Descendants(*NewGroup(), below);
    // below[0] is the text frame, on top. below[1] is the last bar made.
    const Art* bar = below[1];
    ASSERT_EQ(bar->type, kPathArt);
    EXPECT_EQ(box->style->fillOverprint, r.background);
    EXPECT_EQ(bar->style->strokeOverprint, r.bar);
    // When the frame reports no overprint feature, value_or yields the opposite of the
    // expectation. A missing feature therefore fails.
    EXPECT_EQ(FrameFeatures(below[0]).fillOverprint.value_or(!r.text), r.text);
    globals().replacedGroup = nullptr;
    DeleteAll();
  }
}

// Overprint needs the option on and a known gray or CMYK model. White never overprints, whatever
// its kind. Patterns and gradients overprint in gray or CMYK but not in RGB.
TEST(OverprintRule, AppliesOnlyWhereItHasAnEffect) {
  // A default colour counts as white, as the first IsWhite check shows.
  AIColor white, black, pattern, gradient;
  // Gray 1 is black, the opposite of white.
  black.g.gray = 1;
  pattern.kind = kPattern;
  gradient.kind = kGradient;
  AIColor cmyk, rgb;
  cmyk.kind = kFourColor;
  rgb.kind = kThreeColor;
  const AIColor cmykWhite = WhiteOf(cmyk);
  const AIColor rgbWhite = WhiteOf(rgb);
  EXPECT_TRUE(IsWhite(white) && IsWhite(cmykWhite) && IsWhite(rgbWhite));
  EXPECT_EQ(cmykWhite.kind, kFourColor);
  EXPECT_EQ(rgbWhite.kind, kThreeColor);
  EXPECT_EQ(WhiteOf(pattern).kind, kGrayColor) << "white of any other kind is gray 0";
  EXPECT_TRUE(Overprints(true, kDocCMYKColorModel, black));
  EXPECT_FALSE(Overprints(false, kDocCMYKColorModel, black)) << "the option is off";
  EXPECT_FALSE(Overprints(true, kDocCMYKColorModel, cmykWhite));
  EXPECT_FALSE(Overprints(true, kDocGrayColorModel, rgbWhite));
  EXPECT_TRUE(Overprints(true, kDocGrayColorModel, pattern));
  EXPECT_TRUE(Overprints(true, kDocCMYKColorModel, gradient));
  EXPECT_FALSE(Overprints(true, kDocRGBColorModel, pattern));
  EXPECT_FALSE(Overprints(true, kUnknownColorModel, black)) << "the host could not report the model";
}

// Slot i has cyan 0.25 times i. The text line uses slot 1 (cyan 0.25) unless the same-colour
// switch hands it slot 0 (cyan 0).
TEST_F(ArtBuilderTest, TextTakesItsSlotsColourOrSlotZerosWithTheSameColourSwitch) {
  for (std::int32_t same : {0, 1}) {
    BarcodeArtOptions o = Options();
    o.colorSettings.sameColor = same;
    for (int i = 0; i < kColorSlotCount; ++i) {
      ColorSlot& slot = o.colorSettings.slots[static_cast<std::size_t>(i)];
      slot.useColor = 1;
      slot.color.kind = kFourColor;
      slot.color.f = {0.25 * i, 0, 0, 1};
    }
    auto hand = BoxAndBars({"12"});
    ASSERT_EQ(Build(o, hand.d, BarcodeKind::kJan13), kNoErr);
    std::vector<const Art*> below;
    Descendants(*NewGroup(), below);
    const auto fill = FrameFeatures(below[0]).fillColor;
    ASSERT_TRUE(fill.has_value());
    EXPECT_EQ(fill->f.cyan, same ? 0 : 0.25) << "text line slot 1 unless the same-colour switch is on";
    globals().replacedGroup = nullptr;
    DeleteAll();
  }
}

// With outlineText on, no text frame remains. The line becomes a group of outlines on top, and
// that group still carries the barcode tag with an empty value.
TEST_F(ArtBuilderTest, OutlinedTextKeepsItsTags) {
  BarcodeArtOptions o = Options();
  o.outlineText = 1;
  auto hand = BoxAndBars({"12"});
  ASSERT_EQ(Build(o, hand.d, BarcodeKind::kJan13), kNoErr);
  std::vector<const Art*> below;
  Descendants(*NewGroup(), below);
  EXPECT_TRUE(std::none_of(below.begin(), below.end(), [](const Art* a) { return a->type == kTextFrameArt; }));
  EXPECT_EQ(below[0]->type, kGroupArt) << "the outlines of the line";
  EXPECT_EQ(TagText(HandleOf(below[0]), kBarcodeTagKey), "");
}

// A failure anywhere after the new group was started: the document (as saved) and the work record
// stay as they were, and the host's code comes back.
struct FailureRow {
  // The operation name the fault table matches. For tags it is "tag.set:" plus the key.
  const char* op;
  // Which matching call fails. Earlier calls of the same operation succeed.
  int onCall;
  // Whether a symbol is built first, so that the failing build is a replacement and not a new
  // symbol.
  bool regenerate;
};

TEST_F(ArtBuilderTest, FailureAfterTheGroupWasStartedLeavesTheDocumentAsItWas) {
  const FailureRow rows[] = {
      {"tag.set:VKT_pvdla_Barcode", 1, true},  // the group's own tag
      {"tag.set:VKT_pvdla_Assign_L", 1, true},  // copying the old group's assignment
      {"art.new", 3, true},                     // a path inside the new group
      {"path.setSegments", 2, true},
      {"path.setStyle", 2, true},
      {"art.duplicate", 5, true},              // one of the later bars
      {"tag.set:VKT_pvdla_Barcode", 20, true},  // a later bar's tag
      {"text.new", 2, true},
      {"text.replace", 1, true},
      {"text.features", 2, true},
      {"art.dispose", 1, true},  // removing the old group
      {"art.new", 2, false},      // a new symbol
      {"text.new", 1, false},
  };
  // A five-digit add-on gives the drawing many bars and text lines. This lets the later call
  // counts, such as the 20th tag, fall inside one build.
  const EanUpcParams p = Jan13Params("491234567890", "12345");
  const auto built = Jan13(p);
  for (const FailureRow& r : rows) {
    SCOPED_TRACE(testing::Message() << r.op << " call " << r.onCall << (r.regenerate ? " regenerating" : " new"));
    // Each row starts from an empty document and an empty work record.
    DeleteAll();
    globals().replacedGroup = globals().selectedGroup = nullptr;
    if (r.regenerate) {
      ASSERT_EQ(Build(Options(&p), *built.drawing, BarcodeKind::kJan13), kNoErr);
      // The old group gets an assignment tag, so regeneration has a tag to copy. The second row
      // fails while copying it.
      Tag(static_cast<AIArtHandle>(globals().replacedGroup), "VKT_pvdla_Assign_L", "Field1");
    }
    // Another object in the layer must keep its place when the build is undone.
    NewArt(kPathArt);  // something else in the layer
    // The work record's group pointers are captured too, because a failed build must not leave
    // them pointing at disposed art.
    void* const replaced = globals().replacedGroup;
    void* const selected = globals().selectedGroup;
    const std::string before = Snapshot();
    app().faults.Clear();
    app().faults.Fail(r.op, kInjected, r.onCall);
    EXPECT_EQ(Build(Options(&p), *built.drawing, BarcodeKind::kJan13), kInjected);
    // Cleared before the comparison, so the fault cannot hit later calls.
    app().faults.Clear();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(globals().replacedGroup, replaced);
    EXPECT_EQ(globals().selectedGroup, selected);
  }
}

// A missing UTF-16 buffer returns an out-of-memory code before anything is made. No empty frame is
// left behind.
TEST_F(ArtBuilderTest, MissingTextBufferIsAnErrorNotAnEmptyFrame) {
  globals().textBuffer4 = nullptr;
  auto hand = BoxAndBars({"12"});
  const std::string before = Snapshot();
  EXPECT_EQ(Build(Options(), hand.d, BarcodeKind::kJan13), kOutOfMemoryErr);
  EXPECT_EQ(Snapshot(), before);
}

// A record whose first two text bytes are 0xFF counts as long display text. The frame then takes
// all 600 characters of longOCRText, not the record's own text.
TEST_F(ArtBuilderTest, LongDisplayTextStandsInForItsMarker) {
  std::string longText(600, 'L');
  globals().longOCRText = longText.data();
  HandDrawing hand({}, 0, {"x"});
  hand.d.textInfo[0].text[0] = 0xFF;
  hand.d.textInfo[0].text[1] = 0xFF;
  ASSERT_TRUE(IsLongDisplayText(hand.d.textInfo[0]));
  ASSERT_EQ(Build(Options(), hand.d, BarcodeKind::kJan13), kNoErr);
  ATETextRange range;
  const AIArtHandle frame = HandleOf(Tagged("Loc").front());
  ASSERT_EQ(HostSuite<AITextFrameSuite>()->GetStoryRange(frame, &range), kNoErr);
  std::u16string text;
  ASSERT_EQ(HostSuite<ATETextRangeSuite>()->GetContents(range, &text), kNoErr);
  EXPECT_EQ(text, std::u16string(600, u'L'));
  // Cleared so the global does not outlive the local string it points into.
  globals().longOCRText = nullptr;
}

}  // namespace
