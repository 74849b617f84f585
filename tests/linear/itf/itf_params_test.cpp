// The ITF block through the symbology table's and preset store's rows: its art tags and preset
// record round trip in key order, a symbol of an older version, missing data, the initial settings
// by mode, and values from outside that are clamped to the setters' limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "symbologies/linear/itf/itf_params_ops.h"
#include "tests/barcode/barcode_host.h"
#include "tests/plugin/presets/preset_test_env.h"

namespace {

constexpr const char* kMarker = "VKT_pvdla_ITF__";

const SymbologyOps& Row() { return SymbologyOf(BarcodeType::kItf); }

// Every field away from its factory value.
ItfParams Distinctive() {
  ItfParams p = ItfFactoryNumbers();
  p.overprintBars = 1;
  p.overprintText = 1;
  p.opacityEnabled = 1;
  p.opacity = 0.25;
  p.gs1Standard = 0;
  p.textShown = 0;
  p.sizeBasis = 2;
  p.symbolHeight = 30.5;
  p.scale = 1.5;
  p.outlineText = 1;
  p.inverted = 1;
  p.roundBarEnds = 1;
  p.data[0] = 5;
  std::copy_n("12345", 5, p.data + 1);
  p.barWidthCorrection = -12.5;
  p.symbolFormat = 4;
  p.narrowWidth = 0.5;
  p.wideRatio = 2.75;
  p.barHeight = 20.25;
  p.leftMargin = 5.5;
  p.rightMargin = 6.5;
  p.topMargin = -1.25;
  p.bottomMargin = 1.75;
  p.bearerKind = 1;
  p.bearerWidth = 2.25;
  p.textStyle.fontIndex = 3;
  p.textStyle.fontName[0] = 4;
  std::copy_n("OCRB", 4, p.textStyle.fontName + 1);
  p.textStyle.styleKind = 1;
  p.textStyle.fontSize = 12.5;
  p.textPlacement = 3;
  p.textOffset = -2.5;
  p.digitPosition14 = 20.5;
  p.digitPosition16 = 21.5;
  p.digitPosition6 = 8.5;
  p.digitPitch = 3.5;
  p.tracking = 50;
  p.horizontalScale = 90;
  p.colors.sameColor = 1;
  return p;
}

void ExpectSame(const ItfParams& a, const ItfParams& b) {
  EXPECT_EQ(a.dataText(), b.dataText());
  for (auto f : {&ItfParams::overprintBars, &ItfParams::overprintText, &ItfParams::opacityEnabled,
                 &ItfParams::gs1Standard, &ItfParams::textShown, &ItfParams::outlineText, &ItfParams::inverted,
                 &ItfParams::roundBarEnds})
    EXPECT_EQ(a.*f, b.*f);
  for (auto f : {&ItfParams::sizeBasis, &ItfParams::symbolFormat, &ItfParams::bearerKind, &ItfParams::textPlacement})
    EXPECT_EQ(a.*f, b.*f);
  for (auto f : {&ItfParams::opacity, &ItfParams::symbolHeight, &ItfParams::scale, &ItfParams::barWidthCorrection,
                 &ItfParams::narrowWidth, &ItfParams::wideRatio, &ItfParams::barHeight, &ItfParams::leftMargin,
                 &ItfParams::rightMargin, &ItfParams::topMargin, &ItfParams::bottomMargin, &ItfParams::bearerWidth,
                 &ItfParams::textOffset, &ItfParams::digitPosition14, &ItfParams::digitPosition16,
                 &ItfParams::digitPosition6, &ItfParams::digitPitch, &ItfParams::tracking, &ItfParams::horizontalScale})
    EXPECT_DOUBLE_EQ(a.*f, b.*f);
  EXPECT_EQ(a.textStyle.fontIndex, b.textStyle.fontIndex);
  EXPECT_EQ(std::string(a.textStyle.fontName, a.textStyle.fontName + 5),
            std::string(b.textStyle.fontName, b.textStyle.fontName + 5));
  EXPECT_EQ(a.textStyle.styleKind, b.textStyle.styleKind);
  EXPECT_DOUBLE_EQ(a.textStyle.fontSize, b.textStyle.fontSize);
  EXPECT_EQ(a.colors.sameColor, b.colors.sameColor);
}

std::string RecordOf(const ItfParams& p) {
  std::string text;
  WritePresetBlockByFile(text, p.header);
  return text;
}

using preset_test::RecordKeys;

class ItfParamsTest : public barcode_test::BarcodeHostTest {};

TEST_F(ItfParamsTest, TagsRoundTripInKeyOrder) {
  const std::vector<std::string> order = {kMarker, "A", "B", "C", "D", "E", "F", "G", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "P0", "Q", "R", "R0", "S", "T", "U", "V", "W", "X",
                                          "Y", "Z", "a", "b", "c", "d", "e", "f", "A2", "A3", "A4", "A0"};
  AIArtHandle group = NewArt(kGroupArt);
  const ItfParams written = Distinctive();
  ASSERT_EQ(Row().writeTags(group, &written.header), kNoErr);
  const std::vector<std::string> keys = TagKeys(group);
  ASSERT_GE(keys.size(), order.size());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(order.size())), order);
  EXPECT_EQ(TagText(group, kMarker), "QAVI4");
  EXPECT_EQ(TagText(group, "L"), "_1.250000");
  EXPECT_EQ(TagText(group, "F"), "4");

  ItfParams read = ItfFactoryNumbers();
  ASSERT_EQ(Row().readTags(group, &read.header), kNoErr);
  ExpectSame(written, read);
}

