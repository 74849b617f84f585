// Art tags and preset records of book-code symbols: every key of the current layout round trip,
// a symbol of the older layout, the price code kept only in its 8-bit copy, and preset records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "barcode/symbology_table.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_store.h"
#include "plugin/presets/preset_store_table.h"
#include "plugin/strings.h"
#include "symbologies/eanupc/book/book_checks.h"
#include "symbologies/eanupc/book/book_keys.h"
#include "symbologies/eanupc/book/book_presets.h"
#include "symbologies/eanupc/book/book_tags.h"
#include "tests/barcode/art/art_builder_support.h"

namespace {

using art_builder_test::ArtBuilderTest;

// Fills a length-prefixed font name: byte 0 holds the byte count and the bytes follow, with no
// terminator, which is the form PascalView reads back in ExpectSameStored.
void SetPascal(std::uint8_t (&out)[256], std::string_view text) {
  out[0] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), out + 1);
}

// A block in which every stored field differs from its factory value.
BookParams Distinctive() {
  // Starts from the factory numbers so the block is complete, then overrides each stored field; a
  // field read back at its factory value instead of the value set here shows that the reader
  // skipped its key.
  BookParams p;
  SetBookFactoryNumbers(p);
  p.isbnForm = kIsbnForm10;
  p.isbnTextOn = 1;
  p.priceCodeInText = 0;
  p.priceSymbolOn = 0;
  p.isbnSymbolOn = 1;
  p.priceTextOn = 1;
  p.symbolStyle = 1;
  p.scale = 1.5;
  p.outlineText = 1;
  p.inverted = 1;
  p.roundBarEnds = 1;
  SetBookField(p.isbnData, "4-88888-885-X");
  // The yen sign here is multibyte in UTF-8, so the round trip also covers non-ASCII text in a
  // code field.
  SetBookField(p.priceCode, "C1234 ¥980E");
  SetBookField(p.isbnPrefix, "979");
  SetBookField(p.pricePrefix, "191");
  p.barWidthCorrection = -12.5;
  p.barHeight = 12.25;
  p.leftMargin = 4.5;
  p.rightMargin = 3.5;
  p.topMargin = 2.5;
  p.bottomMargin = 7.5;
  p.rowGap = 9.5;
  p.opacityOn = 1;
  p.opacity = 0.25;
  p.overprintBars = 1;
  p.overprintText = 1;
  p.isbnTextStyle.fontSize = 9.5;
  p.isbnTextStyle.fontIndex = 3;
  SetPascal(p.isbnTextStyle.fontName, "IsbnFont");
  p.isbnTextStyle.styleKind = 1;
  p.isbnTextAlign = 2;
  p.priceCodeOnNewLine = 0;
  p.isbnLineSpacing = 150;
  p.isbnTextX = 100.5;
  p.isbnTextY = -7.25;
  p.isbnTracking = 20;
  p.isbnHorizontalScale = 90;
  p.textStyle.fontIndex = 2;
  SetPascal(p.textStyle.fontName, "DigitFont");
  p.textStyle.styleKind = 0;
  p.textStyle.fontSize = 11.5;
  p.textPlacement = 0;  // Y codes it as 0, which reads back as 1: a0 must win
  p.textOffset = 2.75;
  p.tracking = -10;
  p.horizontalScale = 95;
  SetBookText(p.priceLabel, "価格<CR>");
  SetBookText(p.priceSuffix, "円");
  SetBookText(p.taxLabel, "税込");
  SetBookText(p.baseLabel, "（");
  SetBookText(p.taxSuffix, "＋");
  p.taxRate = 8.5;
  SetBookText(p.rateSuffix, "%");
  p.taxIncludedForm = 0;
  p.rounding = 2;
  p.priceTextStyle.fontIndex = 4;
  SetPascal(p.priceTextStyle.fontName, "PriceFont");
  p.priceTextStyle.styleKind = 1;
  p.priceTextStyle.fontSize = 8.25;
  p.priceTextAlign = 1;
  p.priceLineSpacing = 120;
  p.priceTextX = 90.5;
  p.priceTextY = -60.25;
  p.priceTracking = 5;
  p.priceHorizontalScale = 80;
  p.thousandsSeparator = 0;
  return p;
}

