// A GS1 field through a Layout run, as a user sets it up: a GS1 Data Matrix made through its panel
// is assigned to the data file's field; a record whose element strings the GS1 check refuses (a
// date of four digits, a lot past 20 characters, a space in a lot) gets no symbol, and the run's
// end message names it; every other record's symbol reads back (zxing-cpp) as its field.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/merge/modes/layout_run_env.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"

namespace {

class Gs1FieldMergeTest : public layout_test::LayoutRunEnv {};

TEST_F(Gs1FieldMergeTest, ARecordTheGs1CheckRefusesIsLeftOutAndNamed) {
  const testing_support::DataTable records = {{"(01)04901234567894(10)A1"},
                                              {"(01)04901234567894(17)2512(10)A2"},  // a date of four digits
                                              {"(01)04901234567894(3103)001750(10)A3"},
                                              {"(11)251231(10)ABCDEFGHIJKLMNOPQRSTU"},  // 21 characters
                                              {"(11)251231(10)A5"},
                                              {"(10)LOT 6"}};  // a space
  const std::string data = Data(records);
  const std::string report = Run("document new width=595 height=842\n"
                                 "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\nanswer yes\ncontrol 2255 click\n"
                                 "control 2256 text \"(01)04901234567894(10)A0\"\ncontrol 2232 click\n"
                                 "menu \"レコード順次取り込み配列\"\nanswer \"" + data + "\"\ncontrol 2145 click\n"
                                 "select all\ncontrol 2153 choose 0\ncontrol 2157 click\n"
                                 "select all\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\n"
                                 "journal before.txt\ncontrol 2160 click\nanswer ok\njournal after.txt\n"
                                 "document save \"result.svg\"\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_EQ(layout_test::RunAlerts(out_),
            std::vector<std::string>{"alert.message 処理を完了しました。"})
      << "the first line of the end message";
  EXPECT_NE(layout_test::FileBytes(out_ / "after.txt")
                .find("（3 件のレコードで作成できなかったオブジェクトがあります: レコード 2, 4, 6）"),
            std::string::npos);
  const auto doc = layout_test::ReadDocument(out_ / "result.svg");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(layout_test::DecodedSymbols(*doc),
            (std::multiset<std::string>{"0104901234567894" "10A1", "0104901234567894" "3103001750" "10A3",
                                        "11251231" "10A5"}));
}

// GS1-128, GS1 QR Code and DataBar Expanded filled from a product list saved by a spreadsheet
// (CP932 CSV): a record with a wrong check digit anywhere (a typo would be another product's key)
// or a date the calendar lacks gets no symbol and is named in the end message, as does a key typed
// without its check digit (17 digits after (00)), which a run never completes; every other symbol
// reads back as its field.
TEST_F(Gs1FieldMergeTest, WrongCheckDigitsAndImpossibleDatesAreLeftOutAndNamed) {
  const testing_support::DataTable records = {
      {"(01)04901234567894(10)A1", "(01)04901234567894(10)Q1", "(01)04901234567894(3103)001750"},
      {"(10)A2(01)04901234567890", "(10)Q2", "(01)04901234567894(3103)001752"},  // a GTIN after a lot
      {"(17)251231(10)A3", "(01)04901234567893(10)ABC", "(01)04901234567894(3103)001753"},
      {"(17)251231(10)A4", "(10)Q4", "(01)04901234567894(17)250229"},  // 29 February 2025
      {"(00)04901234567890123(10)A5", "(11)240229(10)Q5", "(01)04901234567894(3103)001755"},  // SSCC of 17
      {"(410)4901234567890(10)A6", "(10)Q6", "(01)04901234567894(3103)001756"},  // a GLN
  };
  const std::string data = testing_support::WriteBytes(out_, "products.csv", testing_support::SpreadsheetCp932Csv(records)).string();
  const std::string report = Run("document new width=842 height=1191\n"
                                 "menu \"GS1-128 (EAN128), 標準料金代理収納用 GS1-128\"\n"
                                 "control 1461 text \"(01)04901234567894(10)A0\"\ncontrol 1479 click\n"
                                 "move -300 0\nselect none\n"
                                 "menu \"QRコード, GS1QRコード\"\nanswer yes\ncontrol 1972 click\n"
                                 "control 1974 text \"(01)04901234567894(10)Q0\"\ncontrol 2001 click\n"
                                 "move -300 -80\nselect none\n"
                                 "menu \"GS1 データバー タイプ３, CC-A/B\"\ncontrol 1887 choose \"拡張型\"\n"
                                 "control 1965 text \"(01)04901234567894(3103)001750\"\ncontrol 1909 click\n"
                                 "move -300 -180\n"
                                 "document save template.svg\n"
                                 "menu \"レコード順次取り込み配列\"\nanswer \"" + data + "\"\ncontrol 2145 click\n"
                                 "select 1\ncontrol 2153 choose 0\ncontrol 2157 click\n"
                                 "select 2\ncontrol 2153 choose 1\ncontrol 2157 click\n"
                                 "select 3\ncontrol 2153 choose 2\ncontrol 2157 click\n"
                                 "select all\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\n"
                                 "answer ok\ncontrol 2160 click\njournal journal.txt\n"
                                 "document save \"result.svg\"\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_NE(layout_test::FileBytes(out_ / "journal.txt")
                .find("処理を完了しました。\n（5 件のレコードで作成できなかったオブジェクトがあります: レコード 2, 3, 4, 5, 6）"),
            std::string::npos)
      << layout_test::FileBytes(out_ / "journal.txt");
  const auto doc = layout_test::ReadDocument(out_ / "result.svg");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(layout_test::DecodedSymbols(*doc),
            (std::multiset<std::string>{
                "0104901234567894" "10A1", "0104901234567894" "10Q1", "(01)04901234567894(3103)001750",
                "10Q2", "(01)04901234567894(3103)001752",                             // record 2: no GS1-128
                "17251231" "10A3", "(01)04901234567894(3103)001753",            // record 3: no QR Code
                "17251231" "10A4", "10Q4",                                      // record 4: no DataBar
                "11240229" "10Q5", "(01)04901234567894(3103)001755",            // record 5: no GS1-128
                "10Q6", "(01)04901234567894(3103)001756"}));  // record 6: no GS1-128
}

// (01)04901234567894 and element strings of 44 digits and two separators: the 22 symbol characters
// an Expanded symbol holds; two digits more need a 23rd.
std::string LongestExpanded(int more) {
  return "(01)04901234567894(10)" + std::string(20, '7') + "(21)" + std::string(20, '7') + "(22)" +
         std::string(static_cast<std::size_t>(10 + more), '7');
}

// DataBar Expanded and Expanded Stacked filled with the longest element string a symbol holds and
// with one that needs a symbol character more: the longest is drawn and reads back as its field in
// both, the other gets no symbol and the end message names its record with the reason the panel
// gives (the count of symbol characters against the limit; the stacked rows hold an even count).
TEST_F(Gs1FieldMergeTest, ARecordOverTheExpandedLimitIsNamedWithItsCount) {
  const std::string data = Data({{LongestExpanded(0)}, {LongestExpanded(2)}});
  const std::string report = Run("document new width=842 height=595\n"
                                 "menu \"GS1 データバー タイプ３, CC-A/B\"\ncontrol 1887 choose \"拡張型\"\n"
                                 "control 1965 text \"(01)04901234567894(10)A\"\ncontrol 1909 click\n"
                                 "move -300 0\nselect none\n"
                                 "control 1887 choose \"拡張多層型\"\ncontrol 1909 click\nmove -300 -200\n"
                                 "document save template.svg\n"
                                 "menu \"レコード順次取り込み配列\"\nanswer \"" + data + "\"\ncontrol 2145 click\n"
                                 "select all\ncontrol 2153 choose 0\ncontrol 2157 click\n"
                                 "select all\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\n"
                                 "answer ok\ncontrol 2160 click\njournal journal.txt\n"
                                 "document save \"result.svg\"\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const std::string told = layout_test::FileBytes(out_ / "journal.txt");
  EXPECT_NE(told.find("処理を完了しました。\n（1 件のレコードで作成できなかったオブジェクトがあります: レコード 2）"),
            std::string::npos)
      << told;
  // (the record's reason: the count of the last symbol that refused it)
  EXPECT_NE(told.find("（レコード 2 フィールド 1: データ量が上限を超えています: 24 / 22 シンボルキャラクタ）"),
            std::string::npos)
      << told;
  const auto doc = layout_test::ReadDocument(out_ / "result.svg");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(layout_test::DecodedSymbols(*doc), (std::multiset<std::string>{LongestExpanded(0), LongestExpanded(0)}));
}

// GS1 QR Code and GS1 rMQR templates filled with records of which one field holds no AI: that symbol
// is never made of the text as it stands (a plain "abc" in a GS1 symbol), the record is named in the
// end message, and every other symbol reads back as its field.
TEST_F(Gs1FieldMergeTest, AFieldWithoutAnAiIsLeftOutOfGs1QrAndRmqrAndNamed) {
  const testing_support::DataTable records = {{"(01)04901234567894(10)Q1", "(10)R1"},
                                              {"abc", "(10)R2"},
                                              {"(10)Q3", "abc"}};
  const std::string report = Run("document new width=400 height=300\n"
                                 "menu \"QRコード, GS1QRコード\"\nanswer yes\ncontrol 1972 click\n"
                                 "control 1974 text \"(01)04901234567894(10)Q0\"\ncontrol 2001 click\n"
                                 "move -120 0\nselect none\n"
                                 "menu \"rMQRコード, GS1 rMQRコード\"\nanswer yes\ncontrol 1972 click\n"
                                 "control 1974 text \"(10)R0\"\ncontrol 2001 click\n"
                                 "move 60 0\n"
                                 "menu \"レコード順次取り込み配列\"\nanswer \"" + Data(records) + "\"\ncontrol 2145 click\n"
                                 "select 1\ncontrol 2153 choose 0\ncontrol 2157 click\n"
                                 "select 2\ncontrol 2153 choose 1\ncontrol 2157 click\n"
                                 "select all\ncontrol 2126 click\ncontrol 2131 text \"1\"\ncontrol 2133 text \"3\"\n"
                                 "answer ok\ncontrol 2160 click\njournal journal.txt\n"
                                 "document save \"result.svg\"\n");
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  EXPECT_NE(layout_test::FileBytes(out_ / "journal.txt")
                .find("処理を完了しました。\n（2 件のレコードで作成できなかったオブジェクトがあります: レコード 2, 3）"),
            std::string::npos)
      << layout_test::FileBytes(out_ / "journal.txt");
  const auto doc = layout_test::ReadDocument(out_ / "result.svg");
  ASSERT_NE(doc, nullptr);
  // zxing-cpp reads the QR Codes; the rMQR symbols are counted (records 1 and 2)
  EXPECT_EQ(layout_test::DecodedSymbols(*doc), (std::multiset<std::string>{"0104901234567894" "10Q1", "10Q3"}));
  int symbols = 0;
  for (const host::doc::Art* a : doc->AllArt())
    for (const auto& t : a->tags) symbols += t.key == kBarcodeTagKey && t.text == kBarcodeTagParent;
  EXPECT_EQ(symbols, 4);
}

}  // namespace
