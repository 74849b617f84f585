// Art tags of JAN-13, JAN-8, UPC-A and UPC-E symbols through the panels' rows of the symbology
// table: the round trip of every field in key order, a symbol of an older version, missing data, and
// values from outside the setters' limits that are clamped and still give a symbol that zxing-cpp
// reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params_hooks.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tags.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/eanupc/ean_upc/ean_upc_params_support.h"
#include "tests/support/render_decode.h"

namespace {

using art_builder_test::ArtBuilderTest;
using eanupc_test::Distinctive;
using eanupc_test::ExpectSameFields;
using eanupc_test::kSymbologies;
using eanupc_test::SymbologyName;

const SymbologyOps& RowOf(EanUpcSymbology s) { return SymbologyOf(static_cast<BarcodeType>(s)); }

const char* MarkerKeyOf(EanUpcSymbology s) {
  static const char* keys[] = {"VKT_pvdla_JAN13__", "VKT_pvdla_JAN8__", "VKT_pvdla_UPCA__", "VKT_pvdla_UPCE__"};
  return keys[static_cast<int>(s)];
}

class EanUpcTagsTest : public ArtBuilderTest {
 protected:
  AIErr Write(AIArtHandle group, const EanUpcParams& p, EanUpcSymbology s) {
    return RowOf(s).writeTags(group, &p.header);
  }
  AIErr Read(AIArtHandle group, EanUpcParams& p, EanUpcSymbology s) { return RowOf(s).readTags(group, &p.header); }
};

TEST_F(EanUpcTagsTest, EveryFieldRoundTripsInKeyOrder) {
  const std::vector<std::string> keyOrder = {"A", "B", "C", "D",  "E", "F",  "G", "H", "i", "J", "K", "L", "M",
                                             "N", "O", "P", "Q",  "Q0", "R", "S", "S0", "T", "U", "V", "W", "X",
                                             "y", "Z", "a", "b",  "c", "d",  "e", "f", "A2", "A3", "A4"};
  for (EanUpcSymbology s : kSymbologies) {
    SCOPED_TRACE(SymbologyName(s));
    AIArtHandle group = NewArt(kGroupArt);
    const EanUpcParams written = Distinctive(s);
    ASSERT_EQ(Write(group, written, s), kNoErr);
    EXPECT_EQ(TagText(group, MarkerKeyOf(s)), "QAVI4");
    std::vector<std::string> expected = {MarkerKeyOf(s)};
    expected.insert(expected.end(), keyOrder.begin(), keyOrder.end());
    const std::vector<std::string> keys = TagKeys(group);
    ASSERT_GE(keys.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(keys[expected.size()], "A0") << "the colour tags follow";
    EXPECT_EQ(TagText(group, "M"), "_1.250000");

    EanUpcParams read = EanUpcFactoryNumbers(s);
    ASSERT_EQ(Read(group, read, s), kNoErr);
    ExpectSameFields(written, read);
  }
  EXPECT_EQ(RowOf(EanUpcSymbology::Jan13).writeTags(NewArt(kGroupArt), nullptr), kNoErr) << "a null block writes nothing";
}

// A JAN-13 symbol of an older version: its marker value is not "QAVI4", its keys are the marker key
// with the last character replaced, the bearer kind is a flag, the font size, tracking and
// horizontal scale were written with "%f", and the keys added later (Q0, S0, d, e, f, A2 to A4) and
// the add-on bar height and add-on text offset of today ("i", "y") are missing.
TEST_F(EanUpcTagsTest, OlderLayoutIsReadWithLongKeysFlagBearerAndSinglePrecision) {
  AIArtHandle group = NewArt(kGroupArt);
  Tag(group, "VKT_pvdla_JAN13__", "QAVI3");
  const std::pair<const char*, const char*> older[] = {
      {"A", "1"},         {"B", "2"},           {"C", "26.590000"}, {"D", "1.500000"}, {"E", "_5.000000"},
      {"F", "1"},         {"G", "22.850000"},   {"H", "24.500000"}, {"I", "20.250000"}, {"J", "3.630000"},
      {"K", "2.310000"},  {"L", "0.330000"},    {"M", "3.410000"},  {"N", "2.310000"}, {"O", "1"},
      {"P", "0.500000"},  {"Q", "0"},           {"R", "2"},         {"S", "OCRB"},     {"T", "10.830000"},
      {"U", "3"},         {"V", "3.080000"},    {"W", "1"},         {"X", "0"},        {"Y", "_20.580000"},
      {"Z", "12.300000"}, {"a", "95.300000"},   {"b", "49-1234 567890"}, {"c", "12"},
  };
  for (const auto& [letter, value] : older) Tag(group, (std::string("VKT_pvdla_JAN13_") + letter).c_str(), value);
  // Two-character keys keep their names in every layout.
  Tag(group, "A2", "1");

  EanUpcParams p = Distinctive(EanUpcSymbology::Jan13);
  ASSERT_EQ(Read(group, p, EanUpcSymbology::Jan13), kNoErr);
  EXPECT_EQ(p.dataText(), "49-1234 567890");
  EXPECT_EQ(p.addOnText(), "12");
  EXPECT_EQ(p.sizeBasis, 2);
  EXPECT_EQ(p.scale, 1.5);
  EXPECT_EQ(p.barWidthCorrection, -5);
  EXPECT_EQ(p.bearerKind, 0) << "the flag 1 is a frame";
  EXPECT_NEAR(p.addOnBarHeight, 21.9, 1e-12) << "I + (guard-bar height - bar height)";
  EXPECT_NEAR(p.addOnTextOffset, -22.23, 1e-12) << "Y - (guard-bar height - bar height)";
  EXPECT_EQ(p.textStyle.fontSize, static_cast<double>(10.83f));
  EXPECT_EQ(p.tracking, static_cast<double>(12.3f));
  EXPECT_EQ(p.horizontalScale, static_cast<double>(95.3f));
  EXPECT_EQ(p.textStyle.fontIndex, 2);
  EXPECT_EQ(PascalView(p.textStyle.fontName), "OCRB");
  EXPECT_EQ(p.textPlacement, 3);
  EXPECT_EQ(p.opacity, 0);
  EXPECT_EQ(p.textStyle.styleKind, -1);
  EXPECT_EQ(p.outlineText, 0);
  EXPECT_EQ(p.symbolStyle, 2) << "custom";
  EXPECT_EQ(p.roundBarEnds, 0);
  EXPECT_EQ(p.inverted, 1);
  EXPECT_EQ(p.overprintBars, 0);
  EXPECT_EQ(p.overprintText, 0);

  // The bearer flag "0" means no bearer bars.
  Tag(group, "VKT_pvdla_JAN13_O", "0");
  ASSERT_EQ(Read(group, p, EanUpcSymbology::Jan13), kNoErr);
  EXPECT_EQ(p.bearerKind, 2);
}

// A missing data or add-on tag, or data too long for its check digit, lets the reading go on and
// ends with '!rSc'; a missing required key ends the reading with its error, or '!rSc' after missing
// data.
TEST_F(EanUpcTagsTest, MissingDataIsPartlyRestoredAndAMissingKeyEndsTheReading) {
  const EanUpcSymbology s = EanUpcSymbology::Jan8;
  const EanUpcParams written = Distinctive(s);
  AIArtHandle group = NewArt(kGroupArt);
  ASSERT_EQ(Write(group, written, s), kNoErr);
  ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(group, "b"), kNoErr);
  EanUpcParams p = EanUpcFactoryNumbers(s);
  EXPECT_EQ(Read(group, p, s), kPartlyRestoredErr);
  EXPECT_EQ(p.dataText(), "4912349") << "the block keeps its data";
  EXPECT_EQ(p.addOnText(), "12");
  EXPECT_EQ(p.barHeight, written.barHeight) << "the other values are read";

  Tag(group, "b", "1234567" + std::string(248, ' '));  // 255 bytes: no room for a check digit
  p = EanUpcFactoryNumbers(s);
  EXPECT_EQ(Read(group, p, s), kPartlyRestoredErr);
  EXPECT_EQ(p.dataText(), "4912349");

  Tag(group, "b", std::string(written.dataText()));
  ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(group, "K"), kNoErr);
  p = EanUpcFactoryNumbers(s);
  EXPECT_EQ(Read(group, p, s), kTagNotFoundErr);
  ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(group, "c"), kNoErr);
  EXPECT_EQ(Read(group, p, s), kPartlyRestoredErr);

  EXPECT_EQ(Read(NewArt(kGroupArt), p, s), kTagNotFoundErr) << "no marker";
}