// Compares only what the tags and presets store: integers exactly, doubles within 1e-6 because
// they pass through decimal text, code and text fields through their text views, and font names
// through PascalView, so bytes past a name's length never count.
void ExpectSameStored(const BookParams& a, const BookParams& b) {
#define SAME(f) EXPECT_EQ(a.f, b.f) << #f
#define NEAR(f) EXPECT_NEAR(a.f, b.f, 1e-6) << #f
  SAME(isbnForm); SAME(isbnTextOn); SAME(priceCodeInText); SAME(priceSymbolOn); SAME(isbnSymbolOn);
  SAME(priceTextOn); SAME(symbolStyle); NEAR(scale); SAME(outlineText); SAME(inverted); SAME(roundBarEnds);
  EXPECT_EQ(BookFieldText(a.isbnData), BookFieldText(b.isbnData));
  EXPECT_EQ(BookFieldText(a.priceCode), BookFieldText(b.priceCode));
  EXPECT_EQ(BookFieldText(a.isbnPrefix), BookFieldText(b.isbnPrefix));
  EXPECT_EQ(BookFieldText(a.pricePrefix), BookFieldText(b.pricePrefix));
  NEAR(barWidthCorrection); NEAR(barHeight); NEAR(leftMargin); NEAR(rightMargin); NEAR(topMargin);
  NEAR(bottomMargin); NEAR(rowGap); SAME(opacityOn); NEAR(opacity); SAME(overprintBars); SAME(overprintText);
  NEAR(isbnTextStyle.fontSize); SAME(isbnTextStyle.fontIndex); SAME(isbnTextStyle.styleKind);
  EXPECT_EQ(PascalView(a.isbnTextStyle.fontName), PascalView(b.isbnTextStyle.fontName));
  SAME(isbnTextAlign); SAME(priceCodeOnNewLine); NEAR(isbnLineSpacing); NEAR(isbnTextX); NEAR(isbnTextY);
  NEAR(isbnTracking); NEAR(isbnHorizontalScale);
  SAME(textStyle.fontIndex); SAME(textStyle.styleKind); NEAR(textStyle.fontSize);
  EXPECT_EQ(PascalView(a.textStyle.fontName), PascalView(b.textStyle.fontName));
  SAME(textPlacement); NEAR(textOffset); NEAR(tracking); NEAR(horizontalScale);
  // Member pointers let one check cover the six free-text parts of the price line.
  for (auto f : {&BookParams::priceLabel, &BookParams::priceSuffix, &BookParams::taxLabel, &BookParams::baseLabel,
                 &BookParams::taxSuffix, &BookParams::rateSuffix})
    EXPECT_EQ(BookTextOf(a.*f), BookTextOf(b.*f));
  NEAR(taxRate); SAME(taxIncludedForm); SAME(rounding);
  SAME(priceTextStyle.fontIndex); SAME(priceTextStyle.styleKind); NEAR(priceTextStyle.fontSize);
  EXPECT_EQ(PascalView(a.priceTextStyle.fontName), PascalView(b.priceTextStyle.fontName));
  SAME(priceTextAlign); NEAR(priceLineSpacing); NEAR(priceTextX); NEAR(priceTextY); NEAR(priceTracking);
  NEAR(priceHorizontalScale); SAME(thousandsSeparator);
#undef SAME
#undef NEAR
}

class BookTagsTest : public ArtBuilderTest {
 protected:
  // Every tag read and write in these tests goes through the book entry of the symbology table,
  // not through the book tag functions directly.
  const SymbologyOps& Row() { return SymbologyOf(BarcodeType::kBook); }
};

