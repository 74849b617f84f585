// Art tags of CODE128 and GS1-128 symbols through the panels' rows of the symbology table: the
// round trip of every field in key order, symbols of the older layout, the code-set mode of symbols
// without "g", and values from outside the setters' limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/code128/code128_keys.h"
#include "symbologies/linear/code128/code128_tags.h"
#include "tests/barcode/art/art_builder_support.h"
#include "tests/linear/code128/code128_params_support.h"

namespace {

using art_builder_test::ArtBuilderTest;

// Tags are written and read through each panel's row of the symbology table rather than by calling
// the tag functions directly.
const SymbologyOps& RowOf(bool gs1) { return SymbologyOf(gs1 ? BarcodeType::kGs1_128 : BarcodeType::kCode128); }

using Tags = std::vector<std::pair<std::string, std::string>>;

class Code128TagsTest : public ArtBuilderTest {
 protected:
  // Tags go onto a new group in the order given, so each test controls which keys are present and
  // in what order.
  AIArtHandle Tagged(const Tags& tags) {
    AIArtHandle group = NewArt(kGroupArt);
    for (const auto& [key, value] : tags) Tag(group, key.c_str(), value);
    return group;
  }
  // The tags of a freshly written CODE128 block with some keys removed and others set.
  AIArtHandle Edited(const std::vector<std::string>& dropped, const Tags& set) {
    // Starts from the factory CODE128 block's tags in written order, leaves out the dropped keys
    // and appends the set ones at the end; callers drop any key they set, so each key appears
    // once.
    AIArtHandle written = NewArt(kGroupArt);
    const Code128Params factory = Code128FactoryNumbers(false);
    EXPECT_EQ(RowOf(false).writeTags(written, &factory.header), kNoErr);
    Tags tags;
    for (const std::string& k : TagKeys(written))
      if (std::find(dropped.begin(), dropped.end(), k) == dropped.end()) tags.emplace_back(k, TagText(written, k.c_str()));
    tags.insert(tags.end(), set.begin(), set.end());
    return Tagged(tags);
  }
};

TEST_F(Code128TagsTest, EveryFieldRoundTripsInKeyOrder) {
  // The marker key comes first, then the field keys; further keys follow, hence ASSERT_GT and the
  // prefix comparison.
  const std::vector<std::string> order = {"VKT_pvdla_CODE128_2__", "A", "B", "C", "D", "F", "G", "H", "I", "J",
                                          "K",  "L", "M", "N",  "O0", "O", "P", "Q", "Q0", "R", "S", "T", "U",
                                          "V",  "W", "X", "a",  "b",  "d", "e", "f", "g",  "h", "A2", "A3", "A4"};
  for (bool gs1 : {false, true}) {
    SCOPED_TRACE(gs1 ? "GS1-128" : "CODE128");
    AIArtHandle group = NewArt(kGroupArt);
    const Code128Params written = code128_test::Distinctive(gs1);
    ASSERT_EQ(RowOf(gs1).writeTags(group, &written.header), kNoErr);
    const std::vector<std::string> keys = TagKeys(group);
    ASSERT_GT(keys.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(order.size())), order);
    EXPECT_EQ(TagText(group, "VKT_pvdla_CODE128_2__"), "QAVI4");
    EXPECT_EQ(TagText(group, "K"), "_1.250000");
    EXPECT_EQ(TagText(group, "b"), "1");
    EXPECT_EQ(TagText(group, "X"), "- ");

    // Read into the other panel's factory values, so a field not restored from the tags would
    // differ from the distinctive block.
    Code128Params read = Code128FactoryNumbers(!gs1);
    ASSERT_EQ(RowOf(gs1).readTags(group, &read.header), kNoErr);
    code128_test::ExpectSameFields(written, read);
  }
  EXPECT_EQ(RowOf(false).writeTags(NewArt(kGroupArt), nullptr), kNoErr) << "a null block writes nothing";
}

