// The one reading of typed GS1 text: the element strings it gives, the separators and the printed
// text, and the fault it names for each way of typing that no GS1 symbol may make.
#include <gtest/gtest.h>

#include <string>

#include "barcode/merge_data/merge_field_rule.h"
#include "symbologies/gs1/gs1_reading.h"

namespace gs1_reading_testing {

struct Row {
  int line;
  std::string typed;
  std::string excluded;
  std::string encoded;  // with "|" for a separator; "" when refused
  std::string fault;    // Gs1FaultText
  std::string printed = "";
};

TEST(Gs1Reading, ElementStringsSeparatorsAndFaults) {
  const Row rows[] = {
      {__LINE__, "(01)04901234567894(10)ABC(21)X", "", "0104901234567894" "10ABC|21X", ""},
      {__LINE__, "(10)ABC<FNC 1>(21)X", "", "10ABC|21X", "", "(10)ABC(21)X"},
      {__LINE__, "10 ABC 21 X", "", "10ABC|21X", ""},
      {__LINE__, "10 ABC<FNC 1> 21 X", "", "10ABC|21X", "", "10 ABC 21 X"},
      {__LINE__, "0104901234567894" "10ABC<FNC 1>21X", "", "0104901234567894" "10ABC|21X", "",
       "0104901234567894" "10ABC21X"},
      {__LINE__, "10ABC2112", "", "10ABC2112", ""},  // without delimiters a lot runs to the end
      {__LINE__, "(91)X<;Y>Z", "", "91X<;Y>Z", ""},   // notes are data
      {__LINE__, "(90)7Kp+Q(10)A", "", "907Kp+Q|10A", ""},
      {__LINE__, "(10)A B(21)X", " ", "10AB|21X", "", "(10)A B(21)X"},
      // the faults
      {__LINE__, "ABC", "", "", "AI がありません"},
      {__LINE__, "品番A", "", "", "AI がありません"},
      {__LINE__, "", "", "", "AI がありません"},
      {__LINE__, "<FNC 1>(10)A", "", "", "<FNC 1> は長さの決まっていない値と次の AI の間にだけ置けます"},
      {__LINE__, "(10)A<FNC 1>B(21)C", "", "", "(10): <FNC 1> は長さの決まっていない値と次の AI の間にだけ置けます"},
      {__LINE__, "(17)251231<FNC 1>(10)A", "", "", "(17): <FNC 1> は長さの決まっていない値と次の AI の間にだけ置けます"},
      {__LINE__, "(10)A<FNC 1>", "", "", "(10): <FNC 1> は長さの決まっていない値と次の AI の間にだけ置けます"},
      {__LINE__, "10A<FNC 1><FNC 1>21B", "", "", "(10): <FNC 1> は長さの決まっていない値と次の AI の間にだけ置けます"},
      {__LINE__, "(10)A<CR>B", "", "", "「<CR>」: GS1 のデータには制御コードや機能コードを使えません"},
      {__LINE__, "(10)A<FNC 3>", "", "", "「<FNC 3>」: GS1 のデータには制御コードや機能コードを使えません"},
      {__LINE__, "(10)ABC<;1)>(21)X", "", "", "(10): データの中に対のない括弧があります"},
      {__LINE__, "<01>04901234567894<;lot><10>A", "", "", "(;lot): GS1 の AI ではありません"},
      {__LINE__, "0204901234567894" "99X", "", "0204901234567894" "99X", ""},
      {__LINE__, "0104901234567894" "A", "", "", "(A): GS1 の AI ではありません"},  // 14 digits taken, then "A"
      {__LINE__, "10A<FNC 1>4ABC", "", "", "(4ABC): GS1 の AI ではありません"},
  };
  for (const Row& r : rows) {
    const Gs1Reading reading = ReadGs1Text(r.typed, r.excluded);
    EXPECT_EQ(Gs1FaultText(reading.fault), r.fault) << "line " << r.line;
    EXPECT_EQ(reading.Ok(), r.fault.empty()) << "line " << r.line;
    if (!r.fault.empty()) continue;
    EXPECT_EQ(reading.Encoded('|'), r.encoded) << "line " << r.line;
    EXPECT_EQ(reading.printed, r.printed.empty() ? r.typed : r.printed) << "line " << r.line;
  }
}

// Key completion inside the reading: a key typed without its check digit (13 digits of (01) or (02),
// 17 of (00)) gets it after its last digit wherever it stands, in the values, the printed text and
// the completed text (the typed text, "<FNC 1>" kept); a whole key is never changed. Expected check
// digits: the GS1 modulo-10 check digit (GS1 General Specifications, section 7.9.1), worked by hand.
// (These rows were the table of the completion walks that ran beside the reading.)
TEST(Gs1Reading, KeysCompletedWhereTheyStand) {
  struct Completion {
    int line;
    std::string typed;
    std::string excluded;
    std::string completed;  // the typed text with the check digits the reading added
    bool ok = true;         // read (else refused: the text stays as typed)
    Gs1LeadingKey leadingKey = Gs1LeadingKey::kAsTyped;
  };
  const Completion rows[] = {
      // GTIN completed, and completed before the next AI; a check digit typed (even a wrong one,
      // which the check refuses) is never replaced (a typo would become another product's GTIN)
      {__LINE__, "(01)0490123456789", "", "(01)04901234567894"},
      {__LINE__, "(01)04901234567890", "", "(01)04901234567890", false},
      {__LINE__, "(01)0490123456789(17)060721", "", "(01)04901234567894(17)060721"},
      // without a delimiter
      {__LINE__, "0104901234567890", "", "0104901234567890", false},
      {__LINE__, "010490123456789", "", "0104901234567894"},
      {__LINE__, "10AB<FNC 1>010490123456789", "", "10AB<FNC 1>0104901234567894"},
      {__LINE__, "010490123456789<FNC 1>10AB", "", "0104901234567894<FNC 1>10AB", false},  // no separator after (01)
      // 13 digits that "8200" follows, whose 14 would not end in their check digit (8 is not 4)
      {__LINE__, "01049012345678982001X", "", "010490123456789482001X"},
      {__LINE__, "01049012345670782001", "", "01049012345670782001"},  // (01) whole (8 is its digit), then (20)01
      // DataBar Expanded's GTIN flagged as typed without its check digit: its 13 digits
      {__LINE__, "01049012345678910AB", "", "010490123456789410AB", true, Gs1LeadingKey::kWithoutCheckDigit},
      {__LINE__, "01049012345678910AB", "", "01049012345678910AB", false},
      // SSCC: 17 digits completed (check 0), 16 left alone
      {__LINE__, "(00)04901234567890123", "", "(00)049012345678901230"},
      {__LINE__, "(00)0490123456789012", "", "(00)0490123456789012", false},
      // too few digits; a space that is not excluded; the same space excluded
      {__LINE__, "(01)049012345678", "", "(01)049012345678", false},
      {__LINE__, "(01) 0490123456789", "", "(01) 0490123456789", false},
      {__LINE__, "(01) 0490123456789", " ", "(01) 04901234567894"},
      {__LINE__, "(01)0490123456789 (10)A", " ", "(01)04901234567894 (10)A"},  // the digit goes before the excluded space
      // digits past the 13th: the text stays (the check names the length)
      {__LINE__, "(01)0490123456789012", "", "(01)0490123456789012", false},
      // every key wherever it stands, each completed once; complete keys beside them stay
      {__LINE__, "(17)060721(01)0490123456789", "", "(17)060721(01)04901234567894"},
      {__LINE__, "(00)04901234567890123(01)0490123456789", "", "(00)049012345678901230(01)04901234567894"},
      {__LINE__, "(10)AB(02)0490123456789(00)049012345678901230(37)5", "",
       "(10)AB(02)04901234567894(00)049012345678901230(37)5"},
      {__LINE__, "(01)04901234567894(10)0490123456789", "", "(01)04901234567894(10)0490123456789"},
      {__LINE__, "00 04901234567890123 02 0490123456789 37 5", "", "00 049012345678901230 02 04901234567894 37 5"},
      {__LINE__, "(10)AB<FNC 1>(02)0490123456789", "", "(10)AB<FNC 1>(02)04901234567894"},
      // a delimiter among the field digits
      {__LINE__, "(01)049012(3)456789", "", "(01)049012(3)456789", false},
      {__LINE__, "[02]0490123456789", "", "[02]04901234567894"},
      // a UTF-8 byte among a key's 14 characters: no key, refused
      {__LINE__, "010490123456789\xef\xbc\x99", "", "010490123456789\xef\xbc\x99", false},
  };
  for (const Completion& r : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << r.line << ": " << r.typed);
    const Gs1Reading reading = ReadGs1TextBy(r.typed, {.excluded = r.excluded, .leadingKey = r.leadingKey});
    EXPECT_EQ(reading.Ok(), r.ok) << Gs1FaultText(reading.fault);
    EXPECT_EQ(reading.completed.view(), r.ok ? r.completed : r.typed);
    if (!r.ok) continue;
    // the printed text is the completed one without "<FNC 1>", and each value's characters stand
    // where the printed text has them
    std::string printed = r.completed;
    for (std::size_t at; (at = printed.find("<FNC 1>")) != std::string::npos;) printed.erase(at, 7);
    EXPECT_EQ(reading.printed.view(), printed);
    for (const Gs1Element& e : reading.elements)
      for (std::size_t k = 0; k < e.value.size(); ++k) EXPECT_EQ(printed[e.valueAt[k]], e.value[k]);
  }
}