TEST_F(BookTagsTest, EveryKeyRoundTripsInKeyOrder) {
  AIArtHandle group = NewArt(kGroupArt);
  const BookParams written = Distinctive();
  // The leading part of the written tags must be the marker followed by kBookKeys in table order.
  ASSERT_EQ(Row().writeTags(group, &written.header), kNoErr);
  std::vector<std::string> expected = {"VKT_pvdla_JTOS__"};
  for (const BookKey& k : kBookKeys) expected.emplace_back(k.key);
  const std::vector<std::string> keys = TagKeys(group);
  // The group must carry more tags than the marker plus the book keys, and only the leading ones
  // are compared with the expected order.
  ASSERT_GT(keys.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
  // The -12.5 bar width correction is written with its minus as an underscore, the form S has in
  // the older fixture ("_8.000000").
  EXPECT_EQ(TagText(group, "F"), "_12.500000");
  // O and Y are older keys that z and a0 take over on reading, so their written values are checked
  // on their own here.
  EXPECT_EQ(TagText(group, "O"), "3");
  EXPECT_EQ(TagText(group, "Y"), "0");

  BookParams read;
  // Reading into factory numbers rather than Distinctive makes ExpectSameStored fail for any key
  // the reader drops.
  SetBookFactoryNumbers(read);
  ASSERT_EQ(Row().readTags(group, &read.header), kNoErr);
  ExpectSameStored(written, read);
  // Writing with no parameter block still returns kNoErr.
  EXPECT_EQ(Row().writeTags(NewArt(kGroupArt), nullptr), kNoErr);
}

// A symbol of the older layout: marker "VKT_pvdla_TOSHO__" with another value, long keys, 16.16
// values, the ISBN with its "ISBN" prefix, an absolute leading, and the keys added later missing.
TEST_F(BookTagsTest, OlderLayoutFixture) {
  AIArtHandle group = NewArt(kGroupArt);
  Tag(group, "VKT_pvdla_TOSHO__", "QAVI3");
  const std::pair<const char*, const char*> older[] = {
      {"A", "1"},        {"B", "1"},         {"C", "1.000000"},  {"F", "0.000000"},  {"G", "11.000000"},
      {"L", "10.000000"}, {"M", "0"},         {"N", "13.000000"}, {"O", "2"},         {"P", "1"},
      {"Q", "26.000000"}, {"R", "131.853543"}, {"S", "_8.000000"}, {"T", "0.100000"}, {"U", "100.000000"},
      {"V", "2"},        {"W", "OCRB"},      {"X", "13.000000"}, {"Y", "2"},         {"Z", "3.630000"},
      {"a", "0.000000"}, {"b", "100.000000"}, {"c", "ISBN4-77777-123"}, {"m", "C2000 ¥1750E"}, {"e", "978"},
      {"f", "192"},
  };
  // Older keys are the long prefix followed by the letter, unlike the single-letter keys of the
  // current layout.
  for (const auto& [letter, value] : older) Tag(group, (std::string("VKT_pvdla_TOSHO_") + letter).c_str(), value);
  // Starting from Distinctive means every expected value below comes from the older tags or from a
  // default applied for an absent key, never from what was already in the block.
  BookParams p = Distinctive();
  ASSERT_EQ(Row().readTags(group, &p.header), kNoErr);
  EXPECT_EQ(BookFieldText(p.isbnData), "4-77777-123");
  EXPECT_EQ(p.leftMargin, 5.0);
  EXPECT_EQ(p.rightMargin, 5.0);
  EXPECT_EQ(p.topMargin, 5.0);
  // 8.63 is the other margins' 5 plus the 3.63 held in Z.
  EXPECT_EQ(p.bottomMargin, 8.63);
  EXPECT_EQ(p.isbnForm, kIsbnForm13) << "g absent in an older symbol";
  EXPECT_EQ(p.isbnSymbolOn, 1);
  EXPECT_EQ(p.priceCodeInText, 1) << "h absent: as the ISBN line";
  // Q over N is 26 / 13 = 2, kept as 200 percent.
  EXPECT_EQ(p.isbnLineSpacing, 200) << "26 pt of leading at 13 pt";
  // T is stored as a 16.16 fixed value: 0.1 × 65536 = 6553.6 rounds to 6554, and 6554 / 65536 is
  // the exact double expected.
  EXPECT_EQ(p.isbnTracking, std::round(0.1 * 65536) / 65536) << "a 16.16 value";
  EXPECT_EQ(p.isbnTextAlign, 1);
  EXPECT_EQ(p.textPlacement, 3);
  EXPECT_NEAR(p.isbnTextX, 131.853543 + 14.640944881889764 - MmToPoints(5), 1e-4);
  // The two 5 mm terms cancel, so the ISBN line keeps S's -8 as its Y; in the X expectation they
  // do not cancel.
  EXPECT_NEAR(p.isbnTextY, -8 - 14.173228346456694 + MmToPoints(5), 1e-4);
  EXPECT_EQ(p.isbnTextStyle.fontIndex, 2) << "the ISBN line takes the digit font";
  EXPECT_EQ(PascalView(p.isbnTextStyle.fontName), "OCRB");
  EXPECT_EQ(p.priceTextOn, 0) << "n absent";
  EXPECT_EQ(BookTextOf(p.priceLabel), "定価：本体");
  EXPECT_EQ(p.taxIncludedForm, 1);
  EXPECT_EQ(p.priceLineSpacing, 175);
  EXPECT_EQ(p.symbolStyle, 0);
  EXPECT_EQ(p.inverted, 0);

  // A leading over a size of 0 (or a leading that gives no finite percentage) is the default.
  for (const char* size : {"0.000000", "_2.000000", ""}) {
    // N at 0, at -2 (underscore for minus) and empty all give a leading that makes no finite
    // percentage, so each falls back to 200.
    Tag(group, "VKT_pvdla_TOSHO_N", size);
    ASSERT_EQ(Row().readTags(group, &p.header), kNoErr);
    EXPECT_EQ(p.isbnLineSpacing, 200) << '"' << size << '"';
  }
}

TEST_F(BookTagsTest, PriceCodeOnlyInItsEightBitCopyAndAbsentData) {
  AIArtHandle group = NewArt(kGroupArt);
  const BookParams written = Distinctive();
  ASSERT_EQ(Row().writeTags(group, &written.header), kNoErr);
  // With the UTF-8 key m removed, the price code can only come from its 8-bit copy d.
  ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(group, "m"), kNoErr);
  Tag(group, "d", "C2000 \\1750E");
  BookParams p;
  SetBookFactoryNumbers(p);
  ASSERT_EQ(Row().readTags(group, &p.header), kNoErr);
  EXPECT_EQ(BookFieldText(p.priceCode), "C2000 ¥1750E");
  Tag(group, "d", "C2000 Y1750E");
  ASSERT_EQ(Row().readTags(group, &p.header), kNoErr);
  EXPECT_EQ(BookFieldText(p.priceCode), "C2000 ¥1750E");

  ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(group, "d"), kNoErr);
  ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(group, "c"), kNoErr);
  // With both ISBN copies gone, the reading reports kPartlyRestoredErr but still stores every
  // other key it finds.
  EXPECT_EQ(Row().readTags(group, &p.header), kPartlyRestoredErr);
  EXPECT_EQ(p.isbnTextAlign, 2) << "the rest is read";
  // A required key missing ends the reading with the tag error, still '!rSc' here.
  ASSERT_EQ(HostSuite<AITagSuite>()->RemoveTag(group, "G"), kNoErr);
  EXPECT_EQ(Row().readTags(group, &p.header), kPartlyRestoredErr);
}

