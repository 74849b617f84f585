// Text utilities of the encoders, the book code and the data merge.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "barcode/text_utils.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(IsShiftJisKanjiOnly, KanjiModeRangesOnly) {
  struct Row {
    std::string raw;
    int result;
    const char* why;
  } rows[] = {
      {"\x88\x9F", 1, "亜, the first level-1 kanji"},
      {"\x81\x40\x9F\xFC\xE0\x40\xEB\xBF", 1, "the four ends of the kanji-mode ranges"},
      {"", 0, "empty"},
      {"\x88", 0, "odd length"},
      {"\x88\x9F" "A", 0, "odd length after a kanji"},
      {"AB", 0, "ASCII pair"},
      {"\xEB\xC0", 0, "0xEBC0 is past 0xEBBF"},
      {"\xF0\x40", 0, "user-defined area F040"},
      {"\x88\x7F", 0, "trail 0x7F"},
      {"\x88\x3F", 0, "trail below 0x40"},
      {"\xA0\x40", 0, "half-width katakana as a lead"},
  };
  for (const Row& r : rows) EXPECT_EQ(IsShiftJisKanjiOnly(Bytes(r.raw)), r.result) << r.why;
}

// Oracle: Unicode's general category Nd (Python's unicodedata agrees for every code point).
TEST(HasNonAsciiDecimalDigit, DecimalDigitsBeyondAsciiOnly) {
  struct Row {
    std::string text;
    bool result;
    const char* why;
  } rows[] = {
      {"", false, "empty"},
      {"0123456789 -/.", false, "ASCII digits and separators"},
      {"\xEF\xBC\x90", true, "full-width zero U+FF10"},
      {"12\xEF\xBC\x99", true, "full-width nine U+FF19 after ASCII digits"},
      {"\xEF\xBC\x8F\xEF\xBC\x9A", false, "full-width solidus and colon around the digits"},
      {"\xD9\xA0", true, "Arabic-Indic zero U+0660"},
      {"\xE0\xA5\xAF", true, "Devanagari nine U+096F"},
      {"\xF0\x9D\x9F\x8E", true, "mathematical bold zero U+1D7CE (four bytes)"},
      {"\xE2\x91\xA0\xC2\xB9\xE4\xB8\x80", false, "circled one, superscript one and kanji one are no decimal digits"},
      {"\xE3\x80\x80\xE3\x83\xBC", false, "ideographic space and long-vowel mark"},
      {"\xEF\xBC", false, "a full-width digit cut short"},
      {"\xB9\xEF\xBC\x91", true, "a stray byte, then a full-width one"},
      {"\xC0\x91", false, "an overlong form is no character"},
  };
  for (const Row& r : rows) EXPECT_EQ(HasNonAsciiDecimalDigit(r.text), r.result) << r.why;
}