// A data-merge field's keys are taken as typed: 13 digits after (01) or (02) are a GTIN-14 without
// its check digit or a JAN-13 without its leading 0 (4901234567894 would become 49012345678942,
// another item), so the field is refused, naming the key, wherever the key stands and however the
// text is delimited; a key typed whole reads as in a panel.
TEST(Gs1Reading, ARecordFieldsKeyWithoutItsCheckDigitIsRefused) {
  struct KeyRow {
    int line;
    std::string typed;
    std::string fault;  // "" when read
    Gs1LeadingKey leadingKey = Gs1LeadingKey::kAsTyped;
  };
  const std::string twoWays = ": チェックデジットのない 13 桁は、チェックデジットを付ける GTIN とも先頭に 0 を付ける JAN-13 とも読めます。"
                              "14 桁で入力してください";
  const KeyRow rows[] = {
      {__LINE__, "(01)4901234567894", "(01)" + twoWays},
      {__LINE__, "(01)04901234567894", ""},
      {__LINE__, "(10)A(01)4901234567894", "(01)" + twoWays},
      {__LINE__, "0104901234567894" "10A", ""},
      {__LINE__, "014901234567894" "10A", "(01)" + twoWays, Gs1LeadingKey::kWithoutCheckDigit},
      {__LINE__, "01490123456789882001X", "(01)" + twoWays},
      {__LINE__, "[02]4901234567894", "(02)" + twoWays},
      {__LINE__, "(00)04901234567890123", "(00): チェックデジットのない 17 桁です。18 桁で入力してください"},
      {__LINE__, "(00)049012345678901230", ""},
      {__LINE__, "(410)4901234567894", ""},  // a GLN is typed whole or refused by its length
  };
  const RecordFieldReading field;
  for (const KeyRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << r.line << ": " << r.typed);
    const Gs1Reading reading = ReadGs1TextBy(r.typed, {.excluded = "", .leadingKey = r.leadingKey});
    EXPECT_EQ(Gs1FaultText(reading.fault), r.fault);
    EXPECT_FALSE(reading.Completed());
    EXPECT_EQ(reading.completed.view(), r.typed);
  }
}

