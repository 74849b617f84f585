// The Interleaved 2 of 5 panel as a user meets it, through `qavi run`: the menu opens the panel,
// typed digits with an appended check digit make a symbol that zxing-cpp reads with that digit;
// data without digits disables "作成"; the character gap is hidden; the kind list follows the option.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;

constexpr const char* kOpenPanel = "document new width=100 height=60\nmenu \"Interleaved 2 of 5\"\n";

TEST(TwoOf5PanelScript, TypedDataMakesASymbolThatReads) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenPanel) + R"(expect 1605 text ""
expect 1612 disabled
control 1603 text "1234"
control 1610 click
expect 1612 enabled
expect 1605 text "8"
expect 1624 enabled
control 1624 click
dump "made.json"
export "made.png" dpi=300
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const DumpedPage made = ReadDumpedPage((out / "made.json").string());
  ASSERT_EQ(made.symbols.size(), 1u);
  EXPECT_EQ(made.symbols[0].marker, "VKT_pvdla_2of5__");
  EXPECT_EQ(made.symbols[0].tags.at("X"), "1234");
  EXPECT_EQ(made.symbols[0].tags.at("Y"), "2");
  const auto png = testing_support::ReadPng((out / "made.png").string());
  const auto read = testing_support::Decode(testing_support::CropPage(png, made.artboard, made.symbols[0].bounds, 300));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].format, "ITF");
  EXPECT_EQ(read[0].text, "012348");
}

TEST(TwoOf5PanelScript, PanelSteps) {
  testing_support::TempDir dir;
  struct Row {
    const char* steps;
    const char* report;
  };
  const Row rows[] = {
      {"control 1603 text \"ABC\"\nexpect 1624 disabled\n", "\ndone\n"},
      {"control 1628 text \"0.05\"\nexpect 1628 text \"0.1\"\n", "\ndone\n"},
      {"control 1631 text \"3.5\"\nexpect 1631 text \"3\"\n", "\ndone\n"},
      {"control 1637 text \"1\"\n", "control 1637 is hidden"},
  };
  for (const Row& r : rows) {
    const std::string out = testing_support::RunScript(dir, std::string(kOpenPanel) + r.steps);
    EXPECT_NE(out.find(r.report), std::string::npos) << r.steps << "\n" << out;
  }
}

// Code, Matrix and NEC 2 of 5 and MSI Plessey share the panel: each makes its own symbol from
// typed digits; the gap controls show only where the symbology has a gap.
TEST(TwoOf5PanelScript, FamilyPanelsMakeTheirSymbols) {
  struct Row {
    const char* menu;
    const char* marker;
    const char* gapStep;
    const char* gapReport;
  };
  const Row rows[] = {
      {"Code 2 of 5 (Industrial 2 of 5)", "VKT_pvdla_CodeTOF__", "expect 1636 text \"スペースの幅(mm)\"\n", "\ndone\n"},
      {"Matrix 2 of 5", "VKT_pvdla_MtrxTOF__", "control 1637 text \"0.5\"\nexpect 1637 text \"0.5\"\n", "\ndone\n"},
      {"NEC 2 of 5 (COOP 2 of 5)", "VKT_pvdla_NecTOF__", "control 1637 text \"0.5\"\n", "\ndone\n"},
      {"MSI (Plessey)", "VKT_pvdla_MSIPlssy__", "control 1637 text \"1\"\n", "control 1637 is hidden"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.menu);
    testing_support::TempDir dir;
    const std::string open = std::string("document new width=100 height=60\nmenu \"") + r.menu + "\"\n";
    const std::string report = testing_support::RunScript(dir, open + R"(control 1603 text "4711"
expect 1624 enabled
control 1624 click
dump "made.json"
)");
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    const DumpedPage made = ReadDumpedPage((dir.path() / "out" / "made.json").string());
    ASSERT_EQ(made.symbols.size(), 1u);
    EXPECT_EQ(made.symbols[0].marker, r.marker);
    EXPECT_EQ(made.symbols[0].tags.at("X"), "4711");
    const std::string gap = testing_support::RunScript(dir, open + r.gapStep);
    EXPECT_NE(gap.find(r.gapReport), std::string::npos) << gap;
  }
}

}  // namespace