// Rows and cells by the Shift_JIS arithmetic, oracle JIS X 0208:1997 Table 1 (and Python's
// "shift_jis" codec, which agrees cell for cell); the seven cells read otherwise, Unicode's CP932.TXT
// against JIS0208.TXT.
TEST(ReadShiftJisCharacter, AssignedCellsTheSevenAndJisX0201) {
  using R = JisReading;
  struct Row {
    std::string sjis;
    std::size_t bytes;
    R reading;
    const char* why;
  } rows[] = {
      {"", 0, R::kAsWritten, "empty"},
      {"A\x81", 1, R::kAsWritten, "JIS X 0201 Roman"},
      {"\x7F", 1, R::kAsWritten, "a control"},
      {"\xA1", 1, R::kAsWritten, "half-width katakana"},
      {"\x81\x40", 2, R::kAsWritten, "row 1 cell 1"},
      {"\x81\xAC", 2, R::kAsWritten, "row 2 cell 14"},
      {"\x81\xB8", 2, R::kAsWritten, "row 2 cell 26"},
      {"\x81\xFC", 2, R::kAsWritten, "row 2 cell 94"},
      {"\x81\xAD", 2, R::kNoCharacter, "row 2 cell 15, unassigned"},
      {"\x84\xBE", 2, R::kAsWritten, "row 8 cell 32, its last"},
      {"\x84\xBF", 2, R::kNoCharacter, "row 8 cell 33"},
      {"\x87\x40", 2, R::kNoCharacter, "① in NEC row 13"},
      {"\x87\x8A", 2, R::kNoCharacter, "㈱ in NEC row 13"},
      {"\x88\x9F", 2, R::kAsWritten, "亜 (16-1)"},
      {"\x98\x72", 2, R::kAsWritten, "the last level-1 kanji (47-51)"},
      {"\x98\x73", 2, R::kNoCharacter, "47-52"},
      {"\xEA\xA4", 2, R::kAsWritten, "熙, added in 1990 (84-6)"},
      {"\xEA\xA5", 2, R::kNoCharacter, "84-7"},
      {"\xED\x95", 2, R::kNoCharacter, "﨑 in the NEC-selected IBM extension"},
      {"\xFB\xFC", 2, R::kNoCharacter, "髙 in the IBM extension"},
      {"\xF0\x40", 2, R::kNoCharacter, "user-defined area"},
      {"\x80\xA0", 1, R::kNoCharacter, "a byte of neither standard"},
      {"\x88", 1, R::kNoCharacter, "a lead byte without its trail"},
      {"\x88\x7F", 1, R::kNoCharacter, "trail 0x7F"},
      {"\x81\x5F", 2, R::kOtherCharacter, "＼, reverse solidus in JIS X 0208"},
      {"\x81\x60", 2, R::kOtherCharacter, "～, wave dash 〜 in JIS X 0208"},
      {"\x81\x61", 2, R::kOtherCharacter, "∥, double vertical line ‖ in JIS X 0208"},
      {"\x81\x7C", 2, R::kOtherCharacter, "－, minus sign − in JIS X 0208"},
      {"\x81\x91", 2, R::kOtherCharacter, "￠, cent sign ¢ in JIS X 0208"},
      {"\x81\x92", 2, R::kOtherCharacter, "￡, pound sign £ in JIS X 0208"},
      {"\x81\xCA", 2, R::kOtherCharacter, "￢, not sign ¬ in JIS X 0208"},
      {"\x81\x5C", 2, R::kAsWritten, "―, horizontal bar in both"},
      {"\x81\x5E", 2, R::kAsWritten, "／ beside ＼"},
      {"\x81\x7B", 2, R::kAsWritten, "＋ beside －"},
  };
  for (const Row& r : rows) {
    const ShiftJisCharacter c = ReadShiftJisCharacter(Bytes(r.sjis));
    EXPECT_EQ(c.bytes, r.bytes) << r.why;
    EXPECT_EQ(c.reading, r.reading) << r.why;
  }
}

// The C text in a 64-byte buffer after EscapeBackslashAsYen, and its result.
std::pair<std::string, int> Escape(const std::string& text, std::size_t capacity = 64) {
  std::vector<char> buffer(capacity, '#');
  std::memcpy(buffer.data(), text.c_str(), std::min(text.size() + 1, capacity));
  const int replaced = EscapeBackslashAsYen(buffer);
  return {std::string(buffer.data(), strnlen(buffer.data(), capacity)), replaced};
}

TEST(EscapeBackslashAsYen, GrowsTheTextUpTo63Bytes) {
  EXPECT_EQ(Escape("\\1,200"), std::make_pair(std::string("\xC2\xA5" "1,200"), 1));
  EXPECT_EQ(Escape("no yen"), std::make_pair(std::string("no yen"), 0));
  EXPECT_EQ(Escape(""), std::make_pair(std::string(), 0));
  // 61 bytes with three backslashes: two become yen signs (63 bytes), the third stays.
  const std::string text61 = "\\" + std::string(29, 'a') + "\\" + std::string(29, 'b') + "\\";
  ASSERT_EQ(text61.size(), 61u);
  const auto [out, replaced] = Escape(text61);
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(out, "\xC2\xA5" + std::string(29, 'a') + "\xC2\xA5" + std::string(29, 'b') + "\\");
  EXPECT_EQ(out.size(), 63u);
  // 62 bytes are left alone.
  EXPECT_EQ(Escape("\\" + std::string(61, 'x')).second, 0);
}

TEST(EscapeBackslashAsYen, StaysInsideASmallBuffer) {
  // A buffer of 8 bytes: the text may grow to 7 bytes and keeps its end zero.
  EXPECT_EQ(Escape("\\\\\\\\", 8), std::make_pair(std::string("\xC2\xA5\xC2\xA5\xC2\xA5\\"), 1));
  // A buffer without an end zero is not a text.
  std::vector<char> full(4, '\\');
  EXPECT_EQ(EscapeBackslashAsYen(full), 0);
  EXPECT_EQ(std::string(full.begin(), full.end()), "\\\\\\\\");
}

TEST(AddAiBracketPair, AppendsTheDelimiterAndItsPartner) {
  struct Row {
    char c;
    int result;
    const char* set;
  } rows[] = {
      {'(', 1, "()"}, {')', 1, ")("}, {'<', 1, "<>"}, {'[', 1, "[]"}, {'{', 1, "{}"}, {'#', 1, "##"},
      {' ', 1, "  "}, {':', 0, ""},   {'A', 0, ""},   {'z', 0, ""},   {'7', 0, ""},   {'\xA5', 0, ""},
  };
  for (const Row& r : rows) {
    std::string set;
    EXPECT_EQ(AddAiBracketPair(r.c, set), r.result) << r.c;
    EXPECT_EQ(set, r.set) << r.c;
  }
}

