// Parameter tags of barcode symbols: value texts, the writers and readers against the stand-in
// host's tag suite, and the two key layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "barcode/art/art_tags.h"
#include "tests/barcode/barcode_host.h"

namespace {

using barcode_test::BarcodeHostTest;

// One value and the exact text RealTagText must write for it.
struct RealCase {
  double value;
  const char* text;
};

// Negative values are written with "_" in place of "-", always with six decimals. For example,
// -1234.0000004 rounds to "_1234.000000", and 1e-7 becomes "0.000000".
TEST(RealTagText, WritesSixDecimalsWithUnderscoreForMinusAndReadsBack) {
  const RealCase cases[] = {
      {-0.5, "_0.500000"}, {0.0, "0.000000"}, {12.25, "12.250000"}, {-1234.0000004, "_1234.000000"},
      {1e-7, "0.000000"},  {2.5e6, "2500000.000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RealTagText(c.value), c.text) << c.value;
    // Six written decimals lose at most half of 1e-6. That is why 1e-7 reads back as 0 within
    // 5e-7.
    EXPECT_NEAR(*ParseRealTagText(c.text), c.value, 5e-7) << c.text;
  }
}

// A number tag is read whole, as the program writes it: leading blanks, a "+" and trailing blanks
// are taken; anything else after the number ("3.5mm", "12x", "1.5.2") is no number.
TEST(TagValueParsing, ReadsNumbersWholeAndRefusesWhatIsNotOne) {
  EXPECT_FALSE(ParseRealTagText(" 3.5mm"));
  EXPECT_EQ(ParseRealTagText(" 3.5 \t"), 3.5);
  EXPECT_EQ(ParseRealTagText("+2"), 2.0);
  EXPECT_EQ(ParseRealTagText("-2"), -2.0);
  EXPECT_EQ(ParseRealTagText("_0.500000"), -0.5);
  EXPECT_FALSE(ParseRealTagText(""));
  EXPECT_FALSE(ParseRealTagText("abc"));
  EXPECT_FALSE(ParseRealTagText("1.5.2"));
  // 1e999 overflows to infinity, which is refused as not finite.
  EXPECT_FALSE(ParseRealTagText("1e999")) << "not finite";
  EXPECT_FALSE(ParseRealTagText("nan"));
  // The short reader accepts exactly the int16 range, so -32768 reads but 32768 does not.
  EXPECT_EQ(ParseShortTagText("-32768"), std::int16_t{-32768});
  EXPECT_FALSE(ParseShortTagText("32768")) << "out of range";
  EXPECT_FALSE(ParseShortTagText("12x"));
  EXPECT_EQ(ParseShortTagText(" +12 "), std::int16_t{12});
  // Only one sign is taken.
  EXPECT_FALSE(ParseShortTagText("+-1"));
  EXPECT_EQ(ParseLongTagText("2147483647"), 2147483647);
  EXPECT_FALSE(ParseLongTagText("2147483648"));
  // The long reader takes whole numbers only, so "7.0" is refused.
  EXPECT_FALSE(ParseLongTagText("7.0"));
}

TEST(BoundedTagText, CutsAt255BytesOnACharacterBoundary) {
  const std::string ascii(256, 'a');
  EXPECT_EQ(BoundedTagText(ascii).size(), 255u) << "a text of 256 bytes loses its last byte";
  // 86 three-byte characters (258 bytes): 85 fill 255 bytes exactly; one more ASCII byte in front
  // moves the cut into the 85th character.
  std::string kana;
  for (int i = 0; i < 86; ++i) kana += "ア";
  EXPECT_EQ(BoundedTagText(kana).size(), 255u);
  // One ASCII byte plus 85 characters would need 256 bytes. The cut cannot split a three-byte
  // character, so 84 characters remain: 1 + 84 × 3 = 253.
  EXPECT_EQ(BoundedTagText("a" + kana).size(), 253u);
  EXPECT_EQ(BoundedTagText("short"), "short");
}

class ArtTagsTest : public BarcodeHostTest {};

// Bools are written as "1" and "0", and reals in the underscore form. The Pascal string's length
// byte of 3 keeps "xyz" and drops 'q'. One hundred three-byte characters (300 bytes) are cut to 85
// (255 bytes).
TEST_F(ArtTagsTest, WritersWriteStringTagsThatTheReadersReadBack) {
  AIArtHandle g = NewArt(kGroupArt);
  ASSERT_EQ(WriteBoolTag(g, "a", true), kNoErr);
  ASSERT_EQ(WriteBoolTag(g, "b", false), kNoErr);
  ASSERT_EQ(WriteShortTag(g, "c", -12), kNoErr);
  ASSERT_EQ(WriteLongTag(g, "d", 123456789), kNoErr);
  ASSERT_EQ(WriteRealTag(g, "e", -0.5), kNoErr);
  const std::uint8_t pascal[] = {3, 'x', 'y', 'z', 'q'};
  ASSERT_EQ(WritePascalTag(g, "f", pascal), kNoErr);
  std::string kana;
  for (int i = 0; i < 100; ++i) kana += "ア";
  ASSERT_EQ(WriteStringTag(g, "h", kana), kNoErr);
  EXPECT_EQ(TagText(g, "a"), "1");
  EXPECT_EQ(TagText(g, "b"), "0");
  EXPECT_EQ(TagText(g, "c"), "-12");
  EXPECT_EQ(TagText(g, "d"), "123456789");
  EXPECT_EQ(TagText(g, "e"), "_0.500000");
  EXPECT_EQ(TagText(g, "f"), "xyz");
  EXPECT_EQ(TagText(g, "h").size(), 255u);

  bool a = false, b = true;
  std::int16_t c = 0, flag16 = 0;
  std::int32_t d = 0;
  double e = 0;
  std::uint8_t f[256] = {};
  ASSERT_EQ(ReadBoolTag(g, "a", &a), kNoErr);
  ASSERT_EQ(ReadBoolTag(g, "b", &b), kNoErr);
  // ReadBoolTag also fills a 16-bit flag, with 1 for true.
  ASSERT_EQ(ReadBoolTag(g, "a", &flag16), kNoErr);
  ASSERT_EQ(ReadShortTag(g, "c", &c), kNoErr);
  ASSERT_EQ(ReadLongTag(g, "d", &d), kNoErr);
  ASSERT_EQ(ReadRealTag(g, "e", &e), kNoErr);
  ASSERT_EQ(ReadPascalTag(g, "f", f), kNoErr);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(flag16, 1);
  EXPECT_EQ(c, -12);
  EXPECT_EQ(d, 123456789);
  EXPECT_EQ(e, -0.5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(f + 1), f[0]), "xyz");
  // Seven bytes hold two three-byte characters plus the terminating zero. A third character would
  // not fit.
  char small[7];
  ASSERT_EQ(ReadStringTag(g, "h", std::span<char>(small)), kNoErr);
  EXPECT_STREQ(small, "アア") << "cut at a character boundary with its end zero";
}

// A missing tag returns kTagNotFoundErr, and a tag of another type returns kTagWrongTypeErr. A tag
// that is not a number returns kNoErr, keeps the output unchanged and raises the TagValueFaults
// counter instead.
TEST_F(ArtTagsTest, ReadersLeaveTheirOutputAloneOnMissingTagsAndNonNumbers) {
  AIArtHandle g = NewArt(kGroupArt);
  Tag(g, "t", "true");
  Tag(g, "n", "n/a");
  bool flag = true;
  EXPECT_EQ(ReadBoolTag(g, "missing", &flag), kTagNotFoundErr);
  EXPECT_TRUE(flag);
  ASSERT_EQ(ReadBoolTag(g, "t", &flag), kNoErr);
  EXPECT_FALSE(flag) << "only the exact text 1 is true";
  double r = 7;
  std::int16_t s = 7;
  const std::size_t faults = TagValueFaults();
  EXPECT_EQ(ReadRealTag(g, "n", &r), kNoErr);
  EXPECT_EQ(ReadShortTag(g, "n", &s), kNoErr);
  EXPECT_EQ(r, 7);
  EXPECT_EQ(s, 7);
  EXPECT_GT(TagValueFaults(), faults) << "the symbol's reading is refused by its caller";
  std::int32_t integer = 5;
  ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(g, "i", kTagInteger, &integer), kNoErr);
  EXPECT_EQ(ReadBoolTag(g, "i", &flag), kTagWrongTypeErr);
}

