// `qavi demo` makes a GS1 DataBar-14 Stacked Omnidirectional with CC-A, a Limited and an Expanded
// Stacked with CC-B through the DataBar panels: zxing-cpp reads the linear parts from the exported
// page, and Limited's module rows (no reader here decodes it) equal zint's.
#include <gtest/gtest.h>
#include <zint.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/databar/databar_rows.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace databar_demo_testing {

constexpr double kDpi = 300;
constexpr double kModulePt = 0.254 * 72 / 25.4;

TEST(DataBarDemo, TheThreeSymbolsReadFromTheExportedPage) {
  testing_support::TempDir dir;
  const std::filesystem::path out = dir.path() / "out";
  const std::string report = testing_support::RunDemo(out);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const testing_support::DumpedPage page = testing_support::ReadDumpedPage((out / "demo.json").string());
  const host::render::GrayImage png = testing_support::ReadPng((out / "demo.png").string());
  int found = 0;
  for (const testing_support::DumpedSymbol& s : page.symbols) {
    if (s.marker == "VKT_pvdla_RSS14_2__" || s.marker == "VKT_pvdla_RSSExp_2__") {
      ++found;
      const auto read = testing_support::Decode(testing_support::CropPage(png, page.artboard, s.bounds, kDpi));
      ASSERT_EQ(read.size(), 1u) << s.marker;
      // zxing-cpp 1.4 does not apply the linkage flag of DataBar-14
      EXPECT_EQ(read[0].text, s.marker == "VKT_pvdla_RSS14_2__" ? "104901234567893"
                                                                 : "(01)98898765432106(3103)001750");
    }
    if (s.marker == "VKT_pvdla_RSSLim_2__") {
      ++found;
      // The bars' ten module rows from the top-left corner of the symbol's box, at module centres.
      std::vector<std::string> rows;
      const double k = kDpi / 72;
      for (int r = 0; r < 10; ++r) {
        std::string row;
        const int y = static_cast<int>(std::lround((page.artboard.top - s.bounds.top + (r + 0.5) * kModulePt) * k));
        for (int c = 0; c < 90; ++c) {
          const int x = static_cast<int>(std::lround((s.bounds.left - page.artboard.left + (c + 0.5) * kModulePt) * k));
          row += png.At(x, y) < 128 ? '1' : '0';
        }
        rows.push_back(row);
      }
      const auto zint = testing_support::ZintSymbol(BARCODE_DBAR_LTD, "0490123456789");
      ASSERT_EQ(zint.error, "");
      EXPECT_EQ(databar_testing::Bands(rows), databar_testing::Bands(zint.rows));
    }
  }
  EXPECT_EQ(found, 3);
}

}  // namespace databar_demo_testing
