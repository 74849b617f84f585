// A data merge's end message names each record whose copy lost an object, with the field and the
// reason its panel gives for the same data: a JAN-13 list run through the Layout mode, one code
// typed in full-width digits and one with a wrong check digit.
#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace
