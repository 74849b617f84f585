// The Interleaved 2 of 5 block through the symbology table's and preset store's rows: its art tags
// and preset record round trip in key order, a symbol of an older version, missing data, the
// initial settings, older records, and values from outside clamped to the setters' limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"
#include "tests/barcode/barcode_host.h"
#include "tests/plugin/presets/preset_test_env.h"

namespace {

constexpr const char* kMarker = "VKT_pvdla_2of5__";

const SymbologyOps& Row() { return SymbologyOf(BarcodeType::kInterleaved2of5); }

// Every stored field away from its factory value.
TofParams Distinctive() {
  TofParams p = TwoOf5FactoryNumbers();
  p.overprintBars = p.overprintText = p.opacityEnabled = 1;
  p.opacity = 0.25;
  p.textShown = 0;
  p.sizeBasis = 2;
  p.symbolHeight = 30.5;
  p.scale = 1.5;
  p.outlineText = p.inverted = p.roundBarEnds = 1;
  p.data[0] = 5;
  std::copy_n("12345", 5, p.data + 1);
  p.checkOption = 1;
  p.checkKind = 7;
  p.barWidthCorrection = -12.5;
  p.narrowWidth = 0.5;
  p.wideRatio = 2.75;
  p.barHeight = 20.25;
  p.leftMargin = 5.5;
  p.rightMargin = 6.5;
  p.topMargin = -0.5;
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
  p.tracking = 50;
  p.horizontalScale = 90;
  p.colors.sameColor = 1;
  return p;
}

void ExpectSame(const TofParams& a, const TofParams& b) {
  EXPECT_EQ(a.dataText(), b.dataText());
  using P = TofParams;
  for (auto f : {&P::overprintBars, &P::overprintText, &P::opacityEnabled, &P::textShown, &P::outlineText,
                 &P::inverted, &P::roundBarEnds})
    EXPECT_EQ(a.*f, b.*f);
  for (auto f : {&P::sizeBasis, &P::bearerKind, &P::textPlacement, &P::checkOption, &P::checkKind})
    EXPECT_EQ(a.*f, b.*f);
  for (auto f : {&P::opacity, &P::symbolHeight, &P::scale, &P::barWidthCorrection, &P::narrowWidth, &P::wideRatio,
                 &P::barHeight, &P::leftMargin, &P::rightMargin, &P::topMargin, &P::bottomMargin, &P::bearerWidth,
                 &P::textOffset, &P::tracking, &P::horizontalScale})
    EXPECT_DOUBLE_EQ(a.*f, b.*f);
  EXPECT_EQ(a.textStyle.fontIndex, b.textStyle.fontIndex);
  EXPECT_EQ(std::string(a.textStyle.fontName, a.textStyle.fontName + 5),
            std::string(b.textStyle.fontName, b.textStyle.fontName + 5));
  EXPECT_EQ(a.textStyle.styleKind, b.textStyle.styleKind);
  EXPECT_DOUBLE_EQ(a.textStyle.fontSize, b.textStyle.fontSize);
  EXPECT_EQ(a.colors.sameColor, b.colors.sameColor);
}

std::string RecordOf(const TofParams& p) {
  std::string text;
  WritePresetBlockByFile(text, p.header);
  return text;
}

using preset_test::RecordKeys;

// The record without the lines of the keys given.
std::string WithoutKeys(std::string record, std::initializer_list<std::string_view> drop) {
  for (std::string_view key : drop) {
    const std::string line = "\r\n" + std::string(key) + "\t";
    const std::size_t at = record.find(line);
    if (at == std::string::npos) continue;
    record.erase(at, record.find("\r\n", at + 2) - at);
  }
  return record;
}

class TwoOf5ParamsTest : public barcode_test::BarcodeHostTest {};

TEST_F(TwoOf5ParamsTest, FactoryValues) {
  TofParams p{};
  Row().init(&p.header);
  EXPECT_EQ(p.dataText(), "1490123456789");
  EXPECT_DOUBLE_EQ(p.symbolHeight, 10.16 + 0.254 + 2.004);
  EXPECT_NEAR(p.textStyle.fontSize, 5.6, 0.05);
  EXPECT_STREQ(p.header.presetFile, "QAVI5_PST_Interleaved2of5.txt");
}

TEST_F(TwoOf5ParamsTest, TagsRoundTripInKeyOrder) {
  const std::vector<std::string> order = {kMarker, "A", "B", "C", "D", "F",  "G", "I", "J", "K", "L", "M",
                                          "N",     "O", "P", "P0", "Q", "R", "R0", "S", "T", "U", "V", "W",
                                          "X",     "Y", "Z", "a",  "b", "c", "A2", "A3", "A4"};
  AIArtHandle group = NewArt(kGroupArt);
  const TofParams written = Distinctive();
  ASSERT_EQ(Row().writeTags(group, &written.header), kNoErr);
  const std::vector<std::string> keys = TagKeys(group);
  ASSERT_GE(keys.size(), order.size());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(order.size())), order);
  EXPECT_EQ(TagText(group, kMarker), "QAVI4");
  EXPECT_EQ(TagText(group, "L"), "_0.500000");

  TofParams read = TwoOf5FactoryNumbers();
  ASSERT_EQ(Row().readTags(group, &read.header), kNoErr);
  ExpectSame(written, read);
}

