// GS1 text in the serial mode: a start whose last digit is a key's check digit is advanced without
// it and each copy takes its own key's check digit; a copy that no longer names the start's AIs is
// refused. The check digits were read back by zxing-cpp from symbols of these GTINs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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
      // the number is the last AI value with a digit: the GTIN, never the digits of (10)
      {"(01)04901234567894(10)AB", "(01)0490123456789(10)AB", "(01)0490123456790(10)AB",
       "(01)04901234567900(10)AB"},
      {"(01)04901234567894(10)AB", "(01)0490123456789(10)AB", "(01)0490123456789(11)AB", std::nullopt},
      // the last digit is a serial number's: the copies count it up until a carry reaches the GTIN
      {"(01)04901234567894(21)98", "(01)04901234567894(21)98", "(01)04901234567894(21)99",
       "(01)04901234567894(21)99"},
      {"(01)04901234567894(21)98", "(01)04901234567894(21)98", "(01)04901234567895(21)00", std::nullopt},
      // a typed "<FNC 1>": the same rule; a value that names another AI ((21) made (22)) is no copy
      {"(10)AB<FNC 1>(21)8", "(10)AB<FNC 1>(21)8", "(10)AB<FNC 1>(21)9", "(10)AB<FNC 1>(21)9"},
      {"(10)AB<FNC 1>(21)8", "(10)AB<FNC 1>(21)8", "(10)AB<FNC 1>(21)10", "(10)AB<FNC 1>(21)10"},
      {"(10)AB<FNC 1>(21)8", "(10)AB<FNC 1>(21)8", "(10)AB<FNC 1>(22)0", std::nullopt},
      // a serial number (21) before a key: the serial is counted, the GTIN and its check digit stay
      {"(21)A1<FNC 1>(01)04901234567894", "(21)A1<FNC 1>(01)04901234567894", "(21)A2<FNC 1>(01)04901234567894",
       "(21)A2<FNC 1>(01)04901234567894"},
      // a GDTI's serial component after the key widens within the AI's 30 characters, the key and
      // its check digit as typed
      {"(253)49012345678941", "(253)49012345678941", "(253)490123456789410", "(253)490123456789410"},
      {"(253)49012345678941", "(253)49012345678941", "(253)4901234567894100000000000000000", std::nullopt},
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

// The serial number of GS1 text is in its serial number (21), else in its last AI value that holds a
// digit and is no date, never in an AI's own digits, with or without a typed "<FNC 1>"; in a GDTI,
// GCN or GRAI it is the serial component after the key; a composite's two parts each have their own.
TEST(Gs1SerialTest, TheNumberIsTheSerialElseTheLastAiValueThatIsNoDate) {
  struct Row {
    const char* typed;
    const char* number;  // "#" under each byte of the number
  };
  const Row rows[] = {
      {"(21)9", "    #"},
      {"(10)LOT(21)9", "           #"},
      {"(10)A1B2(90)AB", "     # #      "},
      {"(10)AB<FNC 1>(21)12", "                 ##"},
      {"(90)AB", "      "},
      // (21) wherever it stands: a lot, a date or a GTIN beside it stays as typed
      {"(01)04901234567894(21)0099(10)LOT5", "                      ####        "},
      {"(21)0001(17)261201", "    ####          "},
      {"(21)0099(01)04901234567894", "    ####                  "},
      {"(01)04901234567894(10)LOT5(21)9", "                              #"},
      // without (21): the last value that is no date
      {"(01)04901234567894(10)LOT5(17)261201", "                         #          "},
      {"(17)270101(10)ABC", "                 "},
      // the serial component after a GDTI's, a GCN's or a GRAI's key; the key without one
      {"(253)49012345678941", "                  #"},
      {"(255)4901234567894", "     #############"},
      {"(8003)04901234567894A1", "                     #"},
      // the key without its check digit (as the sequence holds it): its 13 digits
      {"(01)0490123456789", "    #############"},
      {"0104901234567894", "  ##############"},
      {"(01)04901234567894&(21)9", "    ###############    #"},
      {"(01)04901234567894&(90)AB", "    ###############      "},
      // a 2-D part ending in a key typed with its check digit: the key's digits without it
      {"(01)04901234567894&(10)A(00)349012345678900005", "    ###############         ################# "},
      // ... and a copy's value, the start's check digit still after the advanced key
      {"(01)04901234567894&(10)A(00)349012345678900015", "    ###############         ################# "},
  };
  for (const Row& r : rows) {
    const std::string typed = r.typed;
    const std::vector<bool> number = typed.find('&') == std::string::npos
                                         ? Gs1SerialNumberBytes(typed, "")
                                         : Gs1TwoPartSerialNumberBytes(typed, "", "");
    std::string marks;
    for (bool b : number) marks += b ? '#' : ' ';
    EXPECT_EQ(marks, r.number) << r.typed;
  }
}

// A composite's 2-D part whose number is a key typed with its check digit: each copy's key gets its
// own check digit (SSCC 34901234567890001 has 2, ...0002 has 9), the linear part's as the linear
// rule gives it; a copy whose key no longer fits its AI is refused.
TEST(Gs1SerialTest, ASecondPartEndingInAKeyTakesItsOwnCheckDigit) {
  // the linear key's check digit left out of the sequence, as the composite's start data mark it
  SerialStartData start{"(01)04901234567894&(10)A(00)349012345678900005", true};
  MarkGs1TwoPartSerialCheckDigit(&start, "");
  const struct {
    const char* value;
    std::optional<std::string> copy;
  } rows[] = {
      {"(01)0490123456789&(10)A(00)349012345678900005", "(01)04901234567894&(10)A(00)349012345678900005"},
      {"(01)0490123456789&(10)A(00)349012345678900015", "(01)04901234567894&(10)A(00)349012345678900012"},
      {"(01)0490123456789&(10)A(00)349012345678900025", "(01)04901234567894&(10)A(00)349012345678900029"},
      {"(01)0490123456789&(10)A(00)3490123456789000005", std::nullopt},  // 18 digits before the check
  };
  for (const auto& r : rows) EXPECT_EQ(Gs1TwoPartSerialCopy(start, r.value, "", ""), r.copy) << r.value;
}

}  // namespace
