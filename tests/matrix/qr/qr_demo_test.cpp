// `qavi demo` makes a QR Code, a GS1 QR Code and an rMQR through their panels: the QR Codes read back
// from the exported page; the rMQR, which no reader here reads, is sampled at its module centres and
// equals zint's R7x59 at level M.
#include <gtest/gtest.h>
#include <zint.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace {

TEST(QrDemo, QrCodesReadAndTheRmqrEqualsZint) {
  testing_support::TempDir dir;
  const std::filesystem::path out = dir.path() / "out";
  const std::string report = testing_support::RunDemo(out);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const testing_support::DumpedPage page = testing_support::ReadDumpedPage((out / "demo.json").string());
  const host::render::GrayImage png = testing_support::ReadPng((out / "demo.png").string());
  std::vector<testing_support::Decoded> read;
  std::vector<std::string> rmqr;
  for (const testing_support::DumpedSymbol& s : page.symbols) {
    if (s.marker == "VKT_pvdla_QR_2__") {
      const auto symbol = testing_support::DecodeQrSet(testing_support::CropPage(png, page.artboard, s.bounds, 300));
      ASSERT_EQ(symbol.size(), 1u);
      read.push_back(symbol[0]);
    }
    if (s.marker == "VKT_pvdla_rMQR__") {
      // 1 pt modules inside a quiet zone of 2; the text stands to the right.
      rmqr = testing_support::SamplePageModules(png, page.artboard, {s.bounds.left + 2, s.bounds.top - 2}, 1.0, 7, 59,
                                                300);
    }
  }
  ASSERT_EQ(read.size(), 2u);
  if (read[0].symbologyIdentifier == "]Q3") std::swap(read[0], read[1]);
  EXPECT_EQ(read[0].text, "https://example.com/qavi");
  EXPECT_EQ(read[1].symbologyIdentifier, "]Q3");
  EXPECT_EQ(read[1].bytes, "0104901234567894" "8200https://www.example.com/");
  testing_support::ZintOptions o;
  o.option1 = 2;
  o.option2 = 2;
  o.inputMode = DATA_MODE;
  EXPECT_EQ(rmqr, testing_support::ZintSymbol(BARCODE_RMQR, "QAVI7 rMQR", o).rows);
}

}  // namespace