// A group of an older version: long one-letter keys, the append flag "E" instead of the check
// option and kind, the wide width "H" instead of the ratio, the later keys missing, no data tag.
TEST_F(TwoOf5ParamsTest, OlderGroupReadsAppendFlagAndWideWidth) {
  struct Case {
    const char* appended;
    const char* wide;  // nullptr: no H tag
    std::int16_t option;
    double ratio;
  };
  for (const Case& c : {Case{"1", "0.762000", 2, 3.0}, Case{"0", "0.500000", 0, 2.0}, Case{"1", nullptr, 2, 2.5}}) {
    SCOPED_TRACE(c.wide ? c.wide : "no H");
    AIArtHandle group = NewArt(kGroupArt);
    Tag(group, kMarker, "QAVI3");
    const auto older = [](const char* key) { return std::string("VKT_pvdla_2of5_") + key; };
    for (const char* key : {"A", "B", "N", "Q", "T"}) Tag(group, older(key).c_str(), "1");
    for (const char* key : {"C", "D", "F", "I", "J", "K", "L", "M", "O", "P", "U", "V", "W"})
      Tag(group, older(key).c_str(), "1.000000");
    Tag(group, older("G").c_str(), "0.254000");
    Tag(group, older("R").c_str(), "OCRB");
    Tag(group, older("S").c_str(), "10.830000");
    Tag(group, older("E").c_str(), c.appended);
    if (c.wide) Tag(group, older("H").c_str(), c.wide);
    TofParams p = Distinctive();
    EXPECT_EQ(Row().readTags(group, &p.header), kPartlyRestoredErr);
    EXPECT_EQ(p.checkOption, c.option);
    EXPECT_EQ(p.checkKind, 2);
    EXPECT_NEAR(p.wideRatio, c.ratio, 1e-9);
    EXPECT_EQ(p.dataText(), "12345") << "the data stay";
    EXPECT_EQ(p.textStyle.styleKind, -1);
    EXPECT_EQ(p.inverted, 0);
    EXPECT_EQ(p.opacity, 0);
    EXPECT_DOUBLE_EQ(p.textStyle.fontSize, std::trunc(10.83f * 65536.0) / 65536.0);
  }
}

