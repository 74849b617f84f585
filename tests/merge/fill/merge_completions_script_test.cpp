// What a run completes and what it refuses, through the host program as a user merges a list: a
// utility-payment GS1-128 template takes the 44-digit codes as written and refuses the 43-digit ones
// (a digit of the amount or the date lost would otherwise become another valid payment code) in the
// Layout, Page and OneByOne modes, from UTF-8 and CP932 files alike; a JAN-13, UPC-A and Interleaved
// 2 of 5 list is drawn whole, and the end message names exactly the records completed. Every symbol
// on a page is read back by zxing-cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/merge/modes/layout_run_env.h"
#include "tests/merge/modes/layout_test_env.h"
#include "barcode/art/art_tags.h"
#include "tests/support/data_files.h"
#include "tests/support/render_decode.h"

namespace merge_completions_testing {

namespace fs = std::filesystem;

// Two codes of 44 digits, and the panel's sample with a digit of its amount lost (999999 → 99999)
// and of its date (250821 → 25082): completed, each would be another valid payment code.
const std::string kPaid = "(91)912345-0123456789012345678901250821-0-01280-26";
const std::string kPaidToo = "(91)912345-0123456789012345678901250821-0-999999-3";
const std::string kAmountLost = "(91)912345-0123456789012345678901250821-0-99999-3";
const std::string kDateLost = "(91)912345-012345678901234567890125082-0-999999-3";
const std::string kRefusal = "(91): チェックデジットのない 43 桁です。44 桁で入力してください";

// What zxing-cpp reads of a payment code: the AI and its digits, the punctuation left out.
std::string Read(const std::string& code) {
  std::string digits;
  for (char c : code)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

const std::string kPaymentTemplate =
    "document new width=595 height=842\n"
    "menu \"GS1-128 (EAN128), 標準料金代理収納用 GS1-128\"\ncontrol 2291 check on\nanswer yes\n"
    "control 1461 text \"" + kPaid + "\"\ncontrol 1479 click\ndocument save template.svg\ndocument close\n";

class MergeCompletionsScript : public layout_test::LayoutRunEnv {};

TEST_F(MergeCompletionsScript, APaymentCodeOf43DigitsIsRefusedInEveryModeFromUtf8AndCp932) {
  const testing_support::DataTable table = {{kPaid}, {kAmountLost}, {kPaidToo}, {kDateLost}};
  const std::string utf8 = Data(table, "bills.txt");
  const std::string cp932 =
      testing_support::WriteBytes(out_, "bills.csv", testing_support::SpreadsheetCp932Csv(table)).string();
  std::string script = kPaymentTemplate + "document new width=100 height=100\nmenu \"レコード順次取り込み配列\"\n";
  for (const std::string& data : {utf8, cp932}) {
    const std::string name = fs::path(data).extension() == ".txt" ? "utf8" : "cp932";
    script += "document open template.svg\nanswer \"" + data +
              "\"\ncontrol 2145 click\nselect all\ncontrol 2153 choose 0\ncontrol 2157 click\n"
              "select all\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"2\"\nanswer ok\n"
              "control 2160 click\njournal " + name + ".txt\ndocument save " + name + ".svg\ndocument close\n";
  }
  // Page: the symbol takes record 2 (refused: removed from the page); OneByOne: record 3's cell
  // applied to the selected symbol (drawn), then record 4's (refused: gone).
  script += "document open template.svg\nmenu \"レコードちらし取り込み\"\nanswer \"" + utf8 +
            "\"\ncontrol 2167 click\nselect all\ncontrol 2172 text \"2\"\ncontrol 2177 choose 0\ncontrol 2182 click\n"
            "select all\nanswer ok\ncontrol 2185 click\njournal page.txt\ndocument save page.svg\ndocument close\n";
  script += "document open template.svg\nmenu \"任意取り込み\"\nanswer \"" + utf8 + "\"\ncontrol 2188 click\n";
  // the panel keeps its record from one document to the next: "次" (2196) moves on from there
  const struct {
    const char* name;
    int nexts;
  } applies[] = {{"one-drawn", 2}, {"one-refused", 1}};
  for (const auto& a : applies) {
    script += "document open template.svg\n";
    for (int n = 0; n < a.nexts; ++n) script += "control 2196 click\n";
    script += std::string("select all\n") + (a.nexts == 1 ? "answer ok\n" : "") + "control 2198 dblclick 0\njournal " + std::string(a.name) +
              ".txt\ndocument save " + a.name + ".svg\ndocument close\n";
  }
  const std::string report = Run(script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

  std::size_t seen = 0;
  for (const char* name : {"utf8", "cp932"}) {
    SCOPED_TRACE(name);
    const auto doc = layout_test::ReadDocument(out_ / (std::string(name) + ".svg"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(layout_test::DecodedSymbols(*doc), (std::multiset<std::string>{Read(kPaid), Read(kPaidToo)}));
    const std::string journal = layout_test::FileBytes(out_ / (std::string(name) + ".txt"));
    const std::string told = journal.substr(seen);
    seen = journal.size();
    EXPECT_NE(told.find("（2 件のレコードで作成できなかったオブジェクトがあります: レコード 2, 4）\n"
                        "（レコード 2 フィールド 1: " + kRefusal + "）\n（レコード 4 フィールド 1: " + kRefusal + "）"),
              std::string::npos)
        << told;
    EXPECT_EQ(told.find("チェックデジットを付けました"), std::string::npos) << told;
  }
  const auto page = layout_test::ReadDocument(out_ / "page.svg");
  ASSERT_TRUE(page);
  EXPECT_EQ(layout_test::DecodedSymbols(*page), std::multiset<std::string>{}) << "no template symbol left";
  EXPECT_NE(layout_test::FileBytes(out_ / "page.txt").find("（レコード 2 フィールド 1: " + kRefusal + "）"),
            std::string::npos);
  const auto refused = layout_test::ReadDocument(out_ / "one-refused.svg");
  const auto drawn = layout_test::ReadDocument(out_ / "one-drawn.svg");
  ASSERT_TRUE(refused && drawn);
  EXPECT_EQ(layout_test::DecodedSymbols(*refused), std::multiset<std::string>{});
  EXPECT_NE(layout_test::FileBytes(out_ / "one-refused.txt").find(kRefusal), std::string::npos);
  EXPECT_EQ(layout_test::DecodedSymbols(*drawn), std::multiset<std::string>{Read(kPaidToo)});
}

// JAN-13, UPC-A and Interleaved 2 of 5 from one list: a code typed without its check digit is drawn
// with it and an odd Interleaved number with a leading 0, each record named on its line; records
// typed whole are not. A UPC-A code in the JAN-13 column (12 digits beginning with 0 that hold a
// UPC-A's check digit) reads as two items: refused, both named, never completed.
TEST_F(MergeCompletionsScript, TheEndMessageNamesExactlyTheRecordsCompleted) {
  const testing_support::DataTable table = {
      {"4901234567894", "036000291452", "123456"},  // whole
      {"490123456789", "036000291452", "123456"},   // JAN-13 of 12
      {"4901234567894", "03600029145", "123456"},   // UPC-A of 11
      {"4901234567894", "036000291452", "12345"},   // odd
      {"036000291452", "036000291452", "123456"},   // a UPC-A code in the JAN-13 column: two readings
  };
  const std::string data = Data(table, "items.txt");
  const std::string script =
      "document new width=842 height=1191\n"
      "menu \"JAN13 (EAN13), アドオン\"\ncontrol 1020 text \"491234567890\"\ncontrol 1179 click\nmove -300 0\n"
      "select none\nmenu \"UPC A, アドオン\"\ncontrol 1020 text \"01234567890\"\ncontrol 1179 click\n"
      "move -150 0\nselect none\nmenu \"Interleaved 2 of 5\"\ncontrol 1603 text \"123456\"\ncontrol 1624 click\n"
      "select none\nmenu \"レコード順次取り込み配列\"\nanswer \"" + data + "\"\ncontrol 2145 click\n"
      "select 1\ncontrol 2153 choose 0\ncontrol 2157 click\nselect 2\ncontrol 2153 choose 1\ncontrol 2157 click\n"
      "select 3\ncontrol 2153 choose 2\ncontrol 2157 click\n"
      "select all\ncontrol 2126 click\ncontrol 2131 text \"1\"\ncontrol 2133 text \"5\"\nanswer ok\n"
      "control 2160 click\njournal journal.txt\ndocument save page.svg\n";
  const std::string report = Run(script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto page = layout_test::ReadDocument(out_ / "page.svg");
  ASSERT_TRUE(page);
  const std::string jan = "4901234567894", upc = "036000291452";
  // every symbol group on the page is read: none of other data hides among them
  std::multiset<std::string> read;
  std::size_t groups = 0;
  for (const host::doc::Art* a : page->AllArt()) {
    bool parent = false;
    for (const auto& t : a->tags) parent = parent || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
    if (!parent) continue;
    ++groups;
    for (const auto& d : testing_support::RenderAndDecode(*page, a, 600)) read.insert(d.text);
  }
  EXPECT_EQ(groups, read.size());
  EXPECT_EQ(read,
            (std::multiset<std::string>{jan, jan, jan, jan, upc, upc, upc, upc, upc, "123456", "123456", "123456",
                                        "012345", "123456"}));
  const std::string journal = layout_test::FileBytes(out_ / "journal.txt");
  EXPECT_NE(journal.find("処理を完了しました。\n（1 件のレコードで作成できなかったオブジェクトがあります: レコード 5）\n"
                         "（レコード 5 フィールド 1: 036000291452 は、チェックデジットを付けた JAN-13 0360002914522 とも、"
                         "チェックデジットまである UPC-A 036000291452（JAN-13 では 0036000291452）とも読めます。"
                         "JAN-13 なら 0360002914522、UPC-A なら 0036000291452 と入力してください）\n"
                         "（2 件のレコードでチェックデジットを付けました: レコード 2, 3）\n"
                         "（1 件のレコードで奇数桁の先頭に 0 を付けました: レコード 4）\n［組版QAVI7］"),
            std::string::npos)
      << journal;
}

}  // namespace merge_completions_testing