TEST_F(BookTagsTest, LongValuesAreCutToTheirFields) {
  AIArtHandle group = NewArt(kGroupArt);
  const BookParams written = Distinctive();
  ASSERT_EQ(Row().writeTags(group, &written.header), kNoErr);
  // 61 ASCII bytes followed by three-byte characters: あ takes bytes 61 to 63.
  std::string isbn(61, '1');
  isbn += "あいう";  // the first character straddles byte 63
  Tag(group, "c", isbn);
  BookParams p;
  SetBookFactoryNumbers(p);
  ASSERT_EQ(Row().readTags(group, &p.header), kNoErr);
  // The cut keeps whole characters only, so the あ that does not fit whole is dropped and the 61
  // ones remain.
  EXPECT_EQ(BookFieldText(p.isbnData), std::string(61, '1'));
}

TEST_F(BookTagsTest, PresetRecordRoundTripsAndKeepsItsOrder) {
  BookParams written = Distinctive();
  std::string text;
  WriteBookPreset(text, written.header);
  std::vector<std::string> keys;
  // Parsing starts after the first CRLF, so the record's name line ("$" and a tab) is not counted
  // as a key.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos;) {
    const std::size_t start = at + 2;
    const std::size_t tab = text.find('\t', start);
    if (tab == std::string::npos) break;
    keys.emplace_back(text.substr(start, tab - start));
    at = text.find("\r\n", tab);
  }
  ASSERT_GE(keys.size(), kBookPresetKeyOrder.size());
  EXPECT_EQ(keys.front(), "A");
  EXPECT_EQ(keys.back(), "A4");
  // The 8-bit copy d is written only to tags; a preset record never holds it.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "d"), 0);
  BookParams read;
  SetBookFactoryNumbers(read);
  // Index 0 is not kDefaultSettingIndex, so the stored font sizes are read as written; the next
  // test shows the default index resetting them.
  ReadBookPreset(text, read, 0);
  ExpectSameStored(written, read);

  // A record without the keys later versions added: z and a0 missing use O and Y, g missing is the
  // 13-digit form, no price text resets the price parts.
  const std::string older = "$\tOld\r\nA\t1\r\nO\t2\r\nY\t3\r\nc\t4-77777-123\r\n";
  BookParams p = Distinctive();
  ReadBookPreset(older, p, 0);
  EXPECT_EQ(p.isbnTextAlign, 1);
  EXPECT_EQ(p.textPlacement, 4);
  EXPECT_EQ(p.isbnForm, kIsbnForm13);
  // With no price text in the record, the price suffix is reset to "円＋税" instead of Distinctive's
  // "円".
  EXPECT_EQ(BookTextOf(p.priceSuffix), "円＋税");
  EXPECT_NEAR(p.isbnTextX, written.isbnTextX, 1e-9) << "R absent: the line stays";
}

// The initial settings size all three text styles as a 2.75 mm character (10.83 pt), whatever
// the record held.
TEST_F(BookTagsTest, InitialSettingsGiveTheStandardTextSize) {
  BookParams p = Distinctive();
  ReadBookPreset("$\tOld\r\nA\t1\r\n", p, kDefaultSettingIndex);
  EXPECT_DOUBLE_EQ(p.textStyle.fontSize, 10.83);
  EXPECT_DOUBLE_EQ(p.isbnTextStyle.fontSize, 10.83);
  EXPECT_DOUBLE_EQ(p.priceTextStyle.fontSize, 10.83);
}

TEST(BookFactory, FreshDefaultsUseThe13DigitForm) {
  BookParams p;
  SetBookFactoryNumbers(p);
  EXPECT_EQ(p.isbnForm, kIsbnForm13);
  // The factory ISBN data gives the 13-digit text line, with 3 as its check digit.
  EXPECT_EQ(CheckBookData(p).textLine, "ISBN978-4-77777-123-3");
}

}  // namespace