TEST_F(Code128TagsTest, CodeSetModeWithoutG) {
  struct Case {
    const char* gs1;
    const char* b;  // nullptr: no "b"
    const char* data;
    std::int16_t mode;
    std::int32_t gs1Read;
  };
  // With "g" removed, the mode follows from "a", "b" and the data. For CODE128, a "b" of 1 gives
  // mode 0, and a "b" of 0 or no "b" gives 4. GS1 data in parentheses always give mode 0 and keep
  // the flag. Data opening with <CODE C><FNC 1> come back as a hand-edited CODE128 symbol, in mode
  // 4 with gs1 0, even though "a" is 1.
  const Case cases[] = {
      {"0", "0", "abc", 4, 0},
      {"0", "1", "abc", 0, 0},
      {"0", nullptr, "abc", 4, 0},
      {"1", "1", "(01)04901234567894", 0, 1},
      {"1", "0", "(01)04901234567894", 0, 1},               // GS1 data always in mode 0
      {"1", "0", "<CODE C><FNC 1>0104901234567894", 4, 0},  // hand-edited: CODE128
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gs1) + " " + (c.b ? c.b : "-") + " " + c.data);
    Tags set = {{"a", c.gs1}, {"W", c.data}};
    if (c.b) set.emplace_back("b", c.b);
    AIArtHandle group = Edited({"a", "b", "g", "W"}, set);
    Code128Params read = Code128FactoryNumbers(false);
    ASSERT_EQ(RowOf(false).readTags(group, &read.header), kNoErr);
    EXPECT_EQ(read.codeSetMode, c.mode);
    EXPECT_EQ(read.gs1, c.gs1Read);
  }
}

TEST_F(Code128TagsTest, MissingKeys) {
  Code128Params read = Code128FactoryNumbers(false);
  // Missing data gives kPartlyRestoredErr and a missing required key kTagNotFoundErr; with both
  // missing, kPartlyRestoredErr is returned.
  EXPECT_EQ(RowOf(false).readTags(Edited({"W"}, {}), &read.header), kPartlyRestoredErr) << "data missing";
  EXPECT_EQ(RowOf(false).readTags(Edited({"H"}, {}), &read.header), kTagNotFoundErr) << "a required key";
  EXPECT_EQ(RowOf(false).readTags(Edited({"W", "H"}, {}), &read.header), kPartlyRestoredErr);
  // Reading over a distinctive block shows that the optional keys' defaults overwrite the fields
  // rather than leaving them.
  read = code128_test::Distinctive(false);
  ASSERT_EQ(RowOf(false).readTags(Edited({"O0", "Q0", "X", "a", "d", "e", "f", "h", "A2", "A3", "A4"}, {}), &read.header),
            kNoErr);
  EXPECT_EQ(read.opacity, 0);
  EXPECT_EQ(read.textStyle.styleKind, -1);
  EXPECT_EQ(read.excludedText(), "");
  EXPECT_EQ(read.lineSpacing, 1.2);
  EXPECT_EQ(read.outlineText + read.utilityPayment + read.roundBarEnds + read.inverted + read.overprintBars +
                read.overprintText,
            0);
  EXPECT_EQ(RowOf(false).readTags(NewArt(kGroupArt), &read.header), kTagNotFoundErr) << "no marker";
}

// Values outside the setters' limits come back within them; non-finite numbers are refused.
TEST_F(Code128TagsTest, ValuesFromOutsideAreClamped) {
  // Worked limits: "D" 500 gives scale 200, "G" "_1" gives module width 0, and "H" nan leaves the
  // 7 set below. "K" "_9999" gives a top margin of -5779.558 / 200, "M" 7 gives bearer kind 2 and
  // "R" 5000 gives font size 1296. "U" "_2000" gives tracking -1000, "f" 1000 gives line spacing
  // 100, "S" 9 gives placement 0, and 40 stars in "X" are cut to 31.
  AIArtHandle group = Edited({"D", "G", "H", "K", "M", "R", "U", "f", "S", "X"},
                             {{"D", "500"}, {"G", "_1"}, {"H", "nan"}, {"K", "_9999"}, {"M", "7"}, {"R", "5000"},
                              {"U", "_2000"}, {"f", "1000"}, {"S", "9"}, {"X", std::string(40, '*')}});
  Code128Params read = Code128FactoryNumbers(false);
  read.barHeight = 7;
  ASSERT_EQ(RowOf(false).readTags(group, &read.header), kNoErr);
  EXPECT_EQ(read.scale, 200);
  EXPECT_EQ(read.moduleWidth, 0);
  EXPECT_EQ(read.barHeight, 7) << "a non-finite value leaves the field";
  EXPECT_DOUBLE_EQ(read.topMargin, -5779.558 / 200);
  EXPECT_EQ(read.bearerKind, 2);
  EXPECT_EQ(read.textStyle.fontSize, 1296);
  EXPECT_EQ(read.tracking, -1000);
  EXPECT_EQ(read.lineSpacing, 100);
  EXPECT_EQ(read.textPlacement, 0);
  EXPECT_EQ(read.excludedText(), std::string(31, '*'));
}