// The strict writer refuses a key already holding an integer tag. The lenient writer replaces it,
// but still returns any other error from the host.
TEST_F(ArtTagsTest, LenientPascalWriterAcceptsAKeyOfAnotherType) {
  AIArtHandle g = NewArt(kGroupArt);
  std::int32_t integer = 5;
  ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(g, "k", kTagInteger, &integer), kNoErr);
  const std::uint8_t text[] = {1, 'z'};
  EXPECT_EQ(WritePascalTag(g, "k", text), kTagWrongTypeErr);
  EXPECT_EQ(WritePascalTagLenient(g, "k", text), kNoErr);
  // The fault is armed on the set of key "m" only.
  app().faults.Fail("tag.set:m", FourCC("EXPT"));
  EXPECT_EQ(WritePascalTagLenient(g, "m", text), FourCC("EXPT")) << "other errors still count";
}

// "QAVI4" reads as the current layout, where keys are used as given. "1" reads as the older
// layout, where the key is the marker key without its last underscore followed by the given key.
TEST_F(ArtTagsTest, KeyLayoutFollowsTheMarkerValue) {
  AIArtHandle now = NewArt(kGroupArt);
  AIArtHandle old = NewArt(kGroupArt);
  Tag(now, "VKT_pvdla_CODE39__", "QAVI4");
  Tag(old, "VKT_pvdla_CODE39__", "1");
  ParamTagKeys keys;
  ASSERT_EQ(ParamTagKeys::Read(now, "VKT_pvdla_CODE39__", &keys), kNoErr);
  EXPECT_FALSE(keys.older());
  EXPECT_EQ(keys.Key("A"), "A");
  ASSERT_EQ(ParamTagKeys::Read(old, "VKT_pvdla_CODE39__", &keys), kNoErr);
  EXPECT_TRUE(keys.older());
  EXPECT_EQ(keys.Key("A"), "VKT_pvdla_CODE39_A");
  EXPECT_EQ(ParamTagKeys("VKT_pvdla_PDF417__", "QAVI5").Key("Q0"), "Q0");
  // A symbology whose own value alone marks the current layout reads any other value as older.
  EXPECT_FALSE(ParamTagKeys("VKT_pvdla_PDF417__", "QAVI5", "QAVI5").older());
  EXPECT_TRUE(ParamTagKeys("VKT_pvdla_PDF417__", "QAVI4", "QAVI5").older());
  ASSERT_EQ(ParamTagKeys::Read(now, "VKT_pvdla_CODE39__", &keys, "QAVI5"), kNoErr);
  EXPECT_TRUE(keys.older());
  // Reading the layout of an object without the marker tag is an error.
  EXPECT_EQ(ParamTagKeys::Read(NewArt(kGroupArt), "VKT_pvdla_CODE39__", &keys), kTagNotFoundErr);
}

