// Text helpers: formatting, length-prefixed texts, replacement, UTF-8 / Shift_JIS tests and the
// conversions through the host's character-encoding service.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "plugin/ai_error.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"
#include "tests/plugin/module_fixture.h"

namespace {

using module_test::ModuleTest;

TEST(ToPascalString, MakesLengthPrefixedTextsUpTo255Bytes) {
  std::string b255(255, 'x');
  b255.push_back('\0');
  b255.push_back('\0');
  unsigned char* p = ToPascalString(b255.data());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(PascalView(p), std::string(255, 'x'));

  std::string b256(256, 'y');
  b256.push_back('\0');
  const std::string before = b256;
  EXPECT_EQ(ToPascalString(b256.data()), nullptr);
  EXPECT_EQ(b256, before);

  char empty[2] = "";
  ASSERT_NE(ToPascalString(empty), nullptr);
  EXPECT_EQ(empty[0], 0);
}

TEST(ReplaceAll, ResumesAfterEachReplacement) {
  struct Row {
    const char *text, *find, *replacement, *result;
  } rows[] = {
      {"aaaa", "aa", "b", "bb"},
      {"a", "a", "aa", "aa"},
      {"abc", "", "x", "abc"},
      {"1\\2\\", "\\", "\xC2\xA5", "1\xC2\xA5" "2\xC2\xA5"},
      {"no match", "zz", "y", "no match"},
  };
  for (const Row& r : rows) EXPECT_EQ(ReplaceAll(r.text, r.find, r.replacement), r.result) << r.text;
}

TEST(IsValidUtf8, GivesTheDefaultForPureAscii) {
  struct Row {
    std::string text;
    int result;
  } rows[] = {
      {"abc", 7},
      {"", 7},
      {"\xC3\xA9", 1},                  // é
      {"\xE9", 0},                      // é in Latin-1
      {"a\xE3\x81", 0},                 // cut at the end of the text
      {"\xE3\x81\x82\xF0\x9F\x98\x80", 1},
      {"\xC0\xAF", 1},                  // overlong forms are not refused
      {"\xFE", 0},
  };
  for (const Row& r : rows) EXPECT_EQ(IsValidUtf8(r.text, 7), r.result) << r.text;
}

// What passes is exactly what the host's Unicode strings take: file texts are checked with this
// before they are shown.
TEST_F(ModuleTest, WellFormedUtf8IsWhatTheHostAccepts) {
  Start();
  struct Row {
    std::string text;
    bool wellFormed;
  } rows[] = {
      {"", true},
      {"abc\t", true},
      {"\xE3\x81\x82\xF0\x9F\x98\x80\xC2\xA5", true},
      {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", true},  // U+FFFF, U+10FFFF
      {"4912\xFF" "34567890", false},
      {"\xE9", false},                     // Latin-1
      {"a\xE3\x81", false},               // cut at the end
      {"\xE3\x41\x82", false},           // continuation missing
      {"\xC0\xAF", false},                // overlong "/"
      {"\xE0\x80\xAF", false},           // overlong "/"
      {"\xED\xA0\x80", false},           // surrogate
      {"\xF4\x90\x80\x80", false},      // above U+10FFFF
      {"\x82\xA0", false},                // Shift_JIS あ
  };
  for (const Row& r : rows) {
    EXPECT_EQ(IsWellFormedUtf8(r.text), r.wellFormed) << r.text;
    bool hostTakesIt = true;
    try {
      ToHostText(r.text);
    } catch (const ai::Error&) {
      hostTakesIt = false;
    }
    EXPECT_EQ(hostTakesIt, r.wellFormed) << r.text;
  }
}

// Text from files made what the host takes: a surrogate pair written as two three-byte forms gives
// its character, every other refused form one U+FFFD; and over seeded random bytes the result is
// always well-formed and well-formed text comes back unchanged.
TEST_F(ModuleTest, WellFormedUtf8CombinesSurrogatePairsAndReplacesWhatTheHostRefuses) {
  Start();
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Row {
    std::string text, expected;
    std::size_t replaced;
  } rows[] = {
      {"\xE7\x94\xB0\xED\xA0\xBD\xED\xB8\x80!", "\xE7\x94\xB0\xF0\x9F\x98\x80!", 0},  // CESU-8 U+1F600
      {"a\xC0\x80" "b", "a" + r + "b", 1},                                         // overlong NUL
      {"\xE0\x80\xAF", r, 1},                                                      // overlong "/"
      {"\xF8\x88\x80\x80\x80x", r + "x", 1},                                        // five-byte form
      {"\xFC\x84\x80\x80\x80\x80", r, 1},                                         // six-byte form
      {"\xF4\x90\x80\x80", r, 1},                                                   // above U+10FFFF
      {"\xED\xA0\xBD" "x", r + "x", 1},                                              // a high surrogate alone
      {"\xED\xB8\x80", r, 1},                                                       // a low surrogate alone
      {"\xE5\x90\x8D\xE5\x89\x8D\xFF", "\xE5\x90\x8D\xE5\x89\x8D" + r, 1},             // 名前 and FF
      {"ab\xE3\x81", "ab" + r, 1},                                                   // cut at the end
      {"\x82\xA0", r + r, 2},                                                        // Shift_JIS あ
      {"\xE3\x81\x82\xF0\x9F\x98\x80", "\xE3\x81\x82\xF0\x9F\x98\x80", 0},                 // already well-formed
  };
  for (const Row& row : rows) {
    std::size_t replaced = 99;
    EXPECT_EQ(WellFormedUtf8(row.text, &replaced), row.expected) << row.text;
    EXPECT_EQ(replaced, row.replaced) << row.text;
  }
  const unsigned seed = 7706;
  std::mt19937 random(seed);
  const std::string pieces[] = {"a", "\xC0", "\xC2", "\xE3", "\xED", "\xF0", "\xF4", "\xF8", "\xFC", "\xFE", "\x80",
                                "\xA0", "\xBF", "\xED\xA0\xBD", "\xED\xB8\x80", "\xE3\x81\x82", "\xF0\x9F\x98\x80"};
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    for (std::size_t n = random() % 12; n > 0; --n) text += pieces[random() % std::size(pieces)];
    const std::string made = WellFormedUtf8(text);
    ASSERT_TRUE(IsWellFormedUtf8(made)) << "seed " << seed << ": " << text;
    EXPECT_NO_THROW(ToHostText(made));
    EXPECT_EQ(WellFormedUtf8(made), made);
  }
}

// Shift_JIS read without losing what converts: a lead byte with a trail byte that the host cannot
// map is one U+FFFD, a byte that starts no character is one; the fix-ups only when asked.
TEST_F(ModuleTest, ShiftJisToUtf8ReplacesOnlyWhatTheHostCannotConvert) {
  Start();
  const std::string r = "\xEF\xBF\xBD";
  struct Row {
    std::string sjis;
    unsigned fixUps;
    std::string expected;
    std::size_t replaced;
  } rows[] = {
      {"\x82\xA0\x85\x40" "bad", kNoFixUps, "\xE3\x81\x82" + r + "bad", 1},   // あ, 85 40 unmapped, bad
      {"x\xFFy\x80z", kNoFixUps, "x" + r + "y" + r + "z", 2},
      {"\x82\xA0\x82", kNoFixUps, "\xE3\x81\x82" + r, 1},                      // a lead byte at the end
      {"\xB1\x5C\x7E", kNoFixUps, "\xEF\xBD\xB1\\\xE2\x80\xBE", 0},               // ｱ, "\", overline
      {"\xB1\x5C\x7E", kYenForBackslash | kTildeForOverline, "\xEF\xBD\xB1\xC2\xA5~", 0},
      {"", kNoFixUps, "", 0},
  };
  for (const Row& row : rows) {
    std::size_t replaced = 99;
    EXPECT_EQ(ShiftJisToUtf8(row.sjis, kEncodingShiftJis, row.fixUps, &replaced), row.expected) << row.sjis;
    EXPECT_EQ(replaced, row.replaced) << row.sjis;
  }
  // Many unmapped characters among good ones: each found, the rest kept.
  std::string many, expected;
  for (int i = 0; i < 200; ++i) {
    many += i % 7 == 0 ? "\x85\x40" : "\x8A\xBF";  // 85 40 unmapped, 8A BF 漢
    expected += i % 7 == 0 ? r : "\xE6\xBC\xA2";
  }
  EXPECT_EQ(ShiftJisToUtf8(many, kEncodingShiftJis, kNoFixUps), expected);
}

TEST(HasHalfWidthKana, SkipsDoubleByteCharacters) {
  EXPECT_EQ(HasHalfWidthKana("\x83\x41"), 0);   // full-width katakana ア
  EXPECT_EQ(HasHalfWidthKana("\xB1"), 1);       // half-width ｱ
  EXPECT_EQ(HasHalfWidthKana("AB\x82\xA0\xDF"), 1);
  EXPECT_EQ(HasHalfWidthKana("\x81"), 0);       // a lone lead byte
  EXPECT_EQ(HasHalfWidthKana("\x88\xA1"), 0);   // 0xA1 as a trail byte
}

TEST(FormatBounded, WritesAtMost128Bytes) {
  char out[kFormatBoundedBytes];
  EXPECT_EQ(FormatBounded(out, "%s%02d", "BCQAVI7_Menu_", 7), 15);
  EXPECT_STREQ(out, "BCQAVI7_Menu_07");
  const std::string longText(200, 'z');
  EXPECT_EQ(FormatBounded(out, "%s", longText.c_str()), -1);
  EXPECT_EQ(std::strlen(out), 128u);
}

TEST(ReplaceBackslashWithYen, StaysWithinTheBuffer) {
  char buf[8] = "a\\b\\c\\";  // 6 bytes; every "\" grows the text by one byte
  ReplaceBackslashWithYen(buf);
  EXPECT_STREQ(buf, "a\xC2\xA5" "b\xC2\xA5" "c");  // the last yen does not fit and is not split
  char over[16] = "x\xE2\x80\xBEy";
  ReplaceOverlineWithTilde(over);
  EXPECT_STREQ(over, "x~y");
}

TEST_F(ModuleTest, FormatStringReadsUtf16ValuesAndBoundsItsOutput) {
  Start();
  EXPECT_EQ(FormatToString("%s: %03d %.2f %x %c%%", u"バーコード", 7, 1.5, 255u, static_cast<int>(u'名')),
            "バーコード: 007 1.50 ff 名%");
  EXPECT_EQ(FormatToString("[%-6s|%4.2s]", u"ab", u"xyz"), "[ab    |  xy]");
  char small[10];
  EXPECT_EQ(FormatString(small, "%s", u"あいうえ"), kEncodingBufferTooShortErr);
  EXPECT_STREQ(small, "あいう") << "cut before the character that does not fit";
  char room[32];
  EXPECT_EQ(FormatString(room, "%02d,%02d,", 3, 14), kNoErr);
  EXPECT_STREQ(room, "03,14,");
  EXPECT_THROW(FormatToString("%d"), ai::Error) << "a missing value";
  EXPECT_THROW(FormatToString("%s", 5), ai::Error) << "%s needs a UTF-16 text";
  EXPECT_THROW(FormatToString("\xE9%d", 5), ai::Error) << "a format that is not UTF-8";
}

TEST_F(ModuleTest, ConvertTextEncodingShowsYenAndTilde) {
  Start();
  char buf[16] = "\x5C\x7E";
  ConvertTextEncoding(buf, false, kEncodingShiftJis);
  EXPECT_STREQ(buf, "\xC2\xA5~");

  char utf8[16] = "\xE3\x81\x82";  // valid UTF-8 is left alone with the skip flag
  ConvertTextEncoding(utf8, true, kEncodingShiftJis);
  EXPECT_STREQ(utf8, "\xE3\x81\x82");

  char tooLong[6] = "\x82\xA0\x82\xA2";  // あい: 6 bytes of UTF-8 into room for 5
  ConvertTextEncoding(tooLong, false, kEncodingShiftJis);
  EXPECT_STREQ(tooLong, "\xE3\x81\x82");

  // A result that does not fit gets the same fix-ups before it is cut: "\" and three overlines
  // are 10 bytes of UTF-8 for room 7, and "¥~~~" fits.
  char cut[8] = "\x5C\x7E\x7E\x7E";
  ConvertTextEncoding(cut, false, kEncodingShiftJis);
  EXPECT_STREQ(cut, "\xC2\xA5~~~");

  char broken[8] = "\x82";  // a lead byte without its trail byte
  ConvertTextEncoding(broken, false, kEncodingShiftJis);
  EXPECT_STREQ(broken, "");
}

TEST_F(ModuleTest, ConvertIfEncodableRefusesBackslashAndYen) {
  Start();
  char backslash[16] = "a\\b";
  EXPECT_EQ(ConvertIfEncodable(backslash, false, kEncodingShiftJis), nullptr);
  EXPECT_STREQ(backslash, "a\\b");
  char yen[16] = "a\xC2\xA5";
  EXPECT_EQ(ConvertIfEncodable(yen, true, kEncodingShiftJis), nullptr);
  char kana[16] = "\xE3\x81\x82";
  ASSERT_NE(ConvertIfEncodable(kana, false, kEncodingShiftJis), nullptr);
  EXPECT_STREQ(kana, "\x82\xA0");
}

TEST_F(ModuleTest, ConvertTextInPlaceReportsAFailureWithAnEmptyText) {
  Start();
  char kana[16] = "\xE3\x81\x82" "A";
  EXPECT_EQ(ConvertTextInPlace(kana), kNoErr);
  EXPECT_STREQ(kana, "\x82\xA0" "A");
  char emoji[16] = "A\xF0\x9F\x98\x80";  // no Shift_JIS code
  EXPECT_NE(ConvertTextInPlace(emoji), kNoErr);
  EXPECT_STREQ(emoji, "");
}

}  // namespace