// The other panels' older groups: the append flag gives their own older kind, and "N" was a frame
// flag. "E" held the flag, not the gap: the gap is one narrow element, as the older symbols drew
// it, whatever the panel last had (it once stayed, so one symbol read differently by history).
TEST_F(TwoOf5ParamsTest, OlderFamilyGroupsReadTheirAppendFlagAndFrameFlag) {
  struct Case {
    BarcodeType type;
    const char* marker;
    std::int16_t kind;
    bool gap;
  };
  for (const Case& c : {Case{BarcodeType::kMsi, "VKT_pvdla_MSIPlssy__", 0, false},
                        Case{BarcodeType::kCode2of5, "VKT_pvdla_CodeTOF__", 2, true},
                        Case{BarcodeType::kMatrix2of5, "VKT_pvdla_MtrxTOF__", 2, true},
                        Case{BarcodeType::kNec2of5, "VKT_pvdla_NecTOF__", 2, true}}) {
    SCOPED_TRACE(c.marker);
    AIArtHandle group = NewArt(kGroupArt);
    Tag(group, c.marker, "QAVI3");
    std::string stem(c.marker);
    stem.pop_back();
    const auto older = [&](const char* key) { return stem + key; };
    for (const char* key : {"A", "B", "N", "Q", "T", "E"}) Tag(group, older(key).c_str(), "1");
    for (const char* key : {"C", "D", "F", "G", "I", "J", "K", "L", "M", "O", "P", "S", "U", "V", "W", "X"})
      Tag(group, older(key).c_str(), "1.000000");
    Tag(group, older("R").c_str(), "OCRB");
    Tag(group, older("G").c_str(), "0.300000");  // the narrow element
    TofParams p = Distinctive();
    p.charGap = 0.5;
    EXPECT_EQ(SymbologyOf(c.type).readTags(group, &p.header), kNoErr);
    EXPECT_EQ(p.checkOption, 2);
    EXPECT_EQ(p.checkKind, c.kind);
    EXPECT_EQ(p.bearerKind, 0);
    EXPECT_DOUBLE_EQ(p.narrowWidth, 0.3);
    EXPECT_DOUBLE_EQ(p.charGap, c.gap ? 0.3 : 0.5);
  }
}

TEST_F(TwoOf5ParamsTest, PresetRoundTripsInRecordOrder) {
  TofParams written = Distinctive();
  CopyUtf8Bounded(written.header.presetName, "Cartons");
  const std::string record = RecordOf(written);
  ASSERT_TRUE(record.starts_with("$\tCartons\r\n~\t1\r\n")) << record;
  const std::vector<std::string> order = {"A", "B", "C", "D", "F", "G", "I", "J", "K", "L", "M",
                                          "N", "O", "P0", "P", "Q", "R", "R0", "S", "T", "U", "V",
                                          "W", "X", "Y", "Z", "a", "b", "c", "A2", "A3", "A4"};
  const std::vector<std::string> keys = RecordKeys(record);
  ASSERT_GE(keys.size(), order.size());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(order.size())), order);
  TofParams read = TwoOf5FactoryNumbers();
  ReadPresetBlockByFile(record, read.header, 0);
  ExpectSame(written, read);
}

// A record of an older version lacks the keys added later: they read as their defaults. The
// initial settings take the factory data and opacity whatever the record holds.
TEST_F(TwoOf5ParamsTest, OlderRecordAndInitialSettings) {
  const std::string older = WithoutKeys(RecordOf(Distinctive()), {"P0", "R0", "b", "c", "A2", "A3", "A4"});
  TofParams p = Distinctive();
  ReadPresetBlockByFile(older, p.header, 0);
  EXPECT_EQ(p.opacity, 0);
  EXPECT_EQ(p.textStyle.styleKind, -1);
  for (std::int32_t v : {p.outlineText, p.roundBarEnds, p.inverted, p.overprintBars, p.overprintText}) EXPECT_EQ(v, 0);

  TofParams initial = Distinctive();
  ReadPresetBlockByFile(RecordOf(Distinctive()), initial.header, kDefaultSettingIndex);
  EXPECT_EQ(initial.dataText(), "1490123456789");
  EXPECT_EQ(initial.opacity, 0);
  EXPECT_NEAR(initial.textStyle.fontSize, 5.6, 0.05);
}

