// Two symbols of one panel on a sheet, "ライブ" on as the panel opens: the data typed into one, then
// a click on the other, loads the other's own values into the panel, and a setting changed then
// regenerates it with its own data; after Undo the symbol's own data come back as well. Both
// symbols are read back from the exported page by zxing-cpp (rMQR, which it does not read: its
// modules against zint's).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/panel_symbol_support.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The pages are exported and read at 300 dpi, where zxing-cpp and the rMQR module sampling (four
// pixels a module) read every symbol of these tables. At 600 dpi a 300 mm page is 50 million pixels,
// whose drawing and PNG coding were most of the tests' time.
constexpr int kDpi = 300;
const std::string kExport = "export page.png dpi=" + std::to_string(kDpi) + "\ndump doc.json\n";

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
      read.push_back(
          testing_support::RmqrR13x77DataOf(image, page.artboard, symbol.bounds, kDpi, {"LOT-A1", "LOT-A9", "LOT-B2"}));
      continue;
    }
    const auto decoded = testing_support::Decode(testing_support::CropPage(image, page.artboard, symbol.bounds, kDpi));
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
                              "expect " + std::to_string(r.data) + " text \"LOT-B2\"\n" + kExport;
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
                              " text \"LOT-B2\"\n" + r.setting + kExport;
    const std::string report = testing_support::RunScript(dir, steps);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    EXPECT_EQ(ReadSymbols(r, dir.path() / "out"), (std::vector<std::string>{"LOT-A1", "LOT-B2"}));
  }
}

}  // namespace

// "ライブ" off: a click still loads the clicked symbol's own values, so that "再生" regenerates it
// with its own data and never with the panel's last ones; the other symbol, clicked next, shows
// its own. Every symbol is read back as its own data (a reading holds the code shown).
struct LiveOffRow {
  const char* name;
  std::string open;
  int data, create, live;
  std::string a, b;          // the data typed for symbols A and B
  std::string readA, readB;  // what each one's reading holds
  std::string setting;       // a change made to A before "再生"
};

const LiveOffRow kLiveOffRows[] = {
    {"QR Code", "menu \"QRコード, GS1QRコード\"\n", 1974, 2001, 2000, "LOTA1", "LOTB2", "LOTA1", "LOTB2",
     "control 1968 choose \"H (30%)\"\n"},
    {"Micro QR", "menu \"マイクロQRコード\"\n", 2011, 2026, 2025, "LOTA1", "LOTB2", "LOTA1", "LOTB2",
     "control 2037 choose \"2\"\n"},
    {"rMQR",
     "menu \"rMQRコード, GS1 rMQRコード\"\ncontrol 2292 check off\ncontrol 1968 choose \"M (15%)\"\n"
     "control 1969 choose \"R13x77\"\n",
     1974, 2001, 2000, "LOT-A1", "LOT-B2", "LOT-A1", "LOT-B2", "control 1968 choose \"H (30%)\"\n"},
    {"Data Matrix", "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\n", 2256, 2232, 2233, "LOTA1", "LOTB2", "LOTA1",
     "LOTB2", "control 2211 choose \"ASCII\"\n"},
    {"PDF417", "menu \"PDF417, コンパクトPDF417\"\n", 23949, 23924, 23923, "LOTA1", "LOTB2", "LOTA1", "LOTB2",
     "control 2268 text \"3\"\n"},
    {"Code 128", "menu \"CODE128\"\n", 1461, 1479, 1478, "LOTA1", "LOTB2", "LOTA1", "LOTB2", "control 1486 text \"12\"\n"},
    // The labels: another product's code must never reach the first one.
    {"JAN-13", "menu \"JAN13 (EAN13), アドオン\"\n", 1020, 1179, 1178, "4912345678904", "4901234567894",
     "4912345678904", "4901234567894", "control 1181 text \"20\"\n"},
    {"DataBar", "menu \"GS1 データバー タイプ１, CC-A/B\"\n", 1965, 1909, 1908, "(01)04912345678904",
     "(01)04901234567894", "4912345678904", "4901234567894", "control 24032 text \"95\"\n"},
    {"book code", "menu \"書籍JANコード, 日本図書コード\"\n", 1128, 1041, 1040, "4-7777-7123", "4-7777-7124",
     "9784777771233", "9784777771240", "control 24032 text \"95\"\n"},
    // The code field holds the code without its check digit.
    {"magazine code", "menu \"定期刊行物JANコード, 雑誌コード\"\n", 1211, 1242, 1241, "491212345016", "491222345016",
     "4912123450166", "4912223450165", "control 1245 text \"20\"\n"},
};