// Tags from outside: a scale of 0, negative margins and bearer width, enumerations out of range
// and numbers that are not finite are brought within the setters' limits, and the symbol built from
// the block is read by zxing-cpp with the expected digits: among them 49123494 and 00783491.
TEST_F(EanUpcTagsTest, ValuesOutOfRangeAreClampedAndTheSymbolStillDecodes) {
  const char* formats[] = {"EAN-13", "EAN-8", "UPC-A", "UPC-E"};
  const char* digits[] = {"4912345678904", "49123494", "012345678905", "00783491"};
  for (EanUpcSymbology s : kSymbologies) {
    SCOPED_TRACE(SymbologyName(s));
    DeleteAll();
    globals().replacedGroup = nullptr;
    EanUpcParams factory;
    SetEanUpcFactoryValues(factory, s);
    AIArtHandle tagged = NewArt(kGroupArt);
    ASSERT_EQ(Write(tagged, factory, s), kNoErr);
    Tag(tagged, "D", "0");
    Tag(tagged, "J", "_3.000000");
    Tag(tagged, "K", "_2.000000");
    Tag(tagged, "P", "_1.000000");
    Tag(tagged, "O", "9");
    Tag(tagged, "B", "-1");
    Tag(tagged, "U", "12");
    Tag(tagged, "e", "7");
    Tag(tagged, "Z", "nan");
    Tag(tagged, "E", "_5000.000000");
    Tag(tagged, "G", "99999.000000");

    EanUpcParams p = factory;
    p.tracking = 7;  // a number that is not finite leaves the field as it was read into...
    ASSERT_EQ(Read(tagged, p, s), kNoErr);
    EXPECT_EQ(p.scale, 0.1) << "10 %";
    EXPECT_EQ(p.leftMargin, 0);
    EXPECT_EQ(p.rightMargin, 0);
    EXPECT_EQ(p.bearerWidth, 0);
    EXPECT_EQ(p.bearerKind, 2) << "out of range: none, the factory kind";
    EXPECT_EQ(p.sizeBasis, 0);
    EXPECT_EQ(p.textPlacement, 0);
    EXPECT_EQ(p.symbolStyle, 2);
    EXPECT_EQ(p.tracking, 7) << "...as the C scanner does";
    EXPECT_EQ(p.barWidthCorrection, 0) << "-5 mm leaves the 0.033 mm module no width: none";
    EXPECT_DOUBLE_EQ(p.barHeight, 5779.558 / 0.1) << "the limit is on the height shown";
    p.barHeight = factory.barHeight;  // a readable shape; the rest stays as read

    globals().typeParams[static_cast<std::size_t>(s)] = &p;
    char check[kCheckTextBytes] = "?";
    ASSERT_EQ(CheckEanUpcData(p, s, check), 1);
    ASSERT_EQ(BuildEanUpcArt(p, s, {1, 0, 0, 1, 100, 600}, 0), kNoErr);
    globals().typeParams[static_cast<std::size_t>(s)] = nullptr;
    const auto found = testing_support::Decode(testing_support::RenderForReading(doc(), NewGroup(), 3000, 8));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().format, formats[static_cast<int>(s)]);
    EXPECT_EQ(found.front().text, digits[static_cast<int>(s)]);
    // The new symbol carries the block's tags.
    EXPECT_EQ(TagText(HandleOf(NewGroup()), MarkerKeyOf(s)), "QAVI4");
  }
}

}  // namespace
