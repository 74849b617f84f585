// The number fields of the data-merge panels and the run dialog take what is typed whole, as the
// barcode panels do: a count takes digits (full-width ones too) and nothing after them, a length a
// unit label converted into the ruler unit, a percent "%"; anything else is refused with an alert
// naming the field, and the field shows the value it held. A user's run then makes what the fields
// show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/doc/geometry.h"
#include "host/doc/model.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

// One typing into a field: the panel it is on (its menu item, empty: the one shown), what is
// typed, what the field shows after, and the alert it gives ("" none).
struct Typed {
  const char* menu;
  int id;
  const char* typed;
  const char* shown;
  const char* told;
};

constexpr const char* kSerial = "連番／複製オブジェクト配列";
constexpr const char* kLayout = "レコード順次取り込み配列";
constexpr const char* kTextWidth = "文字幅自動調整";
constexpr const char* kCountRange = "「連番発生数」は 1～2147483647 の整数で入力してください。";
constexpr const char* kPageRange =
    "ページ設定の値が範囲を超えています。「単位幅・単位高」と「ヨコ空き・タテ空き」は -16383～16383 pt、"
    "「全幅・全高」は 0～16383 pt（5779.558 mm）の範囲にしてください。";

TEST(MergeNumberFieldsScriptTest, EveryFieldTakesAValueWholeOrRefusesItNamingTheField) {
  const Typed rows[] = {
      // The serial copies: a count.
      {kSerial, 2093, "4", "4", ""},
      {"", 2093, "1cm", "4", "「連番発生数」は整数で入力してください（入力は 1cm）"},
      {"", 2093, "2.5", "4", "「連番発生数」は整数で入力してください（入力は 2.5）"},
      {"", 2093, "3 個", "4", "「連番発生数」は整数で入力してください（入力は 3 個）"},
      {"", 2093, "\uFF13", "3", ""},
      {"", 2093, "abc", "3", kCountRange},
      // The page settings' counts, lengths in the ruler unit (mm) and the artboards per document.
      {"", 2131, "2", "2", ""},
      {"", 2131, "3cm", "2", "「ヨコ数」は整数で入力してください（入力は 3cm）"},
      {"", 2133, "1.5", "1", "「タテ数」は整数で入力してください（入力は 1.5）"},
      {"", 2133, "\uFF12", "2", ""},
      {"", 2133, "", "2", ""},
      {"", 2122, "1cm", "10 mm", ""},
      {"", 2122, "\uFF10\uFF0E\uFF15\uFF43\uFF4D", "5 mm", ""},
      {"", 2122, "72pt", "25.4 mm", ""},
      {"", 2122, "10abc", "25.4 mm", "「単位幅」は長さ（数と mm、cm、pt などの単位）で入力してください（入力は 10abc）"},
      {"", 2122, "0,3", "25.4 mm", "「単位幅」は長さ（数と mm、cm、pt などの単位）で入力してください（入力は 0,3）"},
      {"", 2122, "abc", "25.4 mm", ""},
      // A length beyond the range is refused with it, never taken as the limit.
      {"", 2122, "7000", "25.4 mm", kPageRange},
      {"", 2124, "1cm", "10 mm", ""},
      {"", 2124, "20000pt", "10 mm", kPageRange},
      {"", 2127, "2 %", "0 mm", "「ヨコ空き」は長さ（数と mm、cm、pt などの単位）で入力してください（入力は 2 %）"},
      {"", 2268, "5mm", "1", "「アートボードの最大数」は整数で入力してください（入力は 5mm）"},
      {"", 2268, "\uFF15", "5", ""},
      // The Layout mode's stop record and artboards.
      {kLayout, 2170, nullptr, nullptr, ""},
      {"", 2166, "7", "7", ""},
      {"", 2166, "9cm", "7", "「停止レコード番号」は整数で入力してください（入力は 9cm）"},
      {"", 2269, "2 pt", "1", "「アートボードの最大数」は整数で入力してください（入力は 2 pt）"},
      // The text-width panel: trackings are whole 1/1000 em, the ratio a percent.
      {kTextWidth, 2108, "-20", "-20", ""},
      {"", 2108, "-20mm", "-20", "「トラッキングの最小値」は整数で入力してください（入力は -20mm）"},
      {"", 2108, "-10.5", "-20", "「トラッキングの最小値」は整数で入力してください（入力は -10.5）"},
      {"", 2110, "5em", "0", "「トラッキングの最大値」は整数で入力してください（入力は 5em）"},
      {"", 2370, "150%", "150", ""},
      {"", 2370, "1.5cm", "150", "「行方向比率の開始値」は % で入力してください（入力は 1.5cm）"},
  };
  std::string script = "document new\n";
  std::vector<std::pair<std::size_t, const Typed*>> lines;  // the script line of each typing
  std::size_t line = 2;  // the number of the next line added
  const auto add = [&](const std::string& text) {
    script += text + "\n";
    ++line;
  };
  for (const Typed& row : rows) {
    if (*row.menu) add(std::string("menu \"") + row.menu + "\"");
    if (!row.typed) {
      add("control " + std::to_string(row.id) + " check on");
      continue;
    }
    if (*row.told) add("answer ok");
    lines.emplace_back(line, &row);
    add("control " + std::to_string(row.id) + " text \"" + row.typed + "\"");
    add("expect " + std::to_string(row.id) + " text \"" + row.shown + "\"");
  }
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  for (const auto& [at, row] : lines) {
    SCOPED_TRACE(std::to_string(row->id) + " typed " + row->typed);
    const std::string action = "line " + std::to_string(at) + ": control " + std::to_string(row->id) + " text \"" +
                               row->typed + "\"";
    if (*row->told) {
      EXPECT_NE(report.find(action + "\n  message: " + row->told + "\n    ［組版QAVI7］\n"), std::string::npos) << report;
    } else {
      EXPECT_NE(report.find(action + ": ok\n"), std::string::npos) << report;
    }
  }
}

