// The PDF417 panel as a user meets it, through `qavi run`: the fresh panel's values, a symbol made
// with "作成" that zxing-cpp reads, live regeneration and the values coming back on selection, a
// saved and reopened document, compact PDF417 of digits against zint, the panel's silent clamps and
// inserts, and data that cannot be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "symbologies/matrix/pdf417/pdf417_encoder.h"
#include "tests/matrix/pdf417/pdf417_test_support.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;
using testing_support::ReadDumpedSymbol;
using testing_support::WithStringTag;

constexpr const char* kOpenPdf417Panel = "document new width=120 height=80\nmenu \"PDF417, コンパクトPDF417\"\n";

TEST(Pdf417PanelScript, FreshPanelMakesASymbolThatReadsAndComesBack) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenPdf417Panel) + R"(expect 23949 text "PDF417 Symbology Standard"
expect 2264 text "3"
expect 2293 unchecked
expect 2292 checked
expect 2294 checked
expect 23914 text "自動（推奨: 最小）"
expect 23918 text " 100.0 % （列数 x 行数: 3 x 8）"
expect 23904 text "0.3528 mm"
expect 2291 checked
expect 2236 text "1.0583 mm"
expect 23924 enabled
control 23924 click
expect 23924 text "再生"
dump "made.json"
export "made.png" dpi=600
control 23949 text "Live edit 417"
dump "live.json"
select none
control 23949 text "other"
control 2264 text "5"
select all
expect 23949 text "Live edit 417"
expect 2264 text "3"
document save "saved.svg"
document close
document open "saved.svg"
select all
expect 23949 text "Live edit 417"
control 23924 click
dump "reopened.json"
export "reopened.png" dpi=600
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const auto made = ReadDumpedSymbol(out.string(), "made.json", "made.png", 600);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].format, "PDF417");
  EXPECT_EQ(made[0].text, "PDF417 Symbology Standard");
  const DumpedPage page = ReadDumpedPage((out / "made.json").string());
  ASSERT_EQ(page.symbols.size(), 1u);
  EXPECT_EQ(page.symbols[0].marker, "VKT_pvdla_PDF417__");
  EXPECT_EQ(page.symbols[0].tags.at("VKT_pvdla_PDF417__"), "QAVI5");
  EXPECT_EQ(page.symbols[0].tags.at("B"), "3");
  const DumpedPage live = ReadDumpedPage((out / "live.json").string());
  const DumpedPage reopened = ReadDumpedPage((out / "reopened.json").string());
  ASSERT_EQ(live.symbols.size(), 1u);
  ASSERT_EQ(reopened.symbols.size(), 1u);
  EXPECT_EQ(live.symbols[0].tags.at("E"), "Live edit 417");
  EXPECT_EQ(live.symbols[0].bounds.left, page.symbols[0].bounds.left) << "regenerated in place";
  EXPECT_EQ(reopened.symbols[0].bounds.left, page.symbols[0].bounds.left);
  EXPECT_EQ(reopened.symbols[0].bounds.top, page.symbols[0].bounds.top);
  const auto read = ReadDumpedSymbol(out.string(), "reopened.json", "reopened.png", 600);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "Live edit 417");
}

