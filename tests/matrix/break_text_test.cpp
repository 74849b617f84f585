// Breaking GS1 texts into one line per element string, bounded by the destination.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbologies/matrix/break_text.h"

namespace {

struct BreakTextCase {
  const char* source;
  char separator;
  const char* expected;
};

std::string BreakInto(const std::string& source, char separator, std::size_t room, std::int32_t* length) {
  std::vector<char> destination(room, 'X');
  *length = BreakTextAtSeparator(destination, source, separator);
  return *length < 0 ? std::string() : std::string(destination.data());
}

TEST(BreakText, OneLinePerElementString) {
  const BreakTextCase cases[] = {
      {"(01)04912345678904(10)ABC", '(', "(01)04912345678904\r(10)ABC"},
      {"[01]04912345678904[10]ABC[17]991231", '[', "[01]04912345678904\r[10]ABC\r[17]991231"},
      // a delimiter that opens and closes an AI: every second occurrence after the first byte breaks
      {"#01#04912345678904#10#ABC", '#', "#01#04912345678904\r#10#ABC"},
      // a space separator is replaced by the line break
      {" 01 04912345678904 10 ABC 17 991231", ' ', " 01 04912345678904\r10 ABC\r17 991231"},
      {"01 04912345678904 10 ABC", ' ', "01 04912345678904\r10 ABC"},
      {"(01)04912345678904", '(', "(01)04912345678904"},
      {"0104912345678904", '(', "0104912345678904"},  // no separator: copied unchanged
      {"", '(', ""},
  };
  for (const BreakTextCase& c : cases) {
    SCOPED_TRACE(c.source);
    const std::string source = c.source, expected = c.expected;
    std::int32_t length = 0;
    EXPECT_EQ(BreakInto(source, c.separator, expected.size() + 1, &length), expected);
    EXPECT_EQ(length, static_cast<std::int32_t>(expected.size()));
  }
}

TEST(BreakText, RefusesADestinationOneByteTooSmall) {
  const std::string source = "(01)04912345678904(10)ABC";
  const std::size_t needed = source.size() + 1 + 1;  // one carriage return and the end zero
  std::int32_t length = 0;
  EXPECT_EQ(BreakInto(source, '(', needed, &length), "(01)04912345678904\r(10)ABC");
  std::vector<char> small(needed - 1, 'X');
  EXPECT_EQ(BreakTextAtSeparator(small, source, '('), -1);
  EXPECT_EQ(small[0], '\0') << "a refused text leaves the destination empty";
  EXPECT_EQ(small.back(), 'X') << "nothing written past what was checked";
  std::vector<char> unchanged(source.size(), 'X');
  EXPECT_EQ(BreakTextAtSeparator(unchanged, source, '@'), -1) << "an unbroken copy needs its zero too";
  EXPECT_EQ(BreakTextAtSeparator(std::span<char>(), source, '('), -1);
}

}  // namespace