// A CODE128 symbol of the older layout: long keys, the code-set type "E", codes stored as bytes
// 161-205, the bearer kind as a flag.
TEST_F(Code128TagsTest, OlderLayout) {
  // The older marker lacks the "2", and every field key carries the "VKT_pvdla_CODE128_" prefix.
  Tags tags = {{"VKT_pvdla_CODE128__", "QAVI3"}};
  const std::pair<const char*, const char*> values[] = {
      {"A", "1"},        {"B", "0"},        {"C", "12.418000"}, {"D", "1.000000"}, {"E", "3"},
      {"F", "0.000000"}, {"G", "0.254000"}, {"H", "10.160000"}, {"I", "2.540000"}, {"J", "2.540000"},
      {"K", "0.254000"}, {"L", "2.004000"}, {"M", "1"},         {"N", "0.500000"}, {"O", "0"},
      {"P", "0"},        {"Q", "OCRB"},     {"R", "4.900000"},  {"S", "0"},        {"T", "1.750000"},
      {"U", "0.000000"}, {"V", "100.000000"}, {"a", "1"},       {"b", "0"}};
  for (const auto& [k, v] : values) tags.emplace_back(std::string("VKT_pvdla_CODE128_") + k, v);
  const std::string data = {static_cast<char>(200), '1', '2'};
  tags.emplace_back("VKT_pvdla_CODE128_W", data);
  // The symbol is read through the GS1-128 row into GS1 factory values, yet it comes back as
  // CODE128 in mode 4. The flag "M" of 1 becomes bearer kind 0, and the 4.9 font size is compared
  // at float precision.
  Code128Params read = Code128FactoryNumbers(true);
  ASSERT_EQ(RowOf(true).readTags(Tagged(tags), &read.header), kNoErr);
  EXPECT_EQ(read.dataText(), "<CODE C><FNC 1>12");
  EXPECT_EQ(read.codeSetMode, 4);
  EXPECT_EQ(read.gs1, 0) << "comes back as a hand-edited CODE128 symbol";
  EXPECT_EQ(read.bearerKind, 0);
  EXPECT_DOUBLE_EQ(read.textStyle.fontSize, static_cast<float>(4.9));
}

TEST(Code128StoredData, ExpandsOlderCodes) {
  struct Case {
    std::string stored;
    std::int16_t type;
    std::string expanded;
    bool whole;
  };
  // The type picks the opening mnemonic: 3 gives CODE C, 2 gives CODE B, and 0 and 1 give CODE A.
  // Bytes 160 and 206 pass through unchanged. In the last case, expanding byte 201 into the 7
  // characters of "<FNC 2>" after 243 characters would make 250, past 249. The call then returns
  // false and keeps only the 243 characters.
  const Case cases[] = {
      {{static_cast<char>(200), '1', '2'}, 3, "<CODE C><FNC 1>12", true},
      {{'a', static_cast<char>(161), static_cast<char>(192), static_cast<char>(205)}, 2, "<CODE B>a<NUL><US><DEL>", true},
      {{static_cast<char>(193), static_cast<char>(196), static_cast<char>(199), static_cast<char>(204)}, 0,
       "<CODE A><CODE A><SHIFT><FNC 4>", true},
      {{static_cast<char>(160), static_cast<char>(206)}, 1, std::string("<CODE A>") + char(160) + char(206), true},
      {std::string(243, 'x') + static_cast<char>(201), 0, std::string(243, 'x'), false},  // "<FNC 2>" would pass 249
  };
  for (const Case& c : cases) {
    std::string data = c.stored;
    EXPECT_EQ(ExpandCode128StoredData(data, c.type), c.whole);
    EXPECT_EQ(data, c.expanded);
  }
}

}  // namespace
