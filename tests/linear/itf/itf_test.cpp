// ITF: the encoder and data check (check digit, format, a typed check digit checked, the GS1 standard mode's
// refusal of 6 and 16 digits, the field limit), the per-digit groups, the GS1 magnification, and the
// bars against zint's module rows (BARCODE_ITF14).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "plugin/globals.h"
#include "symbologies/linear/itf/itf.h"
#include "symbologies/linear/itf/itf_art.h"
#include "symbologies/linear/two_of_five/two_of_five.h"
#include "tests/linear/two_of_five/tof_family_test_support.h"
#include "tests/support/drawing_checks.h"

namespace {

using namespace tof_family_test;

ItfParams Itf(std::string_view data, bool gs1 = true) {
  ItfParams p;
  p.data[0] = static_cast<std::uint8_t>(data.size());
  std::memcpy(p.data + 1, data.data(), data.size());
  p.gs1Standard = gs1;
  p.textStyle.fontSize = 26.3;
  p.textStyle.fontIndex = 3;
  return p;
}

struct CheckCase {
  const char* data;
  bool gs1;
  int result;
  ItfFormat format;
  const char* check;
  const char* dataAfter;
};

TEST(ItfCheck, CheckTable) {
  QaviGlobals globals{};
  gQaviGlobals = &globals;
  const CheckCase cases[] = {
      {"1490123456789", true, 1, ItfFormat::kDigits14, "1", "1490123456789"},
      // A typed check digit is checked, never corrected: a wrong one refuses the data as typed.
      {"14901234567891", true, 1, ItfFormat::kDigits14, "1", "14901234567891"},
      {"14901234567890", true, 0, ItfFormat::kNotDrawable, "?", "14901234567890"},
      {"12345", false, 1, ItfFormat::kDigits6, "7", "12345"},
      {"123457", false, 1, ItfFormat::kDigits6, "7", "123457"},
      {"123456", false, 0, ItfFormat::kNotDrawable, "?", "123456"},
      {"123456789012345", false, 1, ItfFormat::kDigits16, "2", "123456789012345"},
      // The GS1 standard mode draws GTIN-14 only: 6 and 16 digits are refused, data unchanged.
      {"12345", true, 0, ItfFormat::kNotDrawable, "?", "12345"},
      {"1234567890123456", true, 0, ItfFormat::kNotDrawable, "?", "1234567890123456"},
      {"1234", false, 0, ItfFormat::kNotDrawable, "?", "1234"},
      {"12345678901234567", false, 0, ItfFormat::kNotDrawable, "?", "12345678901234567"},
      // Spaces group the digits in both modes, hyphens in the free mode only; a letter typed for a
      // digit refuses the data instead of leaving 13 digits that take a new check digit.
      {"49 12345678901", true, 1, ItfFormat::kDigits14, "1", "49 12345678901"},
      {"1 490123 456789 1", true, 1, ItfFormat::kDigits14, "1", "1 490123 456789 1"},
      {"14901-23456789", false, 1, ItfFormat::kDigits14, "1", "14901-23456789"},
      {"14901-23456789", true, 0, ItfFormat::kNotDrawable, "?", "14901-23456789"},
      {"49O12345678901", true, 0, ItfFormat::kNotDrawable, "?", "49O12345678901"},
      {"49O12345678901", false, 0, ItfFormat::kNotDrawable, "?", "49O12345678901"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.data);
    ItfParams p = Itf(c.data, c.gs1);
    char check[16] = "x";
    EXPECT_EQ(CheckItfData(p, check), c.result);
    EXPECT_EQ(p.symbolFormat, static_cast<std::int16_t>(c.format));
    EXPECT_STREQ(check, c.check);
    EXPECT_EQ(p.dataText(), c.dataAfter);
    if (c.result == 0) {
      EXPECT_EQ(globals.encodedData[0], 0);
      EXPECT_NE(globals.gs1Fault[0], '\0') << "a refusal names its fault";
    }
  }
  gQaviGlobals = nullptr;
}

TEST(ItfEncoder, TextsAndTheFieldLimit) {
  const ItfEncoding e = EncodeItf("1-2345", false);
  EXPECT_EQ(e.text, "1-23457");
  EXPECT_EQ(e.digits, "123457");
  // 251 bytes with 13 digits: the text with its check digit fills 252 of the 255-byte field.
  const std::string gtin = "1490123456789";
  EXPECT_TRUE(EncodeItf("1" + std::string(238, ' ') + gtin.substr(1), true).valid);
  EXPECT_FALSE(EncodeItf("1" + std::string(239, ' ') + gtin.substr(1), true).valid);
  EXPECT_FALSE(EncodeItf(std::string(240, ' ') + "1490123456789" + "  ", false).valid);
}

TEST(ItfGeometry, DigitsStandInTheirGroups) {
  ItfParams p = Itf("1490123456789");
  const ItfEncoding e = EncodeItf(p.dataText(), p.gs1Standard != 0);
  EXPECT_EQ(ItfPathCount(p, e.digits), 40 + 1);
  auto d = Drawing(ItfPathCount(p, e.digits), ItfTextCount(p, e.digits));
  AIRealMatrix at{};
  ASSERT_EQ(BuildItfGeometry(p, e.text, e.digits, {}, *d, at), kNoErr);
  ASSERT_EQ(d->textCount, 14);
  std::string groups;
  const double pitch = MmToPoints(p.digitPitch);
  for (int i = 0; i < 14; ++i) {
    if (i > 0 && d->textInfo[i].x - d->textInfo[i - 1].x > 1.5 * pitch) groups.push_back('/');
    groups.append(TextInfoText(d->textInfo[i]));
    EXPECT_EQ(d->textInfo[i].groupLevel, i == 0 ? 1 : 2);
  }
  EXPECT_EQ(groups, "149/01234/56789/1");
  // The first digit at the 14-digit position from the first bar's left edge.
  EXPECT_NEAR(d->textInfo[0].x, LeftEdge(d->paths[2]) + MmToPoints(p.digitPosition14), 1e-9);
}

TEST(ItfGeometry, HyphenStaysInTheWholeTextOnly) {
  for (std::int16_t placement = 0; placement <= 4; ++placement) {
    SCOPED_TRACE(placement);
    ItfParams p = Itf("1-2345", false);
    p.textPlacement = placement;
    const ItfEncoding e = EncodeItf(p.dataText(), p.gs1Standard != 0);
    auto d = Drawing(ItfPathCount(p, e.digits), ItfTextCount(p, e.digits));
    AIRealMatrix at{};
    ASSERT_EQ(BuildItfGeometry(p, e.text, e.digits, {}, *d, at), kNoErr);
    std::string shown;
    for (int i = 0; i < d->textCount; ++i) shown.append(TextInfoText(d->textInfo[i]));
    EXPECT_EQ(shown, placement == 0 ? "123457" : "1-23457");
    if (placement == 4) {
      EXPECT_NEAR(d->textInfo[0].x, LeftEdge(d->paths[2]) + MmToPoints(p.digitPosition6), 1e-9);
    }
  }
}

// In the GS1 standard mode the magnification narrows bars, spaces and the side quiet zones while
// the bar height, the bearer and the text stay.
TEST(ItfGeometry, GsOneMagnificationNarrowsBarsAndQuietZonesOnly) {
  ItfParams p = Itf("1490123456789");
  const ItfEncoding e = EncodeItf(p.dataText(), p.gs1Standard != 0);
  const auto build = [&](double scale) {
    p.scale = scale;
    auto d = Drawing(ItfPathCount(p, e.digits), ItfTextCount(p, e.digits));
    AIRealMatrix at{};
    EXPECT_EQ(BuildItfGeometry(p, e.text, e.digits, {}, *d, at), kNoErr);
    return d;
  };
  const auto full = build(1.0);
  const auto half = build(0.5);
  const double bearer = MmToPoints(p.bearerWidth);
  const double n = MmToPoints(p.narrowWidth);
  const double quietAndBars =
      MmToPoints(p.leftMargin + p.rightMargin) + LayoutTwoOf5(e.digits, n, n * p.wideRatio).runWidth;
  const AIRealRect box = testing_support::BoxOf(*half);
  EXPECT_NEAR(box.right - box.left, 0.5 * quietAndBars + 2 * bearer, 1e-6);
  const AIRealRect fullBox = testing_support::BoxOf(*full);
  EXPECT_NEAR(box.top - box.bottom, fullBox.top - fullBox.bottom, 1e-9);
  for (std::int32_t i = 2; i < full->pathCount; ++i) {
    EXPECT_NEAR(half->paths[i].lineWidth, full->paths[i].lineWidth / 2, 1e-9);
    EXPECT_NEAR(half->paths[i].points[0].v - half->paths[i].points[1].v,
                full->paths[i].points[0].v - full->paths[i].points[1].v, 1e-9);
  }
  EXPECT_EQ(half->paths[1].lineWidth, full->paths[1].lineWidth);
  EXPECT_EQ(half->textInfo[0].fontSize, full->textInfo[0].fontSize);
  EXPECT_EQ(half->textInfo[0].y, full->textInfo[0].y);
}

TEST(ItfZint, BarsEqualZintsItf14) {
  const unsigned seed = 24012;
  std::printf("ITF-14 zint comparison seed %u\n", seed);
  std::mt19937 random(seed);
  for (int i = 0; i < 30; ++i) {
    std::string data;
    for (int k = 0; k < 13; ++k) data.push_back(static_cast<char>('0' + random() % 10));
    SCOPED_TRACE(data);
    const ItfEncoding e = EncodeItf(data, true);
    ASSERT_TRUE(e.valid);
    const TwoOf5Run run = LayoutTwoOf5(e.digits, 1, 3);
    EXPECT_EQ(Classes(ModuleRow(run.bars, run.runWidth)), Classes(ZintRow(BARCODE_ITF14, data)));
  }
}

}  // namespace
