// The Code 39 block's art tags and preset records: the round trip of every field, an older symbol
// with long keys, the "E" check flag and the wide width, a missing data tag, values out of the
// panel's limits and non-finite values, and the initial settings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/code39/code39_keys.h"
#include "symbologies/linear/code39/code39_params_ops.h"
#include "symbologies/linear/code39/code39_presets.h"
#include "symbologies/linear/code39/code39_tags.h"
#include "tests/barcode/art/art_builder_support.h"

namespace {

using art_builder_test::ArtBuilderTest;

void SetPascal(std::uint8_t (&field)[256], std::string_view text) {
  field[0] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), field + 1);
}

// A block whose every stored field differs from the factory values.
Code39Params Distinctive() {
  Code39Params p = Code39FactoryNumbers();
  p.overprintBars = 1;
  p.overprintText = 1;
  p.opacityEnabled = 1;
  p.opacity = 0.25;
  p.fullAscii = 1;
  p.textShown = 0;
  p.sizeBasis = 1;
  p.size = 15.5;
  p.scale = 1.5;
  p.outlineText = 1;
  p.inverted = 1;
  p.roundBarEnds = 1;
  SetPascal(p.data, "abc<TAB>9");
  std::copy_n("X Y", 4, p.excludedChars);
  p.checkOption = 2;
  p.checkKind = 0;
  p.startStopInData = 1;
  p.barWidthCorrection = -15;
  p.narrowWidth = 0.3;
  p.wideRatio = 2.75;
  p.barHeight = 12.5;
  p.charGap = 0.4;
  p.leftMargin = 3.5;
  p.rightMargin = 4.5;
  p.topMargin = -0.5;
  p.bottomMargin = 1.25;
  p.bearerKind = 1;
  p.bearerWidth = 0.75;
  p.textStyle.fontIndex = 3;
  SetPascal(p.textStyle.fontName, "OCRB");
  p.textStyle.styleKind = 1;
  p.textStyle.fontSize = 8.5;
  p.textPlacement = 3;
  p.textOffset = -1.75;
  p.showStartStop = 0;
  p.tracking = 40;
  p.horizontalScale = 90;
  return p;
}

void ExpectSameFields(Code39Params a, Code39Params b) {
  for (const Code39Key& k : kCode39Keys) {
    SCOPED_TRACE(std::string(k.key));
    std::visit(
        [&](auto* f) {
          using T = std::remove_pointer_t<decltype(f)>;
          auto* g = std::get<T*>(k.field(b));
          if constexpr (std::is_same_v<T, std::uint8_t>)
            EXPECT_EQ(std::string(reinterpret_cast<char*>(f + 1), f[0]), std::string(reinterpret_cast<char*>(g + 1), g[0]));
          else if constexpr (std::is_same_v<T, char>)
            EXPECT_STREQ(f, g);
          else
            EXPECT_EQ(*f, *g);
        },
        k.field(a));
  }
}

class Code39TagsTest : public ArtBuilderTest {};

TEST_F(Code39TagsTest, CurrentLayoutRoundTripsThroughTheTypeRow) {
  const SymbologyOps& row = SymbologyOf(BarcodeType::kCode39);
  AIArtHandle group = NewArt(kGroupArt);
  const Code39Params written = Distinctive();
  ASSERT_EQ(row.writeTags(group, &written.header), kNoErr);
  EXPECT_EQ(TagText(group, "VKT_pvdla_CODE39__"), "QAVI4");
  EXPECT_EQ(TagText(group, "W"), "_1.750000");
  EXPECT_EQ(TagText(group, "b"), "X Y");
  Code39Params read = Code39FactoryNumbers();
  ASSERT_EQ(row.readTags(group, &read.header), kNoErr);
  ExpectSameFields(written, read);

  // Empty excluded characters go and come back empty.
  Code39Params none = Distinctive();
  none.excludedChars[0] = '\0';
  AIArtHandle other = NewArt(kGroupArt);
  ASSERT_EQ(WriteCode39ArtTags(other, &none), kNoErr);
  Code39Params back = Distinctive();
  ASSERT_EQ(ReadCode39ArtTags(other, &back), kNoErr);
  EXPECT_STREQ(back.excludedChars, "");
}

