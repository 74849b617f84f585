// GS1 text in the serial mode: a start whose last digit is a key's check digit is advanced without
// it and each copy takes its own key's check digit; a copy that no longer names the start's AIs is
// refused. The check digits were read back by zxing-cpp from symbols of these GTINs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "symbologies/gs1/gs1_serial.h"

namespace {

TEST(Gs1SerialTest, TheKeysCheckDigitIsComputedForEveryCopy) {
  struct Row {
    const char* start;
    const char* sequence;  // what the sequence advances
    const char* value;     // a copy's sequence value
    std::optional<std::string> copy;
  };
  const Row rows[] = {
      {"(01)04901234567894", "(01)0490123456789", "(01)0490123456790", "(01)04901234567900"},
      {"(01)04901234567894", "(01)0490123456789", "(01)0490123456792", "(01)04901234567924"},
      // the key last, another element before it; the text read without brackets
      {"(10)AB(01)04901234567894", "(10)AB(01)0490123456789", "(10)AB(01)0490123456791",
       "(10)AB(01)04901234567917"},
      {"0104901234567894", "010490123456789", "010490123456795", "0104901234567955"},
      // the last digit is an AI's: the step makes (11) of (10), which is no copy of the start
      {"(01)04901234567894(10)AB", "(01)04901234567894(10)AB", "(01)04901234567894(11)AB", std::nullopt},
      // the last digit is a serial number's: the copies count it up until a carry reaches the GTIN
      {"(01)04901234567894(21)98", "(01)04901234567894(21)98", "(01)04901234567894(21)99",
       "(01)04901234567894(21)99"},
      {"(01)04901234567894(21)98", "(01)04901234567894(21)98", "(01)04901234567895(21)00", std::nullopt},
      // a typed "<FNC 1>": no check digit is taken out, and a carry that reaches an AI ((21) becomes
      // (22), another valid AI) is no copy of the start either
      {"(10)AB<FNC 1>(21)8", "(10)AB<FNC 1>(21)8", "(10)AB<FNC 1>(21)9", "(10)AB<FNC 1>(21)9"},
      {"(10)AB<FNC 1>(21)8", "(10)AB<FNC 1>(21)8", "(10)AB<FNC 1>(22)0", std::nullopt},
      // no GS1 text: the value as it is
      {"ABC12", "ABC12", "ABC13", "ABC13"},
  };
  for (const Row& r : rows) {
    SerialStartData start{r.start, true};
    MarkGs1SerialCheckDigit(&start, "");
    EXPECT_EQ(SequenceStartValue(start), r.sequence) << r.start;
    EXPECT_EQ(Gs1SerialCopy(start, r.value, ""), r.copy) << r.start << " " << r.value;
  }
}

}  // namespace