// Compact PDF417 of digits, made through the panel at 4 columns, 10 rows and level 3: zxing-cpp reads
// it, its width is that of 4 columns of compact PDF417, and the symbol of the settings it stored
// has zint's rows module for module.
TEST(Pdf417PanelScript, CompactDigitsReadAndMatchZint) {
  testing_support::TempDir dir;
  const std::string digits = "12345678901234567890123456789012";
  const std::string report = testing_support::RunScript(dir, std::string(kOpenPdf417Panel) + R"(control 23949 text ")" +
                                                                 digits + R"("
answer yes
control 23912 click
expect 23912 checked
control 2264 text "4"
control 2253 text "10"
control 2268 text "3"
control 23914 choose "数字圧縮"
expect 23918 text " 52.2 % （列数 x 行数: 4 x 10）"
control 23924 click
dump "compact.json"
export "compact.png" dpi=600
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const DumpedPage page = ReadDumpedPage((out / "compact.json").string());
  ASSERT_EQ(page.symbols.size(), 1u);
  const auto& tags = page.symbols[0].tags;
  EXPECT_EQ(tags.at("Y"), "1");
  EXPECT_EQ(tags.at("A"), "10");
  EXPECT_EQ(tags.at("B"), "4");
  EXPECT_EQ(tags.at("C"), "3");
  EXPECT_EQ(tags.at("D"), "2");
  const auto read = ReadDumpedSymbol(out.string(), "compact.json", "compact.png", 600);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, digits);
  std::string error;
  const auto reference = pdf417_test::ZintPdf417Rows(digits, true, 3, 4, 10, error);
  ASSERT_EQ(reference.size(), 10u) << error;
  // The symbol of the stored settings, row by row.
  std::vector<std::uint32_t> codewords(kPdf417CodewordEntries, 0);
  const Pdf417Encoding e = EncodePdf417Codewords(
      pdf417_test::Bytes(digits),
      {.compactionMode = std::stoi(tags.at("D")), .rows = std::stoi(tags.at("A")), .columns = std::stoi(tags.at("B")),
       .level = std::stoi(tags.at("C"))},
      codewords);
  ASSERT_TRUE(e.ok);
  Pdf417Params p{};
  p.rows = static_cast<std::int16_t>(e.rows);
  p.columns = static_cast<std::int16_t>(e.columns);
  p.level = static_cast<std::int16_t>(e.level);
  p.compact = 1;
  std::vector<std::int32_t> elements(static_cast<std::size_t>(Pdf417ElementCount(p)));
  ASSERT_GT(BuildPdf417Rows(p, codewords, elements), 0);
  EXPECT_EQ(pdf417_test::ModuleRows(elements), reference);
  // 2 quiet modules, then 17 x 4 + 35 modules a row; each bar is a path whose stroke is its width.
  EXPECT_EQ(page.symbols[0].bounds.right - page.symbols[0].bounds.left, (2 * 2 + 17 * 4 + 35) * 1.0);
}

// The panel's clamps are silent: the value shown and stored is the nearest in range.
TEST(Pdf417PanelScript, ClampsInsertsAndQuestions) {
  struct Row {
    const char* steps;
    const char* expected;  // in the report
  };
  const Row rows[] = {
      {"control 2253 text \"100\"\nexpect 2253 text \"90\"\nexpect 2292 unchecked\ncontrol 23924 click\ndump \"r.json\"\n",
       "\ndone\n"},
      {"control 2292 check off\ncontrol 2253 text \"12\"\ncontrol 2292 check on\nexpect 2253 text \"12\"\n"
       "control 23924 click\ndump \"r.json\"\n",
       "\ndone\n"},
      {"control 2264 text \"0\"\nexpect 2264 text \"1\"\nexpect 2293 unchecked\n", "\ndone\n"},
      {"control 2268 text \"9\"\nexpect 2268 text \"8\"\nexpect 2294 unchecked\n", "\ndone\n"},
      {"answer no\ncontrol 23912 click\nexpect 23912 unchecked\n", "\ndone\n"},
      {"answer yes\ncontrol 23912 click\nexpect 23912 checked\ncontrol 23912 click\nexpect 23912 unchecked\n", "\ndone\n"},
      {"control 23949 text \"a\\tb\"\nexpect 23949 text \"a<HT>b\"\n", "\ndone\n"},
      {"control 23949 text \"a\\r\\nb\\nc\"\nexpect 23949 text \"a<CR><LF>b<CR><LF>c\"\n", "\ndone\n"},
      {"control 23949 text \"AB\"\ncontrol 23915 choose \"é\"\nexpect 23949 text \"ABé\"\n"
       "expect 23915 text \"Latin-1 GR領域文字（非S-JIS）\"\ncontrol 23916 choose \"<CR>\"\nexpect 23949 text \"ABé<CR>\"\n",
       "\ndone\n"},
      {"control 23949 text \"AB\"\ncontrol 23915 choose \"<NBSP>\"\nexpect 23949 text \"AB<NBSP>\"\n", "\ndone\n"},
      {"control 2236 text \"1.0583 mm\"\nexpect 2291 checked\ncontrol 2236 text \"2 mm\"\nexpect 2291 unchecked\n",
       "\ndone\n"},
      {"control 23937 text \"1 mm\"\ncontrol 23938 text \"2 mm\"\ncontrol 23935 choose \"上左\"\n"
       "expect 23937 text \"0 mm\"\nexpect 23938 text \"0 mm\"\n",
       "\ndone\n"},
      {"control 23951 text \"- \"\ncontrol 1466 click\n", "is not a button"},
      {"control 23951 text \"-\"\ncontrol 1466 click\n", "control 1466 is hidden"},
      {"control 23907 text \"1\"\nexpect 23907 text \"2\"\ncontrol 23910 text \"20000\"\nexpect 23910 text \"10000\"\n",
       "\ndone\n"},
  };
  // Two runs: the rows that end "done" one after another (each row judges controls no row before it
  // touches, so it meets them at their factory values, or sets them itself first as the automatic
  // rows after the clamped rows; the two rows that make a symbol come before any column or level is
  // set), then the first row that stops
  // the script; the second row that stops it in a run of its own. A run stops at its first failed
  // line, so a stop that names the last row's fault is every row before it passed.
  std::string walked = kOpenPdf417Panel;
  std::vector<const Row*> stops;
  for (const Row& r : rows) {
    if (std::string_view(r.expected) == "\ndone\n") {
      walked += r.steps;
    } else {
      stops.push_back(&r);
    }
  }
  ASSERT_EQ(stops.size(), 2u);
  for (std::size_t i = 0; i < stops.size(); ++i) {
    testing_support::TempDir dir;
    const std::string script = (i == 0 ? walked : std::string(kOpenPdf417Panel)) + stops[i]->steps;
    const std::string out = testing_support::RunScript(dir, script);
    const std::size_t lines = static_cast<std::size_t>(std::count(script.begin(), script.end(), '\n'));
    EXPECT_NE(out.find("line " + std::to_string(lines) + ": "), std::string::npos) << "stopped before the last row\n" << out;
    EXPECT_NE(out.find(stops[i]->expected), std::string::npos) << stops[i]->steps << "\n" << out;
  }
}

