// GS1 element strings: the FNC1 separators after fields of no predefined length. Expected values:
// the worked examples of the module's GS1 helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "symbologies/gs1/gs1_element_strings.h"
#include "symbologies/gs1/gs1_reading.h"

namespace {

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
