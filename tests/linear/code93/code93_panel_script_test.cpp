// The Code 93 panel as a user meets it, through `qavi run`: the menu opens the panel, typed data
// shows its check characters and enables "作成", which makes a symbol that zxing-cpp reads with
// the typed text; a control code chosen from the list lands at the caret; data that cannot be
// encoded disables "作成"; a space in the exclusion list shows its note; live changes regenerate the
// selected symbol, whose values come back when it is selected.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;

constexpr const char* kOpenPanel = "document new width=100 height=60\nmenu \"CODE93\"\n";

TEST(Code93PanelScript, TypedDataMakesASymbolThatReads) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenPanel) + R"(expect 1752 text "0N"
control 1750 text "TEST93"
expect 1752 text "+6"
expect 1765 enabled
control 1750 text "Code 93"
expect 1765 enabled
control 1765 click
expect 1765 text "再生"
dump "made.json"
export "made.png" dpi=300
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const DumpedPage made = ReadDumpedPage((out / "made.json").string());
  ASSERT_EQ(made.symbols.size(), 1u);
  EXPECT_EQ(made.symbols[0].marker, "VKT_pvdla_CODE93__");
  EXPECT_EQ(made.symbols[0].tags.at("a"), "Code 93");
  const auto png = testing_support::ReadPng((out / "made.png").string());
  const auto read = testing_support::Decode(testing_support::CropPage(png, made.artboard, made.symbols[0].bounds, 300));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].format, "Code93");
  EXPECT_EQ(read[0].text, "Code 93");
}

// With "ライブ" on a data change regenerates the selected symbol in its place; values typed with
// nothing selected give way to the selected symbol's own when it is selected again.
TEST(Code93PanelScript, LiveRegenerationAndSelectionReadBack) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenPanel) + R"(expect 1764 checked
control 1750 text "ABC"
control 1754 text "B"
control 1765 click
dump "made.json"
control 1750 text "XYZ-1"
dump "live.json"
export "live.png" dpi=300
select none
expect 1765 text "作成"
control 1750 text "OTHER"
control 1754 text ""
control 1769 text "0.3"
select all
expect 1750 text "XYZ-1"
expect 1754 text "B"
expect 1769 text "0.254"
expect 1765 text "再生"
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const DumpedPage made = ReadDumpedPage((out / "made.json").string());
  const DumpedPage live = ReadDumpedPage((out / "live.json").string());
  ASSERT_EQ(made.symbols.size(), 1u);
  ASSERT_EQ(live.symbols.size(), 1u);
  EXPECT_EQ(made.symbols[0].tags.at("a"), "ABC");
  EXPECT_EQ(made.symbols[0].tags.at("b"), "B");
  EXPECT_EQ(live.symbols[0].tags.at("a"), "XYZ-1");
  EXPECT_EQ(live.symbols[0].bounds.left, made.symbols[0].bounds.left) << "regenerated in place";
  const auto png = testing_support::ReadPng((out / "live.png").string());
  const auto read = testing_support::Decode(testing_support::CropPage(png, live.artboard, live.symbols[0].bounds, 300));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "XYZ-1");
}

TEST(Code93PanelScript, PanelSteps) {
  testing_support::TempDir dir;
  struct Row {
    const char* steps;
    const char* report;
  };
  const Row rows[] = {
      // The mnemonic goes where the caret was when the data edit was left (the end of the typed text).
      {"control 1750 text \"AB\"\ncontrol 1755 choose \"<CR>\"\ncontrol 1754 text \"\"\nexpect 1750 text \"AB<CR>\"\n"
       "expect 1755 text \"入力用制御コード\"\n",
       "\ndone\n"},
      {"control 1750 text \"caf\xc3\xa9\"\nexpect 1752 text \"??\"\nexpect 1765 disabled\nexpect 1761 text \"?\"\n",
       "\ndone\n"},
      {"control 1754 text \"- \"\ncontrol 1466 click\n", "is not a button"},
      {"control 1754 text \"-\"\ncontrol 1466 click\n", "control 1466 is hidden"},
      {"control 1769 text \"0.05\"\nexpect 1769 text \"0.1\"\n", "\ndone\n"},
  };
  for (const Row& r : rows) {
    const std::string out = testing_support::RunScript(dir, std::string(kOpenPanel) + r.steps);
    EXPECT_NE(out.find(r.report), std::string::npos) << r.steps << "\n" << out;
  }
}

}  // namespace
