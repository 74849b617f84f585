// The one wide/narrow builder under Code 39 and NW-7: bar runs judged against zint's module
// patterns, the width against the box, the per-character text layout and its fall-back, the
// placements, the legacy bearer origin and the origin anchors.
#include <gtest/gtest.h>
#include <zint.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "symbologies/linear/code39/code39.h"
#include "symbologies/linear/nw7/nw7.h"
#include "tests/linear/common/wide_narrow_test_support.h"
#include "tests/support/drawing_checks.h"

namespace {

using testing_support::BoxOf;
using wide_narrow_test::Build;

// zint's pattern of one symbol as runs classified "n" (one module) or "w" (more), light and dark
// alternating from the first dark module to the last.
std::string ZintRuns(int symbology, int option2, const std::string& data) {
  // Encodes data with zint and turns row 0 of its module grid into a string of 'n' and 'w' runs,
  // so the comparison does not depend on how many modules zint gives a wide element.
  zint_symbol* s = ZBarcode_Create();
  s->symbology = symbology;
  s->option_2 = option2;
  std::string runs;
  if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) <
      ZINT_ERROR) {
    // Row 0's modules are packed eight to a byte, lowest bit first: module 11 is bit 3 of byte 1.
    const auto dark = [&](int c) { return ((s->encoded_data[0][c >> 3] >> (c & 7)) & 1) != 0; };
    int end = s->width;  // zint's Codabar row ends in a light module
    while (end > 0 && !dark(end - 1)) --end;
    // The scan starts at module 0, so the first run counted has whatever colour that module has;
    // the trailing light modules were already cut off above.
    int c = 0;
    while (c < end) {
      const bool isDark = dark(c);
      int n = 0;
      while (c < end && dark(c) == isDark) ++c, ++n;
      // A one-module run is narrow and any longer run is wide, so a run of 2 modules and a run of
      // 3 modules both read 'w'.
      runs.push_back(n == 1 ? 'n' : 'w');
    }
  } else {
    // An encoding error returns zint's message instead of runs, which can never equal a drawn n/w
    // string, so the comparison fails and shows the reason.
    runs = std::string("zint: ") + s->errtxt;
  }
  ZBarcode_Delete(s);
  return runs;
}

// The drawing's bars (entries after the box, no bearers) and the spaces between them, classified
// against the narrow width.
std::string DrawnRuns(const BarcodeDrawing& d, double narrowPt) {
  std::string runs;
  double previousRight = 0;
  // Path 0 is the box and is skipped; each later path is one bar, centred on points[0].h with its
  // width in lineWidth.
  for (std::int32_t i = 1; i < d.pathCount; ++i) {
    const BarPath& bar = d.paths[i];
    const double left = bar.points[0].h - bar.lineWidth / 2;
    // The space before a bar is its left edge minus the previous bar's right edge: within 1e-6 pt
    // of the narrow width it is 'n', anything else is 'w'. The first bar has no space before it.
    if (i > 1) runs.push_back(std::abs(left - previousRight - narrowPt) < 1e-6 ? 'n' : 'w');
    runs.push_back(std::abs(bar.lineWidth - narrowPt) < 1e-6 ? 'n' : 'w');
    previousRight = left + bar.lineWidth;
  }
  return runs;
}

template <class Params>
std::string BuiltRuns(const Params& p) {
  // A build error is recorded as a failure, but the runs are still read from the drawing, with
  // narrowWidth converted from mm to points to match the drawing's units.
  const auto b = Build(p);
  EXPECT_EQ(b.err, kNoErr);
  return DrawnRuns(*b.drawing, MmToPoints(p.narrowWidth));
}

std::string RandomText(std::mt19937& random, std::string_view alphabet, int least, int most) {
  std::string s;
  // The length is uniform over least to most inclusive: for 1 and 30, random() % 30 gives 0 to 29,
  // plus 1.
  const int length = least + static_cast<int>(random() % static_cast<unsigned>(most - least + 1));
  for (int i = 0; i < length; ++i) s.push_back(alphabet[random() % alphabet.size()]);
  return s;
}

