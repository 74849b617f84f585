// A symbol made through a panel by a `qavi run` script and read back from the exported page: the one
// symbol zxing-cpp finds, and its module rows sampled from the page for comparing with zint's where
// no reader decodes a part (the DataBar composite component).
#pragma once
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

namespace testing_support {

struct Made {
  std::string report;
  std::vector<Decoded> read;
  std::vector<std::string> bands;  // the module rows read from the page
};

// Runs the steps, exports the page at 600 dpi and dumps it; the one symbol read by zxing-cpp and
// sampled at its module centres of modulePt (from the top-left corner of its box; the factory
// DataBar module width by default). Switch the human-readable text off before "作成" where the
// modules are compared, so that only modules are sampled.
inline Made MakeSymbol(const TempDir& dir, const std::string& steps, double modulePt = 0.254 * 72 / 25.4) {
  constexpr double kDpi = 600;
  Made m;
  m.report = RunScript(dir, steps + "export page.png dpi=600\ndump doc.json\n");
  const std::filesystem::path out = dir.path() / "out";
  const auto page = ReadDumpedPage((out / "doc.json").string());
  if (page.symbols.size() != 1) return m;
  const auto image = ReadPng((out / "page.png").string());
  const AIRealRect box = page.symbols[0].bounds;
  m.read = Decode(CropPage(image, page.artboard, box, kDpi));
  const double k = kDpi / 72;
  const int rows = static_cast<int>(std::lround((box.top - box.bottom) / modulePt));
  const int columns = static_cast<int>(std::lround((box.right - box.left) / modulePt)) + 1;
  std::vector<std::string> grid;
  for (int r = 0; r < rows; ++r) {
    std::string row;
    const int y = static_cast<int>(std::lround((page.artboard.top - box.top + (r + 0.5) * modulePt) * k));
    for (int c = 0; c < columns; ++c) {
      const int x = static_cast<int>(std::lround((box.left - page.artboard.left + (c + 0.5) * modulePt) * k));
      const bool inside = x >= 0 && y >= 0 && x < image.width && y < image.height;
      row += inside && image.At(x, y) < 128 ? '1' : '0';
    }
    grid.push_back(row);
  }
  m.bands = databar_testing::Bands(grid);
  return m;
}

// Which of candidates an rMQR symbol of the page holds, which zxing-cpp does not read: the data whose
// zint modules (R13x77 at level M or H) the symbol has, drawn at 1 pt a module inside its box (its
// top-left module 2 pt in from the corner); "" when none.
inline std::string RmqrR13x77DataOf(const host::render::GrayImage& page, const AIRealRect& artboard,
                                    const AIRealRect& bounds, double dpi, const std::vector<std::string>& candidates) {
  const auto ours = SamplePageModules(page, artboard, {bounds.left + 2, bounds.top - 2}, 1.0, 13, 77, dpi);
  for (const std::string& data : candidates)
    for (const int level : {2, 4}) {  // M, H
      ZintOptions o;
      o.option1 = level;
      o.option2 = 20;  // R13x77
      if (ZintSymbol(BARCODE_RMQR, data, o).rows == ours) return data;
    }
  return {};
}

// What each symbol of a page exported as out/page.png at dpi and dumped as out/doc.json reads, in the
// dump's order: zxing-cpp's readings, each followed by a space; for an rMQR page (rmqrCandidates
// given) which of the candidates it holds; with ean13Rows, each EAN-13 row of a stacked symbol (the
// book code's two).
inline std::vector<std::string> ReadPageSymbols(const std::filesystem::path& out, double dpi,
                                                const std::vector<std::string>& rmqrCandidates = {},
                                                bool ean13Rows = false) {
  const auto page = ReadDumpedPage((out / "doc.json").string());
  const auto image = ReadPng((out / "page.png").string());
  std::vector<std::string> read;
  for (const auto& symbol : page.symbols) {
    std::string joined;
    if (!rmqrCandidates.empty()) {
      joined = RmqrR13x77DataOf(image, page.artboard, symbol.bounds, dpi, rmqrCandidates);
    } else if (ean13Rows) {
      for (const std::string& row : DecodeEan13Rows(CropPage(image, page.artboard, symbol.bounds, dpi))) joined += row + " ";
    } else {
      for (const auto& d : Decode(CropPage(image, page.artboard, symbol.bounds, dpi))) joined += d.text + " ";
    }
    read.push_back(joined);
  }
  return read;
}

// Whether the page of a dump holds its first symbol with the crop's light margin (12 points) around it:
// for tests that make their symbols on pages only as large as they need.
inline bool HoldsWithCropMargin(const DumpedPage& page) {
  if (page.symbols.empty()) return false;
  const AIRealRect& b = page.symbols[0].bounds;
  return b.left - 12 >= page.artboard.left && b.right + 12 <= page.artboard.right && b.top + 12 <= page.artboard.top &&
         b.bottom - 12 >= page.artboard.bottom;
}

// zint's module bands of a composite symbology (primary: the linear data, mode 1 CC-A, 2 CC-B).
inline std::vector<std::string> ZintBands(int symbology, const std::string& data, const std::string& primary, int mode,
                                          int columns = 0) {
  ZintOptions o;
  o.primary = primary;
  o.option1 = mode;
  o.option2 = columns;
  const auto zint = ZintSymbol(symbology, data, o);
  EXPECT_EQ(zint.error, "");
  return databar_testing::Bands(zint.rows);
}

}  // namespace testing_support