TEST(Pdf417PanelScript, AutomaticRowsKeepTheTypedCount) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenPdf417Panel) + R"(control 2292 check off
control 2253 text "12"
control 2292 check on
expect 2253 text "12"
control 2293 check on
control 23924 click
dump "auto.json"
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const DumpedPage page = ReadDumpedPage((dir.path() / "out" / "auto.json").string());
  ASSERT_EQ(page.symbols.size(), 1u);
  EXPECT_EQ(page.symbols[0].tags.at("A"), "-12");
  EXPECT_EQ(page.symbols[0].tags.at("B"), "-1");
}

// Data that cannot be drawn shows "?" and disables "作成", whatever the reason.
TEST(Pdf417PanelScript, BadInputNeverDraws) {
  const std::string controls(8191, '\x01');
  const std::string cases[] = {
      "control 23914 choose \"テキスト圧縮\"\ncontrol 23949 text \"caf\xc3\xa9\"\n",
      "control 23914 choose \"数字圧縮\"\ncontrol 23949 text \"12a\"\n",
      "control 2294 check off\ncontrol 2268 text \"8\"\ncontrol 2264 text \"1\"\ncontrol 23949 text \"" +
          std::string(900, 'x') + "\"\n",
      "control 23949 text \"" + controls + "\"\n",
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string& c = cases[i];
    // data over the capacity keep the count and the limit
    const char* usage = i == 2 ? "? 964 / 90" : i == 3 ? "? 6892 / 270" : "?";
    testing_support::TempDir dir;
    const std::string out = testing_support::RunScript(
        dir, std::string(kOpenPdf417Panel) + c + "expect 23918 text \"" + usage + "\"\nexpect 23924 disabled\n");
    EXPECT_NE(out.find("\ndone\n"), std::string::npos) << c.substr(0, 200) << "\n" << out.substr(out.size() - std::min<std::size_t>(out.size(), 2000));
  }
}

