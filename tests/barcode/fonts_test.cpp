// Fonts of text styles: resolution over a seeded font list (OCR-B preference, kinds, defaults, a
// font the host cannot describe), the kept results of identical requests, font-menu items, the
// standard text size, and measurements in the installed OCR-B face.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "host/fonts.h"
#include "plugin/strings.h"
#include "tests/barcode/barcode_host.h"

namespace {

using barcode_test::BarcodeHostTest;

// uiName is "UI " followed by the name, each byte widened to char16_t, which is what the
// displayName checks expect. Only OpenType sets isOpenType; TrueType gets the TrueType technology,
// while every other kind, OpenType included, gets Type 1.
host::fonts::FontRecord Font(const char* name, std::int32_t kind, std::int32_t flag = 1) {
  host::fonts::FontRecord r;
  r.name = name;
  r.uiName = u"UI ";
  for (const char* p = name; *p; ++p) r.uiName += static_cast<char16_t>(*p);
  r.info.isOpenType = kind == kFontKindOpenType;
  r.info.technology = kind == kFontKindTrueType ? kAITrueTypeFontTechnology : kAIType1FontTechnology;
  r.info.flag = flag;
  return r;
}

// fontName is a Pascal string: byte 0 is the length and the characters follow with no terminator.
// fontIndex 99 marks "not touched", which several rows expect back.
TextStyle Style(const char* name, std::int32_t kind) {
  TextStyle s;
  s.fontName[0] = static_cast<std::uint8_t>(std::strlen(name));
  std::memcpy(s.fontName + 1, name, s.fontName[0]);
  s.styleKind = kind;
  s.fontIndex = 99;
  return s;
}

// Reads the Pascal-string name back as a std::string.
std::string Name(const TextStyle& s) { return std::string(PascalView(s.fontName)); }

class FontResolution : public BarcodeHostTest {
 protected:
  // Kept results of earlier resolutions are cleared, so each test starts its walks from the host's
  // list.
  void SetUp() override {
    BarcodeHostTest::SetUp();
    ForgetResolvedFonts();
  }
  // Replaces the host's font list and both defaults. The digits default is passed first and the
  // labels default second.
  void Seed(std::vector<host::fonts::FontRecord> fonts, const char* digits = "Digits", const char* labels = "Label") {
    ASSERT_TRUE(host::fonts::SetFontList(app(), std::move(fonts)));
    ASSERT_TRUE(host::fonts::SetDefaultFonts(app(), digits, labels));
  }
  // The list of most rows: the host refuses to describe "Ghost" (index 1).
  void SeedStandardList() {
    // Host indices: Label 0, Ghost 1, OCR-B 2, OCRB 3 (flag 0), Digits 4, OCRB-OT 5, Mincho
    // TrueType 6, Mincho OpenType 7.
    Seed({Font("Label", kFontKindTrueType), Font("Ghost", kFontKindOpenType), Font("OCR-B", kFontKindTrueType),
          Font("OCRB", kFontKindOpenType, 0), Font("Digits", kFontKindOpenType), Font("OCRB-OT", kFontKindOpenType),
          Font("Mincho", kFontKindTrueType), Font("Mincho", kFontKindOpenType)});
    app().faults.Fail("font.name:Ghost", kBadParameterErr);
  }
};

TEST_F(FontResolution, TextFontsByNameKindAndOcrBPreference) {
  SeedStandardList();
  struct Row {
    const char* name;
    std::int32_t kind;
    std::int16_t index;
    const char* why;
  } rows[] = {
      {"", kFontKindOther, 3, "empty name: the first OCRB / OCRB-OT (host index 3, not 2: Ghost is skipped)"},
      {"Mincho", kFontKindOpenType, 7, "name and kind"},
      {"Mincho", kFontKindTrueType, 6, "name and kind"},
      {"Mincho", kFontKindOther, 6, "any kind: the first of the name"},
      {"Label", kFontKindOpenType, 5, "kind mismatch: the last OCRB / OCRB-OT"},
      {"Absent", kFontKindTrueType, 5, "unknown name: the last OCRB / OCRB-OT"},
      {"OCR-B", kFontKindTrueType, 2, "an exact match before any OCRB"},
  };
  // Every row must resolve without error; only the chosen index differs from row to row.
  for (const Row& r : rows) {
    TextStyle s = Style(r.name, r.kind);
    EXPECT_EQ(ResolveTextFont(s, 0), 0);
    EXPECT_EQ(s.fontIndex, r.index) << r.name << " " << r.kind << ": " << r.why;
  }
  // The empty name resolves to OCRB at index 3. Its kind, flag and a display name made of the UI
  // name, a tab and the kind suffix are copied from that record.
  TextStyle s = Style("", kFontKindOther);
  s.fontSize = 12;
  ResolveTextFont(s, 0);
  EXPECT_EQ(Name(s), "OCRB");
  EXPECT_EQ(s.styleKind, kFontKindOpenType);
  EXPECT_STREQ(s.displayName, "UI OCRB\t [OpenType]");
  EXPECT_EQ(s.fontInfoFlag, 0);
  EXPECT_EQ(s.fontSize, 12) << "no character height: the size stays";
  // A character height of 3.08 gives the same 10.8 as the first StandardTextSize row, whose height
  // is 3.08 mm written in points.
  ResolveTextFont(s, 3.08);
  EXPECT_EQ(s.fontSize, 10.8);
}

TEST_F(FontResolution, WithoutOcrBFacesTheAlternativeThenTheDefault) {
  // No OCRB or OCRB-OT in the list: the first OCR-B is taken even though its kind is Other.
  Seed({Font("Label", kFontKindTrueType), Font("Digits", kFontKindOpenType), Font("OCR-B", kFontKindOther),
        Font("OCR-B", kFontKindTrueType)});
  TextStyle s = Style("", kFontKindOther);
  ResolveTextFont(s, 0);
  EXPECT_EQ(s.fontIndex, 2) << "the first OCR-B";
  EXPECT_EQ(s.styleKind, kFontKindOther);
  EXPECT_STREQ(s.displayName, "UI OCR-B") << "no suffix for other kinds";

  // Neither OCRB nor OCR-B is present, so the digits default is used and its name is written into
  // the style.
  Seed({Font("Label", kFontKindTrueType), Font("Digits", kFontKindOpenType)});
  s = Style("Absent", kFontKindOther);
  ResolveTextFont(s, 0);
  EXPECT_EQ(s.fontIndex, 1) << "the default font";
  EXPECT_EQ(Name(s), "Digits");

  // A default font that the walk does not meet (the host names it, then cannot describe it in the
  // list): fontIndex -1 and nothing else filled.
  Seed({Font("Label", kFontKindTrueType), Font("Digits", kFontKindOpenType)});
  app().faults.Fail("font.name:Digits", kBadParameterErr, app().faults.Calls("font.name:Digits") + 2);
  s = Style("Absent", kFontKindTrueType);
  std::strcpy(s.displayName, "kept");
  ResolveTextFont(s, 3.08);
  // Only the size is derived here; the index, name and display name show that no font was applied.
  EXPECT_EQ(s.fontIndex, -1);
  EXPECT_EQ(Name(s), "Absent");
  EXPECT_STREQ(s.displayName, "kept");
  EXPECT_EQ(s.fontSize, 10.8);
}

// Label fonts skip the OCRB preference: an empty, unknown or kind-mismatched name falls back to
// the label default at index 0, not to an OCRB face.
TEST_F(FontResolution, LabelFontsWithoutTheOcrBPreference) {
  SeedStandardList();
  struct Row {
    const char* name;
    std::int32_t kind;
    std::int16_t index;
  } rows[] = {{"", kFontKindOther, 0}, {"Absent", kFontKindOther, 0}, {"Mincho", kFontKindOpenType, 7}, {"OCRB", kFontKindTrueType, 0}};
  for (const Row& r : rows) {
    TextStyle s = Style(r.name, r.kind);
    ResolveLabelFont(s, 0);
    EXPECT_EQ(s.fontIndex, r.index) << r.name;
  }
  // The label default refused: the digits' default.
  app().faults.Fail("font.default1", kBadParameterErr);
  TextStyle s = Style("", kFontKindOther);
  ResolveLabelFont(s, 0);
  EXPECT_EQ(s.fontIndex, 4);
  // Both refused: nothing changes.
  app().faults.Fail("font.default0", kBadParameterErr);
  s = Style("", kFontKindOther);
  ResolveLabelFont(s, 3.08);
  // With both defaults refused, even the size is left at 0, unlike the text-font case above, where
  // 10.8 was still set.
  EXPECT_EQ(s.fontIndex, 99);
  EXPECT_EQ(s.fontSize, 0);
}

// A match needs the name and kind, or any kind when the kind is Other. On no match the result is 0
// and fontIndex keeps 99. Ghost is never found because the host refuses to describe it.
TEST_F(FontResolution, FindTextFontNeedsTheExactNameAndKind) {
  SeedStandardList();
  struct Row {
    const char* name;
    std::int32_t kind;
    int found;
    std::int16_t index;
  } rows[] = {
      {"Mincho", kFontKindOpenType, 1, 7}, {"Mincho", kFontKindOther, 1, 6}, {"OCRB", kFontKindTrueType, 0, 99},
      {"", kFontKindOther, 0, 99},         {"Ghost", kFontKindOther, 0, 99},
  };
  for (const Row& r : rows) {
    TextStyle s = Style(r.name, r.kind);
    EXPECT_EQ(FindTextFont(s), r.found) << r.name;
    EXPECT_EQ(s.fontIndex, r.index) << r.name;
  }
}

TEST_F(FontResolution, IdenticalRequestsAreAnsweredFromWhatWasFound) {
  Seed({Font("Label", kFontKindTrueType), Font("OCRB", kFontKindOpenType), Font("Digits", kFontKindOpenType)});
  TextStyle first = Style("", kFontKindOther);
  ResolveTextFont(first, 3.08);
  // Queries about index 0 serve as the count of list walks: every walk asks for Label's name
  // first.
  const int walks = app().faults.Calls("font.name:Label");
  for (int record = 0; record < 5; ++record) {
    TextStyle again = Style("", kFontKindOther);
    ResolveTextFont(again, 3.08);
    EXPECT_EQ(again.fontIndex, first.fontIndex);
    EXPECT_STREQ(again.displayName, first.displayName);
    EXPECT_EQ(again.fontSize, 10.8);
  }
  EXPECT_EQ(app().faults.Calls("font.name:Label"), walks) << "the list was not walked again";

  // A changed list is walked again.
  Seed({Font("Label", kFontKindTrueType), Font("Digits", kFontKindOpenType), Font("OCRB", kFontKindOpenType)});
  TextStyle changed = Style("", kFontKindOther);
  ResolveTextFont(changed, 0);
  EXPECT_EQ(changed.fontIndex, 2);
}

TEST_F(FontResolution, AWalkWithARefusedFontIsNotKept) {
  Seed({Font("Label", kFontKindTrueType), Font("OCRB", kFontKindOpenType), Font("Digits", kFontKindOpenType),
        Font("OCRB-OT", kFontKindOpenType)});
  // The first walk skips OCRB and settles on OCRB-OT at 3. Because that walk met a refusal it is
  // not kept, so the second call walks again and finds OCRB at 1.
  app().faults.Fail("font.name:OCRB", kBadParameterErr, 1);  // refused once
  TextStyle s = Style("", kFontKindOther);
  ResolveTextFont(s, 0);
  EXPECT_EQ(s.fontIndex, 3);
  s = Style("", kFontKindOther);
  ResolveTextFont(s, 0);
  EXPECT_EQ(s.fontIndex, 1) << "once the host describes OCRB again, it wins";
}

TEST_F(FontResolution, FontMenuItemsBackToFonts) {
  SeedStandardList();
  std::string item = "UI Mincho◆\t [OpenType]";
  std::int32_t kind = -7;
  // The item text is rewritten in place to the font name, without the "UI " prefix, the ◆ and the
  // kind suffix, and the kind is read from the suffix.
  ASSERT_EQ(MatchFontListItem(item, &kind), kNoErr);
  EXPECT_EQ(item, "Mincho");
  EXPECT_EQ(kind, kFontKindOpenType);
  item = "UI Mincho\t [TrueType]";
  ASSERT_EQ(MatchFontListItem(item, &kind), kNoErr);
  EXPECT_EQ(kind, kFontKindTrueType);
  // An item matching no font still returns kNoErr: only the ◆ is removed and the kind is left at
  // -7.
  item = "No such◆ font";
  kind = -7;
  ASSERT_EQ(MatchFontListItem(item, &kind), kNoErr);
  EXPECT_EQ(item, "No such font");
  EXPECT_EQ(kind, -7);
}

TEST(StandardTextSize, FromCharacterAndCapHeights) {
  struct Row {
    double height, cap, size;
  } rows[] = {
      {3.08 * 72 / 25.4, 0, 10.8},  // a character height of 3.08 mm
      {3.63 * 72 / 25.4, 0, 13.0},
      {0.05, 0, 0.1},
      {0.0999, 0, 0.1},
      {0, 7.7952755905511815, 10.83},
      {0, 7.196, 10.0},
      {5, 7.196, 10.0},  // a cap height wins
  };
  // Heights are in points. A cap height wins whenever it is nonzero; the cap rows fit cap /
  // 0.7196, the ascent share at 591, e.g. 7.196 → 10.0 and 7.7953 → 10.8328, given as 10.83. Tiny
  // heights give 0.1.
  for (const Row& r : rows) EXPECT_NEAR(StandardTextSize(r.height, r.cap), r.size, 1e-9) << r.height << " " << r.cap;
}

// Measurements in the installed OCR-B face, which the host's default digit font is.
class FontMeasures : public BarcodeHostTest {
 protected:
  void SetUp() override {
    BarcodeHostTest::SetUp();
    ForgetResolvedFonts();
    style_ = Style("", kFontKindOther);
    ResolveTextFont(style_, 0);
    // rfind(…, 0) == 0 tests that the name starts with "OCRB", so either installed OCRB name
    // passes.
    ASSERT_EQ(Name(style_).rfind("OCRB", 0), 0u) << Name(style_);
    style_.fontSize = 10;
  }
  TextStyle style_;
};

// The ink height and advance of "0" at size 10 in the installed OCR-B face, measured by cairo's
// own font machinery (FreeType through fontconfig), apart from the host's text engine.
std::pair<double, double> CairoDigitExtents() {
  // The 8×8 surface only supplies a context. Hinting is off so the metrics are not snapped to
  // pixels, and measuring at 1000 then dividing by 100 gives size-10 values.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "OCR B", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_font_size(cr, 1000);  // measured large, then scaled to size 10
  cairo_text_extents_t e;
  cairo_text_extents(cr, "0", &e);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return {e.height / 100, e.x_advance / 100};
}

TEST_F(FontMeasures, DigitHeightAndAdvance) {
  const auto [cairoHeight, cairoAdvance] = CairoDigitExtents();
  double height = 0;
  ASSERT_EQ(MeasureDigitHeight(style_, &height), kNoErr);
  // 0.05 points allows for differences between the host's text engine and cairo's.
  EXPECT_NEAR(height, cairoHeight, 0.05);
  double advance = 0;
  ASSERT_EQ(MeasureDigitAdvance(style_, &advance), kNoErr);
  EXPECT_NEAR(advance, cairoAdvance, 0.05);
  // Both scale with the size.
  style_.fontSize = 20;
  double doubled = 0;
  ASSERT_EQ(MeasureDigitHeight(style_, &doubled), kNoErr);
  // Measurement is linear in size, so the doubled size gives exactly twice the height.
  EXPECT_NEAR(doubled, 2 * height, 1e-9);
}

TEST_F(FontMeasures, NoGlyphShowsItsAlert) {
  app().faults.Fail("font.glyph", kNoGlyphErr);
  // One queued user response answers the alert the failed glyph lookup shows.
  app().user.Queue({});
  double height = 5;
  EXPECT_EQ(MeasureDigitHeight(style_, &height), kNoGlyphErr);
  // The output is zeroed on failure, not left at its earlier 5.
  EXPECT_EQ(height, 0);
  ASSERT_EQ(app().user.Shown().size(), 1u);
  EXPECT_NE(app().user.Shown()[0].find("指定のフォントに使用キャラクタのグリフが定義されていないため計算できません。"),
            std::string::npos);
  // With no resolved font the measurement fails and still zeroes the output.
  style_.fontIndex = -1;
  EXPECT_NE(MeasureDigitHeight(style_, &height), kNoErr);
  EXPECT_EQ(height, 0);
}

TEST_F(FontMeasures, VerticalMetrics) {
  // The installed face is "OCRB-Regular": the host's metrics, shared out over the size.
  double ascent = 0, descent = 0;
  ASSERT_EQ(GetTextVerticalMetrics(style_, &ascent, &descent), kNoErr);
  // The host's metrics are shared out so that ascent and descent add up to the font size.
  EXPECT_NEAR(ascent + descent, 10, 1e-9);
  EXPECT_GT(ascent, descent);
  // Faces named "OCRB" or "OCRB-OT" use the fixed proportions.
  TextStyle named = Style("OCRB-OT", kFontKindOpenType);
  named.fontSize = 10;
  ASSERT_EQ(GetTextVerticalMetrics(named, &ascent, &descent), kNoErr);
  // At size 10 the fixed proportions are 0.7196 and 0.2804 of the size.
  EXPECT_NEAR(ascent, 7.196, 1e-9);
  EXPECT_NEAR(descent, 2.804, 1e-9);
  app().faults.Fail("font.metrics", kBadParameterErr);
  EXPECT_EQ(GetTextVerticalMetrics(style_, &ascent, &descent), kBadParameterErr);
  // On a metrics failure both outputs are zeroed.
  EXPECT_EQ(ascent, 0);
  EXPECT_EQ(descent, 0);
}

}  // namespace
