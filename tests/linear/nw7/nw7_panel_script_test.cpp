// The NW-7 panel as a user meets it, through `qavi run`: the menu opens the panel, typed data with
// the chosen start and stop characters and a modulus 16 check character makes a symbol that
// zxing-cpp reads back; data without a start character disables "作成"; the narrow width carries
// the gap with it and the ratio is held to its range.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;

constexpr const char* kOpenPanel = "document new width=100 height=60\nmenu \"コーダバー (NW-7)\"\n";

TEST(Nw7PanelScript, TypedDataMakesASymbolThatReads) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenPanel) + R"(expect 1305 text "0123456789"
expect 1329 enabled
expect 1041 disabled
control 1305 text "40156"
control 1039 choose "B"
control 1040 choose "D"
control 1315 click
expect 1041 enabled
control 1041 choose "モジュラス16"
expect 1306 text ":"
control 1329 click
expect 1329 text "再生"
dump "made.json"
export "made.png" dpi=300
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const DumpedPage made = ReadDumpedPage((out / "made.json").string());
  ASSERT_EQ(made.symbols.size(), 1u);
  EXPECT_EQ(made.symbols[0].marker, "VKT_pvdla_NW7__");
  EXPECT_EQ(made.symbols[0].tags.at("b"), "40156");
  EXPECT_EQ(made.symbols[0].tags.at("e"), "6");
  const auto png = testing_support::ReadPng((out / "made.png").string());
  const auto read = testing_support::Decode(testing_support::CropPage(png, made.artboard, made.symbols[0].bounds, 300));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].format, "Codabar");
  EXPECT_EQ(read[0].text, "40156:") << "the reader leaves out start and stop";
}

// With "ライブ" on a data change regenerates the selected symbol in its place; values typed with
// nothing selected give way to the selected symbol's own when it is selected again.
TEST(Nw7PanelScript, LiveRegenerationAndSelectionReadBack) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenPanel) + R"(expect 1328 checked
control 1305 text "123"
control 1040 choose "c"
control 1329 click
dump "made.json"
control 1305 text "98-76"
dump "live.json"
export "live.png" dpi=300
select none
expect 1329 text "作成"
control 1305 text "555"
control 1040 choose "A"
control 1332 text "0.3"
select all
expect 1305 text "98-76"
expect 1040 text "c"
expect 1332 text "0.254"
expect 1329 text "再生"
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const DumpedPage made = ReadDumpedPage((out / "made.json").string());
  const DumpedPage live = ReadDumpedPage((out / "live.json").string());
  ASSERT_EQ(made.symbols.size(), 1u);
  ASSERT_EQ(live.symbols.size(), 1u);
  EXPECT_EQ(made.symbols[0].tags.at("b"), "123");
  EXPECT_EQ(made.symbols[0].tags.at("G"), "7");
  EXPECT_EQ(live.symbols[0].tags.at("b"), "98-76");
  EXPECT_EQ(live.symbols[0].bounds.left, made.symbols[0].bounds.left) << "regenerated in place";
  const auto png = testing_support::ReadPng((out / "live.png").string());
  const auto read = testing_support::Decode(testing_support::CropPage(png, live.artboard, live.symbols[0].bounds, 300));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "98-76");
}

TEST(Nw7PanelScript, PanelSteps) {
  testing_support::TempDir dir;
  struct Row {
    const char* steps;
    const char* report;
  };
  const Row rows[] = {
      // The start character typed in the data: none there, nothing to draw.
      {"control 1039 choose \"データに含む\"\ncontrol 1305 text \"123\"\nexpect 1329 disabled\n", "\ndone\n"},
      // Both typed in the data: the user's own characters.
      {"control 1039 choose \"データに含む\"\ncontrol 1040 choose \"データに含む\"\ncontrol 1305 text \"A123B\"\n"
       "expect 1329 enabled\ncontrol 1315 click\ncontrol 1041 choose \"モジュラス16\"\nexpect 1306 text \"9\"\n",
       "\ndone\n"},
      {"control 1305 text \"12C34\"\nexpect 1329 disabled\n", "\ndone\n"},
      {"control 1332 text \"0.2\"\nexpect 1341 text \"0.2\"\ncontrol 1335 text \"1.5\"\nexpect 1335 text \"2\"\n",
       "\ndone\n"},
      {"control 1309 text \"- \"\ncontrol 1466 click\n", "is not a button"},
      {"control 1309 text \"-\"\ncontrol 1466 click\n", "control 1466 is hidden"},
  };
  for (const Row& r : rows) {
    const std::string out = testing_support::RunScript(dir, std::string(kOpenPanel) + r.steps);
    EXPECT_NE(out.find(r.report), std::string::npos) << r.steps << "\n" << out;
  }
}

}  // namespace
