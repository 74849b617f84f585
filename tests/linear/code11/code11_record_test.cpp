// Code 11 records: art tags round trip through the type's row, an older symbol's check flag and
// long keys, the data tag missing, preset records round trip, and outside values held to the
// panel's limits.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store_table.h"
#include "symbologies/linear/code11/code11_record.h"
#include "symbologies/linear/code11/code11_tags.h"
#include "tests/barcode/art/art_builder_support.h"

namespace {

using art_builder_test::ArtBuilderTest;

// Stores text as a length-prefixed string: byte 0 holds the count and the characters follow from
// byte 1, with no terminator, so "12-34" becomes 5 then the five characters.
void SetData(Code11Params& p, std::string_view text) {
  p.data[0] = static_cast<std::uint8_t>(text.size());
  std::memcpy(p.data + 1, text.data(), text.size());
}

// A block whose every stored field differs from the factory values.
Code11Params Distinctive() {
  // Starts from the factory block, so the header and any field not assigned below keep their
  // factory values.
  Code11Params p = Code11FactoryNumbers();
  p.overprintBars = 1;
  p.overprintText = 1;
  p.opacityEnabled = 1;
  p.opacity = 0.4;
  p.textShown = 0;
  p.sizeBasis = 1;
  p.symbolHeight = 11.5;
  // "12-34" mixes digits with the hyphen, and the block keeps its data as a length-prefixed
  // string.
  p.scale = 1.5;
  p.outlineText = 1;
  p.inverted = 1;
  p.roundBarEnds = 1;
  SetData(p, "12-34");
  p.checkOption = 1;
  p.checkCount = 0;
  p.barWidthCorrection = -20;
  p.narrowWidth = 0.3;
  p.wideRatio1 = 3.75;
  p.wideRatio2 = 2.5;
  p.barHeight = 9.5;
  p.charGap = 0.35;
  p.leftMargin = 3;
  p.rightMargin = 3.5;
  p.topMargin = -0.5;
  p.bottomMargin = 1.5;
  p.bearerKind = 1;
  p.bearerWidth = 0.8;
  p.textStyle.fontIndex = 3;
  // The font name uses the same layout as the data: the count 4 in byte 0, then "OCRB".
  p.textStyle.fontName[0] = 4;
  std::memcpy(p.textStyle.fontName + 1, "OCRB", 4);
  p.textStyle.styleKind = 1;
  p.textStyle.fontSize = 8.25;
  p.textPlacement = 3;
  p.textOffset = -2.25;
  p.tracking = 50;
  p.horizontalScale = 90;
  return p;
}

// Walks every key in kCode11Keys and compares that key's field in both blocks. Both blocks are
// copies because k.field is called on non-const blocks here and hands out pointers into them.
// Fields not reachable through a key are not compared.
void ExpectSameFields(const Code11Params& a, Code11Params b) {
  Code11Params x = a;
  for (const Code11Key& k : kCode11Keys) {
    SCOPED_TRACE(std::string(k.key));
    std::visit(
        [&](auto* f) {
          using T = std::remove_pointer_t<decltype(f)>;
          auto* g = std::get<T*>(k.field(b));
          // A uint8_t pointer marks a length-prefixed string, so only the count at f[0] and that
          // many following bytes are compared. Bytes past the count are ignored. Every other field
          // type is compared by value.
          if constexpr (std::is_same_v<T, std::uint8_t>)
            EXPECT_EQ(std::string(reinterpret_cast<char*>(f + 1), f[0]), std::string(reinterpret_cast<char*>(g + 1), g[0]));
          else
            EXPECT_EQ(*f, *g);
        },
        k.field(x));
  }
}

class Code11TagsTest : public ArtBuilderTest {};

TEST_F(Code11TagsTest, CurrentLayoutRoundTripsThroughTheTypeRow) {
  // Goes through the symbology table's row, so the row's writeTags and readTags entries are
  // exercised with the block's header rather than the record functions called directly.
  const SymbologyOps& row = SymbologyOf(BarcodeType::kCode11);
  AIArtHandle group = NewArt(kGroupArt);
  const Code11Params written = Distinctive();
  ASSERT_EQ(row.writeTags(group, &written.header), kNoErr);
  EXPECT_EQ(TagText(group, "VKT_pvdla_CODE11__"), "QAVI4");
  // The written text uses "_" for a minus sign: the top margin of -0.5 is written as "_0.500000".
  EXPECT_EQ(TagText(group, "L"), "_0.500000");
  EXPECT_EQ(TagText(group, "X"), "12-34");
  EXPECT_EQ(TagText(group, "Y"), "1");
  EXPECT_EQ(TagText(group, "R0"), "1");
  // Reading into factory numbers makes any field that readTags leaves unset show up as a mismatch
  // against Distinctive.
  Code11Params read = Code11FactoryNumbers();
  ASSERT_EQ(row.readTags(group, &read.header), kNoErr);
  ExpectSameFields(written, read);
}

// An older symbol: long keys, the check flag under "E", the bearer kind as a flag, the keys added
// later missing.
TEST_F(Code11TagsTest, OlderLayoutTakesTheCheckFlag) {
  // The older record's keys in their long form. "E" is tagged separately on each pass, and the
  // later keys P0, R0, A2, Y and Z are absent.
  const std::pair<const char*, const char*> older[] = {
      {"A", "1"},         {"B", "0"},         {"C", "12.418000"}, {"D", "1.000000"}, {"F", "0.000000"},
      {"G", "0.300000"},  {"I", "10.160000"}, {"J", "2.540000"},  {"K", "2.540000"}, {"L", "0.254000"},
      {"M", "2.004000"},  {"N", "1"},         {"O", "0.500000"},  {"P", "0"},        {"Q", "2"},
      {"R", "OCRB"},      {"S", "6.900000"},  {"T", "0"},         {"U", "1.750000"}, {"V", "0.000000"},
      {"W", "95.300000"}, {"X", "123"},       {"a", "3.500000"},  {"b", "2.240000"},
  };
  for (const char* flag : {"1", "0"}) {
    SCOPED_TRACE(flag);
    AIArtHandle group = NewArt(kGroupArt);
    Tag(group, "VKT_pvdla_CODE11__", "QAVI3");
    for (const auto& [letter, value] : older) Tag(group, (std::string("VKT_pvdla_CODE11_") + letter).c_str(), value);
    Tag(group, "VKT_pvdla_CODE11_E", flag);
    // Starting from Distinctive means each expectation shows a value the reader set. For example,
    // checkCount starts at 0 and must come back as 1, and opacity starts at 0.4 and must come back
    // as 0.
    Code11Params p = Distinctive();
    ASSERT_EQ(ReadCode11ArtTags(group, &p), kNoErr);
    // Flag "1" gives check option 2 and flag "0" gives option 0. The count is 1 either way.
    EXPECT_EQ(p.checkOption, flag[0] == '1' ? 2 : 0);
    EXPECT_EQ(p.checkCount, 1);
    // The character gap comes out equal to the narrow width read from "G" (0.3).
    EXPECT_EQ(p.charGap, 0.3) << "one narrow element";
    EXPECT_EQ(p.bearerKind, 0) << "the flag on: a frame";
    // The expected value goes through float, so the older value is taken at single precision:
    // 95.3f differs from the double 95.3.
    EXPECT_EQ(p.horizontalScale, static_cast<double>(95.3f));
    EXPECT_EQ(p.dataText(), "123");
    EXPECT_EQ(p.textStyle.styleKind, -1);
    EXPECT_EQ(p.opacity, 0);
    EXPECT_EQ(p.inverted, 0);
  }
}

TEST_F(Code11TagsTest, MissingDataIsReportedAndTheDataKept) {
  const Code11Params written = Distinctive();
  AIArtHandle group = NewArt(kGroupArt);
  ASSERT_EQ(WriteCode11ArtTags(group, &written), kNoErr);
  AIArtHandle noData = NewArt(kGroupArt);
  Tag(noData, "VKT_pvdla_CODE11__", "QAVI4");
  // Copies every current key's text from a complete record except "X", so only the data tag is
  // missing.
  for (const Code11Key& k : kCode11Keys)
    if (k.key != "X") Tag(noData, std::string(k.key).c_str(), TagText(group, std::string(k.key).c_str()));
  Code11Params p = Code11FactoryNumbers();
  // The partial-restore code is returned, yet the data stays the factory "12345678" and the other
  // keys are still read.
  EXPECT_EQ(ReadCode11ArtTags(noData, &p), kPartlyRestoredErr);
  EXPECT_EQ(p.dataText(), "12345678");
  EXPECT_EQ(p.narrowWidth, 0.3) << "the rest is read";
  // Writing from a null block returns kNoErr.
  EXPECT_EQ(WriteCode11ArtTags(group, nullptr), kNoErr);
}

// Values from outside: clamped as the setters clamp, non-finite numbers and enumerations out of
// range take the factory value.
TEST_F(Code11TagsTest, ValuesFromTagsAreHeldToTheLimits) {
  struct Case {
    const char* key;
    const char* text;
    double Code11Params::*field;
    double expected;
  };
  // Each case writes a full factory record and then overrides one key. The upper limits show as a
  // wide ratio of 5 going to 4 and a scale of 1000 going to 200. The lower limits show as 1.5
  // going to 2, 0.05 going to 0.1, -3 going to 0 and a horizontal scale of 1 going to 2. nan and
  // inf fall back to the factory values 0.254 and 2.54. An opacity of 2 is held at 1.
  const Case cases[] = {
      {"a", "5.000000", &Code11Params::wideRatio1, 4},       {"b", "1.500000", &Code11Params::wideRatio2, 2},
      {"G", "0.050000", &Code11Params::narrowWidth, 0.1},    {"G", "nan", &Code11Params::narrowWidth, 0.254},
      {"J", "inf", &Code11Params::leftMargin, 2.54},         {"J", "_3.000000", &Code11Params::leftMargin, 0},
      {"F", "5000.000000", &Code11Params::barWidthCorrection, 0},  // leaves the narrow bar or space no width: none
      {"W", "1.000000", &Code11Params::horizontalScale, 2},  {"D", "1000.000000", &Code11Params::scale, 200},
      {"P0", "2.000000", &Code11Params::opacity, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    AIArtHandle group = NewArt(kGroupArt);
    const Code11Params factory = Code11FactoryNumbers();
    ASSERT_EQ(WriteCode11ArtTags(group, &factory), kNoErr);
    Tag(group, c.key, c.text);
    Code11Params p = Code11FactoryNumbers();
    ASSERT_EQ(ReadCode11ArtTags(group, &p), kNoErr);
    EXPECT_DOUBLE_EQ(p.*c.field, c.expected);
  }
  AIArtHandle group = NewArt(kGroupArt);
  const Code11Params factory = Code11FactoryNumbers();
  ASSERT_EQ(WriteCode11ArtTags(group, &factory), kNoErr);
  Tag(group, "T", "9");
  Tag(group, "Z", "4");
  // Distinctive has textPlacement 3 and checkCount 0, so the 0 and 1 below can only come from the
  // factory fallback for the out-of-range "T" and "Z".
  Code11Params p = Distinctive();
  ASSERT_EQ(ReadCode11ArtTags(group, &p), kNoErr);
  EXPECT_EQ(p.textPlacement, 0);
  EXPECT_EQ(p.checkCount, 1);
}

// The initial settings: opacity 0, the font found afresh at the standard size; the rest as read.
TEST_F(Code11TagsTest, InitialSettingsResetOpacityAndFont) {
  Code11Params written = Distinctive();
  std::string text;
  WriteCode11Preset(text, written.header);
  Code11Params read = Code11FactoryNumbers();
  // Reading with kDefaultSettingIndex resets opacity while keeping its switch on. The font size
  // becomes StandardTextSize(0, kCode11StandardCapHeightPt), and the stored font name is not kept.
  ReadCode11Preset(text, read, kDefaultSettingIndex);
  EXPECT_EQ(read.opacity, 0);
  EXPECT_EQ(read.opacityEnabled, 1);
  EXPECT_EQ(read.textStyle.fontSize, StandardTextSize(0, kCode11StandardCapHeightPt));
  EXPECT_NE(std::string(reinterpret_cast<char*>(read.textStyle.fontName + 1), read.textStyle.fontName[0]), "OCRB")
      << "the stored font name is not kept";
  EXPECT_EQ(read.narrowWidth, 0.3);
  EXPECT_EQ(read.dataText(), "12-34");
}

TEST(Code11Presets, RoundTripThroughTheFileRow) {
  // The preset format is looked up by its file name in the table. Each line is written as
  // "\r\nKEY\tVALUE".
  const PresetFileRow* row = FindPresetFileRow("QAVI5_PST_CODE11.txt");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->write, nullptr);
  Code11Params written = Distinctive();
  std::string text;
  row->write(text, written.header);
  EXPECT_NE(text.find("\r\nP0\t0.4"), std::string::npos);
  EXPECT_LT(text.find("\r\nP0\t"), text.find("\r\nP\t")) << "the opacity before its switch";
  EXPECT_NE(text.find("\r\nX\t12-34\r\n"), std::string::npos);
  Code11Params read = Code11FactoryNumbers();
  row->read(text, read.header, 0);
  ExpectSameFields(written, read);

  // Keys added later take their defaults when missing; out-of-range values are clamped.
  Code11Params q = Distinctive();
  // Only "a" and "G" are given. A value of 9 is held at 4. Unlike tag reading, where nan yields
  // the factory 0.254, a preset nan leaves narrowWidth at Distinctive's 0.3.
  ReadCode11Preset("$\tx\r\na\t9\r\nG\tnan\r\n", q, 0);
  EXPECT_EQ(q.wideRatio1, 4);
  EXPECT_EQ(q.narrowWidth, 0.3) << "nan is no number: the field stays";
  EXPECT_EQ(q.opacity, 0) << "missing P0";
  EXPECT_EQ(q.textStyle.styleKind, -1) << "missing R0";
  EXPECT_EQ(q.inverted, 0) << "missing A2";
}

}  // namespace