// A group of an older version: long one-letter keys, the wide width "H" instead of the ratio, the
// keys added later missing, and no data tag.
TEST_F(ItfParamsTest, OlderGroupTakesRatioFromWideWidthAndReportsMissingData) {
  struct Case {
    const char* wide;  // nullptr: no H tag
    double ratio;
  };
  for (const Case& c : {Case{"2.540000", 2.5}, Case{"4.000000", 3.0}, Case{"1.016000", 2.0}, Case{nullptr, 2.5}}) {
    SCOPED_TRACE(c.wide ? c.wide : "no H");
    AIArtHandle group = NewArt(kGroupArt);
    Tag(group, kMarker, "QAVI3");
    for (const char* key : {"A", "B", "N", "Q", "T", "F"}) Tag(group, (std::string("VKT_pvdla_ITF_") + key).c_str(), "1");
    for (const char* key : {"C", "D", "E", "I", "J", "K", "L", "M", "O", "P", "S", "U", "V", "W", "X", "Y", "Z", "a"})
      Tag(group, (std::string("VKT_pvdla_ITF_") + key).c_str(), "1.000000");
    Tag(group, "VKT_pvdla_ITF_G", "1.016000");
    Tag(group, "VKT_pvdla_ITF_R", "OCRB");
    Tag(group, "VKT_pvdla_ITF_S", "10.830000");
    if (c.wide) Tag(group, "VKT_pvdla_ITF_H", c.wide);
    ItfParams p = Distinctive();
    EXPECT_EQ(Row().readTags(group, &p.header), kPartlyRestoredErr);
    EXPECT_DOUBLE_EQ(p.wideRatio, c.ratio);
    EXPECT_EQ(p.dataText(), "12345") << "the data stay";
    EXPECT_EQ(p.textStyle.styleKind, -1);
    EXPECT_EQ(p.gs1Standard, 0);
    EXPECT_EQ(p.inverted, 0);
    EXPECT_EQ(p.opacity, 0);
    EXPECT_DOUBLE_EQ(p.textStyle.fontSize, std::trunc(10.83f * 65536.0) / 65536.0);
  }
}

TEST_F(ItfParamsTest, PresetRoundTripsInRecordOrder) {
  ItfParams written = Distinctive();
  CopyUtf8Bounded(written.header.presetName, "Cartons");
  const std::string record = RecordOf(written);
  ASSERT_TRUE(record.starts_with("$\tCartons\r\n~\t1\r\n")) << record;
  const std::vector<std::string> order = {"A", "B", "C", "D", "E", "F", "G", "I", "J", "K", "L", "M", "N",
                                          "O", "P0", "P", "Q", "R", "R0", "S", "T", "U", "V", "W", "X", "Y",
                                          "Z", "a", "b", "c", "d", "e", "f", "A2", "A3", "A4", "A0"};
  const std::vector<std::string> keys = RecordKeys(record);
  ASSERT_GE(keys.size(), order.size());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(order.size())), order);
  ItfParams read = ItfFactoryNumbers();
  ReadPresetBlockByFile(record, read.header, 0);
  ExpectSame(written, read);
}

