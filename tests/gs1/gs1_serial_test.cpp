// GS1 text in the serial mode: the digits a copy may count (every element value that is no date,
// a key's typed check digit excepted) and of them what a step typed as a number counts (the serial
// number (21), else an SSCC, a GIAI or the serial component of a GDTI, GCN or GRAI; never a lot, a
// count, a measure or a GTIN); each copy's keys take their own check digits, and a copy that no
// longer names the start's AIs is refused. The check digits were read back by zxing-cpp from symbols
// of these keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "symbologies/gs1/gs1_serial.h"

namespace {

std::string Marks(const std::vector<bool>& flags) {
  std::string marks;
  for (bool b : flags) marks += b ? '#' : ' ';
  return marks;
}

// The digits a copy may count ("#" under each), and those a step typed as a number counts.
TEST(Gs1SerialTest, TheDigitsACopyMayCountAndThoseANumberCounts) {
  struct Row {
    const char* typed;
    const char* number;
    const char* counted;
  };
  const Row rows[] = {
      {"(21)9", "    #", "    #"},
      {"(10)LOT(21)9", "           #", "           #"},
      {"(10)AB<FNC 1>(21)12", "                 ##", "                 ##"},
      // (21) wherever it stands; a lot, a date, a GTIN beside it may be pointed at, never counted by rule
      {"(01)04901234567894(21)0099(10)LOT5", "    #############     ####       #", "                      ####        "},
      {"(21)0001(17)261201", "    ####          ", "    ####          "},
      {"(21)0099(01)04901234567894", "    ####    ############# ", "    ####                  "},
      // an SSCC: its digits before its check digit; the count, the lot beside it only when pointed at
      {"(00)349012345678900005(02)14901234567891(37)24", "    #################     #############     ##", "    #################                         "},
      {"(00)349012345678900005(10)LOT1", "    #################        #", "    #################         "},
      // no serial number: the weight, the lot, the GTIN are never counted by a rule
      {"(01)04901234567894(3103)001750", "    #############       ######", "                              "},
      {"(01)04901234567894(10)ABC", "    #############        ", "                         "},
      {"(17)270101(10)ABC", "                 ", "                 "},
      {"(10)A1B2(90)AB", "     # #      ", "              "},
      // the serial component after a GDTI's, a GCN's or a GRAI's key; a GIAI whole
      {"(253)49012345678941", "     ############ #", "                  #"},
      {"(255)4901234567894", "     ############ ", "                  "},
      {"(8003)04901234567894A1", "      #############  #", "                     #"},
      {"(8004)4901234ABC123", "      #######   ###", "      #######   ###"},
      // a key typed without its check digit: all of its digits
      {"(01)0490123456789", "    #############", "                 "},
      {"(00)34901234567890000", "    #################", "    #################"},
      {"0104901234567894", "  ############# ", "                "},
      // a composite's two parts, each by itself; the join read as itself
      {"(01)04901234567894&(21)9", "    ############# #    #", "                       #"},
      {"(01)04901234567894&(17)270101(10)ABC", "    ############# #                 ", "                                    "},
  };
  for (const Row& r : rows) {
    const std::string typed = r.typed;
    const bool joined = typed.find('&') != std::string::npos;
    EXPECT_EQ(Marks(joined ? Gs1TwoPartSerialNumberBytes(typed, "", "") : Gs1SerialNumberBytes(typed, "")), r.number)
        << r.typed;
    EXPECT_EQ(Marks(joined ? Gs1TwoPartSerialCountedBytes(typed, "", "") : Gs1SerialCountedBytes(typed, "")), r.counted)
        << r.typed;
  }
}

// A copy's value holds its start's check digits after the keys it advanced: it is read with each
// key's check digit computed for it, so that its digits are those of the start.
TEST(Gs1SerialTest, ACopyIsReadWithItsOwnCheckDigits) {
  const std::string start = "(00)349012345678900005(02)14901234567891(37)24";
  EXPECT_EQ(Marks(Gs1SerialNumberBytes("(00)349012345678900015(02)14901234567891(37)24", "", 0, start)),
            Marks(Gs1SerialNumberBytes(start, "")));
  const std::string joined = "(01)04901234567894&(10)A(00)349012345678900005";
  EXPECT_EQ(Marks(Gs1TwoPartSerialNumberBytes("(01)04901234567894&(10)A(00)349012345678900015", "", "", joined)),
            Marks(Gs1TwoPartSerialNumberBytes(joined, "", "")));
  // without the start there is no such reading
  EXPECT_EQ(Marks(Gs1SerialNumberBytes("(00)349012345678900015", "")), "                      ");
}

TEST(Gs1SerialTest, EveryKeysCheckDigitIsComputedForEveryCopy) {
  struct Row {
    const char* start;
    const char* value;  // a copy's sequence value
    std::optional<std::string> copy;
  };
  const Row rows[] = {
      {"(01)04901234567894", "(01)04901234567904", "(01)04901234567900"},
      {"(01)04901234567894", "(01)04901234567924", "(01)04901234567924"},
      {"(10)AB(01)04901234567894", "(10)AB(01)04901234567914", "(10)AB(01)04901234567917"},
      {"0104901234567894", "0104901234567954", "0104901234567955"},
      // an SSCC counted: 34901234567890001 has 2, ...0002 has 9; the GTIN beside it stays
      {"(00)349012345678900005(02)14901234567891(37)24", "(00)349012345678900015(02)14901234567891(37)24",
       "(00)349012345678900012(02)14901234567891(37)24"},
      {"(00)349012345678900005(10)LOT1", "(00)349012345678900025(10)LOT1", "(00)349012345678900029(10)LOT1"},
      // a serial widened before a key: the key's check digit where it moved to
      {"(21)9<FNC 1>(01)04901234567894", "(21)10<FNC 1>(01)04901234567894", "(21)10<FNC 1>(01)04901234567894"},
      {"(21)9<FNC 1>(01)04901234567894", "(21)9<FNC 1>(01)04901234567904", "(21)9<FNC 1>(01)04901234567900"},
      {"(01)04901234567894(21)98", "(01)04901234567894(21)100", "(01)04901234567894(21)100"},
      // a GDTI's serial component widens within the AI's 30 characters, the key and its check digit as typed
      {"(253)49012345678941", "(253)490123456789410", "(253)490123456789410"},
      {"(253)49012345678941", "(253)4901234567894100000000000000000", std::nullopt},
      // a key that outgrows its length, a value that names another AI: no copy
      {"(00)399999999999999993", "(00)4000000000000000003", std::nullopt},
      {"(10)AB<FNC 1>(21)8", "(10)AB<FNC 1>(22)0", std::nullopt},
      // no GS1 text: the value as it is
      {"ABC12", "ABC13", "ABC13"},
  };
  for (const Row& r : rows) EXPECT_EQ(Gs1SerialCopy(r.start, r.value, ""), r.copy) << r.start << " " << r.value;
}

// A composite's two parts: each part's keys take their own check digits; a copy whose key no longer
// fits its AI is refused.
TEST(Gs1SerialTest, EachPartOfACompositeTakesItsOwnCheckDigits) {
  const std::string start = "(01)04901234567894&(10)A(00)349012345678900005";
  const struct {
    const char* value;
    std::optional<std::string> copy;
  } rows[] = {
      {"(01)04901234567894&(10)A(00)349012345678900005", "(01)04901234567894&(10)A(00)349012345678900005"},
      {"(01)04901234567894&(10)A(00)349012345678900015", "(01)04901234567894&(10)A(00)349012345678900012"},
      {"(01)04901234567894&(10)A(00)349012345678900025", "(01)04901234567894&(10)A(00)349012345678900029"},
      {"(01)04901234567904&(10)A(00)349012345678900005", "(01)04901234567900&(10)A(00)349012345678900005"},
      {"(01)04901234567894&(10)A(00)3490123456789000005", std::nullopt},  // 18 digits before the check
  };
  for (const auto& r : rows) EXPECT_EQ(Gs1TwoPartSerialCopy(start, r.value, "", ""), r.copy) << r.value;
}

}  // namespace