// Tag values out of the setters' limits are clamped; numbers that are not finite and codes out of
// range take the factory value; overlong data is refused.
TEST_F(TwoOf5ParamsTest, ValuesFromTagsAreClamped) {
  struct Case {
    int line;
    const char* key;
    const char* text;
    double TofParams::*field;
    double expected;
  };
  using P = TofParams;
  const Case cases[] = {
      {__LINE__, "D", "0.010000", &P::scale, 0.1},
      {__LINE__, "D", "900.000000", &P::scale, 200},
      {__LINE__, "G", "0.010000", &P::narrowWidth, 0.1},
      {__LINE__, "a", "9.000000", &P::wideRatio, 3},
      {__LINE__, "a", "1.000000", &P::wideRatio, 2},
      {__LINE__, "I", "_3.000000", &P::barHeight, 0},
      {__LINE__, "L", "_99999.000000", &P::topMargin, -5779.558},
      {__LINE__, "F", "5000.000000", &P::barWidthCorrection, 0},  // leaves the narrow bar or space no width: none
      {__LINE__, "V", "_5000.000000", &P::tracking, -1000},
      {__LINE__, "W", "1.000000", &P::horizontalScale, 2},
      {__LINE__, "P0", "2.000000", &P::opacity, 1},
      {__LINE__, "J", "inf", &P::leftMargin, 2.54},
      {__LINE__, "U", "nan", &P::textOffset, 1.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    const TofParams written = TwoOf5FactoryNumbers();
    AIArtHandle group = NewArt(kGroupArt);
    ASSERT_EQ(Row().writeTags(group, &written.header), kNoErr);
    Tag(group, c.key, c.text);
    TofParams p = TwoOf5FactoryNumbers();
    ASSERT_EQ(Row().readTags(group, &p.header), kNoErr);
    EXPECT_NEAR(p.*c.field, c.expected, 1e-9);
  }
  AIArtHandle group = NewArt(kGroupArt);
  const TofParams written = TwoOf5FactoryNumbers();
  ASSERT_EQ(Row().writeTags(group, &written.header), kNoErr);
  Tag(group, "Y", "3");
  Tag(group, "Z", "10");
  Tag(group, "X", std::string(252, '1'));
  TofParams p = Distinctive();
  EXPECT_EQ(Row().readTags(group, &p.header), kPartlyRestoredErr);
  EXPECT_EQ(p.checkOption, 0);
  EXPECT_EQ(p.checkKind, 2);
  EXPECT_EQ(p.dataText(), "12345");
}

// The other four panels on the block: their factory check settings and data, the character gap "E"
// stored only by Code, Matrix and NEC 2 of 5, a tag and a preset round trip, and MSI Plessey's
// four kinds.
TEST_F(TwoOf5ParamsTest, FamilyPanelsRoundTripWithTheirOwnKeys) {
  struct Case {
    BarcodeType type;
    const char* marker;
    std::int16_t option, kind, lastKind;
    bool gap;
  };
  const Case cases[] = {
      {BarcodeType::kCode2of5, "VKT_pvdla_CodeTOF__", 0, 2, 9, true},
      {BarcodeType::kMatrix2of5, "VKT_pvdla_MtrxTOF__", 0, 2, 9, true},
      {BarcodeType::kNec2of5, "VKT_pvdla_NecTOF__", 0, 2, 9, true},
      {BarcodeType::kMsi, "VKT_pvdla_MSIPlssy__", 2, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    const SymbologyOps& row = SymbologyOf(c.type);
    TofParams factory{};
    row.init(&factory.header);
    EXPECT_EQ(factory.dataText(), "12345678");
    EXPECT_EQ(factory.checkOption, c.option);
    EXPECT_EQ(factory.checkKind, c.kind);
    EXPECT_DOUBLE_EQ(factory.charGap, c.gap ? 0.254 : 0);

    TofParams written = Distinctive();
    std::copy_n(factory.header.presetFile, sizeof factory.header.presetFile, written.header.presetFile);
    written.checkKind = c.lastKind;
    written.charGap = c.gap ? 0.75 : 0;
    AIArtHandle group = NewArt(kGroupArt);
    ASSERT_EQ(row.writeTags(group, &written.header), kNoErr);
    EXPECT_EQ(TagText(group, c.marker), "QAVI4");
    EXPECT_EQ(TagText(group, "E") != "<missing>", c.gap);
    TofParams read = TofFactoryNumbers(c.type);
    ASSERT_EQ(row.readTags(group, &read.header), kNoErr);
    ExpectSame(written, read);
    EXPECT_DOUBLE_EQ(read.charGap, written.charGap);

    const std::string record = RecordOf(written);
    EXPECT_EQ(record.find("\r\nE\t") != std::string::npos, c.gap) << record;
    TofParams fromRecord = TofFactoryNumbers(c.type);
    ReadPresetBlockByFile(record, fromRecord.header, 0);
    ExpectSame(written, fromRecord);

    // A kind beyond the panel's list takes the factory kind.
    Tag(group, "Z", std::to_string(c.lastKind + 1));
    ASSERT_EQ(row.readTags(group, &read.header), kNoErr);
    EXPECT_EQ(read.checkKind, c.kind);
  }
}

}  // namespace
