// The AI table and the one check of typed element strings. Expected values: the AI formats of the
// GS1 General Specifications (section 3.2) and, for the table as a whole, zint's GS1 rules read
// through its public API (every AI zint knows is in the table with the lengths zint allows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/text_utils.h"
#include "symbologies/gs1/gs1_ai_table.h"
#include "symbologies/gs1/gs1_check.h"
#include "tests/support/zint_bars.h"

namespace gs1_check_testing {

std::vector<Gs1AiListing> AllAis() {
  std::vector<Gs1AiListing> all;
  for (std::size_t i = 0;; ++i) {
    const auto listing = Gs1AiAt(i);
    if (!listing) return all;
    all.push_back(*listing);
  }
}

// Element strings typed without brackets are read AI by AI from the start: no AI may be the
// beginning of another (the GS1 rule that makes them readable without delimiters), and each one
// listed is found again.
TEST(Gs1AiTable, NoAiIsThePrefixOfAnotherAndEachIsFound) {
  const std::vector<Gs1AiListing> all = AllAis();
  EXPECT_GT(all.size(), 500u);
  for (const Gs1AiListing& a : all) {
    EXPECT_TRUE(FindGs1Ai(a.Ai())) << a.Ai();
    for (const Gs1AiListing& b : all)
      EXPECT_FALSE(a.Ai() != b.Ai() && b.Ai().starts_with(a.Ai())) << a.Ai() << " opens " << b.Ai();
  }
  for (const char* notAnAi : {"", "1", "001", "0100", "14", "04", "23", "3106", "3960", "12345", "ab", "1a"})
    EXPECT_FALSE(FindGs1Ai(notAnAi)) << notAnAi;
}

TEST(Gs1AiTable, FieldForms) {
  struct Row {
    const char* ai;
    bool variable;
    std::size_t min, max;
    std::vector<std::size_t> fixedLengths;
  };
  const Row rows[] = {
      {"00", false, 18, 18, {18}},  {"01", false, 14, 14, {14}},  {"3103", false, 6, 6, {6}},
      {"10", true, 1, 20, {}},      {"30", true, 1, 8, {}},       {"253", true, 13, 30, {}},
      {"421", true, 4, 12, {}},     {"3925", true, 1, 15, {}},    {"3935", true, 4, 18, {}},
      {"7007", false, 6, 12, {6, 12}}, {"8008", false, 8, 12, {8, 10, 12}}, {"4330", false, 6, 7, {6, 7}},
      {"4307", false, 2, 2, {2}},   {"91", true, 1, 90, {}},      {"8030", true, 1, 90, {}},
  };
  for (const Row& r : rows) {
    const auto form = FindGs1Ai(r.ai);
    ASSERT_TRUE(form) << r.ai;
    EXPECT_EQ(form->Variable(), r.variable) << r.ai;
    EXPECT_EQ(form->MinLength(), r.min) << r.ai;
    EXPECT_EQ(form->MaxLength(), r.max) << r.ai;
    if (!r.variable) {
      EXPECT_EQ(form->FixedLengths(), r.fixedLengths) << r.ai;
    }
  }
  // The parts' sets: (253) is 13 digits, then the 82 characters; (8010) the 39; (4330) a "-" last.
  EXPECT_EQ(FindGs1Ai("253")->SetAt(12), Gs1CharSet::kNumeric);
  EXPECT_EQ(FindGs1Ai("253")->SetAt(13), Gs1CharSet::kCset82);
  EXPECT_EQ(FindGs1Ai("8010")->SetAt(0), Gs1CharSet::kCset39);
  EXPECT_EQ(FindGs1Ai("4330")->SetAt(6), Gs1CharSet::kMinus);
  std::string cset82, cset39;
  for (int c = 1; c < 256; ++c) {
    if (InGs1CharSet(static_cast<char>(c), Gs1CharSet::kCset82)) cset82 += static_cast<char>(c);
    if (InGs1CharSet(static_cast<char>(c), Gs1CharSet::kCset39)) cset39 += static_cast<char>(c);
  }
  EXPECT_EQ(cset82.size(), 82u);
  EXPECT_EQ(cset39, "#-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// Every 2- to 4-digit number zint takes as an AI is one of the table, and for data of digits of
// each length from 1 to 95 zint's length rule (its "Invalid data length" error) agrees with the
// table's. zint reads "[001]" as AI 01 (by value), so numbers of three or four digits that begin
// with "0" are left out.
TEST(Gs1AiTable, HoldsEveryAiZintKnowsWithItsLengths) {
  int known = 0;
  for (int digits = 2; digits <= 4; ++digits) {
    const int count = digits == 2 ? 100 : digits == 3 ? 1000 : 10000;
    for (int n = 0; n < count; ++n) {
      std::string ai = std::to_string(n);
      ai.insert(0, static_cast<std::size_t>(digits) - ai.size(), '0');
      if (digits > 2 && ai[0] == '0') continue;
      const testing_support::ZintGs1Verdict probe = testing_support::ZintGs1Check("[" + ai + "]1");
      const bool zintKnows = probe.message.find("Invalid AI") == std::string::npos;
      const auto form = FindGs1Ai(ai);
      if (!zintKnows) continue;
      ++known;
      ASSERT_TRUE(form) << ai << " is an AI to zint: " << probe.message;
      for (std::size_t length = 1; length <= 95; ++length) {
        const testing_support::ZintGs1Verdict v = testing_support::ZintGs1Check("[" + ai + "]" + std::string(length, '0'));
        const bool zintLength = v.code >= 5 && v.message.find("Invalid data length") != std::string::npos;
        EXPECT_EQ(form->LengthAllowed(length), !zintLength) << ai << " with " << length << " digits: " << v.message;
      }
    }
  }
  EXPECT_GT(known, 500);
}

struct CheckRow {
  int line;
  const char* text;
  const char* skippable;
  const char* fault;  // Gs1FaultText, "" when the text passes
};

void ExpectFaults(std::initializer_list<CheckRow> rows) {
  for (const CheckRow& r : rows) {
    std::string skip = r.skippable;
    const std::string text = r.text;
    char delimiter = 0;
    for (char c : text)
      if (AddAiBracketPair(c, skip)) {
        delimiter = c;
        break;
      }
    const Gs1Fault f = CheckGs1ElementStrings(text, delimiter, skip);
    EXPECT_EQ(Gs1FaultText(f), r.fault) << "line " << r.line << ": " << r.text;
    EXPECT_EQ(static_cast<bool>(f), *r.fault != '\0') << "line " << r.line;
  }
}

TEST(Gs1Check, WhatIsTakenAsTyped) {
  ExpectFaults({
      {__LINE__, "(01)04901234567894(3103)001750(11)251231", "", ""},
      {__LINE__, "(01)04901234567894(17)251200(10)ABC", "", ""},  // day 00: a month without its day
      {__LINE__, "(20)01", "", ""},
      {__LINE__, "(410)4901234567894(21)7", "", ""},
      {__LINE__, "[4300]ACME(JAPAN)[10]A", "", ""},  // ( and ) are GS1 characters when [ ] set AIs off
      {__LINE__, "{90}a-b_c!\"%&'*+,./:;<=>?{91}x", "", ""},
      {__LINE__, "<10>ABC<21>1", "", ""},
      {__LINE__, "(253)4901234567894ABC-1(255)4901234567894", "", ""},
      {__LINE__, "(7007)251231260105(8008)2512311230(4330)001250-", "", ""},
      {__LINE__, "(8010)AB-12/#9(8030)aZ09-_==", "", ""},
      {__LINE__, "(10) AB C (21)1", " ", ""},         // excluded spaces are not encoded
      {__LINE__, "01 04901234567894 10 ABC 21 1", "", ""},  // a space as the delimiter
      {__LINE__, "01  04901234567894   10 ABC ", "", ""},   // runs of it, and one at the end
      {__LINE__, "(91)912345-0123456789012345678901250821-0-999999-3", "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", ""},
      {__LINE__, "0104901234567894", "", ""},  // without a delimiter nothing is checked
  });
}

TEST(Gs1Check, FirstFaultNamed) {
  ExpectFaults({
      // the field of the wrong length
      {__LINE__, "(01)04901234567894(3103)1750(11)251231", "", "(3103): 6 桁が必要です"},
      {__LINE__, "(01)04901234567894(17)2512(15)251231", "", "(17): 6 桁が必要です"},
      {__LINE__, "(17)2512(10)ABC", "", "(17): 6 桁が必要です"},
      {__LINE__, "(01)049012345678(10)ABC", "", "(01): 14 桁が必要です"},
      {__LINE__, "(01)049012345678945(10)ABC", "", "(01): 14 桁が必要です"},
      {__LINE__, "(410)490123456789(21)7", "", "(410): 13 桁が必要です"},
      {__LINE__, "(11)2612(10)A", "", "(11): 6 桁が必要です"},
      {__LINE__, "(4307)JPN", "", "(4307): 2 文字が必要です"},
      {__LINE__, "(7007)2512311", "", "(7007): 6 桁か 12 桁が必要です"},
      {__LINE__, "(8008)251231123", "", "(8008): 8、10、12 桁のいずれかが必要です"},
      {__LINE__, "(10)ABCDEFGHIJKLMNOPQRSTU", "", "(10): 20 文字までです"},
      {__LINE__, "(30)123456789", "", "(30): 8 桁までです"},
      {__LINE__, "(253)490123456789", "", "(253): 13 文字以上が必要です"},
      {__LINE__, "(421)392", "", "(421): 4 文字以上が必要です"},
      // a pair that holds no AI
      {__LINE__, "()(21)A", "", "(): 括弧の中に AI がありません"},
      {__LINE__, "(ab)CD", "", "(ab): GS1 の AI ではありません"},
      {__LINE__, "(ab)CD(21)1", "", "(ab): GS1 の AI ではありません"},
      {__LINE__, "(21)1(14)1", "", "(14): GS1 の AI ではありません"},
      {__LINE__, "(001)04901234567894", "", "(001): GS1 の AI ではありません"},
      {__LINE__, "((01))04901234567894", "", "((01): GS1 の AI ではありません"},
      {__LINE__, "(4300)ACME (JAPAN)(10)A", " ", "(JAPAN): GS1 の AI ではありません"},
      {__LINE__, "(21)AB(91)", "", "(91): データがありません"},
      {__LINE__, "(21)(10)A", "", "(21): データがありません"},
      {__LINE__, "01 04901234567894 10", "", "(10): データがありません"},
      {__LINE__, "(10)AB)C", "", "(10): データの中に対のない括弧があります"},
      {__LINE__, "(21)1(10", "", "(10: 括弧が閉じていません"},
      {__LINE__, "X(10)A", "", "データの先頭に AI がありません"},
      {__LINE__, "10ABC-123", "", "(10ABC): GS1 の AI ではありません"},  // "-" taken as the delimiter
      // characters outside the AI's set
      {__LINE__, "(10)漢字(21)1", "", "(10): 使えない文字「漢」があります"},
      {__LINE__, "(4300)ACME (JAPAN)(10)A", "", "(4300): 使えない文字（空白）があります"},
      {__LINE__, "(10)A\x1D" "B", "", "(10): 使えない文字（制御コード <GS>）があります"},
      {__LINE__, "(10)A\xE8", "", "(10): 使えない文字（ASCII 以外の文字）があります"},  // a folded Latin-1 byte
      {__LINE__, "(17)25123A", "", "(17): 数字以外の文字「A」があります"},
      {__LINE__, "(253)490123456789A", "", "(253): 数字以外の文字「A」があります"},
      {__LINE__, "(8010)ab", "", "(8010): 使えない文字「a」があります（英大文字、数字、# - / のみ）"},
      {__LINE__, "(10)A#B", "", "(10): 使えない文字「#」があります"},
      {__LINE__, "(\xE8)1", "", "(\xEF\xBF\xBD): GS1 の AI ではありません"},  // shown as U+FFFD
  });
}

// Keys end in their GS1 check digit and dates exist, in every field wherever it stands; the fault
// names the field and the right digit or what the calendar lacks; the pairs one symbol may not hold. Expected check digits: GS1
// General Specifications section 7.9.1, worked by hand.
TEST(Gs1Check, KeysAndDatesChecked) {
  ExpectFaults({
      // typos that would make another valid key: refused, the right digit named
      {__LINE__, "(01)04901234567984(10)A", "", "(01): チェックデジットは 6 です"},  // 8 and 9 swapped
      {__LINE__, "(10)AB(01)04901234567890", "", "(01): チェックデジットは 4 です"},
      {__LINE__, "(01)04901234567894(02)04901234567890(37)5", "", "(02): チェックデジットは 4 です"},
      {__LINE__, "(00)123456789012345675(00)123456789012345670", "", "(00): チェックデジットは 5 です"},
      {__LINE__, "(410)4901234567890(21)1", "", "(410): チェックデジットは 4 です"},
      {__LINE__, "(10)A(00)049012345678901231", "", "(00): チェックデジットは 0 です"},
      {__LINE__, "(8003)04901234567890ABC", "", "(8003): チェックデジットは 4 です"},
      {__LINE__, "(8006)049012345678900102", "", "(8006): チェックデジットは 4 です"},
      {__LINE__, "(253)4901234567890X", "", "(253): チェックデジットは 4 です"},
      {__LINE__, "01 04901234567890 10 A", "", "(01): チェックデジットは 4 です"},  // space-delimited
      // dates: months, days, 29 February
      {__LINE__, "(17)251332", "", "(17): 13 月はありません"},
      {__LINE__, "(11)250031", "", "(11): 0 月はありません"},
      {__LINE__, "(10)A(11)250231", "", "(11): 2 月 31 日はありません"},
      {__LINE__, "(15)250431", "", "(15): 4 月 31 日はありません"},
      {__LINE__, "(17)250229", "", "(17): 2 月 29 日はありません（25 年はうるう年ではありません）"},
      {__LINE__, "(7006)250100", "", "(7006): 1 月 0 日はありません"},  // no "00" day outside (11)-(17)
      {__LINE__, "(7007)250101250132", "", "(7007): 1 月 32 日はありません"},  // the period's last day
      {__LINE__, "(8008)25023110", "", "(8008): 2 月 31 日はありません"},
      {__LINE__, "(7250)19000229", "", "(7250): 2 月 29 日はありません（1900 年はうるう年ではありません）"},
      // one symbol holds an AI once (or again with the same value), never (01) beside (02)
      {__LINE__, "(10)A(21)1(10)B", "", "(10): 同じ AI に違う値があります"},
      {__LINE__, "(02)04901234567894(37)5(01)04901234567894", "", "(01): (02) と一緒には使えません"},
      {__LINE__, "(10)A(21)1(10)A", "", ""},
      // what exists passes
      {__LINE__, "(17)251200(11)240229(7250)20000229(7006)250228", "", ""},
      {__LINE__, "(4324)2501000000(7007)250101250131(8008)2512311230", "", ""},
      {__LINE__, "(00)123456789012345675(02)04901234567894(37)5", "", ""},
      {__LINE__, "(10)AB(01)04901234567894(8003)04901234567894ABC(8006)049012345678940102", "", ""},
  });
}

}  // namespace gs1_check_testing
