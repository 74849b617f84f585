// The split of a data-merge field at "&" into a main part and a second part.
#include <gtest/gtest.h>

#include <string>

#include "barcode/text_utils.h"

namespace {

TEST(SplitAmpersandParts, SeparatorsAndDoubledAmpersandsOverTheWholeText) {
  struct Row {
    std::string text;
    std::string main;
    std::string second;
    const char* why;
  } rows[] = {
      {"4901234567894&12345", "4901234567894", "12345", "code and add-on"},
      {"4901234567894", "4901234567894", "", "no separator: no second part"},
      {"&12345", "", "12345", "a leading & separates"},
      {"4901234567894&", "4901234567894", "", "a trailing & separates"},
      {"A&&B&C&&D", "A&B", "C&&D", "&& inside the main part is one &; the second part is copied as it is"},
      // one reading of "&&" wherever it stands, so that a main part a serial copy joins with its own
      // "&" doubled (a lot "A&" with no second part: "A&&") reads back whole
      {"&&B", "&B", "", "&& at the first position is one &"},
      {"AB&&", "AB&", "", "&& at the end is one &"},
      {"AB&&&", "AB&", "", "&& then the separator at the end"},
      {"A&&&B", "A&", "B", "&& then a single &"},
      {"", "", "", "empty"},
      {std::string(254, '1') + "&&2", std::string(254, '1') + "&2", "", "nothing is cut: && past byte 255 is one &"},
      {std::string(300, '1') + "&2", std::string(300, '1'), "2", "nothing is cut: the second part past byte 255"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    std::string main = "old", second = "old";
    SplitAmpersandParts(r.text, &main, &second);
    EXPECT_EQ(main, r.main);
    EXPECT_EQ(second, r.second);
  }
}

}  // namespace