// A composite's 2-D data continue the linear data's element strings: an AI of the linear part given
// again with another value is refused with its reason, the same value is not.
TEST(Gs1Reading, TheElementStringsBeforeArePartOfTheList) {
  const Gs1Reading linear = ReadGs1Text("(01)04901234567894(3103)001750", "");
  ASSERT_TRUE(linear.Ok());
  const struct {
    int line;
    std::string twoD;
    std::string fault;
  } rows[] = {
      {__LINE__, "(10)AB(3103)001751", "(3103): "},
      {__LINE__, "(01)14901234567891", "(01): "},
      {__LINE__, "(02)04901234567894(37)5", "(02): "},
      {__LINE__, "(10)AB(3103)001750", ""},
      {__LINE__, "(10)AB(01)04901234567894", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "row at line " << r.line << ": " << r.twoD);
    Gs1ReadingRule rule{""};
    rule.before = {linear.elements.begin(), linear.elements.end()};
    const Gs1Reading reading = ReadGs1TextBy(r.twoD, rule);
    EXPECT_EQ(reading.Ok(), r.fault.empty());
    EXPECT_TRUE(Gs1FaultText(reading.fault).starts_with(r.fault)) << Gs1FaultText(reading.fault);
    EXPECT_TRUE(ReadGs1Text(r.twoD, "").Ok()) << "alone the 2-D data read";
  }
}

