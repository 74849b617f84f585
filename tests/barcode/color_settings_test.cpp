// Colour settings: factory colours by document model, colour tags and preset lines round trip for
// every colour kind, validation of what tags and presets give, named colours found again in the
// document and the colour books, conversions, and the panel's descriptions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "barcode/color_resolve.h"
#include "barcode/color_settings.h"
#include "host/doc/suites_color.h"
#include "plugin/presets/preset_file_format.h"
#include "platform/suites/swatch.h"
#include "tests/barcode/barcode_host.h"
#include "tests/barcode/test_colors.h"

namespace {

using barcode_test::BarcodeHostTest;

using test_colors::Cmyk;
using test_colors::Gray;
using test_colors::Named;
using test_colors::Rgb;

// Builds a slot in one expression for the tables below. Names longer than swatchName are cut to
// sizeof - 1 bytes, and the last byte keeps whatever a default ColorSlot holds.
ColorSlot Slot(AIColor color, const char* name, double k, int use) {
  ColorSlot s;
  s.color = color;
  std::strncpy(s.swatchName, name, sizeof s.swatchName - 1);
  s.kFraction = k;
  s.useColor = use;
  return s;
}

// What a slot means once stored: the kind, the values of that kind, the name of a named kind.
void ExpectSameSlot(const ColorSlot& got, const ColorSlot& want, const std::string& where) {
  // ASSERT_EQ on the kind ends only this helper, not the calling test, so the other slots of a
  // loop are still compared after a kind mismatch.
  EXPECT_EQ(got.useColor, want.useColor) << where;
  EXPECT_NEAR(got.kFraction, want.kFraction, 1e-6) << where;
  ASSERT_EQ(got.color.kind, want.color.kind) << where;
  switch (want.color.kind) {
    case kGrayColor: EXPECT_NEAR(got.color.g.gray, want.color.g.gray, 1e-6) << where; break;
    case kFourColor:
      EXPECT_NEAR(got.color.f.cyan, want.color.f.cyan, 1e-6) << where;
      EXPECT_NEAR(got.color.f.magenta, want.color.f.magenta, 1e-6) << where;
      EXPECT_NEAR(got.color.f.yellow, want.color.f.yellow, 1e-6) << where;
      EXPECT_NEAR(got.color.f.black, want.color.f.black, 1e-6) << where;
      break;
    case kThreeColor:
      EXPECT_NEAR(got.color.rgb.red, want.color.rgb.red, 1e-6) << where;
      EXPECT_NEAR(got.color.rgb.green, want.color.rgb.green, 1e-6) << where;
      EXPECT_NEAR(got.color.rgb.blue, want.color.rgb.blue, 1e-6) << where;
      break;
    // A spot colour compares its tint and then its name. Pattern and gradient compare only the
    // name, and the process kinds compare no name at all, so "stale" or "kept" in an expected
    // process slot is never checked.
    case kCustomColor: EXPECT_NEAR(got.color.c.tint, want.color.c.tint, 1e-6) << where; [[fallthrough]];
    default: EXPECT_STREQ(got.swatchName, want.swatchName) << where; break;
  }
  // Every slot read or converted must carry null colour, pattern and gradient handles, whatever
  // its kind.
  EXPECT_EQ(got.color.c.color, nullptr) << where << ": references are never stored";
  EXPECT_EQ(got.color.p.pattern, nullptr) << where;
  EXPECT_EQ(got.color.grad.gradient, nullptr) << where;
}

// One slot of every kind, each with its own K fraction and switch.
const ColorSlot kEveryKind[] = {
    Slot(Gray(0.5), "", 0.5, 1),
    Slot(Cmyk(0.1, 0.2, 0.3, 0.4), "", 1.0, 1),
    Slot(Named(kPattern), "Dots 1", 0.25, 1),
    Slot(Named(kCustomColor, 0.25), "Corporate Red", 0.75, 0),
    Slot(Named(kGradient), "グラデ", 0, 1),
    Slot(Rgb(1, 0.5, 0.25), "", 1.0, 0),
};

// Tests writing and reading colour settings as tags on a group art and as preset record lines, and
// the texts and descriptions made from them.
class ColorTags : public BarcodeHostTest {
 protected:
  // Creates the group on first use, so every call in one test tags the same art.
  AIArtHandle group() {
    if (!group_) group_ = NewArt(kGroupArt);
    return group_;
  }
  // Settings that a reader must replace: every slot holds values no reader would give.
  ColorSettings Scrambled() {
    ColorSettings s;
    // Gives all four slots the same scrambled values, so any slot a reader skips fails the
    // comparison.
    for (ColorSlot& slot : s.slots) slot = Slot(Rgb(0.9, 0.9, 0.9), "stale", 0.3, 1);
    return s;
  }

