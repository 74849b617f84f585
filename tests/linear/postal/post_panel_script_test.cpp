// The Japan Post and POSTNET panels as a user meets them, through `qavi run`: the menu opens the
// panel, typed data shows its check character and enables "作成", which makes a symbol whose bars,
// read from the exported page at each bar height, equal zint's module rows for the same data; data
// that cannot be encoded disables "作成" and shows "?".
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace {

using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;

struct Panel {
  const char* menu;
  int data, check, create, size;
  const char* marker;
  int zintSymbology;
  std::vector<double> depths;  // one per zint row
  const char* typed;
  const char* checkShown;
};

TEST(PostPanelScript, TypedDataMakesTheBarsZintMakes) {
  const Panel panels[] = {
      {"郵便カスタマ", 1812, 1813, 1821, 1819, "VKT_pvdla_POST__", BARCODE_JAPANPOST, {1.0 / 6, 0.5, 5.0 / 6},
       "26300233-30-8-403", ""},
      {"PostNet", 1850, 1851, 1859, 1857, "VKT_pvdla_PostNet__", BARCODE_POSTNET, {0.2, 0.85}, "123456789", "5"},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.menu);
    testing_support::TempDir dir;
    const std::string id = std::to_string(p.data), create = std::to_string(p.create);
    std::string script = std::string("document new width=150 height=60\nmenu \"") + p.menu + "\"\n";
    script += "control " + id + " text \"" + p.typed + "\"\n";
    if (*p.checkShown) script += "expect " + std::to_string(p.check) + " text \"" + p.checkShown + "\"\n";
    script += "expect " + create + " enabled\ncontrol " + create + " click\ndump \"made.json\"\nexport \"made.png\" dpi=600\n";
    const std::string report = testing_support::RunScript(dir, script);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    const auto out = dir.path() / "out";
    const DumpedPage made = ReadDumpedPage((out / "made.json").string());
    ASSERT_EQ(made.symbols.size(), 1u);
    EXPECT_EQ(made.symbols[0].marker, p.marker);
    EXPECT_EQ(made.symbols[0].tags.at("L"), p.typed);
    const auto png = testing_support::ReadPng((out / "made.png").string());
    const auto crop = testing_support::CropPage(png, made.artboard, made.symbols[0].bounds, 600, 4);
    const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(p.zintSymbology, p.typed);
    ASSERT_EQ(z.rows.size(), p.depths.size()) << z.error;
    EXPECT_EQ(testing_support::PostalBarRows(crop, p.depths), z.rows);
  }
}

TEST(PostPanelScript, DataThatCannotBeEncoded) {
  testing_support::TempDir dir;
  const char* rows[] = {
      "menu \"郵便カスタマ\"\ncontrol 1812 text \"1008799a\"\nexpect 1813 text \"?\"\nexpect 1821 disabled\n"
      "expect 1819 text \"?\"\n",
      "menu \"PostNet\"\ncontrol 1850 text \"1234567\"\nexpect 1851 text \"?\"\nexpect 1859 disabled\n"
      "expect 1857 text \"?\"\n",
  };
  for (const char* steps : rows) {
    const std::string out = testing_support::RunScript(dir, std::string("document new width=100 height=60\n") + steps);
    EXPECT_NE(out.find("\ndone\n"), std::string::npos) << steps << "\n" << out;
  }
}

// With "ライブ" on a data change regenerates the selected symbol; values typed with nothing selected
// give way to the selected symbol's own (the POSTNET ratio shown unscaled) when it is selected again.
TEST(PostPanelScript, LiveRegenerationAndSelectionReadBack) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, R"(document new width=150 height=60
menu "PostNet"
expect 1858 checked
control 1854 text "200"
control 1866 text "1.5"
control 1850 text "12345"
control 1859 click
control 1850 text "98765"
dump "live.json"
select none
control 1850 text "55555"
control 1854 text "100"
control 1866 text "2"
select all
expect 1850 text "98765"
expect 1854 text "200"
expect 1866 text "1.5"
expect 1863 text "1.016"
expect 1859 text "再生"
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const DumpedPage live = ReadDumpedPage((dir.path() / "out" / "live.json").string());
  ASSERT_EQ(live.symbols.size(), 1u);
  EXPECT_EQ(live.symbols[0].tags.at("L"), "98765");
  EXPECT_EQ(live.symbols[0].tags.at("D"), "1.500000");
}


// Data running past the customer barcode's 20 positions are cut as the postal rules cut them: the
// panel says on its fault line, while "作成" stays enabled, which characters the symbol leaves out
// (and a letter at position 20 of which only the control code fits); data that fit say nothing.
TEST(PostPanelScript, DataPastTwentyPositionsAreToldBeforeTheyAreMade) {
  const std::pair<const char*, const char*> rows[] = {
      {"12345678901234567890", ""},
      {"123456789012345678901", "20 キャラクタを超えた「1」はバーコードに入りません"},
      {"12345678901234567890abc", "20 キャラクタを超えた「abc」はバーコードに入りません"},
      {"0123456789012345678K", "20 キャラクタ目の「K」は制御コードだけが入り、数字はバーコードに入りません"},
      {"0123456789012345678K9-1", "20 キャラクタ目の「K」は制御コードだけが入り、数字と、その後の「9-1」はバーコードに入りません"},
      {"A123456789012345678B", "20 キャラクタを超えた「B」はバーコードに入りません"},
  };
  std::string steps = "document new\nmenu \"郵便カスタマ\"\n";
  for (const auto& [typed, note] : rows)
    steps += "control 1812 text \"" + std::string(typed) + "\"\nexpect 1821 enabled\nexpect 24060 text \"" + note + "\"\n";
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, steps);
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
}

}  // namespace