// The initial settings keep the mode the panel is in and take that mode's bar height and bearer.
TEST_F(ItfParamsTest, InitialSettingsFollowTheMode) {
  struct Case {
    std::int32_t mode;
    double barHeight, bearerWidth;
  };
  for (const Case& c : {Case{1, 31.75, 4.825}, Case{0, 31.8, 4.8}}) {
    SCOPED_TRACE(c.mode);
    ItfParams record = Distinctive();
    record.gs1Standard = 1 - c.mode;
    ItfParams p = Distinctive();
    p.gs1Standard = c.mode;
    p.scale = 1;
    ReadPresetBlockByFile(RecordOf(record), p.header, kDefaultSettingIndex);
    EXPECT_EQ(p.gs1Standard, c.mode);
    EXPECT_DOUBLE_EQ(p.barHeight, c.barHeight);
    EXPECT_DOUBLE_EQ(p.bearerWidth, c.bearerWidth);
    EXPECT_DOUBLE_EQ(p.textStyle.fontSize, 22.53);
    EXPECT_EQ(p.opacity, 0);
    EXPECT_EQ(p.dataText(), "12345");
  }
}

// Tag values out of the setters' limits are clamped; numbers that are not finite keep the value
// the block had; codes out of range take the factory value.
TEST_F(ItfParamsTest, ValuesFromTagsAreClamped) {
  struct Case {
    int line;
    const char* key;
    const char* text;
    double ItfParams::*field;
    double expected;
  };
  using P = ItfParams;
  const Case cases[] = {
      {__LINE__, "D", "0.010000", &P::scale, 0.1},   // free mode: 10 %
      {__LINE__, "D", "900.000000", &P::scale, 200},  // 20000 %
      {__LINE__, "G", "0.010000", &P::narrowWidth, 0.1},
      {__LINE__, "c", "9.000000", &P::wideRatio, 3},
      {__LINE__, "c", "1.000000", &P::wideRatio, 2},
      {__LINE__, "I", "_3.000000", &P::barHeight, 0},
      {__LINE__, "I", "99999.000000", &P::barHeight, 5779.558},
      {__LINE__, "L", "_99999.000000", &P::topMargin, -5779.558},
      // Held to the field's 1000; that still leaves the 1.016 mm narrow bar and space a width: kept.
      {__LINE__, "E", "5000.000000", &P::barWidthCorrection, 1000},
      {__LINE__, "Z", "_5000.000000", &P::tracking, -1000},
      {__LINE__, "a", "1.000000", &P::horizontalScale, 2},
      {__LINE__, "P0", "2.000000", &P::opacity, 1},
      {__LINE__, "J", "inf", &P::leftMargin, 10.16},
      {__LINE__, "V", "nan", &P::digitPosition14, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    ItfParams written = ItfFactoryNumbers();
    written.gs1Standard = 0;
    AIArtHandle group = NewArt(kGroupArt);
    ASSERT_EQ(Row().writeTags(group, &written.header), kNoErr);
    Tag(group, c.key, c.text);
    ItfParams p = ItfFactoryNumbers();
    ASSERT_EQ(Row().readTags(group, &p.header), kNoErr);
    EXPECT_NEAR(p.*c.field, c.expected, 1e-9);
  }
  // In the GS1 standard mode the scale stays within 50-100 %; codes out of range are refused.
  AIArtHandle group = NewArt(kGroupArt);
  const ItfParams written = ItfFactoryNumbers();
  ASSERT_EQ(Row().writeTags(group, &written.header), kNoErr);
  Tag(group, "D", "0.300000");
  Tag(group, "N", "7");
  Tag(group, "F", "3");
  ItfParams p = ItfFactoryNumbers();
  ASSERT_EQ(Row().readTags(group, &p.header), kNoErr);
  EXPECT_DOUBLE_EQ(p.scale, 0.5);
  EXPECT_EQ(p.bearerKind, 0);
  EXPECT_EQ(p.symbolFormat, -1);
}

// Data longer than the encoder takes (251 bytes) is refused from a tag and from a preset record:
// the block keeps its data, and the tag reader reports the partly restored symbol.
TEST_F(ItfParamsTest, OverlongDataIsRefused) {
  const std::string longData(252, '1');
  AIArtHandle group = NewArt(kGroupArt);
  const ItfParams written = ItfFactoryNumbers();
  ASSERT_EQ(Row().writeTags(group, &written.header), kNoErr);
  Tag(group, "b", longData);
  ItfParams p = Distinctive();
  EXPECT_EQ(Row().readTags(group, &p.header), kPartlyRestoredErr);
  EXPECT_EQ(p.dataText(), "12345");
  EXPECT_DOUBLE_EQ(p.barHeight, written.barHeight) << "the other tags are read";

  ItfParams q = Distinctive();
  ReadPresetBlockByFile("$\tLong\r\nb\t" + longData + "\r\n", q.header, 0);
  EXPECT_EQ(q.dataText(), "12345");
}

}  // namespace
