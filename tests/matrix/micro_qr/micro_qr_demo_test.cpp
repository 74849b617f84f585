// `qavi demo` makes a Micro QR through its panel: it reads back from the exported page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(MicroQrDemo, TheMicroQrReadsFromTheExportedPage) {
  // RunDemo writes its page into a temporary directory, and the report must contain a "done" line
  // before the dump and the PNG are read, so a demo that stops early fails here with its report
  // shown.
  testing_support::TempDir dir;
  const std::filesystem::path out = dir.path() / "out";
  const std::string report = testing_support::RunDemo(out);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const testing_support::DumpedPage page = testing_support::ReadDumpedPage((out / "demo.json").string());
  const host::render::GrayImage png = testing_support::ReadPng((out / "demo.png").string());
  int found = 0;
  for (const testing_support::DumpedSymbol& s : page.symbols) {
    // Only the symbol with the Micro QR marker is decoded; the count after the loop requires
    // exactly one such symbol on the page.
    if (s.marker != "VKT_pvdla_MicroQR__") continue;
    ++found;
    // The symbol's bounds on the artboard select its crop of the PNG at 300 dpi, so zxing-cpp sees
    // one symbol and must return exactly one reading.
    const auto read = testing_support::Decode(testing_support::CropPage(png, page.artboard, s.bounds, 300));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].format, "MicroQRCode");
    EXPECT_EQ(read[0].text, "QAVI7 MQR");
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