// 70,000 bytes are written to one tag. A limit one byte short is refused with the output
// unchanged. An exact limit returns every byte.
TEST_F(ArtTagsTest, LongTextTagsKeepEveryByteAndRefuseWhatDoesNotFit) {
  AIArtHandle g = NewArt(kGroupArt);
  std::string data;
  // The bytes run from 0x81 to 0xE4 repeatedly, which is not valid UTF-8. The round trip therefore
  // shows that the bytes are not checked or recoded.
  for (int i = 0; i < 70000; ++i) data += static_cast<char>(0x81 + i % 100);  // no UTF-8
  ASSERT_EQ(WriteLongTextTag(g, "H", data), kNoErr);
  std::string back = "unchanged";
  EXPECT_EQ(ReadLongTextTag(g, "H", 69999, &back), kTagTooLongErr);
  EXPECT_EQ(back, "unchanged");
  ASSERT_EQ(ReadLongTextTag(g, "H", 70000, &back), kNoErr);
  EXPECT_EQ(back, data);
  EXPECT_EQ(ReadLongTextTag(g, "missing", 10, &back), kTagNotFoundErr);
}

// Only keys with the assignment prefix are copied, so the barcode tag stays behind. A failure
// while setting a copied tag is returned.
TEST_F(ArtTagsTest, CopyAssignTagsTakesOnlyAssignmentKeys) {
  const AIArtHandle from = NewArt(kPathArt);
  const AIArtHandle to = NewArt(kPathArt);
  Tag(from, "VKT_pvdla_Assign_L", "A");
  Tag(from, "VKT_pvdla_Barcode", "Loc");
  Tag(from, "VKT_pvdla_Assign_Delta", "2");
  ASSERT_EQ(CopyAssignTags(from, to), kNoErr);
  EXPECT_EQ(TagText(to, "VKT_pvdla_Assign_L"), "A");
  EXPECT_EQ(TagText(to, "VKT_pvdla_Assign_Delta"), "2");
  EXPECT_EQ(TagText(to, "VKT_pvdla_Barcode"), "<missing>");
  app().faults.Fail("tag.set:VKT_pvdla_Assign_L", FourCC("INJ!"));
  EXPECT_EQ(CopyAssignTags(from, NewArt(kPathArt)), FourCC("INJ!"));
}

}  // namespace