// What each symbol of the page reads, its readings joined (rMQR: the data whose zint modules it
// has, as above).
std::vector<std::string> ReadLiveOffSymbols(const LiveOffRow& r, const fs::path& out) {
  const std::string name = r.name;
  // The book code's two EAN-13 rows, the ISBN row among them.
  return testing_support::ReadPageSymbols(out, kDpi, name == "rMQR" ? std::vector<std::string>{r.a, r.b}
                                                                    : std::vector<std::string>{},
                                          name == "book code");
}

TEST(PanelSelection, WithLiveOffAClickLoadsTheClickedSymbol) {
  for (const LiveOffRow& r : kLiveOffRows) {
    SCOPED_TRACE(r.name);
    testing_support::TempDir dir;
    const std::string data = std::to_string(r.data), create = std::to_string(r.create);
    // A made and moved aside, B made; live off; click A: A's data, a setting changed, "再生"; click
    // B: B's data.
    const std::string steps = "document new width=300 height=300\n" + r.open + Type(r.data, r.a) + "control " + create +
                              " click\nmove 0 -130\nselect none\n" + Type(r.data, r.b) + "control " + create +
                              " click\ncontrol " + std::to_string(r.live) + " check off\nselect 1\nexpect " + data +
                              " text \"" + r.a + "\"\n" + r.setting + "control " + create + " click\nselect 2\nexpect " +
                              data + " text \"" + r.b + "\"\nselect none\n" + kExport;
    const std::string report = testing_support::RunScript(dir, steps);
    ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
    const std::vector<std::string> read = ReadLiveOffSymbols(r, dir.path() / "out");
    ASSERT_EQ(read.size(), 2u);
    // One symbol reads A's data and the other B's (a regenerated symbol moves to the top of the
    // layer, so the order says nothing).
    const auto holds = [&read](const std::string& data) {
      return std::count_if(read.begin(), read.end(), [&](const std::string& s) { return s.find(data) != std::string::npos; });
    };
    EXPECT_EQ(holds(r.readA), 1) << read[0] << " / " << read[1];
    EXPECT_EQ(holds(r.readB), 1) << read[0] << " / " << read[1];
  }
}

// Five families on one sheet, "ライブ" off on each panel: every panel's own symbol is clicked after
// data were typed and not applied (for JAN-13 another product's code), shows its own data, and
// "再生" after a setting changed regenerates it with them. Every symbol reads back its own data.
TEST(PanelSelection, WithLiveOffFiveFamiliesOnOneSheetKeepTheirOwnData) {
  struct Family {
    const LiveOffRow& panel;
    std::string own, typed;  // the symbol's data, and data typed and not applied before the click
    std::string read;        // the reading of the symbol (zxing-cpp's text)
  };
  const Family families[] = {
      {kLiveOffRows[0], "QR-OWN-1", "QR-TYPED", "QR-OWN-1"},
      {kLiveOffRows[3], "DM-OWN-2", "DM-TYPED", "DM-OWN-2"},
      {kLiveOffRows[5], "C128-OWN-3", "C128-TYPED", "C128-OWN-3"},
      {kLiveOffRows[6], "4912345678904", "4901234567894", "4912345678904"},
      {kLiveOffRows[7], "(01)04560000000005", "(01)04569999999994", "04560000000005"},
  };
  std::string steps = "document new width=400 height=400\n";
  int dy = 0;
  for (const Family& f : families) {
    // Each made where none of the others lies.
    steps += f.panel.open + Type(f.panel.data, f.own) + "control " + std::to_string(f.panel.create) + " click\nmove 0 " +
             std::to_string(dy) + "\nselect none\n";
    dy -= 70;
  }
  // A symbol regenerated keeps its place in the layer: the Nth object is the Nth family's.
  int n = 0;
  for (const Family& f : families) {
    const std::string data = std::to_string(f.panel.data);
    steps += f.panel.open + "control " + std::to_string(f.panel.live) + " check off\n" + Type(f.panel.data, f.typed) +
             "select " + std::to_string(++n) + "\nexpect " + data + " text \"" + f.own + "\"\n" + f.panel.setting + "control " +
             std::to_string(f.panel.create) + " click\nselect none\n";
  }
  steps += kExport;
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, steps);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const auto page = testing_support::ReadDumpedPage((out / "doc.json").string());
  const auto image = testing_support::ReadPng((out / "page.png").string());
  std::multiset<std::string> read, expected;
  for (const auto& symbol : page.symbols) {
    const auto decoded = testing_support::Decode(testing_support::CropPage(image, page.artboard, symbol.bounds, kDpi));
    read.insert(decoded.size() == 1 ? decoded[0].text : "?");
  }
  for (const Family& f : families) expected.insert(f.read);
  EXPECT_EQ(read, expected);
}