TEST(WideNarrowGeometry, Code39BarsEqualZintsModules) {
  // The seed is fixed and printed, so a failing comparison can be run again on the same data.
  const unsigned seed = 25039;
  std::printf("Code 39 zint comparison seed %u\n", seed);
  std::mt19937 random(seed);
  for (int i = 0; i < 40; ++i) {
    const std::string data = RandomText(random, kCode39CheckAlphabet, 1, 30);
    // Odd passes ask for the modulus 43 check, which is check option 2 here and option_2 1 in
    // zint; even passes ask for none.
    const bool withCheck = i % 2 == 1;
    SCOPED_TRACE(data + (withCheck ? " with modulus 43" : ""));
    // zint BARCODE_CODE39, with --vers=1 its modulus 43 check character.
    EXPECT_EQ(BuiltRuns(wide_narrow_test::Code39(data, false, withCheck ? 2 : 0)),
              ZintRuns(BARCODE_CODE39, withCheck ? 1 : 0, data));
  }
}

TEST(WideNarrowGeometry, FullAsciiBarsEqualZintsExtendedCode39) {
  const unsigned seed = 25093;
  std::printf("Extended Code 39 zint comparison seed %u\n", seed);
  std::mt19937 random(seed);
  std::string ascii;
  // Every ASCII code from 1 to 127 may appear except the three skipped; code 0 is never used.
  for (int c = 1; c < 128; ++c)
    if (c != '\r' && c != '\n' && c != '<') ascii.push_back(static_cast<char>(c));  // the check parses those
  for (int i = 0; i < 40; ++i) {
    const std::string data = RandomText(random, ascii, 1, 30);
    // PrintToString escapes control characters, so the trace stays readable for any drawn code.
    SCOPED_TRACE(testing::PrintToString(data));
    // zint BARCODE_EXCODE39.
    EXPECT_EQ(BuiltRuns(wide_narrow_test::Code39(data, true)), ZintRuns(BARCODE_EXCODE39, 0, data));
  }
}

TEST(WideNarrowGeometry, Nw7BarsEqualZintsCodabar) {
  const unsigned seed = 25007;
  std::printf("Codabar zint comparison seed %u\n", seed);
  std::mt19937 random(seed);
  for (int i = 0; i < 40; ++i) {
    const std::string data = RandomText(random, "0123456789-$:/.+", 1, 30);
    // Odd passes add the modulus 16 check with option 2, matched below by zint's option_2 1.
    Nw7Params p = wide_narrow_test::Nw7(data, i % 2 == 1 ? 2 : 0, kNw7Modulus16Kind);
    // Start and stop are drawn independently from 1 to 4 and index kNw7StartStopSet from 0. zint
    // receives them as the first and last characters of its data, while the builder receives them
    // as fields of the block.
    p.startChar = static_cast<std::int16_t>(1 + random() % 4);
    p.stopChar = static_cast<std::int16_t>(1 + random() % 4);
    const std::string framed = std::string(1, kNw7StartStopSet[static_cast<std::size_t>(p.startChar - 1)]) + data +
                               kNw7StartStopSet[static_cast<std::size_t>(p.stopChar - 1)];
    SCOPED_TRACE(framed + (p.checkOption ? " with modulus 16" : ""));
    // zint BARCODE_CODABAR, with --vers=1 its modulus 16 check character.
    EXPECT_EQ(BuiltRuns(p), ZintRuns(BARCODE_CODABAR, p.checkOption ? 1 : 0, framed));
  }
}

TEST(WideNarrowGeometry, LowerCaseDrawsTheBarsOfItsCapital) {
  // Both sides come from this builder, not zint, so only the mapping from lower to upper case is
  // checked.
  EXPECT_EQ(BuiltRuns(wide_narrow_test::Code39("code39")), BuiltRuns(wide_narrow_test::Code39("CODE39")));
  Nw7Params lower = wide_narrow_test::Nw7("123");
  lower.startChar = 5;  // "a"
  // Start character 5 shows as 'a' in the text, yet it must draw the same bars as the block's
  // default start character.
  const auto b = Build(lower);
  EXPECT_EQ(b.text.front(), 'a');
  EXPECT_EQ(BuiltRuns(lower), BuiltRuns(wide_narrow_test::Nw7("123")));
}

