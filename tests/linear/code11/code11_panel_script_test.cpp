// The Code 11 panel as a user meets it, through `qavi run`: the menu opens the panel on its factory
// data, typed data with a check option shows its check characters and enables "作成", which makes a
// symbol whose bars, read back from the exported page, have zint's element pattern; the panel's own
// edits clamp what is typed; data that cannot be encoded disables "作成".
#include <gtest/gtest.h>
#include <zint.h>

#include <string>

#include "tests/linear/two_of_five/tof_family_test_support.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;

constexpr const char* kOpenPanel = "document new width=100 height=60\nmenu \"CODE11\"\n";
constexpr double kDpi = 600;

TEST(Code11PanelScript, TypedDataMakesTheSymbolOfZintsPattern) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenPanel) + R"(expect 1678 text "12345678"
expect 1680 text "-1"
# The note under the data says what it may hold besides what it encodes.
expect 1682 text "区切り（符号化しない）: スペース、ほかの文字は不可"
control 1678 text "123-45"
control 1684 click
expect 1680 text "42"
expect 1688 enabled
expect 1699 enabled
control 1699 click
expect 1699 text "再生"
dump "made.json"
export "made.png" dpi=600
# Other values typed with nothing selected; selecting the symbol brings its own back.
select none
expect 1699 text "作成"
control 1678 text "999"
control 1683 click
select all
expect 1678 text "123-45"
expect 1684 checked
expect 1680 text "42"
expect 1699 text "再生"
# With live on, a change regenerates the selected symbol in its place.
control 1685 click
expect 1680 text "52"
dump "live.json"
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const DumpedPage made = ReadDumpedPage((out / "made.json").string());
  ASSERT_EQ(made.symbols.size(), 1u);
  EXPECT_EQ(made.symbols[0].marker, "VKT_pvdla_CODE11__");
  EXPECT_EQ(made.symbols[0].tags.at("X"), "123-45");
  EXPECT_EQ(made.symbols[0].tags.at("Y"), "1");
  const DumpedPage live = ReadDumpedPage((out / "live.json").string());
  ASSERT_EQ(live.symbols.size(), 1u) << "regenerated in place, not added";
  EXPECT_EQ(live.symbols[0].tags.at("Y"), "2");
  const auto png = testing_support::ReadPng((out / "made.png").string());
  const auto crop = testing_support::CropPage(png, made.artboard, made.symbols[0].bounds, kDpi);
  // The given 4 and 5 were replaced by C and K: the symbol is zint's 123- with both check characters.
  const std::string reference = tof_family_test::Classes(tof_family_test::ZintRow(BARCODE_CODE11, "123-"));
  ASSERT_FALSE(reference.empty());
  EXPECT_EQ(testing_support::ElementClassesOfMiddleRow(crop, 0.254 / 25.4 * kDpi), reference);
}

// Each row from the factory values: a session of its own (the panel keeps its last setting).
TEST(Code11PanelScript, PanelSteps) {
  const char* const rows[] = {
      // Without a check option the kind is disabled and there are no check characters.
      "control 1683 click\nexpect 1688 disabled\nexpect 1680 text \"\"\nexpect 1699 enabled\n",
      // One check character only.
      "control 1688 choose \"モジュラス11\"\nexpect 1680 text \"-\"\n",
      // Letters only cannot be encoded.
      "control 1678 text \"ABC\"\nexpect 1680 text \"??\"\nexpect 1699 disabled\n",
      // The narrow element sets the gap too; the ratios are clamped.
      "control 1702 text \"0.05\"\nexpect 1702 text \"0.1\"\nexpect 1708 text \"0.1\"\n",
      "control 1704 text \"5\"\nexpect 1704 text \"4\"\ncontrol 1706 text \"1.5\"\nexpect 1706 text \"2\"\n",
      // The up-downs of the widths step by 0.01, the one of the height by 1.
      "control 1703 spin 1\nexpect 1702 text \"0.264\"\nexpect 1708 text \"0.264\"\n",
      "control 1705 spin -1\nexpect 1704 text \"3.49\"\n",
      // The whole height less the margins gives the bars.
      "control 1695 text \"20\"\nexpect 1700 text \"17.742\"\ncontrol 1696 spin 1\nexpect 1700 text \"18.742\"\n",
  };
  for (const char* steps : rows) {
    testing_support::TempDir dir;
    const std::string out = testing_support::RunScript(dir, std::string(kOpenPanel) + steps);
    EXPECT_NE(out.find("\ndone\n"), std::string::npos) << steps << "\n" << out;
  }
}

}  // namespace