// The printed line of the GS1 matrix symbols, one element string a line: the line breaks where the
// reading's element strings begin, before the delimiter between two (a run of space delimiters,
// doubled or not, gives way to it); without delimiters right before the AI. (A doubled space once
// broke the line between an AI and its value.)
TEST(Gs1Reading, PrintedLinesBreakWhereElementStringsBegin) {
  const struct {
    std::string typed, excluded, lines;
  } rows[] = {
      {"(01)04912345678904(10)ABC", "", "(01)04912345678904\r(10)ABC"},
      {"[01]04912345678904[10]ABC[17]991231", "", "[01]04912345678904\r[10]ABC\r[17]991231"},
      {"#01#04912345678904#10#ABC", "", "#01#04912345678904\r#10#ABC"},
      {" 01 04912345678904 10 ABC 17 991231", "", " 01 04912345678904\r10 ABC\r17 991231"},
      {"01 04912345678904 10 ABC", "", "01 04912345678904\r10 ABC"},
      {"01 04901234567894  10 ABC  21 X", "", "01 04901234567894\r10 ABC\r21 X"},
      {"01  04901234567894  10  ABC", "", "01  04901234567894\r10  ABC"},
      {"(10)AB<FNC 1>(21)X", "", "(10)AB\r(21)X"},
      {"(10)A-B-(21)X", "-", "(10)A-B-\r(21)X"},  // excluded characters stay with the value
      {"(01)0490123456789(10)A", "", "(01)04901234567894\r(10)A"},
      {"(01)04912345678904", "", "(01)04912345678904"},
      {"0104912345678904" "10ABC", "", "0104912345678904\r10ABC"},  // no delimiter: before the AI
      {"(17)2512(10)A", "", "(17)2512(10)A"},  // refused: as typed
      {"", "", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(ReadGs1Text(r.typed, r.excluded).PrintedLines(), r.lines) << r.typed;
}

// "%" is GS1 QR Code's own FNC1: refused as the delimiter and among the excluded characters.
TEST(Gs1Reading, ASymbologysOwnSeparatorIsNoDelimiter) {
  EXPECT_EQ(Gs1FaultText(ReadGs1Text("10%A%21%B", "", '%').fault), "「%」は FNC1 を表す文字なので AI の区切りに使えません");
  EXPECT_EQ(Gs1FaultText(ReadGs1Text("(10)A(21)B", "%", '%').fault), "「%」は FNC1 を表す文字なので符号化除外文字にできません");
  const Gs1Reading percent = ReadGs1Text("(10)5%(21)B", "", '%');
  ASSERT_TRUE(percent.Ok());
  EXPECT_EQ(percent.elements[0].value, "5%");
  // the printed text with the separator before the next AI, delimiters kept (GS1-128's code string)
  EXPECT_EQ(percent.PrintedWithSeparators('|'), "(10)5%(|21)B");
}

}  // namespace gs1_reading_testing
