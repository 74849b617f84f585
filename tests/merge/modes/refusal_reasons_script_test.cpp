// A data merge's end message names each record whose copy lost an object, with the field and the
// reason its panel gives for the same data: a JAN-13 list run through the Layout mode, one code
// typed in full-width digits and one with a wrong check digit; and, on the demo's label sheet, an
// empty line of the data file and a name too long for its frame, each named on a line of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(RefusalReasonsScript, TheEndMessageNamesRecordFieldAndReason) {
  const testing_support::DataTable records = {
      {"\xEF\xBC\x94\xEF\xBC\x99" "1234567890"}, {"491234567890"}, {"4912345678905"}};
  testing_support::TempDir dir;
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  const std::string data =
      testing_support::WriteBytes(out, "codes.txt", testing_support::SpreadsheetUtf16Text(records, false)).string();
  const std::string script = "document new width=400 height=400\n"
                             "menu \"JAN13 (EAN13), アドオン\"\n"
                             "control 1179 click\n"
                             "document save template.svg\n"
                             "menu \"レコード順次取り込み配列\"\n"
                             "answer \"" + data + "\"\n"
                             "control 2145 click\n"
                             "select all\ncontrol 2153 choose 0\ncontrol 2157 click\n"
                             "select all\n"
                             "control 2126 click\n"
                             "control 2131 text \"1\"\n"
                             "control 2133 text \"3\"\n"
                             "answer ok\n"
                             "control 2160 click\n"
                             "journal journal.txt\n"
                             "document save page.svg\n";
  const std::string report = testing_support::RunScript(dir, script, (dir.path() / "home").string());
  ASSERT_NE(report.find("done"), std::string::npos) << report;
  const auto page = layout_test::ReadDocument(out / "page.svg");
  ASSERT_TRUE(page);
  EXPECT_EQ(layout_test::DecodedSymbols(*page), std::multiset<std::string>{"4912345678904"});
  const std::string journal = layout_test::FileBytes(out / "journal.txt");
  EXPECT_NE(journal.find("（2 件のレコードで作成できなかったオブジェクトがあります: レコード 1, 3）\n"
                         "（レコード 1 フィールド 1: データ: 1 文字目の「４」は使えません（全角の数字です: 半角で入力してください））\n"
                         "（レコード 3 フィールド 1: チェックデジットは 4 です（入力は 5））"),
            std::string::npos)
      << journal;
}

// The demo's template and images, with records of its form: a name too long for the name frame
// (record 2), an empty line (record 3) and two labels that fit.
TEST(RefusalReasonsScript, TheEndMessageNamesAnEmptyLineAndAnOverflowingFrame) {
  testing_support::TempDir dir;
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  fs::copy(fs::path(QAVI_RESOURCE_DIR) / "demo" / "layout", out / "layout", fs::copy_options::recursive);
  {
    std::ofstream records(out / "layout" / "records.txt", std::ios::binary | std::ios::trunc);
    records << "青木 一郎\t490123456789\tphoto1.png\n"
            << std::string(40, 'W') << " " << std::string(40, 'W') << "\t490000000001\tphoto2.png\n"
            << "\n"
            << "江口 美咲\t490000000003\tphoto4.png\n";
  }
  const std::string script = R"(document open "layout/template.svg"
menu "レコード順次取り込み配列"
answer "layout/records.txt"
control 2145 click
select id 3
control 2153 choose 0
control 2157 click
select id 4
control 2153 choose 1
control 2157 click
select id 52
control 2153 choose 2
control 2157 click
select id 53
control 2154 choose 3
control 2157 click
answer ok
select id 3 4 52
control 2126 click
control 2131 text "2"
control 2133 text "2"
control 2127 text "5"
control 2129 text "5"
control 2161 click
control 1 click
answer ok
journal journal.txt
)";
  const std::string report = testing_support::RunScript(dir, script, (dir.path() / "home").string());
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const std::string journal = layout_test::FileBytes(out / "journal.txt");
  EXPECT_NE(journal.find("（1 件の空のレコード（空行）を何も入れずに配置しました: レコード 3）"), std::string::npos) << journal;
  EXPECT_NE(journal.find("（1 件のレコードで文字が枠に入りきりません: レコード 2）"), std::string::npos) << journal;
}

}  // namespace
