// GS1 DataBar Expanded encodation: the method table, padding, the symbol-character limit, the GTIN
// check digit in the printed text, and mixed data read back by the general-purpose decoder.
#include "symbologies/databar/rss_expanded.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/art/linear_art.h"
#include "symbologies/gs1/gs1_fault_note.h"
#include "tests/databar/databar_work_record.h"
#include "tests/databar/general_purpose_decoder.h"

namespace rss_expanded_testing {

using databar_testing::ToPascalText;

ExpandedBits Encode(const std::string& typed, bool stacked = false, int checkFlag = 0) {
  const RssExpandedData d = ParseRssExpandedData(typed, checkFlag, "");
  EXPECT_TRUE(d.valid) << typed;
  return EncodeExpandedBitString(d.encoded, d.ai01, stacked, false);
}

TEST(RssExpanded, MethodTable) {
  struct Row {
    const char* typed;
    const char* method;
    int symbolCharacters;  // 0: not checked
  };
  const Row rows[] = {
      {"(01)98898765432106(3103)001750", "0100", 6},
      {"(01)98898765432106(3103)032768", "1", 0},  // above 32 767, and no 20-bit weight for 3103 without date
      {"(01)98898765432106(3922)00599", "01100", 0},
      {"(01)98898765432106(3932)97812345", "01101", 0},
      {"(01)98898765432106(3202)001750", "0101", 6},
      {"(01)98898765432106(3102)012345(15)991231", "0111100", 0},
      {"(01)98898765432106(3202)012345(17)991231", "0111111", 0},
      {"(01)98898765432106(3102)012345(15)991200", "0111100", 0},  // day 00: a month without its day
      {"(01)98898765432106(3102)012345", "0111000", 0},  // 310x without a date: the no-date value
      {"(01)04901234567894(3103)001750", "1", 0},        // the compressed methods need indicator 9
      {"(01)04901234567894(10)ABC", "1", 0},
      {"(21)ABC", "00", 4},
  };
  for (const Row& row : rows) {
    const ExpandedBits b = Encode(row.typed);
    ASSERT_EQ(b.result, 0) << row.typed;
    EXPECT_EQ(b.method, row.method) << row.typed;
    EXPECT_EQ(b.bits.view().substr(1, b.method.size()), b.method) << "after the linkage bit: " << row.typed;
    EXPECT_EQ(b.bits.size() % 12, 0u) << row.typed;
    if (row.symbolCharacters) {
      EXPECT_EQ(b.symbolCharacters, row.symbolCharacters) << row.typed;
    }
  }
  const ExpandedBits weight = Encode("(01)98898765432106(3103)001750");
  EXPECT_EQ(weight.bits.size(), 60u);
}

TEST(RssExpanded, PaddingAndTheVariableLengthField) {
  // method "1" with the GTIN alone: 48 bits, 4 data characters; stacked pads to 5 (6 symbol characters)
  ExpandedBits b = Encode("(01)04901234567894");
  EXPECT_EQ(b.symbolCharacters, 5);
  b = Encode("(01)04901234567894", true);
  EXPECT_EQ(b.symbolCharacters, 6);
  // its variable-length field: an even count (0), not above 14 (0); padding after numeric: "0000" first
  EXPECT_EQ(b.bits.view().substr(2, 2), "00");
  EXPECT_EQ(b.bits.view().substr(48), "000000100001");
  // method "00" that fits in 2 data characters takes 3: 4 symbol characters
  b = Encode("(21)ABC");
  EXPECT_EQ(b.symbolCharacters, 4);
  EXPECT_EQ(b.bits.view().substr(3, 2), "00");
  // 5 symbol characters: the first bit set
  b = Encode("(01)04901234567894");
  EXPECT_EQ(b.bits.view().substr(2, 2), "10");

  BitString bits;
  bits.Append("0122");
  EXPECT_EQ(PadExpandedBits(bits, false, 1, false), 1);
  EXPECT_EQ(bits.view(), "010000100001") << "one data character, total 2; pad \"00100\" from its first bit";
}

// (01)04901234567894 and 2 + digits numeric characters (the AIs, their digits and the FNC1s after
// the full fields of AI 10 and AI 21, all of one numeric run): 48 + 7 bits per pair of them.
std::string LongLot(int digits) {
  const std::string twenty(20, '7');
  return "(01)04901234567894(10)" + twenty + "(21)" + twenty + "(22)" + std::string(static_cast<std::size_t>(digits - 46), '7');
}

class RssExpandedEdge : public databar_testing::ExpandedWorkRecord {
 protected:
  int Check(const std::string& typed, std::int16_t& flag, bool stacked = false) {
    ClearDataFault();
    PascalText data = ToPascalText(typed);
    const int ok = EncodeRssExpanded(data, flag, stacked, false, "", check_);
    shown_ = std::string(reinterpret_cast<const char*>(data.data() + 1), data[0]);
    return ok;
  }
  char check_[2] = {};
  std::string shown_;
};

TEST_F(RssExpandedEdge, TheLimitOf22SymbolCharacters) {
  std::int16_t flag = 0;
  // 48 + 29 pairs x 7 = 251 bits: 21 data characters
  ASSERT_EQ(Check(LongLot(56), flag), 1);
  EXPECT_EQ(globals_->expanded.symbolCharacters, 22);
  EXPECT_EQ(globals_->expanded.ai01, 1);
  EXPECT_EQ(std::string(globals_->bitStr_RSSExp).size(), 252u);
  // 30 pairs: 258 bits, 22 data characters: refused and named, the count 0, nothing to draw
  EXPECT_EQ(Check(LongLot(58), flag), 0);
  EXPECT_EQ(DataFaultNote(), "データ量が上限を超えています: 23 / 22 シンボルキャラクタ");
  EXPECT_EQ(globals_->expanded.symbolCharacters, 0);
  EXPECT_EQ(globals_->encodedData[0], 0);
  EXPECT_STREQ(check_, "?");
  // the stacked versions reach 22 the same way
  EXPECT_EQ(Check(LongLot(56), flag, true), 1);
  EXPECT_EQ(globals_->expanded.symbolCharacters, 22);
}

// A record whose check-digit flag is clear (tag "e" = "0", documents and presets of earlier
// versions) reads a 14-digit (01) typed without brackets one way whatever the flag: the GTIN with
// its check digit when that is the only reading that holds, its 13 digits completed when that is;
// text that holds both ways (the 14th digit the check digit of the 13 and the start of another AI)
// is refused, both readings named; never the 14th digit taken as the start of the next AI untold.
TEST_F(RssExpandedEdge, AClearFlagNeverReadsAGtinOtherwiseThanASetOne) {
  const std::string twoWays =
      "(01) の 14 桁目はチェックデジットとも次の AI の始まりとも読めます（(01)04901234567894(3103)001750 か "
      "(01)04901234567894(4310)3001750）: AI を括弧で囲んで入力してください";
  const struct {
    int line;
    const char* typed;
    std::string clear;  // the shown text with the flag clear, or its refusal
    std::string set;    // the same with the flag set
  } rows[] = {
      {__LINE__, "0104901234567894", "0104901234567894", "0104901234567894"},
      {__LINE__, "01049012345678943103001750", twoWays, "01049012345678943103001750"},
      {__LINE__, "(01)04901234567894(3103)001750", "(01)04901234567894(3103)001750", "(01)04901234567894(3103)001750"},
      // 13 digits and AI 3103: the 14th digit 3 is not the check digit 4; only the clear flag takes them
      {__LINE__, "0104901234567893103001750", "01049012345678943103001750", "(01): チェックデジットは 4 です"},
      {__LINE__, "0104901234567893", "(01): チェックデジットは 4 です", "(01): チェックデジットは 4 です"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << r.line << ": " << r.typed);
    for (const std::int16_t typedFlag : {0, 1}) {
      const std::string& expected = typedFlag == 0 ? r.clear : r.set;
      std::int16_t flag = typedFlag;
      if (Check(r.typed, flag) == 1) {
        EXPECT_EQ(shown_, expected) << "flag " << typedFlag;
        EXPECT_EQ(flag, 1) << "the text now carries its check digit";
      } else {
        EXPECT_EQ(DataFaultNote(), expected) << "flag " << typedFlag;
      }
    }
  }
}

TEST_F(RssExpandedEdge, GtinCheckDigit) {
  // typed without brackets, the flag clear: the check digit joins the printed text, and the flag is
  // set, since the text now carries it (a second check would otherwise add another)
  std::int16_t flag = 0;
  ASSERT_EQ(Check("019889876543210", flag), 1);
  EXPECT_EQ(shown_, "0198898765432106");
  EXPECT_EQ(WorkText(globals_->readableText), "0198898765432106");
  EXPECT_STREQ(check_, "6");
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(Check(shown_, flag), 1);
  EXPECT_EQ(shown_, "0198898765432106");
  EXPECT_EQ(WorkText(globals_->encodedData), "9889876543210") << "no AI, no check digit";
  // the flag set: the typed 14th digit must be the check digit, a wrong one is refused and named
  flag = 1;
  ASSERT_EQ(Check("0198898765432106", flag), 1);
  EXPECT_EQ(shown_, "0198898765432106");
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(Check("0198898765432109", flag), 0);
  EXPECT_EQ(DataFaultNote(), "(01): チェックデジットは 6 です");
  // brackets: completed before the walk, and the flag becomes 1
  flag = 0;
  ASSERT_EQ(Check("(01)9889876543210(3103)001750", flag), 1);
  EXPECT_EQ(shown_, "(01)98898765432106(3103)001750");
  EXPECT_EQ(flag, 1);
  // no GTIN: a space
  ASSERT_EQ(Check("(21)ABC", flag), 1);
  EXPECT_STREQ(check_, " ");
  EXPECT_EQ(globals_->expanded.ai01, 0);
}

TEST(RssExpanded, AFullTextWithNoRoomForTheCheckDigitIsRefused) {
  // 255 bytes typed without brackets: inserting the check digit would take the text to 256
  // (":" excluded: printed, not encoded, and never an AI delimiter)
  std::string typed = "019889876543210" + std::string(240, ':');
  ASSERT_EQ(typed.size(), 255u);
  EXPECT_FALSE(ParseRssExpandedData(typed, 0, ":").valid);
  typed.pop_back();
  const RssExpandedData d = ParseRssExpandedData(typed, 0, ":");
  ASSERT_TRUE(d.valid);
  EXPECT_EQ(d.text.size(), 255u);
}

// With brackets the (01) field must be a GTIN of 13 (completed) or 14 digits: 12 digits took the
// "1" of AI 10 as their 13th and overwrote its "0" with the check digit ((01)049012345678(18)ABC).
TEST(RssExpanded, GtinFieldOfOtherLengthsIsRefused) {
  struct Row {
    const char* typed;
    bool valid;
    const char* text;
  };
  const Row rows[] = {
      {"(01)049012345678(10)ABC", false, ""},
      {"(01)049012345678945(10)ABC", false, ""},
      {"(01)049012345678", false, ""},
      {"(01)", false, ""},
      {"(01)0490123456789(10)ABC", true, "(01)04901234567894(10)ABC"},
      {"(01)04901234567894(10)ABC", true, "(01)04901234567894(10)ABC"},
      {"(01)04901234567894", true, "(01)04901234567894"},
      {"(10)ABC(01)04901234567894", true, "(10)ABC(01)04901234567894"},  // not at the start: no GTIN
      {"019889876543210", true, "0198898765432106"},                      // without brackets: as before
  };
  for (const Row& row : rows) {
    const RssExpandedData d = ParseRssExpandedData(row.typed, 0, "");
    EXPECT_EQ(d.valid, row.valid) << row.typed;
    if (row.valid) {
      EXPECT_EQ(d.text, row.text) << row.typed;
    }
  }
  // excluded characters inside the field are not digits of it
  EXPECT_TRUE(ParseRssExpandedData("(01)0490 1234 5678 94(10)A", 0, " ").valid);
}

// Expanded Stacked pads an even count of data characters with one more: an odd numeric tail whose
// last digit would go in 4 bits before that character ends in the pair (digit, FNC1) instead, and
// reads back; the one-row symbol keeps its bits.
TEST(RssExpanded, StackedOddNumericTailReadsBack) {
  for (const char* typed : {"(01)04901234567894(10)12345678901", "(21)12345678901234567"}) {
    const ExpandedBits row = Encode(typed, false);
    const ExpandedBits stacked = Encode(typed, true);
    ASSERT_EQ(row.result, 0);
    ASSERT_EQ(stacked.result, 0);
    const std::size_t gpStart = row.method == "1" ? 48 : 5;
    const std::string element = std::string(typed).substr(row.method == "1" ? 18 : 0);  // no GTIN
    std::string expected;
    for (char c : element)
      if (c != '(' && c != ')') expected += c;
    for (const ExpandedBits* b : {&row, &stacked}) {
      const auto decoded = databar_testing::DecodeGeneralPurpose(b->bits.view().substr(gpStart), kGpNumeric);
      ASSERT_TRUE(decoded.has_value()) << typed;
      EXPECT_EQ(*decoded, expected) << typed << (b == &stacked ? " stacked" : " one row");
    }
    EXPECT_EQ(stacked.symbolCharacters % 2, 0) << typed;
  }
}

TEST(RssExpanded, Refusals) {
  EXPECT_FALSE(ParseRssExpandedData("", 0, "").valid);
  EXPECT_FALSE(ParseRssExpandedData("(21)\x80", 0, "").valid) << "bytes from 128 up";
  EXPECT_FALSE(ParseRssExpandedData("(21)A~B", 0, "").valid) << "no general-purpose code";
  EXPECT_TRUE(ParseRssExpandedData("0198898765432106", 0, "").valid) << "flag clear: the GTIN with its check digit";
  EXPECT_TRUE(ParseRssExpandedData("0198898765432106", 1, "").valid);
  EXPECT_FALSE(ParseRssExpandedData("01988987654321", 1, "").valid) << "flag set, no 14th digit";
  // excluded characters are shown but not encoded; "<FNC 1>" is encoded, not shown
  const RssExpandedData d = ParseRssExpandedData("(21)A-B<FNC 1>(22)C", 0, "-");
  ASSERT_TRUE(d.valid);
  EXPECT_EQ(d.text, "(21)A-B(22)C");
  EXPECT_EQ(d.encoded, std::string("21AB\x7f") + "22C");
}

TEST(RssExpanded, MixedDataReadsBack) {
  struct Row {
    const char* typed;
    const char* elementString;  // what follows the GTIN (or the whole data for method "00")
  };
  const Row rows[] = {
      {"(01)04901234567894(10)ABC", "10ABC"},
      {"(01)04901234567894(21)12ab-C(10)7", "2112ab-C\x7f" "107"},
      {"(21)ABC", "21ABC"},
      {"(90)X*Y/1(21)0042", "90X*Y/1\x7f" "210042"},
      {"(01)98898765432106(3103)032768", "3103032768"},
  };
  for (const Row& row : rows) {
    const ExpandedBits b = Encode(row.typed);
    ASSERT_EQ(b.result, 0) << row.typed;
    const std::size_t gpStart = b.method == "1" ? 48 : 5;
    const auto decoded = databar_testing::DecodeGeneralPurpose(b.bits.view().substr(gpStart), kGpNumeric);
    ASSERT_TRUE(decoded.has_value()) << row.typed;
    EXPECT_EQ(*decoded, row.elementString) << row.typed;
  }
}


// A price (392x, 393x) with further element strings after it keeps the compressed price method: the
// element strings after the price's FNC1 follow in the general-purpose field, where a reader takes
// them (the general method "1" once took such data, wider, and refused what the price method fits).
TEST(RssExpanded, PriceMethodsTakeFurtherElementStrings) {
  struct Row {
    const char* typed;
    const char* method;
    std::size_t gpStart;  // linkage, method, the GTIN's 40 bits, x (and the currency)
    const char* generalPurpose;
  };
  const Row rows[] = {
      {"(01)94901234567897(3922)1234(10)AB", "01100", 1 + 7 + 40 + 2, "1234\x7f" "10AB"},
      {"(01)94901234567897(3932)9781234(21)X", "01101", 1 + 7 + 40 + 2 + 10, "1234\x7f" "21X"},
      {"(01)94901234567897(3922)1234", "01100", 1 + 7 + 40 + 2, "1234"},
  };
  for (const Row& r : rows) {
    const ExpandedBits b = Encode(r.typed);
    ASSERT_EQ(b.result, 0) << r.typed;
    EXPECT_EQ(b.method, r.method) << r.typed;
    const auto decoded = databar_testing::DecodeGeneralPurpose(b.bits.view().substr(r.gpStart), kGpNumeric);
    ASSERT_TRUE(decoded.has_value()) << r.typed;
    EXPECT_EQ(decoded->substr(0, std::string_view(r.generalPurpose).size()), r.generalPurpose) << r.typed;
  }
}

}  // namespace rss_expanded_testing
