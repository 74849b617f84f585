// Record fields that read as two items, through the host program as a user merges a list into
// JAN-13, UPC-A and UPC-E symbols made on their panels: a UPC-A code with its check digit in the
// JAN-13 column, a UPC-A whose leading 0 was dropped, a UPC-E of 7 digits beginning with 0 whose
// last is the check digit of the first six. Each is refused in the Layout (UTF-8 and CP932), Page
// and OneByOne modes naming both readings and what to write for each, and drawn nowhere; data of
// one reading are drawn, completed where they lack their check digit and named on the completion
// line. The panels note the reading they take; the serial mode refuses such start data.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/merge/modes/layout_run_env.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"

namespace merge_two_readings_testing {

namespace fs = std::filesystem;

constexpr int kFaultLine = 24060;

// The refusals and notes, word for word.
const std::string kJanTwoWays =
    "036000291452 は、チェックデジットを付けた JAN-13 0360002914522 とも、チェックデジットまである UPC-A "
    "036000291452（JAN-13 では 0036000291452）とも読めます。JAN-13 なら 0360002914522、UPC-A なら 0036000291452 "
    "と入力してください";
const std::string kJanNote =
    "036000291452 をチェックデジットを付けた JAN-13 0360002914522 と読みました。チェックデジットまである UPC-A "
    "036000291452（JAN-13 では 0036000291452）のつもりなら 0036000291452 と入力してください";
const std::string kUpcaTwoWays =
    "36000291452 は、チェックデジットを付けた UPC-A 360002914522 とも、先頭の 0 が落ちた UPC-A 036000291452 "
    "とも読めます。チェックデジットのない 11 桁なら 360002914522、先頭の 0 が落ちた UPC-A なら 036000291452 "
    "と入力してください";
const std::string kUpceTwoWays =
    "0234566 は、6 桁とチェックデジットの UPC-E 0 023456 6 とも、ナンバーシステム 0 と 6 桁の UPC-E 0 234566 6 "
    "とも読めます。6 桁とチェックデジットなら 00234566、ナンバーシステム 0 と 6 桁なら 02345666 と入力してください";

// Record 1 reads one way (a JAN-13 and a UPC-A without their check digits, a UPC-E whose first digit
// is no number system); records 2-4 each hold one field of two readings beside fields of one.
const testing_support::DataTable kTable = {
    {"490123456789", "03600029145", "2783499"},
    {"036000291452", "036000291452", "02783499"},
    {"4901234567894", "36000291452", "2783499"},
    {"4901234567894", "036000291452", "0234566"},
};

// The three templates side by side on one page, each made on its panel; the panels' fault lines
// checked for the reading they take of such data on the way.
const std::string kTemplates =
    "document new width=842 height=1191\n"
    "menu \"JAN13 (EAN13), アドオン\"\ncontrol 1020 text \"036000291452\"\nexpect " + std::to_string(kFaultLine) +
    " text \"" + kJanNote + "\"\ncontrol 1020 text \"491234567890\"\ncontrol 1179 click\nmove -300 0\nselect none\n"
    "menu \"UPC A, アドオン\"\ncontrol 1020 text \"01234567890\"\ncontrol 1179 click\nmove -150 0\nselect none\n"
    "menu \"UPC E, アドオン\"\ncontrol 1020 text \"012345\"\ncontrol 1179 click\nselect none\n"
    "document save template.svg\ndocument close\n";

// Every symbol group of a page read back: a group nothing reads fails the count.
std::multiset<std::string> ReadSymbols(const host::doc::Document& page) {
  const std::multiset<std::string> read = layout_test::DecodedSymbols(page);
  EXPECT_EQ(layout_test::SymbolGroups(page).size(), read.size());
  return read;
}

class MergeTwoReadingsScript : public layout_test::LayoutRunEnv {};

TEST_F(MergeTwoReadingsScript, AFieldOfTwoReadingsIsRefusedNamingBothInEveryModeAndOneOfOneReadingIsDrawn) {
  const std::string utf8 = Data(kTable, "items.txt");
  const std::string cp932 =
      testing_support::WriteBytes(out_, "items.csv", testing_support::SpreadsheetCp932Csv(kTable)).string();
  std::string script = kTemplates + "document new width=100 height=100\nmenu \"レコード順次取り込み配列\"\n";
  for (const std::string& data : {utf8, cp932}) {
    const std::string name = fs::path(data).extension() == ".txt" ? "utf8" : "cp932";
    script += "document open template.svg\nanswer \"" + data +
              "\"\ncontrol 2145 click\nselect 1\ncontrol 2153 choose 0\ncontrol 2157 click\n"
              "select 2\ncontrol 2153 choose 1\ncontrol 2157 click\nselect 3\ncontrol 2153 choose 2\ncontrol 2157 click\n"
              "select all\ncontrol 2126 click\ncontrol 2131 text \"1\"\ncontrol 2133 text \"4\"\nanswer ok\n"
              "control 2160 click\njournal " + name + ".txt\ndocument save " + name + ".svg\ndocument close\n";
  }
  // Page: the JAN-13 symbol takes record 2's field 1, the UPC-A record 3's field 2 (both refused),
  // the UPC-E record 1's field 3 (drawn).
  script += "document open template.svg\nmenu \"レコードちらし取り込み\"\nanswer \"" + utf8 + "\"\ncontrol 2167 click\n";
  const struct {
    int object, record, field;
  } page[] = {{1, 2, 0}, {2, 3, 1}, {3, 1, 2}};
  for (const auto& p : page)
    script += "select " + std::to_string(p.object) + "\ncontrol 2172 text \"" + std::to_string(p.record) +
              "\"\ncontrol 2177 choose " + std::to_string(p.field) + "\ncontrol 2182 click\n";
  script += "select all\nanswer ok\ncontrol 2185 click\njournal page.txt\ndocument save page.svg\ndocument close\n";
  // OneByOne: record 4's UPC-E field applied to the UPC-E symbol (refused, told), then record 1's.
  script += "document open template.svg\nmenu \"任意取り込み\"\nanswer \"" + utf8 + "\"\ncontrol 2188 click\n"
            "control 2196 click\ncontrol 2196 click\ncontrol 2196 click\nselect 3\nanswer ok\ncontrol 2198 dblclick 2\n"
            "journal one-refused.txt\ndocument save one-refused.svg\ndocument close\n";
  const std::string report = Run(script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

  const std::string jan = "4901234567894", upc = "036000291452", upce = "02783499";
  std::size_t seen = 0;
  for (const char* name : {"utf8", "cp932"}) {
    SCOPED_TRACE(name);
    const auto doc = layout_test::ReadDocument(out_ / (std::string(name) + ".svg"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(ReadSymbols(*doc), (std::multiset<std::string>{jan, jan, jan, upc, upc, upc, upce, upce, upce}));
    const std::string journal = layout_test::FileBytes(out_ / (std::string(name) + ".txt"));
    const std::string told = journal.substr(seen);
    seen = journal.size();
    EXPECT_NE(told.find("処理を完了しました。\n（3 件のレコードで作成できなかったオブジェクトがあります: レコード 2, 3, 4）\n"
                        "（レコード 2 フィールド 1: " + kJanTwoWays + "）\n（レコード 3 フィールド 2: " + kUpcaTwoWays +
                        "）\n（レコード 4 フィールド 3: " + kUpceTwoWays +
                        "）\n（1 件のレコードでチェックデジットを付けました: レコード 1）\n［組版QAVI7］"),
              std::string::npos)
        << told;
  }
  const auto pageDoc = layout_test::ReadDocument(out_ / "page.svg");
  ASSERT_TRUE(pageDoc);
  EXPECT_EQ(ReadSymbols(*pageDoc), std::multiset<std::string>{upce});
  const std::string pageJournal = layout_test::FileBytes(out_ / "page.txt");
  EXPECT_NE(pageJournal.find("（レコード 2 フィールド 1: " + kJanTwoWays + "）"), std::string::npos) << pageJournal;
  EXPECT_NE(pageJournal.find("（レコード 3 フィールド 2: " + kUpcaTwoWays + "）"), std::string::npos) << pageJournal;
  const auto refused = layout_test::ReadDocument(out_ / "one-refused.svg");
  ASSERT_TRUE(refused);
  EXPECT_EQ(ReadSymbols(*refused), (std::multiset<std::string>{"4912345678904", "012345678905"}))
      << "the UPC-E symbol refused its record, the others as they were";
  EXPECT_NE(layout_test::FileBytes(out_ / "one-refused.txt").find(kUpceTwoWays), std::string::npos);
}

// The serial mode refuses start data of two readings at "セット", naming both; the same symbol
// made of 13 digits numbers its copies.
TEST_F(MergeTwoReadingsScript, TheSerialModeRefusesAStartOfTwoReadings) {
  const std::string script =
      "document new width=842 height=1191\nmenu \"JAN13 (EAN13), アドオン\"\ncontrol 1020 text \"036000291452\"\n"
      "control 1179 click\nmenu \"連番／複製オブジェクト配列\"\nselect all\ncontrol 2086 choose 0\ncontrol 2085 text \"1\"\n"
      "answer ok\ncontrol 2089 click\njournal set.txt\n";
  const std::string report = Run(script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const std::string journal = layout_test::FileBytes(out_ / "set.txt");
  EXPECT_NE(journal.find("バーコード（JAN13 (EAN13), アドオン）「036000291452」の開始データ: " + kJanTwoWays + "。"),
            std::string::npos)
      << journal;
}

}  // namespace merge_two_readings_testing
