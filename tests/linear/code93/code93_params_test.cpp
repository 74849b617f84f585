// Code 93 parameters: art tags in both key layouts, preset records, and the bounds that values
// from outside are held to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/linear/code93/code93_keys.h"
#include "symbologies/linear/code93/code93_params_ops.h"
#include "symbologies/linear/code93/code93_presets.h"
#include "symbologies/linear/code93/code93_tags.h"
#include "tests/barcode/art/art_builder_support.h"

namespace {

using art_builder_test::ArtBuilderTest;

void SetPascal(std::uint8_t (&field)[256], std::string_view text) {
  field[0] = static_cast<std::uint8_t>(text.size());
  std::memcpy(field + 1, text.data(), text.size());
}

// A block whose every keyed field differs from the factory values.
Code93Params Distinctive() {
  Code93Params p = Code93FactoryNumbers();
  p.textShown = 0;
  p.sizeBasis = 1;
  p.size = 15.5;
  p.scale = 1.25;
  p.barWidthCorrection = -12;
  p.moduleWidth = 0.3;
  p.barHeight = 12.25;
  p.leftMargin = 3.5;
  p.rightMargin = 4.5;
  p.topMargin = -0.5;
  p.bottomMargin = 2.75;
  p.bearerKind = 1;
  p.bearerWidth = 0.75;
  p.opacityEnabled = 1;
  p.opacity = 0.25;
  p.textStyle.fontIndex = 3;
  SetPascal(p.textStyle.fontName, "OCRB");
  p.textStyle.styleKind = 1;
  p.textStyle.fontSize = 7.5;
  p.textPlacement = 3;
  p.textOffset = -1.5;
  p.tracking = 40;
  p.horizontalScale = 90;
  SetPascal(p.data, "AB<CR>c d");
  std::strcpy(p.excludedChars, " -");
  p.outlineText = 1;
  p.roundBarEnds = 1;
  p.inverted = 1;
  p.overprintBars = 1;
  p.overprintText = 1;
  return p;
}

void ExpectSameFields(Code93Params a, Code93Params b) {
  for (const Code93Key& k : kCode93Keys) {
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

class Code93TagsTest : public ArtBuilderTest {};

TEST_F(Code93TagsTest, CurrentLayoutRoundTripsThroughTheTypeRow) {
  const SymbologyOps& row = SymbologyOf(BarcodeType::kCode93);
  AIArtHandle group = NewArt(kGroupArt);
  const Code93Params written = Distinctive();
  ASSERT_EQ(row.writeTags(group, &written.header), kNoErr);
  EXPECT_EQ(TagText(group, "VKT_pvdla_CODE93__"), "QAVI4");
  EXPECT_EQ(TagText(group, "N"), "_0.500000");
  EXPECT_EQ(TagText(group, "b"), " -");
  Code93Params read = Code93FactoryNumbers();
  ASSERT_EQ(row.readTags(group, &read.header), kNoErr);
  ExpectSameFields(written, read);
}

// An older symbol: long keys, the bearer as a frame flag, the font size, tracking and horizontal
// scale through 16.16; the keys added later are missing and take their defaults.
TEST_F(Code93TagsTest, OlderLayoutReadsFrameFlagAndFixedPointValues) {
  const std::pair<const char*, const char*> older[] = {
      {"A", "1"},         {"B", "0"},         {"C", "12.418000"}, {"D", "1.000000"}, {"G", "0.000000"},
      {"H", "0.254000"},  {"J", "10.160000"}, {"L", "2.540000"},  {"M", "2.540000"}, {"N", "0.254000"},
      {"O", "2.004000"},  {"Q", "0.500000"},  {"R", "0"},         {"S", "2"},        {"T", "OCRB"},
      {"U", "5.600000"},  {"V", "0"},         {"W", "1.750000"},  {"Y", "12.300000"}, {"Z", "95.300000"},
      {"a", "CODE93"},
  };
  const auto fixed = [](double v) { return std::trunc(static_cast<double>(static_cast<float>(v)) * 65536) / 65536; };
  for (const auto& [frameFlag, kind] : {std::pair{"1", 0}, std::pair{"0", 2}, std::pair{"2", 2}}) {
    SCOPED_TRACE(frameFlag);
    AIArtHandle group = NewArt(kGroupArt);
    Tag(group, "VKT_pvdla_CODE93__", "QAVI3");
    for (const auto& [letter, value] : older) Tag(group, (std::string("VKT_pvdla_CODE93_") + letter).c_str(), value);
    Tag(group, "VKT_pvdla_CODE93_P", frameFlag);
    Code93Params p = Distinctive();
    ASSERT_EQ(ReadCode93ArtTags(group, &p), kNoErr);
    EXPECT_EQ(p.bearerKind, kind);
    EXPECT_EQ(p.textStyle.fontSize, fixed(5.6));
    EXPECT_EQ(p.tracking, fixed(12.3));
    EXPECT_EQ(p.horizontalScale, fixed(95.3));
    EXPECT_EQ(p.barHeight, 10.16) << "other reals keep double precision";
    EXPECT_EQ(p.dataText(), "CODE93");
    EXPECT_EQ(p.excludedText(), "") << "missing b";
    EXPECT_EQ(p.opacity, 0) << "missing R0";
    EXPECT_EQ(p.textStyle.styleKind, -1) << "missing T0";
    for (std::int32_t flag : {p.outlineText, p.roundBarEnds, p.inverted, p.overprintBars, p.overprintText})
      EXPECT_EQ(flag, 0);
  }
}

TEST_F(Code93TagsTest, MissingDataIsReportedAndTheRestRead) {
  AIArtHandle full = NewArt(kGroupArt);
  const Code93Params source = Distinctive();
  ASSERT_EQ(WriteCode93ArtTags(full, &source), kNoErr);
  AIArtHandle group = NewArt(kGroupArt);
  Tag(group, "VKT_pvdla_CODE93__", "QAVI4");
  for (const Code93Key& k : kCode93Keys)
    if (k.key != "a") Tag(group, std::string(k.key).c_str(), TagText(full, std::string(k.key).c_str()));
  Code93Params p = Code93FactoryNumbers();
  EXPECT_EQ(ReadCode93ArtTags(group, &p), kPartlyRestoredErr);
  EXPECT_EQ(p.dataText(), "0123-CODE93") << "the data stays";
  EXPECT_EQ(p.barHeight, 12.25) << "the rest is read";
  EXPECT_EQ(WriteCode93ArtTags(group, nullptr), kNoErr);
  EXPECT_EQ(ReadCode93ArtTags(group, nullptr), kNoErr);
}

// Numbers from a symbol are held to the setters' limits; a value that is not finite, or a choice out
// of range, takes the factory value.
TEST_F(Code93TagsTest, ValuesFromTagsAreClamped) {
  struct Case {
    const char* key;
    const char* text;
    double Code93Params::*field;
    double expected;
  };
  const Case cases[] = {
      {"J", "9999.000000", &Code93Params::barHeight, 5779.558},
      {"L", "_3.000000", &Code93Params::leftMargin, 0},
      {"N", "_3.000000", &Code93Params::topMargin, -3},
      {"O", "_9999.000000", &Code93Params::bottomMargin, -5779.558},
      {"H", "0.010000", &Code93Params::moduleWidth, 0.1},
      {"H", "nan", &Code93Params::moduleWidth, 0.254},
      {"G", "2000.000000", &Code93Params::barWidthCorrection, 0},  // leaves the module or the space beside it no width: none
      {"Y", "_5000.000000", &Code93Params::tracking, -1000},
      {"Z", "1.000000", &Code93Params::horizontalScale, 2},
      {"U", "0.000000", nullptr, 0.1},
      {"R0", "2.000000", &Code93Params::opacity, 1},
      {"D", "0.010000", &Code93Params::scale, 0.1},
      {"D", "inf", &Code93Params::scale, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    const Code93Params factory = Code93FactoryNumbers();
    AIArtHandle group = NewArt(kGroupArt);
    ASSERT_EQ(WriteCode93ArtTags(group, &factory), kNoErr);
    Tag(group, c.key, c.text);
    Code93Params p = Code93FactoryNumbers();
    ASSERT_EQ(ReadCode93ArtTags(group, &p), kNoErr);
    EXPECT_DOUBLE_EQ(c.field ? p.*c.field : p.textStyle.fontSize, c.expected);
  }
  // Choices out of range and flags other than 0/1.
  Code93Params p = Code93FactoryNumbers();
  p.sizeBasis = 3;
  p.bearerKind = -1;
  p.textPlacement = 5;
  p.inverted = 7;
  std::memset(p.excludedChars, 'x', sizeof p.excludedChars);
  ClampCode93Params(p);
  EXPECT_EQ(p.sizeBasis, 0);
  EXPECT_EQ(p.bearerKind, 2);
  EXPECT_EQ(p.textPlacement, 0);
  EXPECT_EQ(p.inverted, 1);
  EXPECT_EQ(p.excludedText(), std::string(31, 'x'));
}

TEST(Code93Presets, RoundTripAndKeysAddedLater) {
  const Code93Params written = Distinctive();
  std::string text;
  WriteCode93Preset(text, written.header);
  EXPECT_NE(text.find("\r\nR0\t0.25"), std::string::npos);
  EXPECT_LT(text.find("\r\nR0\t"), text.find("\r\nR\t"));
  EXPECT_NE(text.find("\r\nb\t -\r\n"), std::string::npos);
  Code93Params read = Code93FactoryNumbers();
  ReadCode93Preset(text, read, 0);
  ExpectSameFields(written, read);

  // A record of an older version: R0, T0, c, d, A2, A3 and A4 missing take their defaults.
  Code93Params older = Distinctive();
  ReadCode93Preset("$\tx\r\nA\t1\r\nH\t0.5\r\n", older, 0);
  EXPECT_EQ(older.moduleWidth, 0.5);
  EXPECT_EQ(older.opacity, 0);
  EXPECT_EQ(older.textStyle.styleKind, -1);
  for (std::int32_t flag : {older.outlineText, older.roundBarEnds, older.inverted, older.overprintBars,
                            older.overprintText})
    EXPECT_EQ(flag, 0);
  EXPECT_EQ(older.excludedText(), " -") << "the list stays";
}

// Line breaks in the data or the list (as a symbol's tags may hold them) would end their value line
// early and make the rest a line of another key: the record escapes them and reads them back whole.
TEST(Code93Presets, LineBreaksInTextsCannotForgeKeys) {
  Code93Params written = Code93FactoryNumbers();
  SetPascal(written.data, "AB\r\nc\t1\r\nCD");
  std::strcpy(written.excludedChars, "-\r\nd\t1");
  std::string text;
  WriteCode93Preset(text, written.header);
  Code93Params read = Code93FactoryNumbers();
  ReadCode93Preset(text, read, 0);
  EXPECT_EQ(read.dataText(), "AB\r\nc\t1\r\nCD");
  EXPECT_EQ(read.excludedText(), "-\r\nd\t1");
  EXPECT_EQ(read.outlineText, 0);
  EXPECT_EQ(read.roundBarEnds, 0);
}

// The initial settings bring opacity 0 and the fallback face at the size for 1.75 mm.
TEST_F(Code93TagsTest, InitialSettingsResetOpacityAndFont) {
  std::string text;
  const Code93Params written = Distinctive();
  WriteCode93Preset(text, written.header);
  Code93Params p = Code93FactoryNumbers();
  ReadCode93Preset(text, p, kDefaultSettingIndex);
  EXPECT_EQ(p.opacity, 0);
  EXPECT_EQ(p.textStyle.fontSize, 5.6);
  EXPECT_EQ(p.moduleWidth, 0.3) << "the rest as recorded";
  EXPECT_DOUBLE_EQ(Code93FactoryNumbers().size, 10.16 + 0.254 + 2.004);
}

}  // namespace
