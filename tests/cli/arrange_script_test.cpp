// The host program's arrange actions and its control check: their grammar, their refusals, and
// what move, rotate and select N do to a symbol made through a panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunScript;

// Each row runs as a script of its own and passes when the report contains the row's text, so a
// row can give just the tail of a message when the line prefix does not matter to it.
TEST(ArrangeScript, ActionsRefuseWhatTheyCannotDo) {
  testing_support::TempDir dir;
  struct Row {
    const char* script;
    const char* report;
  };
  // The first row shows that every run starts with no document open, although all rows share one
  // directory; "nan", 400 degrees and object 0 fail at parsing, and object 3 fails only against
  // the layer.
  const Row rows[] = {
      {"move 1 2\n", "line 1: move 1 2: FAILED: no document is open"},
      {"document new\nmove 1 2\n", "line 2: move 1 2: FAILED: nothing is selected"},
      {"document new\nmove x 2\n", "FAILED: move takes two distances in mm"},
      {"document new\nmove 1 nan\n", "FAILED: move takes two distances in mm"},
      {"document new\nrotate 400\n", "FAILED: rotate takes an angle in degrees from -360 to 360"},
      {"document new\nselect 0\n", "FAILED: select takes all, none or an object number"},
      {"document new\nselect 3\n", "line 2: select 3: FAILED: the current layer has no object 3"},
      {"expect 1020 enabled\n", "line 1: expect 1020 enabled: FAILED: no modal dialog runs and no panel is shown"},
      {"expect 1020 visible\n",
       "FAILED: expect takes an id and text \"TEXT\", enabled, disabled, checked, unchecked, shown or hidden"},
      {"expect 1020 text 12\n", "FAILED: expect takes an id and text"},  // the text must be quoted
      {"document new\nmenu \"JAN13 (EAN13), アドオン\"\nexpect 4242 enabled\n", "FAILED: no control 4242 in the dialog"},
  };
  for (const Row& r : rows) {
    const std::string out = RunScript(dir, r.script);
    EXPECT_NE(out.find(r.report), std::string::npos) << r.script << "\n" << out;
  }
}

// The script dumps the JAN-8 symbol after making it, after moving it and after turning it, then
// checks that control 1179 reads "作成" with nothing selected and "再生" with the symbol selected.
TEST(ArrangeScript, MoveRotateAndSelectActOnTheSymbolAsAWhole) {
  testing_support::TempDir dir;
  const std::string out = RunScript(dir, R"(document new
menu "JAN8 (EAN8), アドオン"
control 1179 click
dump "made.json"
move 10 -5
dump "moved.json"
rotate 90
dump "turned.json"
select none
expect 1179 text "作成"
select 1
expect 1179 text "再生"
menu "JAN13 (EAN13), アドオン"
control 1179 click
# object 1 is the JAN-8 symbol made first, at the bottom; object 2 the JAN-13 symbol above it
select 1
expect 1179 text "作成"
select 2
expect 1179 text "再生"
)");
  // A "done" line on its own means that every script line passed; without it the dump files below
  // may be missing.
  ASSERT_NE(out.find("\ndone\n"), std::string::npos) << out;
  // The lambda expects exactly one symbol per dump and returns an empty rectangle when there is
  // none, so the checks below fail instead of indexing an empty list.
  auto bounds = [&](const char* file) {
    const auto page = testing_support::ReadDumpedPage((dir.path() / "out" / file).string());
    EXPECT_EQ(page.symbols.size(), 1u) << file;
    return page.symbols.empty() ? AIRealRect{} : page.symbols[0].bounds;
  };
  const AIRealRect made = bounds("made.json"), moved = bounds("moved.json"), turned = bounds("turned.json");
  // There are 72 points to 25.4 mm, so moving by 10 mm shifts left and right by about 28.35
  // points, and the -5 mm moves top and bottom together.
  constexpr double kMm = 72 / 25.4, kEps = 1e-6;
  EXPECT_NEAR(moved.left - made.left, 10 * kMm, kEps);
  EXPECT_NEAR(moved.right - made.right, 10 * kMm, kEps);
  EXPECT_NEAR(moved.top - made.top, -5 * kMm, kEps);
  EXPECT_NEAR(moved.bottom - made.bottom, -5 * kMm, kEps);
  // A quarter turn of the whole symbol (bars, box and text together): width and height trade places
  // and the turned symbol still covers the middle of where it stood.
  EXPECT_NEAR(turned.right - turned.left, moved.top - moved.bottom, kEps);
  EXPECT_NEAR(turned.top - turned.bottom, moved.right - moved.left, kEps);
  // The comparisons are strict, so a turned box that only touches the old centre still fails.
  const double cx = (moved.left + moved.right) / 2, cy = (moved.top + moved.bottom) / 2;
  EXPECT_TRUE(turned.left < cx && cx < turned.right && turned.bottom < cy && cy < turned.top);
}

}  // namespace
