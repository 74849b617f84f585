// The one reading of typed GS1 text: the element strings it gives, the separators and the printed
// text, and the fault it names for each way of typing that no GS1 symbol may make.
#include <gtest/gtest.h>

#include <string>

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