 private:
  AIArtHandle group_ = nullptr;
};

// Each kind is written twice, once with sameColor off and once on, and read back both from the
// art's tags and from a preset record. Both sources must give the same slots. With sameColor on,
// every slot read back equals slot 0, although only slot 0 was written.
TEST_F(ColorTags, EveryKindRoundTripsThroughTagsAndPresets) {
  for (const ColorSlot& slot : kEveryKind) {
    for (int same : {0, 1}) {
      ColorSettings written;
      written.sameColor = same;
      // Slot 1 and slot 3 hold the kind under test, between two process slots, so a kind's tags or
      // lines cannot spill into the slot after them unnoticed.
      written.slots = {kEveryKind[0], slot, kEveryKind[5], slot};
      if (same) written.slots[0] = slot;
      const std::string where = DescribeSlotColor(slot) + (same ? " same" : " own");

      // A fresh group for each pass keeps the tags of an earlier pass from being read as this
      // pass's values.
      AIArtHandle art = NewArt(kGroupArt);
      ASSERT_EQ(WriteColorTags(art, written), kNoErr);
      // Reading into scrambled settings shows any field the reader leaves untouched, since no
      // reader gives RGB 0.9 with the name "stale".
      ColorSettings fromTags = Scrambled();
      ASSERT_EQ(ReadColorTags(art, fromTags), kNoErr);

      std::string record;
      // The record starts with its header line; WriteColorPreset appends key and value lines after
      // it.
      StartPresetRecord(record, "colours");
      WriteColorPreset(record, written);
      ColorSettings fromPreset = Scrambled();
      ReadColorPreset(record, fromPreset);

      for (const ColorSettings* read : {&fromTags, &fromPreset}) {
        const char* source = read == &fromTags ? " (tags)" : " (preset)";
        EXPECT_EQ(read->sameColor, same) << where << source;
        for (int i = 0; i < kColorSlotCount; ++i)
          ExpectSameSlot(read->slots[i], same ? slot : written.slots[i], where + source + " slot " + std::to_string(i));
      }
    }
  }
}

// Tag keys are a letter and the slot index. A0 holds sameColor, B the colour switch, C the K
// fraction as %f, D the kind code with its values, and E the name. With sameColor set, nothing is
// written for slots 1 to 3.
TEST_F(ColorTags, SameColorWritesSlotZeroOnly) {
  ColorSettings s;
  s.sameColor = 1;
  s.slots[0] = kEveryKind[3];
  s.slots[1] = kEveryKind[0];
  ASSERT_EQ(WriteColorTags(group(), s), kNoErr);
  EXPECT_EQ(TagText(group(), "A0"), "1");
  EXPECT_EQ(TagText(group(), "B0"), "0");
  EXPECT_EQ(TagText(group(), "C0"), "0.750000");
  EXPECT_EQ(TagText(group(), "D0"), "3,0.250000");
  EXPECT_EQ(TagText(group(), "E0"), "Corporate Red");
  for (const char* key : {"B1", "C1", "D1", "E1", "B3", "D3"}) EXPECT_EQ(TagText(group(), key), "<missing>") << key;

  std::string record;
  StartPresetRecord(record, "p");
  WriteColorPreset(record, s);
  // Lines end in CR LF and follow the same A0, B0, C0, D0, E0 order as the tags.
  EXPECT_EQ(record, "$\t\tp\r\nA0\t1\r\nB0\t0\r\nC0\t0.750000\r\nD0\t3,0.250000\r\nE0\tCorporate Red\r\n");
}

TEST_F(ColorTags, ValueTextsOfEachKind) {
  // Kind codes: gray 0, CMYK 1, pattern 2, spot 3, gradient 4, RGB 5, none 6. Process kinds and
  // none always give four components with six decimals, the unused ones 0. A spot gives only its
  // tint, and pattern and gradient give the code alone.
  EXPECT_EQ(ColorValueText(Gray(0.5)), "0,0.500000,0.000000,0.000000,0.000000");
  EXPECT_EQ(ColorValueText(Cmyk(0, 0, 0, 1)), "1,0.000000,0.000000,0.000000,1.000000");
  EXPECT_EQ(ColorValueText(Rgb(1, 0.5, 0)), "5,1.000000,0.500000,0.000000,0.000000");
  EXPECT_EQ(ColorValueText(Named(kPattern)), "2");
  EXPECT_EQ(ColorValueText(Named(kGradient)), "4");
  EXPECT_EQ(ColorValueText(Named(kCustomColor, 0.25)), "3,0.250000");
  EXPECT_EQ(ColorValueText(Named(kNoneColor)), "6,0.000000,0.000000,0.000000,0.000000");
}

// Without A0 the reader ignores B0 and D0 and sets every slot to factory black CMYK, K fraction
// 1.0 and switch 0, with sameColor 1. The preset reader does the same when its record has no A0
// line.
TEST_F(ColorTags, WithoutA0TheFactoryColoursWithSameColor) {
  Tag(group(), "B0", "1");
  Tag(group(), "D0", "5,1,0,0,0");
  ColorSettings s = Scrambled();
  ASSERT_EQ(ReadColorTags(group(), s), kNoErr);
  EXPECT_EQ(s.sameColor, 1);
  for (const ColorSlot& slot : s.slots) ExpectSameSlot(slot, Slot(Cmyk(0, 0, 0, 1), "stale", 1.0, 0), "factory");

  ColorSettings p = Scrambled();
  ReadColorPreset("$\tp\r\nB0\t1\r\n", p);
  EXPECT_EQ(p.sameColor, 1);
  for (const ColorSlot& slot : p.slots) ExpectSameSlot(slot, Slot(Cmyk(0, 0, 0, 1), "stale", 1.0, 0), "factory");
}

// All three factory colours are black in the document's own model; gray stores ink, so black there
// is Gray(1).
TEST_F(ColorTags, FactoryColoursFollowTheDocumentModel) {
  struct Row {
    AIDocumentColorModel model;
    AIColor color;
  } rows[] = {{kDocGrayColorModel, Gray(1)}, {kDocRGBColorModel, Rgb(0, 0, 0)}, {kDocCMYKColorModel, Cmyk(0, 0, 0, 1)}};
  for (const Row& r : rows) {
    // Each row opens a new document, since InitColorSlots takes the model from the current
    // document.
    host::doc::Documents(app()).New(200, 200, r.model);
    std::array<ColorSlot, kColorSlotCount> slots;
    for (ColorSlot& s : slots) s = Slot(Rgb(0.5, 0.5, 0.5), "kept", 0.2, 1);
    // The slots arrive pre-filled with other values, so the check proves that colour, K fraction
    // and switch are all overwritten.
    InitColorSlots(slots);
    for (const ColorSlot& s : slots) ExpectSameSlot(s, Slot(r.color, "kept", 1.0, 0), std::to_string(r.model));
  }
}

TEST_F(ColorTags, OutsideValuesAreClampedAndUnknownKindsBecomeFactory) {
  // A symbol whose tags were edited or damaged: every value is read, bounded, or replaced.
  Tag(group(), "A0", "0");
  // C0 2.5 reads as 1.0 and D0's 1.5, _0.2 and 7 read as 1, 0 and 1. C1 _3 reads as 0, and kind 9
  // falls back to the factory colour.
  Tag(group(), "B0", "1"), Tag(group(), "C0", "2.5"), Tag(group(), "D0", "1,1.5,_0.2,0.3,7");
  Tag(group(), "B1", "1"), Tag(group(), "C1", "_3"), Tag(group(), "D1", "9,0.1,0.2,0.3,0.4");
  // B2 "yes" reads as switch 0, C2 "nan" as K fraction 1.0, and D2's tint -4 as 0. E2 gives the
  // name.
  Tag(group(), "B2", "yes"), Tag(group(), "C2", "nan"), Tag(group(), "D2", "3,-4"), Tag(group(), "E2", "Spot");
  Tag(group(), "B3", "1"), Tag(group(), "D3", "rgb");
  ColorSettings s = Scrambled();
  ASSERT_EQ(ReadColorTags(group(), s), kNoErr);
  ExpectSameSlot(s.slots[0], Slot(Cmyk(1, 0, 0.3, 1), "", 1.0, 1), "components clamped to [0, 1]");
  ExpectSameSlot(s.slots[1], Slot(Cmyk(0, 0, 0, 1), "", 0.0, 1), "unknown kind 9: factory colour");
  ExpectSameSlot(s.slots[2], Slot(Named(kCustomColor, 0), "Spot", 1.0, 0), "tint clamped; 'nan' is no number");
  ExpectSameSlot(s.slots[3], Slot(Cmyk(0, 0, 0, 1), "", 1.0, 1), "no kind at all: factory colour");

  // The same through a preset record.
  ColorSettings p = Scrambled();
  // The record has no B lines, so every switch reads 0. Slot 1 has no C1 line and reads K fraction
  // 1.0. Slot 2 has no E2 line and keeps its scrambled name "stale".
  ReadColorPreset("$\tp\r\nA0\t0\r\nC0\t2.5\r\nD0\t1,1.5,-0.2,0.3,7\r\nD1\t9,0.1,0.2,0.3,0.4\r\nD2\t3,-4\r\n", p);
  ExpectSameSlot(p.slots[0], Slot(Cmyk(1, 0, 0.3, 1), "", 1.0, 0), "preset: clamped");
  ExpectSameSlot(p.slots[1], Slot(Cmyk(0, 0, 0, 1), "", 1.0, 0), "preset: unknown kind");
  ExpectSameSlot(p.slots[2], Slot(Named(kCustomColor, 0), "stale", 1.0, 0), "preset: tint clamped, name kept");
  // Only the switch is checked here, because with no D3 line the colour of slot 3 is not compared.
  EXPECT_EQ(p.slots[3].useColor, 0) << "no D3: the part is painted with its K fraction";
}

// Swatch names with line breaks, TAB and "$" (a name pasted from a table) come back byte for byte
// and leave the record and the slots after them intact.
TEST_F(ColorTags, PresetNamesComeBackWholeAndCannotBreakTheRecord) {
  ColorSettings s;
  s.slots = {kEveryKind[2], kEveryKind[2], kEveryKind[2], kEveryKind[2]};
  // The name holds CR LF, TAB, "$" and a backslash, each a character the record's line layout or
  // its escaping could take as structure.
  std::strcpy(s.slots[0].swatchName, "two\r\nlines\tand a tab, $\t$$ and \\d");
  std::string record;
  StartPresetRecord(record, "p");
  WriteColorPreset(record, s);
  // The escaped name must still keep the record within the preset format's limits.
  EXPECT_TRUE(PresetRecordWithinLimits(record));
  ColorSettings back;
  ReadColorPreset(record, back);
  EXPECT_STREQ(back.slots[0].swatchName, "two\r\nlines\tand a tab, $\t$$ and \\d");
  // Slot 1 reading "Dots 1" shows that the escaped name did not split or swallow the lines after
  // it.
  EXPECT_STREQ(back.slots[1].swatchName, "Dots 1") << "the lines after it are intact";
}

// Each description is compared as a whole text. The tint shown is 1 - tint, so tint 0.25 gives "T:
// 75%". RGB is shown in 0 to 255, so 0.5 gives 128.
TEST_F(ColorTags, Descriptions) {
  struct Row {
    ColorSlot slot;
    const char* text;
  } rows[] = {
      {Slot(Gray(0.5), "", 1, 1), "K: 50%"},
      {Slot(Gray(0.57), "", 1, 1), "K: 56%"},  // 0.57 as single precision is 0.5699999...
      {Slot(Cmyk(0, 0, 0, 1), "", 1, 1), "C: 0%, M: 0%, Y: 0%, K: 100%"},
      {Slot(Cmyk(0.125, 0.555, 0.994, 0.005), "", 1, 1), "C: 13%, M: 56%, Y: 99%, K: 1%"},
      {Slot(Named(kPattern), "Dots", 1, 1), "パターン \"Dots\""},
      {Slot(Named(kCustomColor, 0.25), "Corporate Red", 1, 1), "\"Corporate Red\", T: 75%"},
      {Slot(Named(kGradient), "Fade", 1, 1), "グラデーション \"Fade\""},
      {Slot(Rgb(1, 0.5, 0), "", 1, 1), "R: 255, G: 128, B: 0"},
      {Slot(Named(kNoneColor), "", 1, 1), "?"},
  };
  for (const Row& r : rows) EXPECT_EQ(DescribeSlotColor(r.slot), r.text);
}

// Tests resolving slot colours by name against the current document and the colour books, and
// converting between colour kinds.
class SlotColors : public BarcodeHostTest {
 protected:
  const AICustomColorSuite* spots() { return HostSuite<AICustomColorSuite>(); }
  // Dereferences the current document, so a test using it needs an open document.
  host::doc::Document& doc() { return *host::doc::Documents(app()).Current(); }
};

TEST_F(SlotColors, NamedColoursOfTheDocumentAreFoundAgain) {
  AICustomColor definition;
  definition.f = {0, 1, 1, 0};
  AICustomColorHandle red = nullptr;
  ASSERT_EQ(spots()->NewCustomColor(definition, "Corporate Red", &red), kNoErr);
  AIPatternHandle dots = nullptr;
  ASSERT_EQ(HostSuite<AIPatternSuite>()->NewPattern("Dots", &dots), kNoErr);

  AIColor spot = Named(kCustomColor, 0.25);
  // A spot found by name gets the document's handle and keeps its tint.
  EXPECT_EQ(ResolveSlotColor(spot, "Corporate Red"), 1);
  EXPECT_EQ(spot.c.color, red);
  EXPECT_EQ(spot.c.tint, 0.25);
  AIColor pattern = Named(kPattern);
  EXPECT_EQ(ResolveSlotColor(pattern, "Dots"), 1);
  EXPECT_EQ(pattern.p.pattern, dots);
  AIColor cmyk = Cmyk(0.1, 0, 0, 0);
  // A process colour needs no name and comes back unchanged, still resolved (1).
  EXPECT_EQ(ResolveSlotColor(cmyk, "ignored"), 1);
  EXPECT_EQ(cmyk.f.cyan, 0.1);
  // A successful resolve leaves the missing-swatch name empty.
  EXPECT_EQ(globals().missingSwatchName[0], '\0');
}

TEST_F(SlotColors, AColourBookColourJoinsTheDocument) {
  AICustomColor lab;
  lab.kind = kCustomLabColor;
  lab.L = 50, lab.a = 60, lab.b = 40;
  // Book A holds only "Other", so "Brick" is found in the second book searched.
  ASSERT_TRUE(host::doc::SetColorBooks(app(), {{"Book A", {{"Other", {}}}}, {"Book B", {{"Brick", lab}}}}));
  const std::size_t swatchesBefore = doc().content().swatches.size();
  AIColor color = Named(kCustomColor, 0.5);
  EXPECT_EQ(ResolveSlotColor(color, "Brick"), 1);
  ASSERT_EQ(color.kind, kCustomColor);
  // A colour taken from a book comes in at tint 0, not the 0.5 the slot asked for.
  EXPECT_EQ(color.c.tint, 0);
  AICustomColor made;
  ASSERT_EQ(spots()->GetCustomColor(color.c.color, &made), kNoErr);
  EXPECT_EQ(made.kind, kCustomLabColor);
  EXPECT_EQ(made.L, 50);
  ASSERT_EQ(doc().content().swatches.size(), swatchesBefore + 1);
  EXPECT_EQ(doc().content().swatches.back().name, "Brick") << "added at the end of the swatch list";
  EXPECT_EQ(doc().content().swatches.back().color.name, "Brick");
  // Found in the document from now on.
  AIColor again = Named(kCustomColor);
  // The second resolve finds the swatch the first one added, so the swatch count stays one above
  // what it was before.
  EXPECT_EQ(ResolveSlotColor(again, "Brick"), 1);
  EXPECT_EQ(again.c.color, color.c.color);
  EXPECT_EQ(doc().content().swatches.size(), swatchesBefore + 1);
}

TEST_F(SlotColors, AMissingSwatchTurnsBlackAndIsNamedInTheDescription) {
  ColorSlot slot = Slot(Named(kGradient), "Nowhere", 1, 1);
  // A name found nowhere makes ResolveSlotColor return 0 and turn the colour into Gray(1), which
  // is black ink. The slot keeps its name.
  EXPECT_EQ(ResolveSlotColor(slot.color, slot.swatchName), 0);
  ExpectSameSlot(slot, Slot(Gray(1), "Nowhere", 1, 1), "black");
  // The missing name goes to a global, and DescribeSlotColor reads it from there to add its note.
  EXPECT_STREQ(globals().missingSwatchName, "Nowhere");
  EXPECT_EQ(DescribeSlotColor(slot), "K: 100% （指定色 \"Nowhere\" は見つかりません）");
  // Describing a spot colour clears the warning.
  EXPECT_EQ(DescribeSlotColor(Slot(Named(kCustomColor), "S", 1, 1)), "\"S\", T: 100%");
  EXPECT_EQ(globals().missingSwatchName[0], '\0');
}

TEST_F(SlotColors, SpotColoursBecomeProcessColours) {
  AICustomColor cmyk;
  cmyk.kind = kCustomFourColor;
  cmyk.f = {0.1, 0.2, 0.3, 0.4};
  AICustomColor rgb;
  rgb.kind = kCustomThreeColor;
  rgb.rgb = {0.2, 0.4, 0.6};
  AICustomColor black;
  black.kind = kCustomLabColor;  // L* 0: black, so the tint alone decides each component
  AICustomColor white;
  white.kind = kCustomLabColor;
  white.L = 100;  // the D50 white point
  AICustomColorHandle h[4] = {};
  ASSERT_EQ(spots()->NewCustomColor(cmyk, "S cmyk", &h[0]), kNoErr);
  ASSERT_EQ(spots()->NewCustomColor(rgb, "S rgb", &h[1]), kNoErr);
  ASSERT_EQ(spots()->NewCustomColor(black, "S black", &h[2]), kNoErr);
  ASSERT_EQ(spots()->NewCustomColor(white, "S white", &h[3]), kNoErr);
  auto spot = [](AICustomColorHandle handle, double tint) {
    AIColor c = Named(kCustomColor, tint);
    c.c.color = handle;
    return c;
  };
  // A CMYK or RGB definition is taken as it is, whatever the tint. A Lab definition is converted
  // with the tint applied: black at tint 0.25 becomes RGB 0.25 in each channel, and white at tint
  // 0 comes out within 2e-3 of 1.
  AIColor c = spot(h[0], 0.5);
  ASSERT_EQ(SpotToProcessColor(c), kNoErr);
  ExpectSameSlot(Slot(c, "", 1, 1), Slot(Cmyk(0.1, 0.2, 0.3, 0.4), "", 1, 1), "CMYK definition, tint not applied");
  c = spot(h[1], 0.5);
  ASSERT_EQ(SpotToProcessColor(c), kNoErr);
  ExpectSameSlot(Slot(c, "", 1, 1), Slot(Rgb(0.2, 0.4, 0.6), "", 1, 1), "RGB definition");
  c = spot(h[2], 0.25);
  ASSERT_EQ(SpotToProcessColor(c), kNoErr);
  ExpectSameSlot(Slot(c, "", 1, 1), Slot(Rgb(0.25, 0.25, 0.25), "", 1, 1), "Lab black at tint 0.25");
  c = spot(h[3], 0);
  ASSERT_EQ(SpotToProcessColor(c), kNoErr);
  ASSERT_EQ(c.kind, kThreeColor);
  EXPECT_NEAR(c.rgb.red, 1, 2e-3);
  EXPECT_NEAR(c.rgb.green, 1, 2e-3);
  EXPECT_NEAR(c.rgb.blue, 1, 2e-3);

  // This makes the host's colour conversion fail with kBadParameterErr. The Lab spot then comes
  // back as black Gray(1), and the error is passed on.
  app().faults.Fail("color.convert", kBadParameterErr);
  c = spot(h[3], 0);
  EXPECT_EQ(SpotToProcessColor(c), kBadParameterErr);
  ExpectSameSlot(Slot(c, "", 1, 1), Slot(Gray(1), "", 1, 1), "a failed Lab conversion gives black");
  AIColor gray = Gray(0.3);
  // A gray source needs no conversion, so it succeeds and stays unchanged even with the fault set.
  EXPECT_EQ(SpotToProcessColor(gray), kNoErr);
  EXPECT_EQ(gray.g.gray, 0.3);
}

// Gray is ink, so gray g becomes CMYK K g and RGB 1 - g in each channel. Gray(0.3) becomes K 0.3,
// and Rgb(0.2, 0.2, 0.2) becomes Gray(0.8).
TEST_F(SlotColors, ModelConversionsKeepGrayAsInk) {
  struct Row {
    AIColor source;
    AIColorTag target;
    AIColor expected;
  } rows[] = {
      {Gray(0.3), kFourColor, Cmyk(0, 0, 0, 0.3)},
      {Gray(1), kThreeColor, Rgb(0, 0, 0)},
      {Gray(0), kThreeColor, Rgb(1, 1, 1)},
      {Cmyk(0, 0, 0, 0.3), kGrayColor, Gray(0.3)},
      {Cmyk(0, 0, 0, 1), kThreeColor, Rgb(0, 0, 0)},
      {Cmyk(1, 0, 0, 0), kThreeColor, Rgb(0, 1, 1)},
      {Rgb(1, 1, 1), kGrayColor, Gray(0)},
      {Rgb(0, 1, 1), kFourColor, Cmyk(1, 0, 0, 0)},
      {Rgb(0.2, 0.2, 0.2), kGrayColor, Gray(0.8)},
  };
  for (const Row& r : rows) {
    AIColor target;
    // Only the target's kind is set; it chooses the model the source is converted into.
    target.kind = r.target;
    ASSERT_EQ(ConvertSlotColorModel(r.source, target), kNoErr);
    ExpectSameSlot(Slot(target, "", 1, 1), Slot(r.expected, "", 1, 1),
                   DescribeSlotColor(Slot(r.source, "", 1, 1)) + " -> " + std::to_string(r.target));
  }
  // gray -> CMYK -> gray and gray -> RGB -> gray come back the same.
  for (double g : {0.0, 0.25, 0.57, 1.0}) {
    for (AIColorTag via : {kFourColor, kThreeColor}) {
      AIColor middle;
      middle.kind = via;
      AIColor back;
      // Each gray goes to CMYK or RGB and back to gray, and must return within 1e-6 of where it
      // started.
      ASSERT_EQ(ConvertSlotColorModel(Gray(g), middle), kNoErr);
      ASSERT_EQ(ConvertSlotColorModel(middle, back), kNoErr);
      EXPECT_NEAR(back.g.gray, g, 1e-6) << g << " via " << via;
    }
  }
  // Pairs outside the three process models, and a target of the source's kind, change nothing.
  AIColor target = Cmyk(0.5, 0.5, 0.5, 0.5);
  EXPECT_EQ(ConvertSlotColorModel(Named(kCustomColor), target), kNoErr);
  // A spot source, or a source already of the target's kind, returns kNoErr and leaves the
  // target's cyan at 0.5.
  EXPECT_EQ(ConvertSlotColorModel(Cmyk(1, 1, 1, 1), target), kNoErr);
  EXPECT_EQ(target.f.cyan, 0.5);
  app().faults.Fail("color.convert", kBadParameterErr);
  AIColor rgbTarget = Rgb(0.1, 0.1, 0.1);
  // When the conversion fails, the error is returned and the target keeps its earlier values (red
  // 0.1).
  EXPECT_EQ(ConvertSlotColorModel(Gray(1), rgbTarget), kBadParameterErr);
  EXPECT_EQ(rgbTarget.rgb.red, 0.1);
}

}  // namespace
