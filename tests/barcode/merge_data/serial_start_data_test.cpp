// The typed check characters of a serial start: found as the symbology's check-and-correct option
// takes them (the last ones of the encoded characters), left out of the sequence, and put back in
// every copy as far from the end as they stood, each replaced by the one the check computes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "barcode/check_digits.h"
#include "barcode/merge_data/serial_start_data.h"

namespace {

TEST(SerialStartDataTest, TypedCheckCharactersLeaveTheSequence) {
  struct Row {
    const char* value;
    std::size_t count, begin, end;  // end npos: the whole value
    const char* sequence;
  };
  const Row rows[] = {
      {"12345", 1, 0, std::string::npos, "1234"},
      // two check digits a space apart: the space between them leaves with them
      {"1234 5 6", 2, 0, std::string::npos, "1234 "},
      // start and stop characters typed in the data stand outside the range
      {"A12345B", 1, 1, 6, "A1234B"},
      {"1234-", 1, 0, std::string::npos, "123-"},
      // fewer encoded characters than check characters: nothing is marked
      {"5", 2, 0, std::string::npos, "5"},
      {"AB-", 1, 0, std::string::npos, "AB-"},
  };
  for (const Row& r : rows) {
    SerialStartData start{r.value, true};
    MarkTypedCheckCharacters(&start, r.count, r.begin, r.end == std::string::npos ? start.value.size() : r.end,
                             IsAsciiDigit);
    EXPECT_EQ(SequenceStartValue(start), r.sequence) << r.value;
  }
}

TEST(SerialStartDataTest, EachCopyTakesTheCheckCharactersComputedForItsOwnData) {
  // A stand-in check that shows what it was given: the data's digit count, then "K" for a second.
  const auto check = [](std::string_view data) -> std::optional<std::string> {
    if (data.find('!') != std::string_view::npos) return std::nullopt;  // refused data
    const std::string count(1, static_cast<char>('0' + CountSerialDigits(data) % 10));
    return data.find(' ') != std::string_view::npos ? count + "K" : count;
  };
  struct Row {
    const char* start;
    std::size_t count;
    const char* value;
    std::optional<std::string> copy;
  };
  const Row rows[] = {
      // the data handed to the check hold the typed characters in their place (5 digits)
      {"12345", 1, "1240", "12405"},
      // a carry's new digit comes first: the check characters keep their place from the end
      {"99-9", 1, "100-", "100-4"},
      {"1234 5 6", 2, "1235 ", "1235 6 K"},
      {"12345--", 1, "12350--", "123506--"},
      // the value is shorter than what followed the check characters
      {"1---", 1, "--", std::nullopt},
      // the check refuses the data, or gives another count of characters
      {"12!5", 1, "13!", std::nullopt},
      {"12 5", 1, "13 ", std::nullopt},
  };
  for (const Row& r : rows) {
    SerialStartData start{r.start, true};
    MarkTypedCheckCharacters(&start, r.count, 0, start.value.size(), IsAsciiDigit);
    EXPECT_EQ(SerialCopyWithCheck(start, r.value, check), r.copy) << r.start << " " << r.value;
  }
  // A start without typed check characters: the value is the copy's data.
  EXPECT_EQ(SerialCopyWithCheck(SerialStartData{"12345", false}, "12346", check), "12346");
}

TEST(SerialStartDataTest, ACopyKeepsTheDigitsItsSymbolDoesNotEncode) {
  struct Row {
    const char* start;
    const char* value;
    bool kept;
  };
  // "5" is shown but not encoded.
  const Row rows[] = {
      {"A-1500", "A-1501", true},
      {"A-1500", "A-1599", true},
      {"A-1599", "A-1600", false},  // 1600 would read as 1599's code but for the 5
      {"A-1400", "A-1405", false},
      {"9999", "15000", false},     // a carry's new digit that is not encoded
      {"9999", "10000", true},
  };
  for (const Row& r : rows)
    EXPECT_EQ(KeepsExcludedDigits(SerialSequenceStart{r.start, {}}, r.value, {}, "5 "), r.kept) << r.start << " " << r.value;
  // Only the number's digits are encoded digits: the "4" of a mnemonic never changes, whatever the
  // carry does to the number after it.
  const std::vector<bool> mnemonic(5, false);
  std::vector<bool> start = mnemonic, value = mnemonic;
  start.resize(7, true);
  value.resize(8, true);
  EXPECT_TRUE(KeepsExcludedDigits(SerialSequenceStart{"<DC4>99", start}, "<DC4>100", value, "4"));
  EXPECT_FALSE(KeepsExcludedDigits(SerialSequenceStart{"<DC4>39", start}, "<DC4>40", std::vector<bool>(start), "4"));
}

}  // namespace
