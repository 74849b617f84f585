// Data of one reading are taken, and refusals say what to write, through the host program as a user
// merges a list exported with fixed-width fields: the spaces padding digit and GS1 fields are left
// out (the copies read back equal to their digits) and those records named on a line of their own; a
// postal code written "100-0013" loses its hyphen, named the same way, and another "-" among its
// seven digits is refused; "ISBN 978-…" reads as "ISBN978-…". A check character the template would
// correct, an add-on of full-width digits, a character that shows nothing, a GTIN without its AI or
// with full-width brackets, Code 39's "*" in its data: each refusal is checked word for word in the
// run's end message.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/merge/modes/layout_run_env.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/render_decode.h"

namespace merge_read_away_testing {

namespace fs = std::filesystem;

// The templates, one per column in this order, each made through its panel.
const std::string kTemplates[] = {
    "menu \"JAN13 (EAN13), アドオン\"\ncontrol 1020 text \"491234567890\"\ncontrol 1179 click\n",
    "menu \"ITF, GS1 ITF-14\"\ncontrol 1528 text \"14901234567891\"\ncontrol 1542 click\n",
    "menu \"コーダバー (NW-7)\"\ncontrol 1305 text \"40156\"\ncontrol 1329 click\n",
    "menu \"GS1-128 (EAN128), 標準料金代理収納用 GS1-128\"\ncontrol 1461 text \"(01)14901234567891\"\ncontrol 1479 click\n",
    "menu \"郵便カスタマ\"\ncontrol 1812 text \"10000131-3-2\"\ncontrol 1821 click\n",
    "menu \"書籍JANコード, 日本図書コード\"\ncontrol 1041 click\n",
    "menu \"定期刊行物JANコード, 雑誌コード\"\ncontrol 1242 click\n",
    "menu \"CODE39 標準, フルASCII\"\ncontrol 1380 text \"ABC123\"\ncontrol 1406 click\n",
    // the same panel, still shown, set to check and correct
    "control 1391 click\ncontrol 1380 text \"ABC123$\"\ncontrol 1406 click\n",
    "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\nanswer yes\ncontrol 2255 click\n"
    "control 2256 text \"(01)14901234567891\"\ncontrol 2232 click\n",
};
constexpr int kColumns = static_cast<int>(std::size(kTemplates));

// One record a case: its column's cell, the rest empty; whether the copy is drawn, what it reads back
// ("": no reader of its own), and for a refused one its reason word for word ("": checked apart).
struct Case {
  int column;
  std::string cell;
  bool drawn;
  std::string read;
  std::string reason;
};
const std::string kNbsp = "\xC2\xA0";
const Case kCases[] = {
    {0, "4901234567894   ", true, "4901234567894", ""},
    {1, "  14901234567891", true, "14901234567891", ""},
    {2, "40156  ", true, "", ""},
    {3, "(01)04901234567894 ", true, "0104901234567894", ""},
    {4, "100-00131-3-2", true, "", ""},
    {5, "ISBN 978-4-7777-7123-3&C2000 \xC2\xA5" "1750E", true, "9784777771233", ""},
    {4, "1000-0131-3-2", false, "",
     "郵便番号は 7 桁の数字で入力してください（5 文字目の「-」は使えません。3 桁の後の「-」は省いて読みます: 100-0013）"},
    {6, "491020311054&\xEF\xBC\x90\xEF\xBC\x90\xEF\xBC\x96\xEF\xBC\x98\xEF\xBC\x90", false, "",
     "アドオンコード: 1 文字目の「０」は使えません（全角の数字です: 半角で入力してください）"},
    {0, "49012345678" + kNbsp + "94", false, "", "データ: 12 文字目の（ノーブレークスペース）は使えません"},
    {7, "*ABC123*", false, "",
     "データ: 1 文字目の「*」は使えません（* はスタート／ストップ文字で、両端に付きます: データの * を消すか、* のある"
     "データのまま「スタート、ストップコードはデータに含む」をオンにしてください）"},
    {8, "ABC1230", false, "", "チェック文字は $ です（入力は 0。データファイルのチェック文字は直しません）"},
    {3, "04901234567894", false, "", "AI がありません（(01) を付けてください: (01)04901234567894）"},
    {9, "04901234567894", false, "", "AI がありません（(01) を付けてください: (01)04901234567894）"},
    {9, "\xEF\xBC\x88" "01\xEF\xBC\x89" "04901234567894", false, "", ""},
};
constexpr int kCaseCount = static_cast<int>(std::size(kCases));

class MergeReadAwayScript : public layout_test::LayoutRunEnv {};

TEST_F(MergeReadAwayScript, PaddingIsLeftOutAndNamedAndEveryRefusalSaysWhatToWrite) {
  testing_support::DataTable table;
  for (const Case& c : kCases) {
    std::vector<std::string> row(kColumns);
    row[static_cast<std::size_t>(c.column)] = c.cell;
    table.push_back(row);
  }
  const std::string data = Data(table, "items.txt");
  // a page tall enough for the grid of 7 rows of the stacked templates, which stand near its top
  std::string script = "document new width=1200 height=5000\n";
  for (int i = 0; i < kColumns; ++i) script += kTemplates[i] + "move -250 " + std::to_string(1650 - 70 * i) + "\nselect none\n";
  script += "document save template.svg\ndocument close\ndocument new width=100 height=100\n"
            "menu \"レコード順次取り込み配列\"\ndocument open template.svg\nanswer \"" + data + "\"\ncontrol 2145 click\n";
  for (int i = 0; i < kColumns; ++i)
    script += "select " + std::to_string(i + 1) + "\ncontrol 2153 choose " + std::to_string(i) + "\ncontrol 2157 click\n";
  script += "select all\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"" +
            std::to_string((kCaseCount + 1) / 2) + "\"\nanswer ok\ncontrol 2160 click\njournal run.txt\ndocument save run.svg\n";
  const std::string report = Run(script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

  const auto page = layout_test::ReadDocument(out_ / "run.svg");
  ASSERT_TRUE(page);
  std::multiset<std::string> read;
  const std::size_t groups = layout_test::SymbolGroups(*page).size();
  for (const host::doc::Art* a : layout_test::SymbolGroups(*page)) {
    auto decoded = testing_support::RenderAndDecode(*page, a, 600);
    if (decoded.empty()) decoded = testing_support::RenderAndDecode(*page, a, 150);
    for (const auto& d : decoded) read.insert(d.text);
    // the book code's two symbols stand one above the other: each row read on its own
    for (const std::string& row : testing_support::DecodeEan13Rows(testing_support::RenderForReading(*page, a, 600)))
      if (!decoded.empty() && row != decoded.front().text) read.insert(row);
  }
  for (const Case& c : kCases) {
    if (c.read.empty()) continue;
    EXPECT_EQ(read.count(c.read), 1u) << c.cell << testing::PrintToString(read);
  }
  const std::string journal = layout_test::FileBytes(out_ / "run.txt");
  // the records left out, each with its reason; the padded ones and the postal code on their own line
  std::string refused;
  std::size_t drawn = 0;
  for (int r = 0; r < kCaseCount; ++r) {
    const Case& c = kCases[r];
    if (c.drawn) {
      ++drawn;
      continue;
    }
    refused += (refused.empty() ? "" : ", ") + std::to_string(r + 1);
    if (c.reason.empty()) continue;
    EXPECT_NE(journal.find("（レコード " + std::to_string(r + 1) + " フィールド " + std::to_string(c.column + 1) + ": " +
                           c.reason + "）"),
              std::string::npos)
        << c.cell << "\n" << journal;
  }
  EXPECT_NE(journal.find("件のレコードで作成できなかったオブジェクトがあります: レコード " + refused + "）"), std::string::npos)
      << journal;
  EXPECT_NE(journal.find("（5 件のレコードでデータの前後の空白か郵便番号の「-」を省いて読みました: レコード 1, 2, 3, 4, 5）"),
            std::string::npos)
      << journal;
  EXPECT_NE(journal.find("（全角の括弧「（」「）」は AI の括弧になりません: 半角で (01) のように入力してください）"),
            std::string::npos)
      << journal;
  EXPECT_EQ(groups, drawn) << journal;
}

}  // namespace merge_read_away_testing
