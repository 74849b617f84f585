// Art tags and preset records of magazine code symbols: the round trip of the current layout, an
// older symbol with long keys and 16.16 values, one with only the Shift_JIS label tags, missing data
// and add-on tags, and label texts cut at character boundaries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/presets/preset_file_format.h"
#include "symbologies/eanupc/magazine/magazine_keys.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"
#include "symbologies/eanupc/magazine/magazine_presets.h"
#include "symbologies/eanupc/magazine/magazine_tags.h"
#include "tests/barcode/art/art_builder_support.h"

namespace {

using art_builder_test::ArtBuilderTest;

// A block whose every field differs from the factory values.
MagzParams Distinctive() {
  MagzParams p = MagzFactoryNumbers();
  SetMagzPascalField(p.data, "491987654321");
  SetMagzPascalField(p.addOn, "12");
  SetMagzTextField(p.labelPrefix, "月刊");
  SetMagzTextField(p.codeSeparator, "・");
  SetMagzTextField(p.suffixSeparator, "|");
  SetMagzTextField(p.labelSuffix, "3");
  p.sizeBasis = 1;
  p.totalHeight = 12.5;
  p.scale = 1.25;
  p.barWidthCorrection = -12;
  p.addOnKind = 2;
  p.barHeight = 10.5;
  p.leftMargin = 4.5;
  p.rightMargin = 2.5;
  p.topMargin = -0.5;
  p.bottomMargin = 0.75;
  p.addOnGap = 1.5;
  p.opacityOn = 1;
  p.opacity = 0.25;
  p.janTextStyle.fontIndex = 2;
  p.labelTextStyle.fontIndex = 3;
  SetMagzPascalField(p.janTextStyle.fontName, "OCRB");
  SetMagzPascalField(p.labelTextStyle.fontName, "Gothic");
  p.janTextStyle.styleKind = 1;
  p.labelTextStyle.styleKind = 0;
  p.janTextStyle.fontSize = 8.5;
  p.labelTextStyle.fontSize = 9.5;
  p.janTextLeading = 1.5;
  p.labelTextAlign = 1;
  p.janTextOffsetX = 12.25;
  p.labelTextOffsetX = -4.25;
  p.janTextOffsetY = -2.5;
  p.labelTextOffsetY = -3.5;
  p.janTextTracking = 40;
  p.labelTextTracking = -20;
  p.janTextHorizontalScale = 90;
  p.labelTextHorizontalScale = 110;
  p.labelOn = 0;
  p.outlineText = 1;
  p.janTextTwoLines = 0;
  p.janTextAlign = 0;
  p.roundBarEnds = 1;
  p.inverted = 1;
  p.overprintBars = 1;
  p.overprintText = 1;
  return p;
}

void ExpectSameFields(const MagzParams& a, MagzParams b) {
  MagzParams x = a;
  for (const MagzKey& k : kMagzKeys) {
    SCOPED_TRACE(std::string(k.key));
    std::visit(
        [&](auto* f) {
          using T = std::remove_pointer_t<decltype(f)>;
          auto* g = std::get<T*>(k.field(b));
          if constexpr (std::is_same_v<T, std::uint8_t>)
            EXPECT_EQ(std::string(reinterpret_cast<char*>(f + 1), f[0]), std::string(reinterpret_cast<char*>(g + 1), g[0]));
          else
            EXPECT_EQ(*f, *g);
        },
        k.field(x));
  }
  for (const MagzLabelKey& l : kMagzLabelKeys) EXPECT_STREQ(l.field(x), l.field(b)) << l.utf8Key;
}

class MagzTagsTest : public ArtBuilderTest {};

TEST_F(MagzTagsTest, CurrentLayoutRoundTripsThroughTheTypeRow) {
  const SymbologyOps& row = SymbologyOf(BarcodeType::kMagazine);
  AIArtHandle group = NewArt(kGroupArt);
  const MagzParams written = Distinctive();
  ASSERT_EQ(row.writeTags(group, &written.header), kNoErr);
  EXPECT_EQ(TagText(group, "VKT_pvdla_MAGZ__"), "QAVI4");
  EXPECT_EQ(TagText(group, "E"), "_12.000000");
  EXPECT_EQ(TagText(group, "e"), "\x8c\x8e\x8a\xa7");  // 月刊 in Shift_JIS
  MagzParams read = MagzFactoryNumbers();
  ASSERT_EQ(row.readTags(group, &read.header), kNoErr);
  ExpectSameFields(written, read);
}

// An older symbol: long keys, font sizes, trackings and horizontal scales through 16.16, the keys
// added later missing.
TEST_F(MagzTagsTest, OlderLayoutWithLongKeysAndFixedPointValues) {
  AIArtHandle group = NewArt(kGroupArt);
  Tag(group, "VKT_pvdla_MAGZ__", "QAVI3");
  const std::pair<const char*, const char*> older[] = {
      {"B", "0"},          {"C", "17.000000"},  {"D", "1.000000"},  {"E", "0.000000"}, {"F", "3"},
      {"G", "15.000000"},  {"J", "5.000000"},   {"K", "3.630000"},  {"L", "1.000000"}, {"M", "1.000000"},
      {"N", "2.310000"},   {"Q", "0"},          {"R", "2"},         {"r", "4"},        {"S", "OCRB"},
      {"s", "Mincho"},     {"T", "7.830000"},   {"t", "10.830000"}, {"U", "1.200000"}, {"u", "2"},
      {"V", "20.100000"},  {"v", "_5.000000"},  {"Y", "_1.900000"}, {"y", "_2.600000"}, {"Z", "12.300000"},
      {"z", "_7.700000"},  {"a", "95.300000"},  {"p", "100.000000"}, {"b", "491212345016"}, {"c", "00680"},
      {"d", "1"},          {"j", "雑誌"},       {"k", "-"},         {"l", "/"},        {"m", "2"},
  };
  for (const auto& [letter, value] : older) Tag(group, (std::string("VKT_pvdla_MAGZ_") + letter).c_str(), value);
  MagzParams p = Distinctive();
  ASSERT_EQ(ReadMagzArtTags(group, &p), kNoErr);
  const auto fixed = [](double v) { return std::trunc(static_cast<double>(static_cast<float>(v)) * 65536) / 65536; };
  EXPECT_EQ(p.janTextStyle.fontSize, fixed(7.83));
  EXPECT_EQ(p.labelTextStyle.fontSize, fixed(10.83));
  EXPECT_EQ(p.janTextTracking, fixed(12.3));
  EXPECT_EQ(p.labelTextTracking, fixed(-7.7));
  EXPECT_EQ(p.janTextHorizontalScale, fixed(95.3));
  EXPECT_NE(p.janTextHorizontalScale, 95.3);
  EXPECT_EQ(p.janTextOffsetX, 20.1) << "other reals keep double precision";
  EXPECT_EQ(p.labelTextOffsetX, -5);
  EXPECT_EQ(p.dataText(), "491212345016");
  EXPECT_EQ(MagzFieldText(p.labelSuffix), "2");
  EXPECT_EQ(p.janTextStyle.styleKind, -1);
  EXPECT_EQ(p.janTextTwoLines, 1) << "missing n";
  EXPECT_EQ(p.janTextAlign, 2) << "missing o";
  EXPECT_EQ(p.opacity, 0);
  EXPECT_EQ(p.inverted, 0);

  // A missing add-on tag cannot be drawn as it was: the reader says so.
  MagzParams q = Distinctive();
  AIArtHandle noAddOn = NewArt(kGroupArt);
  Tag(noAddOn, "VKT_pvdla_MAGZ__", "QAVI3");
  for (const auto& [letter, value] : older)
    if (std::string(letter) != "c") Tag(noAddOn, (std::string("VKT_pvdla_MAGZ_") + letter).c_str(), value);
  EXPECT_EQ(ReadMagzArtTags(noAddOn, &q), kPartlyRestoredErr);
  EXPECT_EQ(q.addOnText(), "12") << "the add-on stays";
  EXPECT_EQ(q.dataText(), "491212345016");
}

// Only the Shift_JIS copies of the label texts: converted, the yen sign and the overline mapped; a
// label without either tag is left empty and is no failure.
TEST_F(MagzTagsTest, ShiftJisLabelTagsAreConverted) {
  MagzParams source = Distinctive();
  AIArtHandle fresh = NewArt(kGroupArt);
  ASSERT_EQ(WriteMagzArtTags(fresh, &source), kNoErr);
  // Rebuild the symbol's tags without the UTF-8 label tags.
  AIArtHandle sjisOnly = NewArt(kGroupArt);
  Tag(sjisOnly, "VKT_pvdla_MAGZ__", "QAVI4");
  for (const MagzKey& k : kMagzKeys) {
    const std::string key(k.key);
    Tag(sjisOnly, key.c_str(), TagText(fresh, key.c_str()));
  }
  Tag(sjisOnly, "e", "\x8eG\x8e\x8f\\");    // 雑誌 and the yen sign
  Tag(sjisOnly, "f", "~");                  // the overline
  Tag(sjisOnly, "g", "/");
  MagzParams p = Distinctive();
  ASSERT_EQ(ReadMagzArtTags(sjisOnly, &p), kNoErr);
  EXPECT_EQ(MagzFieldText(p.labelPrefix), "雑誌¥");
  EXPECT_EQ(MagzFieldText(p.codeSeparator), "~");
  EXPECT_EQ(MagzFieldText(p.suffixSeparator), "/");
  EXPECT_EQ(MagzFieldText(p.labelSuffix), "") << "neither tag";
}

TEST_F(MagzTagsTest, MissingDataIsReportedAndTheDataKept) {
  AIArtHandle group = NewArt(kGroupArt);
  Tag(group, "VKT_pvdla_MAGZ__", "QAVI4");
  MagzParams p = Distinctive();
  EXPECT_EQ(ReadMagzArtTags(group, &p), kPartlyRestoredErr) << "data missing, then B missing ends it";
  EXPECT_EQ(p.dataText(), "491987654321");
  EXPECT_EQ(WriteMagzArtTags(group, nullptr), kNoErr);
  EXPECT_EQ(ReadMagzArtTags(group, nullptr), kNoErr);
}

TEST(MagzPresets, RoundTripAndOverlongLabelsNotTaken) {
  MagzParams written = Distinctive();
  std::string text;
  WriteMagzPreset(text, written.header);
  EXPECT_NE(text.find("\r\ne\t月刊\r\n"), std::string::npos);
  MagzParams read = MagzFactoryNumbers();
  ReadMagzPreset(text, read, 0);
  ExpectSameFields(written, read);

  // A prefix of 64 bytes or more is not taken (the store refuses such a record whole); the field
  // stays.
  std::string longPrefix = "a";
  for (int i = 0; i < 30; ++i) longPrefix += "雑";
  const std::string record = "$\tx\r\ne\t" + longPrefix + "\r\nf\t-\r\n";
  const std::size_t faults = PresetValueFaults();
  ReadMagzPreset(record, read, 0);
  EXPECT_EQ(MagzFieldText(read.labelPrefix), MagzFieldText(written.labelPrefix));
  EXPECT_GT(PresetValueFaults(), faults);
  EXPECT_EQ(read.janTextTwoLines, 1) << "missing n";
  EXPECT_EQ(read.outlineText, 0) << "missing i";
}

}  // namespace
