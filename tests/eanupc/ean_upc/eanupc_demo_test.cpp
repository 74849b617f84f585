// `qavi demo`: every symbol it makes through the menus and the EAN/UPC panel reads back from the
// exported PNG with the right digits and add-on, and the SVG document and the PDF are written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CropPage;
using testing_support::DecodeWithAddOn;
using testing_support::ReadDumpedPage;

TEST(EanUpcDemo, EverySymbolReadsFromTheExportedPage) {
  testing_support::TempDir dir;
  const fs::path out = dir.path() / "out";
  const std::string report = testing_support::RunDemo(out);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  for (const char* file : {"demo.svg", "demo.pdf", "demo.png"})
    EXPECT_GT(fs::exists(out / file) ? fs::file_size(out / file) : 0, 1000u) << file;

  struct Expected {
    const char* format;
    const char* text;
    const char* scale;  // the D tag
  };
  const std::map<std::string, Expected> expected = {
      {"VKT_pvdla_JAN13__", {"EAN-13", "9780201379624 51995", "1.000000"}},
      {"VKT_pvdla_JAN8__", {"EAN-8", "49123494", "1.000000"}},
      {"VKT_pvdla_UPCA__", {"UPC-A", "036000291452", "1.000000"}},
      {"VKT_pvdla_UPCE__", {"UPC-E", "00123457", "1.500000"}},
  };
  const testing_support::DumpedPage page = ReadDumpedPage((out / "demo.json").string());
  std::size_t eanUpc = 0;
  for (const testing_support::DumpedSymbol& s : page.symbols) eanUpc += expected.count(s.marker);
  ASSERT_EQ(eanUpc, expected.size());
  const host::render::GrayImage png = testing_support::ReadPng((out / "demo.png").string());
  ASSERT_GT(png.width, 0);
  for (const testing_support::DumpedSymbol& s : page.symbols) {
    SCOPED_TRACE(s.marker);
    const auto it = expected.find(s.marker);
    if (it == expected.end()) continue;  // the linear symbols: their own test
    EXPECT_EQ(s.tags.at("D"), it->second.scale);
    const auto read = DecodeWithAddOn(CropPage(png, page.artboard, s.bounds, 300));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].format, it->second.format);
    EXPECT_EQ(read[0].text, it->second.text);
  }
  // The UPC-E symbol was turned a quarter: its bars run across the page.
  for (const testing_support::DumpedSymbol& s : page.symbols)
    if (s.marker == "VKT_pvdla_UPCE__") {
      EXPECT_GT(s.bounds.right - s.bounds.left, s.bounds.top - s.bounds.bottom);
    }
}

}  // namespace