// A saved symbol whose tags were edited in the file: rows far past 90 are brought into range when it
// is selected with live on, and the symbol regenerated from them reads; a width that is no number
// refuses the symbol's tags (neither the panel's width nor any other reaches it through "再生"), and
// data longer than the field is reported ('!rSc'): the panel does not take such a symbol as its
// own, keeps its data, and what it makes reads.
TEST(Pdf417PanelScript, EditedDocumentIsClampedOrReported) {
  testing_support::TempDir dir;
  // Room for 90 rows of 3 pt. A new symbol's top left corner goes 40 % across and 15 % down the view
  // (the page and half an inch around it): a page 120.65 mm narrower and 84.667 mm lower than 200 mm
  // square puts it 48.26 mm further left and 12.7 mm higher, a whole number of pixels at 450 dpi, and
  // leaves the symbol of 90 rows with the crop's light margin on the page (checked below).
  std::string report = testing_support::RunScript(dir, R"(document new width=79.35 height=115.333
menu "PDF417, コンパクトPDF417"
control 23949 text "kept data"
control 23924 click
document save "made.svg"
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  std::ifstream in(out / "made.svg", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(file.find("\"QAVI5\""), std::string::npos);
  std::ofstream(out / "numbers.svg", std::ios::binary) << WithStringTag(file, "A", "300");
  std::ofstream(out / "nan.svg", std::ios::binary) << WithStringTag(file, "K", "nan");
  std::ofstream(out / "long.svg", std::ios::binary) << WithStringTag(file, "E", std::string(10000, 'y'));

  report = testing_support::RunScript(dir, std::string(kOpenPdf417Panel) + R"(document open "numbers.svg"
select all
expect 23924 text "再生"
expect 2253 text "90"
expect 2292 unchecked
expect 23904 text "0.3528 mm"
expect 23949 text "kept data"
control 23924 click
dump "numbers.json"
export "numbers.png" dpi=450
document close
document open "nan.svg"
select all
expect 23924 text "作成"
expect 23904 text "0.3528 mm"
expect 23949 text "kept data"
document close
control 23949 text "panel data"
select none
document open "long.svg"
select all
expect 23924 text "作成"
expect 23949 text "panel data"
control 23924 click
dump "long.json"
export "long.png" dpi=450
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const DumpedPage page = ReadDumpedPage((out / "numbers.json").string());
  ASSERT_EQ(page.symbols.size(), 1u);
  EXPECT_EQ(page.symbols[0].tags.at("A"), "90");
  EXPECT_EQ(page.symbols[0].tags.at("K"), "1.000000");
  // The page holds the symbol of 90 rows with the crop's light margin (12 points) around it.
  const AIRealRect& b = page.symbols[0].bounds;
  EXPECT_TRUE(b.left - 12 >= page.artboard.left && b.right + 12 <= page.artboard.right &&
              b.top + 12 <= page.artboard.top && b.bottom - 12 >= page.artboard.bottom)
      << "cut by the page";
  // 450 dpi: the 0.3528 mm module is 6.25 pixels, a row of 3 points 18.75.
  const auto read = ReadDumpedSymbol(out.string(), "numbers.json", "numbers.png", 450);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "kept data");
  const DumpedPage longPage = ReadDumpedPage((out / "long.json").string());
  ASSERT_EQ(longPage.symbols.size(), 2u) << "the edited symbol stays, a new one is made";
  const auto image = testing_support::ReadPng((out / "long.png").string());
  const auto made = testing_support::Decode(
      testing_support::CropPage(image, longPage.artboard, longPage.symbols[1].bounds, 450));
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].text, "panel data");
}

// A preset file planted in the user's settings folder with values no panel could set: chosen from
// the flyout, each such preset is refused by name and the panel keeps every value it had (a module
// width of 0, a symbol of nothing, is never replaced by the factory width); a record cut short or
// with a value that does not parse is refused as broken.
TEST(Pdf417PanelScript, HostilePresetIsRefusedAndThePanelKept) {
  testing_support::TempDir dir;
  const auto home = dir.path() / "home";
  const auto folder = home / "QAVI7 User Settings";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "QAVI5_PST_PDF417.txt", std::ios::binary)
      << "<BCX v4 QAVI7 barcode and data-merge preset file layout 0007>\tQAVI5_PST_PDF417.txt\r\n"
      << "$\tDefault Setting\r\nB\t3\r\n$\tLast Setting\r\nB\t3\r\n"
      << "$\tHostile\r\nA\t300\r\nB\t-7\r\nC\t99\r\nD\t17\r\nM\t0\r\nN\t32000\r\nT\t40\r\nS\t2000\r\n"
      << "$\tZero\r\nK\t0.000000\r\nL\t0.000000\r\n"
      << "$\tBroken\r\nA\t3\r\nE\t" << std::string(9000, 'z') << "\r\nF\t" << std::string(64, '#') << "\r\nK\tnan\r\n";
  const std::string kept = R"(expect 23904 text "0.3528 mm"
expect 23949 text "PDF417 Symbology Standard"
expect 2253 text "8"
expect 23924 enabled
)";
  const std::string report = testing_support::RunScript(
      dir,
      std::string(kOpenPdf417Panel) + kept + "answer ok\nflyout 7\n" + kept + "answer ok\nflyout 8\n" + kept +
          "answer ok\nflyout 9\n" + kept + "journal told.txt\n",
      home.string());
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
  std::ifstream journal(dir.path() / "out" / "told.txt", std::ios::binary);
  const std::string told{std::istreambuf_iterator<char>(journal), std::istreambuf_iterator<char>()};
  // Named by the label of the first field refused (300 rows).
  EXPECT_NE(told.find("プリセット「Hostile」の「シンボル行数」の値はパネルで使えないため、適用できません。"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("プリセット「Zero」の「モジュールのサイズ」の値はパネルで使えないため"), std::string::npos) << told;
  EXPECT_NE(told.find("プリセット「Broken」は途中で切れているか壊れているため"), std::string::npos) << told;
}

}  // namespace
