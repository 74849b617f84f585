// GS1 element strings: check-digit completion of every SSCC or GTIN typed without it, and the
// FNC1 separators after fields of no predefined length. Expected values: the worked examples of the
// module's GS1 helpers and the GS1 General Specifications' modulo-10 check digit (section 7.9.1).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "symbologies/gs1/gs1_element_strings.h"
#include "symbologies/gs1/gs1_reading.h"

namespace {

enum class Key { kSscc, kGtin, kBoth };

struct CompletionRow {
  int line;
  Key key;
  const char* text;
  char delimiter;
  const char* skippable;
  const char* expected;
  std::size_t extraRoom = 16;  // buffer bytes beyond the text and its end zero
};

std::string Complete(const CompletionRow& r) {
  std::string input = r.text;
  std::vector<char> buffer(input.begin(), input.end());
  buffer.push_back('\0');
  buffer.resize(buffer.size() + r.extraRoom, '\x7f');
  if (r.key != Key::kGtin) {
    EXPECT_EQ(CompleteSsccCheckDigit(buffer, r.delimiter, r.skippable), 1);
  }
  if (r.key != Key::kSscc) {
    EXPECT_EQ(CompleteGtinCheckDigit(buffer, r.delimiter, r.skippable), 1);
  }
  return std::string(buffer.data());
}

TEST(Gs1ElementStrings, CheckDigitCompletion) {
  const CompletionRow rows[] = {
      // GTIN completed, and completed before the next AI; a check digit typed (even a wrong one,
      // which the check refuses) is never replaced (a typo would become another product's GTIN)
      {__LINE__, Key::kBoth, "(01)0490123456789", '(', "()", "(01)04901234567894"},
      {__LINE__, Key::kBoth, "(01)04901234567890", '(', "()", "(01)04901234567890"},
      {__LINE__, Key::kBoth, "(01)0490123456789(17)060721", '(', "()", "(01)04901234567894(17)060721"},
      // no delimiter at all: only a key that opens the data
      {__LINE__, Key::kBoth, "0104901234567890", 0, "", "0104901234567890"},
      {__LINE__, Key::kBoth, "010490123456789", 0, "", "0104901234567894"},
      // SSCC: 17 digits completed (check 0), 16 left alone
      {__LINE__, Key::kBoth, "(00)04901234567890123", '(', "()", "(00)049012345678901230"},
      {__LINE__, Key::kBoth, "(00)0490123456789012", '(', "()", "(00)0490123456789012"},
      // too few digits; a space that is not skippable; the same space skippable
      {__LINE__, Key::kBoth, "(01)049012345678", '(', "()", "(01)049012345678"},
      {__LINE__, Key::kBoth, "(01) 0490123456789", '(', "()", "(01) 0490123456789"},
      {__LINE__, Key::kBoth, "(01) 0490123456789", '(', "() ", "(01) 04901234567894"},
      // digits past the 13th: the text stays (the check names the length)
      {__LINE__, Key::kBoth, "(01)0490123456789012", '(', "()", "(01)0490123456789012"},
      // every key wherever it stands, each completed once; complete keys beside them stay
      {__LINE__, Key::kBoth, "(17)060721(01)0490123456789", '(', "()", "(17)060721(01)04901234567894"},
      {__LINE__, Key::kBoth, "(00)04901234567890123(01)0490123456789", '(', "()",
       "(00)049012345678901230(01)04901234567894"},
      {__LINE__, Key::kBoth, "(10)AB(01)0490123456789(02)0490123456789(00)049012345678901231", '(', "()",
       "(10)AB(01)04901234567894(02)04901234567894(00)049012345678901231"},
      {__LINE__, Key::kGtin, "(01)04901234567894(10)0490123456789", '(', "()", "(01)04901234567894(10)0490123456789"},
      {__LINE__, Key::kGtin, "01 0490123456789 02 0490123456789", ' ', "", "01 04901234567894 02 04901234567894"},
      // a delimiter among the field digits
      {__LINE__, Key::kGtin, "(01)049012(3)456789", '(', "()", "(01)049012(3)456789"},
      // AI 02 is a GTIN too; the SSCC routine leaves it
      {__LINE__, Key::kGtin, "[02]0490123456789", '[', "[]", "[02]04901234567894"},
      {__LINE__, Key::kSscc, "(02)0490123456789", '(', "()", "(02)0490123456789"},
      // a UTF-8 byte after the field ends the walk: the digit goes right after the field
      {__LINE__, Key::kGtin, "010490123456789\xef\xbc\x99", 0, "", "0104901234567894\xef\xbc\x99"},
      // an insertion needs room for the digit and the end zero: none, then exactly one byte more;
      // two keys need room for both or get neither
      {__LINE__, Key::kGtin, "(01)0490123456789", '(', "()", "(01)0490123456789", 0},
      {__LINE__, Key::kGtin, "(01)0490123456789", '(', "()", "(01)04901234567894", 1},
      {__LINE__, Key::kGtin, "(01)0490123456789(02)0490123456789", '(', "()", "(01)0490123456789(02)0490123456789", 1},
  };
  for (const CompletionRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << r.line << ": " << r.text);
    EXPECT_EQ(Complete(r), r.expected);
  }
}

