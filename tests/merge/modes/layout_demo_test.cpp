// The Layout mode's part of the bundled example: its template (written by the disabled test below
// when the template is to change: --gtest_also_run_disabled_tests --gtest_filter='LayoutDemo.*'),
// its data and images, and what `qavi demo` makes of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/image_files.h"
#include "tests/support/merge_templates.h"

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

}  // namespace
