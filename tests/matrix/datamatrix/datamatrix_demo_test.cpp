// `qavi demo` makes a Data Matrix and a GS1 Data Matrix through the panel: both read back from the
// exported page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DataMatrixDemo, BothSymbolsReadFromTheExportedPage) {
  testing_support::TempDir dir;
  const std::filesystem::path out = dir.path() / "out";
  const std::string report = testing_support::RunDemo(out);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const testing_support::DumpedPage page = testing_support::ReadDumpedPage((out / "demo.json").string());
  const host::render::GrayImage png = testing_support::ReadPng((out / "demo.png").string());
  std::vector<testing_support::Decoded> read;
  for (const testing_support::DumpedSymbol& s : page.symbols) {
    if (s.marker != "VKT_pvdla_DataMatrix_2__") continue;
    const auto symbol = testing_support::Decode(testing_support::CropPage(png, page.artboard, s.bounds, 300));
    ASSERT_EQ(symbol.size(), 1u);
    read.push_back(symbol[0]);
  }
  ASSERT_EQ(read.size(), 2u);
  if (read[0].symbologyIdentifier == "]d2") std::swap(read[0], read[1]);  // the later one is on top
  EXPECT_EQ(read[0].symbologyIdentifier, "]d1");
  EXPECT_EQ(read[0].text, "QAVI7 Data Matrix");
  EXPECT_EQ(read[1].symbologyIdentifier, "]d2");
  EXPECT_EQ(read[1].bytes, "0104901234567894" "2150714714\x1D" "91076298");
}

}  // namespace