// A serial run made as a user makes it after typing units into counts and lengths: as many copies
// as "連番発生数" shows, as many columns as "ヨコ数" shows, at the unit width typed in centimetres.
TEST(MergeNumberFieldsScriptTest, ARunMakesWhatTheFieldsShow) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const std::string report = testing_support::RunScript(
      dir,
      "document new width=400 height=300\nmenu \"CODE128\"\ncontrol 1461 text \"No.1\"\ncontrol 1479 click\n"
      "move -150 0\nmenu \"連番／複製オブジェクト配列\"\nselect all\ncontrol 2086 choose 0\ncontrol 2085 text \"1\"\n"
      "control 2089 click\ncontrol 2093 text \"3\"\nanswer ok\ncontrol 2093 text \"1cm\"\n"
      "control 2131 text \"3\"\nanswer ok\ncontrol 2131 text \"2cm\"\ncontrol 2133 text \"1\"\n"
      "control 2122 text \"8cm\"\ncontrol 2124 text \"３ｃｍ\"\nanswer ok\ncontrol 2095 click\n"
      "document save page.svg\nexport page.pdf\n");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto doc = layout_test::ReadDocument(dir.path() / "out" / "page.svg");
  ASSERT_TRUE(doc);
  EXPECT_EQ(layout_test::DecodedSymbols(*doc), (std::multiset<std::string>{"No.1", "No.2", "No.3"}));
  const std::string text = layout_test::PdfText(dir.path() / "out" / "page.pdf");
  for (const char* copy : {"No.1", "No.2", "No.3"}) EXPECT_NE(text.find(copy), std::string::npos) << text;
  // The three symbols stand one unit width (80 mm) apart across.
  std::vector<double> lefts;
  for (const host::doc::Art* a : doc->AllArt()) {
    bool parent = false;
    for (const auto& t : a->tags) parent = parent || (t.key == "VKT_pvdla_Barcode" && t.text == "Parent");
    if (const auto b = parent ? host::doc::Bounds(*a) : std::nullopt) lefts.push_back(b->left);
  }
  ASSERT_EQ(lefts.size(), 3u);
  std::sort(lefts.begin(), lefts.end());
  EXPECT_NEAR(lefts[1] - lefts[0], 80 * 72 / 25.4, 0.01);
  EXPECT_NEAR(lefts[2] - lefts[1], 80 * 72 / 25.4, 0.01);
}

// A record number typed that is no number ("abc", or "2cm", refused with its alert) shows again the
// record the panel showed, in each mode that has one, never the number another mode holds.
TEST(MergeNumberFieldsScriptTest, ARecordNumberThatIsNoNumberShowsTheRecordShownAgain) {
  struct Mode {
    const char* menu;
    int open, next, record;
  };
  const Mode modes[] = {{"レコード順次取り込み配列", 2145, 2151, 2148},
                        {"レコードちらし取り込み", 2167, 2175, 2172},
                        {"任意取り込み", 2188, 2196, 2192}};
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  std::filesystem::create_directories(dir.path() / "out");
  std::ofstream(dir.path() / "out" / "records.txt", std::ios::binary) << "a1\tb1\na2\tb2\na3\tb3\na4\tb4\n";
  std::string script = "document new\n";
  // Each mode stands at another record than the mode before it: 2, 3, 4.
  int shown = 1;
  for (const Mode& mode : modes) {
    const std::string record = std::to_string(mode.record);
    const std::string expect = "expect " + record + " text \"" + std::to_string(++shown) + "\"\n";
    script += std::string("menu \"") + mode.menu + "\"\nanswer \"records.txt\"\ncontrol " + std::to_string(mode.open) +
              " click\n";
    for (int i = 1; i < shown; ++i) script += "control " + std::to_string(mode.next) + " click\n";
    script += expect + "control " + record + " text \"abc\"\n" + expect +
              "answer ok\n"
              "control " + record + " text \"2cm\"\n" + expect;
  }
  const std::string report = testing_support::RunScript(dir, script);
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
}

}  // namespace
