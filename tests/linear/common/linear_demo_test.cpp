// `qavi demo` makes an ITF-14, a GS1-128, a Code 39 and a Japan Post symbol through their panels:
// each reads back from the exported page (zxing-cpp for the first three, zint's rows for the
// Japan Post bars, which no reader here decodes).
#include <gtest/gtest.h>
#include <zint.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace {

namespace fs = std::filesystem;

TEST(LinearDemo, EveryLinearSymbolReadsFromTheExportedPage) {
  testing_support::TempDir dir;
  const fs::path out = dir.path() / "out";
  const std::string report = testing_support::RunDemo(out);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

  struct Expected {
    const char* format;
    const char* text;  // as zxing-cpp gives it (GS1 with its FNC1 as GS)
  };
  const std::map<std::string, Expected> readable = {
      {"VKT_pvdla_ITF__", {"ITF", "14901234567891"}},
      {"VKT_pvdla_CODE128_2__", {"Code128", "0104901234567894" "10ABC12"}},
      {"VKT_pvdla_CODE39__", {"Code39", "QAVI-394"}},
  };
  const testing_support::DumpedPage page = testing_support::ReadDumpedPage((out / "demo.json").string());
  const host::render::GrayImage png = testing_support::ReadPng((out / "demo.png").string());
  ASSERT_GT(png.width, 0);
  int found = 0;
  for (const testing_support::DumpedSymbol& s : page.symbols) {
    SCOPED_TRACE(s.marker);
    if (s.marker == "VKT_pvdla_POST__") {
      ++found;
      EXPECT_EQ(s.tags.at("L"), "26300233-30-8-403");
      const auto crop = testing_support::CropPage(png, page.artboard, s.bounds, 300, 4);
      const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(BARCODE_JAPANPOST, "26300233-30-8-403");
      ASSERT_EQ(z.rows.size(), 3u) << z.error;
      EXPECT_EQ(testing_support::PostalBarRows(crop, {1.0 / 6, 0.5, 5.0 / 6}), z.rows);
      continue;
    }
    const auto it = readable.find(s.marker);
    if (it == readable.end()) continue;  // the EAN/UPC symbols: their own test
    ++found;
    const auto read = testing_support::Decode(testing_support::CropPage(png, page.artboard, s.bounds, 300));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].format, it->second.format);
    EXPECT_EQ(read[0].text, it->second.text);
  }
  EXPECT_EQ(found, 4);
  // The ITF-14 at 50 %: its tags keep the scale.
  for (const testing_support::DumpedSymbol& s : page.symbols)
    if (s.marker == "VKT_pvdla_ITF__") {
      EXPECT_EQ(s.tags.at("D"), "0.500000");
    }
}

}  // namespace
