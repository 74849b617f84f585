// The Layout mode's part of the bundled example: its template (written by the disabled test below
// when the template is to change: --gtest_also_run_disabled_tests --gtest_filter='LayoutDemo.*'),
// its data and images, and what `qavi demo` makes of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>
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
    testing_support::BuildLabelSheetTemplate(host);
    testing_support::SaveTemplate(host, folder / "template.svg");
    EXPECT_EQ(host.Finish(), std::vector<std::string>{});
  }
  const double grays[] = {0.1, 0.3, 0.5, 0.7, 0.85, 0.2};
  for (int i = 0; i < 6; ++i)
    testing_support::WritePng(folder / "images" / ("photo" + std::to_string(i + 1) + ".png"), 60, 40, 72, grays[i]);
}

TEST(LayoutDemo, TwoLabelSheetsHoldTheSixRecordsNamesAndSymbols) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const fs::path out = dir.path() / "out";
  const std::string report = testing_support::RunDemo(out);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const std::vector<std::vector<std::string>> records = {
      {"青木 一郎", "490123456789"}, {"井上 花子", "490000000001"}, {"上田 次郎", "490000000002"},
      {"江口 美咲", "490000000003"}, {"大野 三郎", "490000000004"}, {"加藤 由美", "490000000005"}};
  for (int d = 0; d < 2; ++d) {
    SCOPED_TRACE(d + 1);
    const fs::path file = out / "layout" / (std::to_string(d + 1) + "_template.svg");
    const std::string bytes = layout_test::FileBytes(file);
    const auto doc = layout_test::ReadDocument(file);
    ASSERT_TRUE(doc);
    std::multiset<std::string> codes, photos;
    for (int r = d * 4; r < std::min(6, d * 4 + 4); ++r) {
      EXPECT_NE(bytes.find(records[static_cast<std::size_t>(r)][0]), std::string::npos) << r + 1;
      codes.insert(layout_test::Ean13(records[static_cast<std::size_t>(r)][1]));
      photos.insert("photo" + std::to_string(r + 1) + ".png");
    }
    EXPECT_EQ(layout_test::PlacedImageNames(*doc), photos);
    EXPECT_EQ(layout_test::DecodedSymbols(*doc), codes);
    // A label sheet as printed: each record's code read once where it stands on the page, nothing
    // printed over another label, and the pages numbered from 1.
    EXPECT_EQ(layout_test::SymbolsReadOnThePage(*doc), codes);
    EXPECT_EQ(layout_test::OverlappingObjects(*doc), std::vector<std::string>{});
    EXPECT_NE(bytes.find("No." + std::to_string(d + 1)), std::string::npos);
  }
}

}  // namespace
