// The EAN/UPC panel as a user meets it, through `qavi run`: the menu opens the panel, typed data
// shows its check digit and enables "作成", which makes the symbol; invalid data disables it and is
// never drawn, not even live; a selected symbol's values come back into the panel; a saved,
// reopened and regenerated symbol stays where it was and still reads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;

constexpr const char* kSession = R"(document new width=100 height=60
menu "JAN13 (EAN13), アドオン"
expect 1178 checked
control 1020 text "978020137962"
expect 1022 text "4"
expect 1020 text "978020137962"
expect 1179 enabled
control 1179 click
expect 1179 text "再生"
dump "made.json"
# Eleven digits: no check digit, no "作成", and live leaves the symbol alone.
control 1020 text "97802013796"
expect 1022 text "?"
expect 1179 disabled
control 1025 text "12345"
expect 1179 disabled
dump "invalid.json"
# A wrong thirteenth digit is corrected in the field; live regenerates with the add-on.
control 1020 text "9780201379620"
expect 1020 text "9780201379624"
expect 1022 text "4"
expect 1179 enabled
dump "addon.json"
# Other values typed with nothing selected; selecting the symbol brings its own back.
select none
expect 1179 text "作成"
control 1020 text "491234567890"
control 1025 text ""
select all
expect 1020 text "9780201379624"
expect 1025 text "12345"
expect 1022 text "4"
expect 1179 text "再生"
document save "jan13.svg"
document close
document open "jan13.svg"
select all
expect 1020 text "9780201379624"
control 1179 click
dump "again.json"
export "again.png" dpi=300
)";

bool SameBounds(const AIRealRect& a, const AIRealRect& b) {
  constexpr double kEps = 1e-6;
  return std::abs(a.left - b.left) < kEps && std::abs(a.top - b.top) < kEps && std::abs(a.right - b.right) < kEps &&
         std::abs(a.bottom - b.bottom) < kEps;
}

TEST(EanUpcPanelScript, MakeEditSaveReopenAndRegenerate) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, kSession);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const DumpedPage made = ReadDumpedPage((out / "made.json").string());
  const DumpedPage invalid = ReadDumpedPage((out / "invalid.json").string());
  const DumpedPage addOn = ReadDumpedPage((out / "addon.json").string());
  const DumpedPage again = ReadDumpedPage((out / "again.json").string());
  for (const DumpedPage* page : {&made, &invalid, &addOn, &again}) {
    ASSERT_EQ(page->symbols.size(), 1u);
    EXPECT_EQ(page->symbols[0].marker, "VKT_pvdla_JAN13__");
  }
  EXPECT_EQ(made.symbols[0].tags.at("b"), "978020137962");
  EXPECT_EQ(made.symbols[0].tags.at("c"), "");
  EXPECT_EQ(invalid.symbols[0].tags, made.symbols[0].tags) << "invalid data is never drawn";
  EXPECT_TRUE(SameBounds(invalid.symbols[0].bounds, made.symbols[0].bounds));
  EXPECT_EQ(addOn.symbols[0].tags.at("b"), "9780201379624");
  EXPECT_EQ(addOn.symbols[0].tags.at("c"), "12345");
  EXPECT_EQ(addOn.symbols[0].bounds.left, made.symbols[0].bounds.left) << "regenerated in place";
  EXPECT_EQ(again.symbols[0].tags, addOn.symbols[0].tags);
  EXPECT_TRUE(SameBounds(again.symbols[0].bounds, addOn.symbols[0].bounds)) << "reopened and regenerated in place";

  const auto png = testing_support::ReadPng((out / "again.png").string());
  const auto read = testing_support::DecodeWithAddOn(
      testing_support::CropPage(png, again.artboard, again.symbols[0].bounds, 300));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].format, "EAN-13");
  EXPECT_EQ(read[0].text, "9780201379624 12345");
}

TEST(EanUpcPanelScript, TheMenuItemOpensThePanelAndHidesItWhenChosenAgain) {
  testing_support::TempDir dir;
  struct Row {
    const char* script;
    const char* report;
  };
  const Row rows[] = {
      {"document new\nmenu \"UPC E, アドオン\"\nexpect 1020 text \"078349\"\nexpect 1022 text \"1\"\n", "\ndone\n"},
      {"document new\nmenu \"JAN8 (EAN8), アドオン\"\nmenu \"JAN8 (EAN8), アドオン\"\nexpect 1020 enabled\n",
       "line 4: expect 1020 enabled: FAILED: no modal dialog runs and no panel is shown"},
      {"document new\nmenu \"UPC A, アドオン\"\ncontrol 1020 text \"0123456789\"\nexpect 1179 enabled\n",
       "line 4: expect 1179 enabled: FAILED: control 1179 is disabled, text \"作成\""},
      {"document new\nmenu \"UPC A, アドオン\"\nexpect 1179\n", "FAILED: expect takes an id and"},
  };
  for (const Row& r : rows) {
    const std::string out = testing_support::RunScript(dir, r.script);
    EXPECT_NE(out.find(r.report), std::string::npos) << r.script << "\n" << out;
  }
}

}  // namespace