// An older symbol: long keys, the check option from the flag "E", the ratio from the wide width
// "I", bearer kind from a flag, the font size, tracking and horizontal scale through 16.16, the
// keys added later missing.
TEST_F(Code39TagsTest, OlderLayoutWithLongKeys) {
  struct Case {
    const char* checkFlag;
    const char* wide;  // nullptr: no "I" tag
    std::int16_t checkOption;
    double ratio;
  };
  const Case cases[] = {
      {"1", "1.000000", 2, 3},        // 1.0 / 0.254 held to 3
      {"0", "0.381000", 0, 1.5 * 1},  // 0.381 / 0.254 = 1.5, held to 2 below
      {"1", nullptr, 2, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wide ? c.wide : "no wide width");
    AIArtHandle group = NewArt(kGroupArt);
    Tag(group, "VKT_pvdla_CODE39__", "QAVI3");
    const std::pair<const char*, const char*> older[] = {
        {"A", "1"},         {"B", "0"},         {"C", "12.418000"}, {"D", "1.000000"}, {"F", "0"},
        {"G", "0.000000"},  {"H", "0.254000"},  {"J", "10.160000"}, {"K", "0.254000"}, {"L", "2.540000"},
        {"M", "2.540000"},  {"N", "0.254000"},  {"O", "2.004000"},  {"P", "1"},        {"Q", "0.500000"},
        {"R", "0"},         {"S", "2"},         {"T", "OCRB"},      {"U", "5.600000"}, {"V", "0"},
        {"W", "1.750000"},  {"X", "1"},         {"Y", "12.300000"}, {"Z", "95.300000"}, {"a", "CODE-39"},
        {"E", c.checkFlag},
    };
    for (const auto& [letter, value] : older) Tag(group, (std::string("VKT_pvdla_CODE39_") + letter).c_str(), value);
    if (c.wide) Tag(group, "VKT_pvdla_CODE39_I", c.wide);
    Code39Params p = Distinctive();
    ASSERT_EQ(ReadCode39ArtTags(group, &p), kNoErr);
    EXPECT_EQ(p.checkOption, c.checkOption);
    EXPECT_EQ(p.wideRatio, std::max(c.ratio, 2.0));
    EXPECT_EQ(p.bearerKind, 0) << "the flag 1 is a frame";
    const auto fixed = [](double v) { return std::trunc(static_cast<double>(static_cast<float>(v)) * 65536) / 65536; };
    EXPECT_EQ(p.textStyle.fontSize, fixed(5.6));
    EXPECT_EQ(p.tracking, fixed(12.3));
    EXPECT_EQ(p.horizontalScale, fixed(95.3));
    EXPECT_EQ(p.narrowWidth, 0.254) << "other reals keep double precision";
    EXPECT_EQ(p.dataText(), "CODE-39");
    EXPECT_EQ(p.textStyle.styleKind, -1) << "missing T0";
    EXPECT_EQ(p.opacity, 0) << "missing R0";
    EXPECT_STREQ(p.excludedChars, "") << "missing b";
    EXPECT_EQ(p.fullAscii, 0);
    EXPECT_EQ(p.inverted, 0);
    EXPECT_EQ(p.overprintBars, 0);
  }
}

TEST_F(Code39TagsTest, MissingDataIsReportedAndTheDataKept) {
  const Code39Params source = Distinctive();
  AIArtHandle full = NewArt(kGroupArt);
  ASSERT_EQ(WriteCode39ArtTags(full, &source), kNoErr);
  AIArtHandle group = NewArt(kGroupArt);
  Tag(group, "VKT_pvdla_CODE39__", "QAVI4");
  for (const Code39Key& k : kCode39Keys)
    if (k.key != "a") Tag(group, std::string(k.key).c_str(), TagText(full, std::string(k.key).c_str()));
  Code39Params p = Code39FactoryNumbers();
  EXPECT_EQ(ReadCode39ArtTags(group, &p), kPartlyRestoredErr);
  EXPECT_EQ(p.dataText(), "0123-CODE39");
  EXPECT_EQ(p.barHeight, 12.5) << "the rest is read";

  AIArtHandle bare = NewArt(kGroupArt);
  Tag(bare, "VKT_pvdla_CODE39__", "QAVI4");
  EXPECT_EQ(ReadCode39ArtTags(bare, &p), kPartlyRestoredErr) << "data missing, then c missing ends it";
  EXPECT_EQ(WriteCode39ArtTags(bare, nullptr), kNoErr);
  EXPECT_EQ(ReadCode39ArtTags(bare, nullptr), kNoErr);
}

