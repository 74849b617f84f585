// The ITF panel as a user meets it, through `qavi run`: the menu opens the panel in the GS1
// standard mode, typed data shows its check digit (a wrong one typed is refused, the right one named) and
// enables "作成", which makes a symbol that zxing-cpp reads; 16 digits are refused in that mode; a
// scale below 100 % centres the text there; leaving the mode loads its initial settings.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;

constexpr const char* kSession = R"(document new width=260 height=120
menu "ITF, GS1 ITF-14"
expect 2291 checked
expect 1541 checked
control 1528 text "1490123456789"
expect 1530 text "1"
expect 1528 text "1490123456789"
expect 1542 enabled
# Sixteen digits are a format the GS1 mode does not draw.
control 1528 text "1234567890123456"
expect 1530 text "?"
expect 1542 disabled
control 1528 text "14901234567899"
expect 1528 text "14901234567899"
expect 24060 text "チェックデジットは 1 です（入力は 9）"
expect 1542 disabled
control 1528 text "14901234567891"
expect 1530 text "1"
control 1542 click
expect 1542 text "再生"
dump "made.json"
export "made.png" dpi=300
# Below 100 % in the GS1 mode the scale stops at 50 and the digits leave their fixed places.
control 1535 text "30"
expect 1535 text "50"
expect 1578 text "中央"
expect 1598 disabled
expect 1583 enabled
# Leaving the GS1 mode loads the initial settings with that mode's bar height; the symbol selected
# keeps its own data (asked, since the initial settings hold others).
answer yes
control 2291 click
expect 1528 text "14901234567891"
expect 2291 unchecked
expect 1551 text "31.8"
expect 1592 enabled
)";

TEST(ItfPanelScript, TypedDataMakesASymbolThatReads) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, kSession);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const DumpedPage made = ReadDumpedPage((out / "made.json").string());
  ASSERT_EQ(made.symbols.size(), 1u);
  EXPECT_EQ(made.symbols[0].marker, "VKT_pvdla_ITF__");
  EXPECT_EQ(made.symbols[0].tags.at("b"), "14901234567891");
  EXPECT_EQ(made.symbols[0].tags.at("e"), "1");

  const auto png = testing_support::ReadPng((out / "made.png").string());
  const auto crop = testing_support::CropPage(png, made.artboard, made.symbols[0].bounds, 300, 36);
  const auto read = testing_support::Decode(crop);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].format, "ITF");
  EXPECT_EQ(read[0].text, "14901234567891");
}

// Which text position controls a placement enables, in each mode: the digit positions with the
// standard and solid placements (16 and 6 digits only outside the GS1 mode), the pitch with the
// standard placement only, tracking with every other one.
TEST(ItfPanelScript, PlacementAndModeEnableTheTextPositionControls) {
  struct Row {
    const char* mode;  // the GS1 box
    int placement;
    const char* position14;
    const char* position16;
    const char* pitch;
    const char* tracking;
  };
  const Row rows[] = {
      {"on", 0, "enabled", "disabled", "enabled", "disabled"},
      {"on", 4, "enabled", "disabled", "disabled", "enabled"},
      {"off", 0, "enabled", "enabled", "enabled", "disabled"},
      {"off", 4, "enabled", "enabled", "disabled", "enabled"},
      {"off", 1, "disabled", "disabled", "disabled", "enabled"},
      {"off", 2, "disabled", "disabled", "disabled", "enabled"},
      {"on", 3, "disabled", "disabled", "disabled", "enabled"},
  };
  testing_support::TempDir dir;
  for (const Row& r : rows) {
    const std::string script = std::string("document new\nmenu \"ITF, GS1 ITF-14\"\ncontrol 2291 check ") + r.mode +
                               "\ncontrol 1578 choose " + std::to_string(r.placement) + "\nexpect 1589 " +
                               r.position14 + "\nexpect 1595 " + r.position16 + "\nexpect 1598 " + r.pitch +
                               "\nexpect 1583 " + r.tracking + "\n";
    const std::string report = testing_support::RunScript(dir, script);
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << script << report;
  }
}

// The panel's own up-downs step by their own amounts: 0.01 for the narrow width, 0.1 for the pitch.
TEST(ItfPanelScript, OwnUpDownsStepByTheirAmounts) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, R"(document new
menu "ITF, GS1 ITF-14"
control 1548 spin 1
expect 1545 text "1.026"
control 1599 spin -1
expect 1598 text "4.47"
control 1549 spin 1
expect 1547 text "2.51"
)");
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
}

}  // namespace

namespace {

// The GS1 mode at 50 %: the bars and quiet zones are halved, the bearers keep their width. The
// width shown is the width drawn (once 76.199 mm for a symbol of 81.024 mm, the bearers counted as
// scaled), and the width dialog asked for that width gives 50 % again (once 53.17 %).
TEST(ItfPanelScript, TheGs1WidthShownIsTheWidthDrawnAndTheWidthDialogSolvesIt) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, R"(document new width=260 height=120
menu "ITF, GS1 ITF-14"
control 1528 text "14901234567891"
control 1542 click
control 1535 text "50"
expect 1537 text "81.024"
dump "half.json"
control 1535 text "100"
control 24043 click
control 1703 text "81.024"
answer ok
expect 1535 text "50"
expect 1537 text "81.024"
)");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto half = testing_support::ReadDumpedPage((dir.path() / "out" / "half.json").string());
  ASSERT_EQ(half.symbols.size(), 1u);
  const AIRealRect& b = half.symbols[0].bounds;
  EXPECT_NEAR((b.right - b.left) / (72 / 25.4), 81.024, 0.001);
}

}  // namespace