TEST(WideNarrowGeometry, TheBoxIsAsWideAsMeasured) {
  for (const char* data : {"0123-CODE39", "A", "code39"}) {
    Code39Params p = wide_narrow_test::Code39(data, true);
    // Bearer kind 0 with a 0.7 mm width is the frame bearer that the measure includes.
    p.bearerKind = 0;
    p.bearerWidth = 0.7;
    const auto b = Build(p);
    ASSERT_EQ(b.err, kNoErr);
    const AIRealRect box = BoxOf(*b.drawing);
    // The box is in points; dividing by kPointsPerMm compares it with the measure in mm.
    EXPECT_NEAR((box.right - box.left) / kPointsPerMm, MeasureCode39Size(p, b.encoded), 1e-9) << data;
    // The legacy bearer origin keeps the box one frame width narrower than the measure.
    SymbolGeometryContext legacy;
    legacy.legacyBearerOrigin = true;
    const auto old = Build(p, legacy);
    const AIRealRect oldBox = BoxOf(*old.drawing);
    EXPECT_NEAR((oldBox.right - oldBox.left) / kPointsPerMm, MeasureCode39Size(p, b.encoded) - 0.7, 1e-9) << data;
  }
  // NW-7 on the same builder: 7 elements per character.
  Nw7Params nw7 = wide_narrow_test::Nw7("0123456789");
  nw7.bearerKind = 0;
  nw7.bearerWidth = 0.7;
  const auto n = Build(nw7);
  const AIRealRect nw7Box = BoxOf(*n.drawing);
  EXPECT_NEAR((nw7Box.right - nw7Box.left) / kPointsPerMm, MeasureNw7Size(nw7, n.encoded), 1e-9);
  // Size bases: bars only, with margins.
  Code39Params p = wide_narrow_test::Code39("AB");
  p.sizeBasis = 2;
  // Size basis 2 measures the bars alone, and basis 1 adds two margins of 2.54 mm. With the narrow
  // width of 0.254 mm and ratio of 2.5 checked below, the bars come to 0.254 × (4 × 13.5 + 3) =
  // 0.254 × 57 = 14.478 mm.
  const double bars = MeasureCode39Size(p, "*AB*");
  p.sizeBasis = 1;
  EXPECT_NEAR(MeasureCode39Size(p, "*AB*"), bars + 2 * 2.54, 1e-9);
  // 4 characters of 3 wide and 6 narrow elements, 3 gaps of one narrow.
  EXPECT_NEAR(bars, 0.254 * (4 * (3 * 2.5 + 6) + 3), 1e-9);
}

TEST(WideNarrowGeometry, PerCharacterTextStandsUnderItsCharacter) {
  for (bool showStartStop : {true, false}) {
    Code39Params p = wide_narrow_test::Code39("AB1");
    p.showStartStop = showStartStop;
    // "AB1" is framed by the start and stop '*', giving five characters and five text records
    // whether or not those two are shown.
    const auto b = Build(p);
    const BarcodeDrawing& d = *b.drawing;
    ASSERT_EQ(d.textCount, 5);
    for (std::int32_t i = 0; i < 5; ++i) {
      // The character's bars: paths 1 + 5 i to 5 + 5 i.
      const BarPath& first = d.paths[1 + 5 * i];
      const BarPath& last = d.paths[5 + 5 * i];
      // The middle is taken from the first bar's left edge to the last bar's right edge, so the
      // text centres under the character's full bar span.
      const double middle = (first.points[0].h - first.lineWidth / 2 + last.points[0].h + last.lineWidth / 2) / 2;
      EXPECT_NEAR(d.textInfo[i].x, middle, 1e-9) << i;
      EXPECT_EQ(d.textInfo[i].justification, kJustifyCentre);
      const bool startOrStop = i == 0 || i == 4;
      // A hidden start or stop keeps its record with empty text, so record i still belongs to
      // character i.
      EXPECT_EQ(TextInfoText(d.textInfo[i]), startOrStop && !showStartStop ? "" : b.text.substr(i, 1)) << i;
      // Only the first shown character gets group level 1 and every other record gets 2: with
      // start and stop hidden, that is record 1, the 'A'.
      EXPECT_EQ(d.textInfo[i].groupLevel, i == (showStartStop ? 0 : 1) ? 1 : 2) << i;
    }
  }
}

