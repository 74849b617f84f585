// The Layout mode's part of the bundled example: its template (written by the disabled test below
// when the template is to change: --gtest_also_run_disabled_tests --gtest_filter='LayoutDemo.*'),
// its data and images, and what `qavi demo` makes of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/image_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

fs::path LayoutDemoFolder() { return fs::path(QAVI_RESOURCE_DIR) / "demo" / "layout"; }

TEST(LayoutDemo, DISABLED_WriteTheTemplateAndImages) {
  const fs::path folder = LayoutDemoFolder();
  fs::create_directories(folder / "images");
  {
    testing_support::TemplateHost host;
    testing_support::BuildLayoutTemplate(host);
    testing_support::SaveTemplate(host, folder / "template.svg");
    EXPECT_EQ(host.Finish(), std::vector<std::string>{});
  }
  const double grays[] = {0.1, 0.3, 0.5, 0.7, 0.85, 0.2};
  for (int i = 0; i < 6; ++i)
    testing_support::WritePng(folder / "images" / ("photo" + std::to_string(i + 1) + ".png"), 60, 40, 72, grays[i]);
}

TEST(LayoutDemo, ThePageOfTheFirstFourRecordsHoldsTheirNamesAndSymbols) {
  testing_support::TempDir dir;
  const fs::path out = dir.path() / "out";
  const std::string report = testing_support::RunDemo(out);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const std::string text = layout_test::PdfText(out / "layout-page1.pdf");
  for (const char* name : {"青木 一郎", "井上 花子", "上田 次郎", "江口 美咲"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  EXPECT_EQ(text.find("大野 三郎"), std::string::npos) << "the fifth record starts the next page";
  const auto page = layout_test::ReadDocument(out / "layout-page1.svg");
  ASSERT_TRUE(page);
  std::multiset<std::string> codes;
  for (const char* data : {"490123456789", "490000000001", "490000000002", "490000000003"})
    codes.insert(layout_test::Ean13(data));
  EXPECT_EQ(layout_test::DecodedSymbols(*page), codes);
}

}  // namespace
