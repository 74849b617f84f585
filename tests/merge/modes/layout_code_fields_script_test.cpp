// JAN-13, UPC-A and ITF-14 symbols filled from a product list through a Layout run, as a user makes
// and runs them: a field whose check digit is wrong or that holds characters besides its digits and
// the spaces or "-" grouping them builds no symbol (the panel would correct a wrong check digit and
// warn; a run has no one to warn) and its record is named in the end message; the valid codes, those
// whose check digit is appended and those grouped as the panel takes them read back, each symbol
// decoded by zxing-cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/dump_symbols.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// One record per row: the JAN-13, the UPC-A and the ITF-14 field.
const testing_support::DataTable kCodeRecords = {
    {"9784777771234", "036000291453", "14901234567890"},           // wrong check digits (3, 2, 1 are right)
    {"No.1 454769123913", "No.1 03600029145", "No.1 1490123456789"},  // stray characters
    {"4547691239136", "036000291452", "14901234567891"},           // valid
    // check digits appended, but to the ITF-14's 13 digits: a GTIN-14 or a JAN-13 without its 0
    {"454769123913", "03600029145", "1490123456789"},
    {"４５４７６９１２３９１３６", "０３６０００２９１４５２", "１４９０１２３４５６７８９１"},  // full-width digits, refused by the panels too
    {"49-0123-4567-894", "0 36000 29145 2", "1 49 01234 56789 1"},  // grouped as the panels take them
    // Grouped too, but the ITF-14 template is in the GS1 mode, whose panel takes no "-".
    {"4901234 567894", "036000-29145-2", "1-49-01234-56789-1"},
    {"49O1234567894", "O36000291452", "1490I23456789"},  // a letter for a digit, as in a pasted number
    {"978-4-O7777-123-3", "0 36000 2914S 2", "1 49 01234 5678g 1"},
};

// The printed characters of each object at the top of a dumped document's layers (a symbol group),
// joined in the order they are drawn.
std::vector<std::string> PrintedTexts(const std::string& dump) {
  std::vector<std::string> texts;
  const nlohmann::json doc = testing_support::ReadDump(dump);
  if (!doc.is_object() || !doc.contains("layers")) return texts;
  for (const auto& layer : doc["layers"])
    for (const auto& top : layer["children"]) {
      std::string text;
      std::vector<const nlohmann::json*> todo = {&top};
      while (!todo.empty()) {
        const nlohmann::json& a = *todo.back();
        todo.pop_back();
        if (!a.is_object()) continue;
        if (a.contains("text") && a["text"].is_object()) text += a["text"].value("content", "");
        if (a.contains("children") && a["children"].is_array())
          for (auto c = a["children"].rbegin(); c != a["children"].rend(); ++c) todo.push_back(&*c);
      }
      texts.push_back(text);
    }
  return texts;
}

// The three symbols made through their panels, one above the other at the page's left (the UPC-A
// typed grouped as record 7 is), the template saved; the Layout mode opens the data file and gives fields 1, 2 and 3 to them, the template's
// size is the cell, 2 x 5 cells, one page on the current artboard.
std::string CodeFieldsRun(const std::string& data) {
  return "document new width=400 height=700\n"
         "menu \"JAN13 (EAN13), アドオン\"\n"
         "control 1020 text \"4547691239136\"\n"
         "control 1179 click\n"
         "move -150 0\n"
         "select none\n"
         "menu \"UPC A, アドオン\"\n"
         "control 1020 text \"036000-29145-2\"\n"
         "control 1179 click\n"
         "move -150 -35\n"
         "select none\n"
         "menu \"ITF, GS1 ITF-14\"\n"
         "control 1528 text \"14901234567891\"\n"
         "control 1542 click\n"
         "move -150 -75\n"
         "document save template.svg\n"
         "dump template.json\n"
         "menu \"レコード順次取り込み配列\"\n"
         "answer \"" + data + "\"\n"
         "control 2145 click\n"
         "select 1\ncontrol 2153 choose 0\ncontrol 2157 click\n"
         "select 2\ncontrol 2153 choose 1\ncontrol 2157 click\n"
         "select 3\ncontrol 2153 choose 2\ncontrol 2157 click\n"
         "select all\n"
         "control 2126 click\n"
         "control 2131 text \"2\"\n"
         "control 2133 text \"5\"\n"
         "answer ok\n"
         "control 2160 click\n"
         "journal journal.txt\n"
         "document save page.svg\n"
         "dump page.json\n";
}

TEST(LayoutCodeFieldsScript, OnlyCodesThatReadAsTypedAreBuiltTheOthersAreTold) {
  for (bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "CP932 CSV" : "UTF-8 TSV");
    testing_support::TempDir dir{testing_support::TempDir::kMemory};
    const fs::path out = dir.path() / "out";
    fs::create_directories(out);
    const std::string data =
        csv ? testing_support::WriteBytes(out, "products.csv", testing_support::SpreadsheetCp932Csv(kCodeRecords)).string()
            : testing_support::WriteBytes(out, "products.txt", "\xEF\xBB\xBF" + testing_support::Utf8Tsv(kCodeRecords))
                  .string();
    const std::string report = testing_support::RunScript(dir, CodeFieldsRun(data), (dir.path() / "home").string());
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const auto page = layout_test::ReadDocument(out / "page.svg");
    ASSERT_TRUE(page);
    // Records 3 and 6, each its three symbols, and records 4's and 7's JAN-13 and UPC-A (check
    // digits by GS1's modulus 10).
    std::multiset<std::string> expected = {"4901234567894", "036000291452", "14901234567891",
                                           "4901234567894", "036000291452", "4547691239136", "036000291452"};
    for (const char* code : {"4547691239136", "036000291452", "14901234567891"}) expected.insert(code);
    EXPECT_EQ(layout_test::DecodedSymbols(*page), expected);
    // Record 7's UPC-A prints its grouped digits as the panel printed the same text: one copy's
    // printed characters are the template's.
    const std::vector<std::string> typed = PrintedTexts((out / "template.json").string());
    ASSERT_EQ(typed.size(), 3u);
    const std::vector<std::string> merged = PrintedTexts((out / "page.json").string());
    EXPECT_EQ(std::count(merged.begin(), merged.end(), typed[1]), 1) << typed[1];
    EXPECT_NE(layout_test::FileBytes(out / "journal.txt")
                  .find("処理を完了しました。\n（7 件のレコードで作成できなかったオブジェクトがあります: レコード 1, 2, 4, 5, 7, 8, 9）"),
              std::string::npos);
  }
}

}  // namespace
