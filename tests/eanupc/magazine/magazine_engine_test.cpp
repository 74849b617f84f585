// The magazine code engine: data check, width, label and digit texts, and the drawing, with the
// symbol judged by zxing-cpp.
#include <gtest/gtest.h>

// Defined before the ZXing header so that Result::text() returns a UTF-8 std::string that compares
// directly with the expected text.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <string>

#include "tests/eanupc/magazine/magazine_test_support.h"
#include "tests/support/drawing_raster.h"

namespace {

using magz_test::Build;
using magz_test::Params;

TEST(MagzEncoder, ChecksDigitsOnlyAndRefusesAWrongCheckDigit) {
  struct Case {
    const char* data;
    const char* addOn;
    bool valid;
    const char* textLine;
    const char* encoded;
  };
  // The code takes twelve digits, or thirteen whose last digit is the right check digit, and an
  // add-on of none, two or five digits; textLine always holds thirteen digits, and encodedDigits
  // is textLine followed by the add-on.
  const Case cases[] = {
      {"491212345016", "00680", true, "4912123450166", "491212345016600680"},
      {"4912123450166", "00680", true, "4912123450166", "491212345016600680"},  // its right check digit
      {"4912123450161", "00680", false, "", ""},  // a wrong check digit: refused, never corrected
      {"491212345016", "", true, "4912123450166", "4912123450166"},
      {"491212345016", "12", true, "4912123450166", "491212345016612"},
      {"491-2123-45016", "00680", false, "", ""},  // separators are not skipped
      {"491212345016", "006 80", false, "", ""},
      {"491212345016", "006", false, "", ""},
      {"49121234501", "", false, "", ""},
      {"49121234501612", "", false, "", ""},
      {"", "", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data) + " + " + c.addOn);
    const EanUpcEncoding e = EncodeMagz(c.data, c.addOn);
    EXPECT_EQ(e.valid, c.valid);
    EXPECT_EQ(e.textLine, c.textLine);
    EXPECT_EQ(e.encodedDigits, c.encoded);
    // Every valid case shares the same twelve digits, so its check digit is always '6'; a refused
    // code reports '?'.
    EXPECT_EQ(e.checkDigit, c.valid ? '6' : '?');
  }
}

TEST(MagzEncoder, WidthFollowsSizeBasisAndAddOnKind) {
  MagzParams p = Params();
  // Basis 0 adds the 5 mm and 3.63 mm margins to the 31.35 mm of bars, the 2.31 mm before the
  // add-on and the 15.51 mm five-digit add-on; kind 2 swaps the add-on for 6.6 mm, and kind 1
  // leaves only the 31.35 mm.
  EXPECT_NEAR(MeasureMagzSize(p), 5 + 31.35 + 3.63 + 2.31 + 15.51, 1e-9);
  p.sizeBasis = 1;
  EXPECT_NEAR(MeasureMagzSize(p), 31.35 + 2.31 + 15.51, 1e-9);
  p.addOnKind = 2;
  EXPECT_NEAR(MeasureMagzSize(p), 31.35 + 2.31 + 6.6, 1e-9);
  p.addOnKind = 1;
  EXPECT_NEAR(MeasureMagzSize(p), 31.35, 1e-9);
}

TEST(MagzText, LabelTexts) {
  struct Case {
    const char* data;
    const char* suffix;
    const char* label;
  };
  // The label is built from digits 5 to 9 and the issue digits 10 and 11; with a suffix, a leading
  // zero of the issue is dropped, so "01" prints as "1/2" and "11" as "11/2".
  const Case cases[] = {
      {"491212345016", "", "雑誌12345-01"},
      {"491212345016", "2", "雑誌12345-1/2"},
      {"491212345116", "", "雑誌12345-11"},
      {"491212345116", "2", "雑誌12345-11/2"},
      {"4912", "2", "雑誌-/2"},  // short data from outside: what is there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data) + " / " + c.suffix);
    MagzParams p = Params(c.data);
    SetMagzTextField(p.labelSuffix, c.suffix);
    EXPECT_EQ(MagzLabelText(p), c.label);
  }
}

TEST(MagzText, DigitsRecordOnOneOrTwoLines) {
  MagzParams p = Params();
  const EanUpcEncoding e = EncodeMagz(p.dataText(), p.addOnText());
  // With two lines the thirteen digits and the add-on are joined by '\r', with one line by a
  // space.
  EXPECT_EQ(MagzDigitsText(p, e), "4912123450166\r00680");
  p.janTextTwoLines = 0;
  EXPECT_EQ(MagzDigitsText(p, e), "4912123450166 00680");
}

TEST(MagzText, LabelFieldsAreCutAtCharacterBoundaries) {
  MagzParams p;
  // Each "ー" and "雑" takes three bytes in UTF-8, so a cut keeps only whole characters: 9 bytes
  // into 7 leaves 6.
  SetMagzTextField(p.codeSeparator, "ーーー");  // 9 bytes into 7: two characters kept
  EXPECT_EQ(MagzFieldText(p.codeSeparator), "ーー");
  std::string longPrefix;
  for (int i = 0; i < 30; ++i) longPrefix += "雑";  // 90 bytes into 63
  SetMagzTextField(p.labelPrefix, longPrefix);
  EXPECT_EQ(MagzFieldText(p.labelPrefix).size(), 63u);
  SetMagzTextField(p.labelPrefix, "a" + longPrefix);  // 64 bytes would split a character: 61 kept
  // 1 + 21 × 3 = 64 bytes would exceed 63, so the cut falls back to 1 + 20 × 3 = 61.
  EXPECT_EQ(MagzFieldText(p.labelPrefix).size(), 61u);
}

TEST(MagzGeometry, PathCountsBoxAndRecords) {
  for (const auto& [addOn, paths] : {std::pair{"00680", 47}, std::pair{"12", 38}, std::pair{"", 31}}) {
    SCOPED_TRACE(addOn);
    const auto built = Build(Params("491212345016", addOn));
    ASSERT_EQ(built.err, kNoErr);
    const BarcodeDrawing& d = *built.drawing;
    // Path 0 is the box, styled apart with a zero line width; the others are bars, so the counts
    // differ only by the add-on's bars.
    EXPECT_EQ(d.pathCount, paths);
    EXPECT_EQ(d.lastStyledPath, 1);
    EXPECT_EQ(d.paths[0].groupLevel, 1);
    EXPECT_EQ(d.paths[0].lineWidth, 0);
    ASSERT_EQ(d.textCount, 2);
    // The digits record hangs from the corner of a five-digit add-on, whatever the add-on.
    EXPECT_NEAR(d.textInfo[0].x, MmToPoints(5 + 31.35 + 2.31 + 15.51), 1e-9);
    EXPECT_NEAR(d.textInfo[0].y, MmToPoints(-1), 1e-9);
    EXPECT_EQ(d.textInfo[0].justification, kJustifyRight);
    // The digits' font size of 7.83 times a leading factor of 1.2.
    EXPECT_NEAR(d.textInfo[0].leading, 7.83 * 1.2, 1e-9);
    EXPECT_EQ(d.textInfo[0].groupLevel, 0);
    EXPECT_EQ(d.textInfo[1].colorSlot, 2);
    EXPECT_NEAR(d.textInfo[1].x, 0, 1e-9);  // -5 mm from the bars: the box's left edge
    EXPECT_EQ(TextInfoText(d.textInfo[1]), "雑誌12345-01");
    // Every bar the full bar height.
    for (std::int32_t i = 1; i < d.pathCount; ++i) {
      EXPECT_NEAR(d.paths[i].points[0].v, MmToPoints(-1), 1e-9);
      // The bars run from -1 mm to -16 mm, which is the 1 mm top margin plus a 15 mm bar height.
      EXPECT_NEAR(d.paths[i].points[1].v, MmToPoints(-16), 1e-9);
    }
  }
}

TEST(MagzGeometry, MismatchedAddOnKindDrawsNothing) {
  MagzParams p = Params();
  p.addOnKind = 2;  // the data holds five add-on digits
  const auto built = Build(p);
  EXPECT_EQ(built.err, kBadParameterErr);
  // The build fails but still returns a drawing, one with no paths.
  EXPECT_EQ(built.drawing->pathCount, 0);
}

TEST(MagzGeometry, LabelOffAndOneLine) {
  MagzParams p = Params();
  p.labelOn = 0;
  p.janTextTwoLines = 0;
  p.janTextAlign = 1;
  p.labelTextTracking = 50;
  p.janTextTracking = 20;
  const auto built = Build(p);
  ASSERT_EQ(built.err, kNoErr);
  EXPECT_EQ(built.drawing->textCount, 1);
  // With the label off only the digits record is left; on one line its leading is 0, and it takes
  // the digits' tracking of 20, not the label's 50.
  EXPECT_EQ(built.drawing->textInfo[0].leading, 0);
  EXPECT_EQ(built.drawing->textInfo[0].justification, kJustifyCentre);
  EXPECT_EQ(built.drawing->textInfo[0].tracking, 20);
}

TEST(MagzGeometry, WideCorrectionLeavesNoNegativeWidth) {
  MagzParams p = Params();
  const auto plain = Build(p);
  p.barWidthCorrection = -1000;  // 1 mm narrower
  const auto built = Build(p);
  ASSERT_EQ(built.err, kNoErr);
  for (std::int32_t i = 1; i < built.drawing->pathCount; ++i) {
    const double before = plain.drawing->paths[i].lineWidth;
    // Each bar loses 1 mm of line width, but never drops below zero; path 0, the box, is skipped.
    EXPECT_NEAR(built.drawing->paths[i].lineWidth, std::max(0.0, before - MmToPoints(1)), 1e-9);
  }
}

// Only EAN-13 is looked for, with its add-on read; a failure returns the reader's error text, so a
// failed expectation shows why.
std::string Decode(const testing_support::GrayImage& image) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::EAN13);
  hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
  const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  return result.isValid() ? result.text() : "(no symbol: " + ZXing::ToString(result.error()) + ")";
}

TEST(MagzReader, DecodesDefaultTwoDigitAndPlainSymbols) {
  struct Case {
    const char* data;
    const char* addOn;
    double scale;
    bool round;
    const char* expected;
  };
  const Case cases[] = {
      {"491212345016", "00680", 1, false, "4912123450166 00680"},
      {"4912123450166", "12", 1, false, "4912123450166 12"},
      {"491987654321", "", 1, false, "4919876543213"},
      {"491212345016", "00680", 0.8, true, "4912123450166 00680"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data) + " + " + c.addOn);
    MagzParams p = Params(c.data, c.addOn);
    p.scale = c.scale;
    p.roundBarEnds = c.round;
    const auto built = Build(p, {}, {1, 0, 0, 1, 200, 400});
    ASSERT_EQ(built.err, kNoErr);
    // Dividing by the scale keeps the bars at the same pixel width at any scale: at 0.8 that is 5
    // pixels per point.
    EXPECT_EQ(Decode(testing_support::RasterizeDrawing(*built.drawing, {.pixelsPerPoint = 4 / c.scale})), c.expected);
  }
}

}  // namespace