TEST(IsMatchingAiBracket, DelimiterOrPartnerInBothDirections) {
  struct Row {
    char c, delimiter;
    int result;
  } rows[] = {
      {')', '(', 1}, {'(', '(', 1}, {'[', ']', 1}, {']', ']', 1}, {'>', '<', 1}, {'{', '}', 1},
      {'#', '#', 1}, {'(', '#', 0}, {')', '[', 0}, {'A', 'A', 0}, {'1', '1', 0}, {'\x80', '\x80', 0},
      {'\0', '\0', 0},  // no delimiter found: nothing counts as one
  };
  for (const Row& r : rows) EXPECT_EQ(IsMatchingAiBracket(r.c, r.delimiter), r.result) << r.c << " " << r.delimiter;
}

TEST(TrimPartialUtf8, RemovesACutSequenceAtTheEnd) {
  struct Row {
    std::string text;
    std::size_t removed;
  } rows[] = {
      {"abc\xE3\x81", 2},             // あ cut after two of three bytes
      {"abc\xE3", 1},
      {"abc\xE3\x81\x82", 0},         // complete
      {"\xC3", 1},                    // é cut
      {"\xC3\xA9", 0},
      {"a\xF0\x9F\x98", 3},           // 😀 cut after three of four bytes
      {"\xF0\x9F", 2},
      {"\xF8\x80\x80\x80", 4},        // a 5-byte lead 4 bytes from the end
      {"x\xFC\x80\x80\x80\x80", 5},   // a 6-byte lead 5 bytes from the end
      {"\x80\x80", 0},                // continuation bytes alone are not examined
      {"", 0},
      {"plain", 0},
  };
  for (const Row& r : rows) {
    std::string text = r.text;
    EXPECT_EQ(TrimPartialUtf8(text), r.removed) << r.text;
    EXPECT_EQ(text, r.text.substr(0, r.text.size() - r.removed));
  }
}

TEST(TrimPartialCharacter, ByEncoding) {
  struct Row {
    std::string text;
    std::int32_t encoding;
    std::string result;
  } rows[] = {
      {"ab\x82", 256, "ab"},             // a Shift_JIS lead byte at the end
      {"\x82\xA0\x82", 256, "\x82\xA0"},  // あ, then a cut lead
      {"\x82\x82", 256, "\x82\x82"},      // a lead taking a lead-valued trail byte: complete
      {"ab\xB1", 256, "ab\xB1"},          // half-width katakana is a single byte
      {"ab\xE3\x81", 1, "ab"},            // UTF-8
      {"ab\x82", 16, "ab\x82"},           // other encodings: nothing
  };
  for (const Row& r : rows) {
    std::string text = r.text;
    TrimPartialCharacter(text, r.encoding);
    EXPECT_EQ(text, r.result) << r.encoding;
  }
}

TEST(CopyPascalString, BoundedBySourceAndDestination) {
  const std::uint8_t source[] = {3, 'a', 'b', 'c', 'z'};
  std::uint8_t dest[256] = {};
  CopyPascalString(source, dest);
  EXPECT_EQ(std::string(dest + 1, dest + 1 + dest[0]), "abc");

  // A length byte that claims more than the source holds copies what is there.
  const std::uint8_t lying[] = {200, 'x', 'y'};
  CopyPascalString(lying, dest);
  EXPECT_EQ(std::string(dest + 1, dest + 1 + dest[0]), "xy");

  std::uint8_t small[3] = {};
  CopyPascalString(source, small);
  EXPECT_EQ(small[0], 2);
  EXPECT_EQ(small[2], 'b');
  CopyPascalString({}, small);
  EXPECT_EQ(small[0], 0);
}

TEST(OverlayNumberSuffix, KeepsTheTemplateLength) {
  EXPECT_EQ(OverlayNumberSuffix("0000", 12), "0012");
  EXPECT_EQ(OverlayNumberSuffix("No.000", 7), "No.007");
  EXPECT_EQ(OverlayNumberSuffix("00", 123), "123");
  EXPECT_EQ(OverlayNumberSuffix("000", 123), "123");
  EXPECT_EQ(OverlayNumberSuffix("", 5), "5");
  EXPECT_EQ(OverlayNumberSuffix("00000", -3), "000-3");
}

}  // namespace
