// Two symbols of one panel on a sheet, "ライブ" on as the panel opens: the data typed into one, then
// a click on the other, loads the other's own values into the panel, and a setting changed then
// regenerates it with its own data; after Undo the symbol's own data come back as well. Both
// symbols are read back from the exported page by zxing-cpp (rMQR, which it does not read: its
// modules against zint's).
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zint_bars.h"

namespace {

namespace fs = std::filesystem;

struct PanelRow {
  const char* name;
  std::string open;     // the menu item and whatever fixes the panel for reading
  int data, create;
  std::string setting;  // a change that regenerates the selected symbol
};

const PanelRow kPanels[] = {
    {"QR Code", "menu \"QRコード, GS1QRコード\"\n", 1974, 2001, "control 1968 choose \"H (30%)\"\n"},
    {"Micro QR", "menu \"マイクロQRコード\"\n", 2011, 2026, "control 2037 choose \"2\"\n"},
    {"rMQR",
     "menu \"rMQRコード, GS1 rMQRコード\"\ncontrol 2292 check off\ncontrol 1968 choose \"M (15%)\"\n"
     "control 1969 choose \"R13x77\"\n",
     1974, 2001, "control 1968 choose \"H (30%)\"\n"},
    {"Data Matrix", "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\n", 2256, 2232, "control 2211 choose \"ASCII\"\n"},
    {"PDF417", "menu \"PDF417, コンパクトPDF417\"\n", 23949, 23924, "control 2268 text \"3\"\n"},
    // The linear panels took the click already; kept as a guard.
    {"Code 128", "menu \"CODE128\"\n", 1461, 1479, "control 1486 text \"12\"\n"},
};

std::string Type(int id, const std::string& text) {
  return "control " + std::to_string(id) + " text \"" + text + "\"\n";
}

// Symbol A made with "LOT-A1" and moved aside, then symbol B with "LOT-B2" (in the layer, "select 1"
// is A and "select 2" B).
std::string TwoSymbols(const PanelRow& r) {
  return "document new width=300 height=300\n" + r.open + Type(r.data, "LOT-A1") + "control " + std::to_string(r.create) +
         " click\nmove 0 -130\nselect none\n" + Type(r.data, "LOT-B2") + "control " + std::to_string(r.create) +
         " click\n";
}

// The data the symbols of the page read, in order.
std::vector<std::string> ReadSymbols(const PanelRow& r, const fs::path& out) {
  const auto page = testing_support::ReadDumpedPage((out / "doc.json").string());
  const auto image = testing_support::ReadPng((out / "page.png").string());
  std::vector<std::string> read;
  for (const auto& symbol : page.symbols) {
    if (std::string(r.name) == "rMQR") {
      // zint's modules of each candidate, against the symbol's own at 1 pt a module.
      const auto ours = testing_support::SamplePageModules(image, page.artboard,
                                                           {symbol.bounds.left + 2, symbol.bounds.top - 2}, 1.0, 13, 77, 600);
      std::string match;
      for (const char* data : {"LOT-A1", "LOT-A9", "LOT-B2"}) {
        for (const int level : {2, 4}) {  // M, H
          testing_support::ZintOptions o;
          o.option1 = level;
          o.option2 = 20;  // R13x77
          if (testing_support::ZintSymbol(BARCODE_RMQR, data, o).rows == ours) match = data;
        }
      }
      read.push_back(match);
      continue;
    }
    const auto decoded = testing_support::Decode(testing_support::CropPage(image, page.artboard, symbol.bounds, 600));
    read.push_back(decoded.size() == 1 ? decoded[0].text : "");
  }
  std::sort(read.begin(), read.end());
  return read;
}

TEST(PanelSelection, ClickOnAnotherSymbolLoadsItsOwnData) {
  for (const PanelRow& r : kPanels) {
    SCOPED_TRACE(r.name);
    testing_support::TempDir dir;
    const std::string steps = TwoSymbols(r) + "select 1\n" + Type(r.data, "LOT-A9") + "select 2\nexpect " +
                              std::to_string(r.data) + " text \"LOT-B2\"\n" + r.setting +
                              "expect " + std::to_string(r.data) + " text \"LOT-B2\"\nexport page.png dpi=600\ndump doc.json\n";
    const std::string report = testing_support::RunScript(dir, steps);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    EXPECT_EQ(ReadSymbols(r, dir.path() / "out"), (std::vector<std::string>{"LOT-A9", "LOT-B2"}));
  }
}

TEST(PanelSelection, AfterUndoTheSymbolsOwnDataAreShown) {
  for (const PanelRow& r : kPanels) {
    SCOPED_TRACE(r.name);
    testing_support::TempDir dir;
    // B typed over (live), the typing undone: B reads LOT-B2 again, and so does the panel once B
    // is clicked; a setting changed then keeps it.
    const std::string steps = TwoSymbols(r) + Type(r.data, "LOT-X7") + "undo\nselect 2\nexpect " + std::to_string(r.data) +
                              " text \"LOT-B2\"\n" + r.setting + "export page.png dpi=600\ndump doc.json\n";
    const std::string report = testing_support::RunScript(dir, steps);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    EXPECT_EQ(ReadSymbols(r, dir.path() / "out"), (std::vector<std::string>{"LOT-A1", "LOT-B2"}));
  }
}

}  // namespace