// Numbers from tags are held to what the panel's setters allow; a value that is no finite number
// leaves the field as it was.
TEST_F(Code39TagsTest, ValuesAreHeldToThePanelsLimits) {
  struct Case {
    const char* key;
    const char* text;
    double Code39Params::*field;
    double expected;
  };
  const Case cases[] = {
      {"D", "500.000000", &Code39Params::scale, 200},
      {"D", "0.010000", &Code39Params::scale, 0.1},
      {"H", "0.010000", &Code39Params::narrowWidth, 0.1},
      {"e", "3.500000", &Code39Params::wideRatio, 3},
      {"e", "1.000000", &Code39Params::wideRatio, 2},
      {"J", "_4.000000", &Code39Params::barHeight, 0},
      {"J", "9999.000000", &Code39Params::barHeight, 5779.558},
      {"N", "_9999.000000", &Code39Params::topMargin, -5779.558},
      {"G", "2000.000000", &Code39Params::barWidthCorrection, 0},  // leaves the narrow bar or space no width: none
      {"Y", "_2000.000000", &Code39Params::tracking, -1000},
      {"Z", "1.000000", &Code39Params::horizontalScale, 2},
      {"R0", "3.000000", &Code39Params::opacity, 1},
      {"J", "nan", &Code39Params::barHeight, 12.5},
      {"H", "inf", &Code39Params::narrowWidth, 0.3},
  };
  Code39Params source = Distinctive();
  source.scale = 1;
  AIArtHandle group = NewArt(kGroupArt);
  ASSERT_EQ(WriteCode39ArtTags(group, &source), kNoErr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.text);
    const std::string old = TagText(group, c.key);
    Tag(group, c.key, c.text);
    Code39Params p = source;
    ASSERT_EQ(ReadCode39ArtTags(group, &p), kNoErr);
    EXPECT_DOUBLE_EQ(p.*c.field, c.expected);
    Tag(group, c.key, old);
  }
  // Enumerations out of range take the factory value.
  Tag(group, "P", "7");
  Tag(group, "c", "-3");
  Code39Params p = source;
  ASSERT_EQ(ReadCode39ArtTags(group, &p), kNoErr);
  EXPECT_EQ(p.bearerKind, 2);
  EXPECT_EQ(p.checkOption, 0);
}

TEST(Code39Presets, RoundTripAndKeysAddedLater) {
  const Code39Params written = Distinctive();
  std::string text;
  WriteCode39Preset(text, written.header);
  EXPECT_NE(text.find("\r\nb\tX Y\r\n"), std::string::npos);
  EXPECT_LT(text.find("\r\nR0\t"), text.find("\r\nR\t"));
  Code39Params read = Code39FactoryNumbers();
  ReadCode39Preset(text, read, 0);
  ExpectSameFields(written, read);

  // Keys added later take their defaults; the older ones stay as they were.
  Code39Params p = Distinctive();
  ReadCode39Preset("$\tolder\r\nJ\t20.0\r\n", p, 0);
  EXPECT_EQ(p.barHeight, 20);
  EXPECT_EQ(p.opacity, 0);
  EXPECT_EQ(p.textStyle.styleKind, -1);
  EXPECT_EQ(p.outlineText, 0);
  EXPECT_EQ(p.overprintText, 0);
  EXPECT_EQ(p.fullAscii, 1) << "f is not one of them";
  EXPECT_EQ(p.narrowWidth, 0.3);

  // A preset is outside input too: held to the limits, and a list longer than its field is not
  // taken (the store refuses such a record whole).
  const std::string excluded = p.excludedChars;
  const std::size_t faults = PresetValueFaults();
  ReadCode39Preset("$\tbad\r\ne\t9\r\nD\t0\r\nb\t0123456789012345678901234567890123456789\r\n", p, 0);
  EXPECT_EQ(p.wideRatio, 3);
  EXPECT_EQ(p.scale, 0.1);
  EXPECT_EQ(std::string(p.excludedChars), excluded);
  EXPECT_GT(PresetValueFaults(), faults);
}

class Code39InitialSettingsTest : public ArtBuilderTest {};

TEST_F(Code39InitialSettingsTest, ResetOpacityAndFontOnly) {
  const Code39Params written = Distinctive();
  std::string text;
  WriteCode39Preset(text, written.header);
  Code39Params p = Code39FactoryNumbers();
  ReadCode39Preset(text, p, kDefaultSettingIndex);
  EXPECT_EQ(p.opacity, 0);
  EXPECT_EQ(p.textStyle.fontSize, StandardTextSize(kCode39TextHeightPt, 0));
  EXPECT_EQ(p.opacityEnabled, 1);
  EXPECT_EQ(p.barHeight, 12.5);
  EXPECT_EQ(p.dataText(), "abc<TAB>9");
}

}  // namespace