// The separator shows as "<GS>" in the expected texts.
constexpr std::uint8_t kFnc1 = 251;

struct SeparatorRow {
  int line;
  std::string source;
  int result;
  std::string expected;  // when result is 1
  std::uint8_t separator = kFnc1;
};

std::string Separate(const std::string& source, std::uint8_t separator, int* result, std::size_t room = 256) {
  std::vector<std::uint8_t> src(1, static_cast<std::uint8_t>(source.size()));
  src.insert(src.end(), source.begin(), source.end());
  // A guard after the destination shows any write past its end.
  std::vector<std::uint8_t> dst(room + 8, 0xEE);
  *result = InsertGs1Separators(src, std::span(dst).first(room), separator, '(');
  for (std::size_t i = room; i < dst.size(); ++i) EXPECT_EQ(dst[i], 0xEE) << "written past the destination at " << i;
  EXPECT_LT(dst[0], room);
  std::string out;
  for (std::size_t i = 1; i <= dst[0]; ++i)
    out += dst[i] == separator ? std::string("<GS>") : std::string(1, static_cast<char>(dst[i]));
  return out;
}

std::string Repeat(const std::string& unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

// Without AI delimiters the text is read AI by AI, and every key on the way has its check digit
// checked (a wrong one was corrected into another product's key before).
TEST(Gs1ElementStrings, KeysOfUndelimitedData) {
  const struct {
    const char* text;
    const char* fault;
  } rows[] = {
      {"0104901234567894" "10ABC", ""},
      {"0104901234567890" "10ABC", "(01): チェックデジットは 4 です"},
      {"00049012345678901231", "(00): チェックデジットは 0 です"},
      {"1725123110ABC", ""},  // opens with no key
  };
  for (const auto& r : rows) EXPECT_EQ(Gs1FaultText(ReadGs1Text(r.text, "").fault), r.fault) << r.text;
}

TEST(Gs1ElementStrings, SeparatorsAfterFieldsOfNoPredefinedLength) {
  // "(9)a" repeated: 4 bytes each, and 5 with the separator before every AI but the first, so 51
  // give 5 * 51 - 1 = 254 bytes and 52 give 259, more than the length byte can hold.
  std::string fits;
  for (int i = 0; i < 51; ++i) fits += i == 0 ? "(9)a" : "(<GS>9)a";
  const SeparatorRow rows[] = {
      {__LINE__, "(01)04901234567894(17)060721(30)05(10)XYZ", 1, "(01)04901234567894(17)060721(30)05(<GS>10)XYZ"},
      {__LINE__, "(01)04901234567894(10)ABC(17)060721", 1, "(01)04901234567894(10)ABC(<GS>17)060721"},
      {__LINE__, "(421)x(10)y", 1, "(421)x(<GS>10)y"},
      {__LINE__, "(41)x(10)y", 1, "(41)x(10)y"},
      {__LINE__, "(4100)x(10)y", 1, "(4100)x(10)y"},
      {__LINE__, "(10)ABC", 1, "(10)ABC"},
      {__LINE__, "(123456)x(17)1", 1, "(123456)x(17)1"},
      {__LINE__, "(1234567)x(17)1", 0, ""},
      {__LINE__, "(10)ABC(1234567)x", 0, ""},
      {__LINE__, "", 0, ""},
      {__LINE__, "0104901234567894", 0, ""},
      {__LINE__, Repeat("(9)a", 51), 1, fits},
      {__LINE__, Repeat("(9)a", 52), 0, ""},
      // GS1 DataBar's separator code gets the same bound
      {__LINE__, Repeat("(9)a", 52), 0, "", 127},
  };
  for (const SeparatorRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << r.line << ": " << r.source.substr(0, 40));
    int result = -1;
    const std::string out = Separate(r.source, r.separator, &result);
    EXPECT_EQ(result, r.result);
    if (r.result == 1) {
      EXPECT_EQ(out, r.expected);
    }
  }
}

TEST(Gs1ElementStrings, SeparatorsStayWithinASmallDestination) {
  int result = -1;
  // 11 bytes and one separator need 12; a destination of 10 bytes holds 9.
  Separate("(421)x(10)y", kFnc1, &result, 10);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Separate("(421)x(10)y", kFnc1, &result, 13), "(421)x(<GS>10)y");
  EXPECT_EQ(result, 1);
}

}  // namespace