TEST(WideNarrowGeometry, TextIsCentredWhenCharactersWereExcludedOrExpanded) {
  struct Case {
    Code39Params p;
    const char* shown;
  };
  // In each case the shown text does not match the bars character for character, so a single
  // centred record over the whole bar span is expected instead.
  const Case cases[] = {
      // Full ASCII with "-" excluded: "*a-*" and "*+A*" have equal lengths but different bars.
      {wide_narrow_test::Code39("a-", true, 0, "-"), "*a-*"},
      {wide_narrow_test::Code39("code39", true), "*code39*"},
      {wide_narrow_test::Code39("A-B", false, 0, "-"), "*A-B*"},
  };
  for (const Case& c : cases) {
    const auto b = Build(c.p);
    const BarcodeDrawing& d = *b.drawing;
    ASSERT_EQ(d.textCount, 1) << c.shown;
    EXPECT_EQ(TextInfoText(d.textInfo[0]), c.shown);
    EXPECT_EQ(d.textInfo[0].justification, kJustifyCentre);
    // The span runs from the first bar's left edge (path 1) to the last path's right edge.
    const double left = d.paths[1].points[0].h - d.paths[1].lineWidth / 2;
    const BarPath& lastBar = d.paths[d.pathCount - 1];
    EXPECT_NEAR(d.textInfo[0].x, (left + lastBar.points[0].h + lastBar.lineWidth / 2) / 2, 1e-9);
  }
}

TEST(WideNarrowGeometry, PlacementsOneToFourAndOutside) {
  struct Case {
    std::int16_t placement;
    bool showStartStop;
    std::int32_t records;
    const char* text;
    std::int16_t justification;
  };
  // Placements 1 and 4 justify left, 2 centres and 3 justifies right; 5 and -1 give no text
  // record. With showStartStop set, the default start and stop show as 'A' around the digits.
  const Case cases[] = {
      {1, false, 1, "0123456789", kJustifyLeft}, {1, true, 1, "A0123456789A", kJustifyLeft},
      {2, false, 1, "0123456789", kJustifyCentre}, {3, false, 1, "0123456789", kJustifyRight},
      {4, false, 1, "0123456789", kJustifyLeft}, {5, true, 0, "", 0},
      {-1, true, 0, "", 0},
  };
  for (const Case& c : cases) {
    Nw7Params p = wide_narrow_test::Nw7("0123456789");
    p.textPlacement = c.placement;
    p.showStartStop = c.showStartStop;
    const auto b = Build(p);
    ASSERT_EQ(b.err, kNoErr);
    ASSERT_EQ(b.drawing->textCount, c.records) << c.placement;
    // With no record there is no text to check, so only the count is tested.
    if (c.records == 0) continue;
    EXPECT_EQ(TextInfoText(b.drawing->textInfo[0]), c.text);
    EXPECT_EQ(b.drawing->textInfo[0].justification, c.justification);
  }
}

TEST(WideNarrowGeometry, ANewSymbolsDrawnPositionIsTheSameForEveryAnchor) {
  Code39Params p = wide_narrow_test::Code39("AB12");
  p.bearerKind = 0;
  p.bearerWidth = 0.5;
  p.scale = 1.7;
  // A pure translation to (100, 400); every anchor from 0 to 8 must reproduce the box built with
  // the default context.
  const AIRealMatrix at{1, 0, 0, 1, 100, 400};
  const auto reference = Build(p, {}, at);
  const AIRealRect expected = BoxOf(*reference.drawing);
  for (std::int16_t anchor = 0; anchor <= 8; ++anchor) {
    SymbolGeometryContext ctx;
    ctx.originAnchor = anchor;
    const auto b = Build(p, ctx, at);
    const AIRealRect box = BoxOf(*b.drawing);
    EXPECT_NEAR(box.left, expected.left, 1e-9) << anchor;
    EXPECT_NEAR(box.top, expected.top, 1e-9) << anchor;
    EXPECT_NEAR(box.right, expected.right, 1e-9) << anchor;
    EXPECT_NEAR(box.bottom, expected.bottom, 1e-9) << anchor;
  }
}

TEST(WideNarrowGeometry, RefusesCharactersItCannotDraw) {
  Code39Params p = wide_narrow_test::Code39("AB");
  BarcodeDrawing d;
  // The paths are allocated by hand, so the refusal comes from the builder and not from an
  // allocation.
  d.pathCount = 40;
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  AIRealMatrix at{};
  // '#' is not a character the builder draws, and empty text with empty encoded characters is
  // refused with the same error.
  EXPECT_EQ(BuildCode39Geometry(p, "*A#*", "*A#*", {}, d, at), kBadParameterErr);
  EXPECT_EQ(BuildCode39Geometry(p, "", "", {}, d, at), kBadParameterErr);
}

}  // namespace
